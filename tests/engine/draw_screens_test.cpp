// Every screen of the client draws: each scene, each panel opened once, each template, the
// table in a room; and every entry of every layout sheet names an object that exists.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../table/table_fixture.h"
#include "app/scene_catalog.h"
#include "engine/draw/renderer.h"
#include "engine/layout_sheet.h"

namespace {

// The inactive objects that hold others (panels, pop-ups, dialogs) under `o`.
void closedPanels(eng::GameObject* o, std::vector<eng::Ref<eng::GameObject>>& out) {
  for (eng::GameObject* c : o->children()) {
    if (!c->activeSelf() && c->childCount() > 0) out.emplace_back(c);
    closedPanels(c, out);
  }
}

eng::GameObject* canvasOf(eng::Engine& e) {
  for (eng::GameObject* r : e.scenes().active().roots())
    if (r->name() == "UICanvas") return r;
  return nullptr;
}

// Draws the scene as it stands, then with each closed panel opened in turn.
void drawEveryPanel(zbtest::Harness& h, eng::draw::Renderer& r, const std::string& scene) {
  r.Draw();
  if (scene != "Splash") {  // the splash fades in
    EXPECT_GT(r.drawnCount(), 0u) << scene;
  }
  eng::GameObject* canvas = canvasOf(h.engine());
  ASSERT_NE(canvas, nullptr) << scene;
  std::vector<eng::Ref<eng::GameObject>> panels;
  closedPanels(canvas, panels);
  for (auto& p : panels) {
    if (!p || p->activeSelf()) continue;
    p->SetActive(true);
    h.step(1);
    r.Draw();
    if (p) p->SetActive(false);
  }
  h.step(1);
  r.Draw();
}

class DrawScreens : public tabletest::TableTest {};

TEST_F(DrawScreens, EverySceneAndPanelDraws) {
  eng::draw::Renderer r(h.engine());
  ASSERT_TRUE(r.ok());
  // The table in a room, with its panels.
  SeatMe();
  h.step(2);
  drawEveryPanel(h, r, "InGame");
  // Every template, made once under the canvas.
  for (const std::string& path : h.engine().prefabs().paths()) {
    eng::GameObject* made = h.engine().Instantiate(path, canvasOf(h.engine()));
    ASSERT_NE(made, nullptr) << path;
    h.step(1);
    r.Draw();
    h.engine().Destroy(made);
    h.step(1);
  }
  for (const char* scene : {"Lobby", "Login", "Splash"}) {
    h.loadScene(scene);
    h.step(3);
    drawEveryPanel(h, r, scene);
  }
}

TEST_F(DrawScreens, EveryLayoutSheetEntryNamesAnObject) {
  eng::LayoutSheets& sheets = eng::Layouts(h.engine());
  EXPECT_FALSE(sheets.sheets().empty());  // the repository's own sheets were read
  for (const std::string& p : sheets.problems()) ADD_FAILURE() << p;
  std::set<std::string> scenes;
  for (const auto& s : sheets.sheets()) {
    if (!s.scene.empty()) {
      EXPECT_TRUE(h.engine().scenes().IsRegistered(s.scene)) << s.file << ": no scene " << s.scene;
      scenes.insert(s.scene);
      continue;
    }
    ASSERT_TRUE(h.engine().prefabs().Has(s.templ)) << s.file << ": no template " << s.templ;
    eng::GameObject* made = h.engine().Instantiate(s.templ, canvasOf(h.engine()));
    for (const std::string& m : sheets.MissingObjects(s, made)) ADD_FAILURE() << m;
    h.engine().Destroy(made);
  }
  for (const std::string& scene : scenes) {
    h.loadScene(scene);
    for (const auto& s : sheets.sheets())
      if (s.scene == scene)
        for (const std::string& m : sheets.MissingObjects(s, nullptr)) ADD_FAILURE() << m;
  }
}

}  // namespace
