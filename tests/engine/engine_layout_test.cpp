// Layout sheets: a scene's sheet lays out the scene once it is built, a template's sheet every
// copy as it is made, and malformed sheets are told apart from good ones.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/image.h"
#include "engine/layout_group.h"
#include "engine/layout_sheet.h"
#include "engine/rect_geometry.h"
#include "engine/rect_mask.h"
#include "engine/widgets.h"
#include "testsupport/harness.h"

namespace {

// Writes layout sheets into a temporary resource folder and runs an engine on that folder. The
// tests write their sheets with Sheet() first and call harness() afterwards, so the files are in
// place when the engine starts.
class LayoutSheets : public ::testing::Test {
 protected:
  // The file name may hold a folder, as in "Screen/Panel.json", so the parent folders are made
  // first. The stream is a temporary that closes at the end of its statement, which puts the text
  // on disk before an engine reads it.
  void Sheet(const std::string& file, const std::string& json) {
    const auto path = resources.path() / "Layout" / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << json;
  }
  // Builds the engine on the first call and returns the same one afterwards. The scene and the
  // template registered here hold the objects that the sheets name by path.
  zbtest::Harness& harness() {
    if (!h) {
      zbtest::HarnessOptions o;
      o.resourceRoot = resources.path();
      h = std::make_unique<zbtest::Harness>(o);
      auto& e = h->engine();
      e.prefabs().Register("Prefabs/Row", [](eng::GameObject& root) {
        root.AddComponent<eng::Text>();
        e_child(root, "icon");
      });
      e.scenes().Register("Screen", [](eng::Engine& en) {
        eng::GameObject* canvas = en.CreateObject("UICanvas");
        eng::GameObject* panel = en.CreateObject("Panel", canvas);
        panel->AddComponent<eng::Image>();
        eng::GameObject* hidden = en.CreateObject("Hidden", panel);
        hidden->AddComponent<eng::Text>();
        // Switched off while the scene is being built, so the sheet has an inactive object to lay
        // out.
        hidden->SetActive(false);
        en.CreateObject("list", panel)->AddComponent<eng::VerticalLayoutGroup>();
      });
    }
    return *h;
  }
  // Static and working through root.engine(), so the template's builder can call it without
  // capturing the fixture.
  static void e_child(eng::GameObject& root, const char* name) {
    root.engine().CreateObject(name, &root);
  }

  // Declared before the harness and so destroyed after it: the folder outlives the engine that was
  // given its path.
  zbtest::TempDir resources;
  std::unique_ptr<zbtest::Harness> h;
};

TEST_F(LayoutSheets, ASceneSheetLaysOutTheBuiltScene) {
  // Paths are relative to the sheet's root, so "Panel/list" means UICanvas/Panel/list. The values
  // differ from one another where they can, so that two mixed-up fields would fail a check.
  Sheet("Screen/Panel.json", R"({
    "scene": "Screen", "root": "UICanvas",
    "objects": {
      "": {"stretch": true},
      "Panel": {"anchor": [0, 1], "pivot": [0, 1], "size": [300, 200], "position": [20, -30],
                "color": "#ff000080", "sprite": "Image/panel_bg", "fill": "radial",
                "fillOrigin": 2, "mask": true, "raycast": false, "order": "last"},
      "Panel/Hidden": {"stretch": true, "inset": [10, 20, 30, 40], "fontSize": 18,
                       "textColor": "#00ff00", "align": "upperRight", "wrap": true},
      "Panel/list": {"spacing": 12, "padding": [1, 2, 3, 4], "childAlign": "lowerLeft",
                     "scale": [2, 3], "rotation": 45}
    }})");
  zbtest::Harness& hh = harness();
  hh.loadScene("Screen");
  eng::GameObject* panel = hh.engine().Find("UICanvas/Panel");
  ASSERT_NE(panel, nullptr);
  const eng::RectTransform& r = panel->rect();
  // The sheet's single "anchor" pair sets both corners, which makes the anchor a point, and "size"
  // then reads back unchanged as sizeDelta.
  EXPECT_EQ(r.anchorMin, (eng::Vec2{0, 1}));
  EXPECT_EQ(r.anchorMax, (eng::Vec2{0, 1}));
  EXPECT_EQ(r.pivot, (eng::Vec2{0, 1}));
  EXPECT_EQ(r.sizeDelta, (eng::Vec2{300, 200}));
  EXPECT_EQ(r.anchoredPosition(), (eng::Vec2{20, -30}));
  // On the screen: its top-left corner 20 right of and 30 below the screen's.
  const eng::Placement p = eng::PlaceObject(*panel);
  // Screen y grows upwards, so 30 below the top edge of a screen 720 high is 720 - 30 = 690.
  EXPECT_EQ(p.toScreen.apply({p.rect.xMin, p.rect.yMax}), (eng::Vec2{20, 690}));
  auto* img = panel->GetComponent<eng::Image>();
  // The alpha byte 80 in hex is 128, and 128 / 255 = 0.502, hence the tolerance.
  EXPECT_NEAR(img->color.a, 0.5f, 0.01f);
  EXPECT_EQ(img->spriteName(), "Image/panel_bg");
  EXPECT_EQ(img->fillMethod, eng::FillMethod::Radial360);
  EXPECT_EQ(img->fillOrigin, 2);
  EXPECT_FALSE(img->raycastTarget);
  // The scene's builder adds no mask; the sheet's "mask" entry puts the component there.
  EXPECT_NE(panel->GetComponent<eng::RectMask>(), nullptr);

  // Inactive objects take their layout too.
  eng::GameObject* hidden = panel->Find("Hidden");
  auto* t = hidden->GetComponent<eng::Text>();
  EXPECT_EQ(t->fontSize, 18);
  EXPECT_EQ(t->color, (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(t->alignment, eng::TextAnchor::UpperRight);
  EXPECT_TRUE(t->wrap);
  const eng::Rect inner = eng::PlaceObject(*hidden).rect;
  // The inset reads left 10, right 20, top 30, bottom 40. The panel's 300 x 200 loses 10 + 20
  // across and 30 + 40 down.
  EXPECT_EQ(inner.size(), (eng::Vec2{300 - 30, 200 - 70}));
  // Unequal insets move the centre: (10 - 20) / 2 = -5 across, and (40 - 30) / 2 = 5 upwards, as
  // the bottom inset is the larger.
  EXPECT_EQ(hidden->rect().anchoredPosition(), (eng::Vec2{-5, 5}));

  auto* list = panel->Find("list");
  auto* g = list->GetComponent<eng::VerticalLayoutGroup>();
  EXPECT_EQ(g->spacing, 12);
  // The padding is in the same order as the inset, left, right, top, bottom, so the third number
  // is the top.
  EXPECT_EQ(g->padding.top, 3);
  EXPECT_EQ(g->childAlignment, eng::TextAnchor::LowerLeft);
  // The sheet gives two scale factors, and z stays 1.
  EXPECT_EQ(list->rect().localScale, (eng::Vec3{2, 3, 1}));
  EXPECT_EQ(list->rect().rotationZ, 45);
  EXPECT_TRUE(eng::Layouts(hh.engine()).problems().empty());
}

TEST_F(LayoutSheets, ATemplateSheetLaysOutEveryCopy) {
  Sheet("Rows.json", R"({"template": "Prefabs/Row",
    "objects": {"": {"size": [400, 50], "fontSize": 30}, "icon": {"anchor": [0, 0.5]}}})");
  zbtest::Harness& hh = harness();
  eng::GameObject* parent = hh.engine().CreateObject("list");
  // Two copies show that the sheet is applied again for each one. The checks follow Instantiate
  // with no frame in between, so the layout must be complete when the call returns.
  for (int i = 0; i < 2; ++i) {
    eng::GameObject* row = hh.engine().Instantiate("Prefabs/Row", parent);
    EXPECT_EQ(row->rect().sizeDelta, (eng::Vec2{400, 50}));
    EXPECT_EQ(row->GetComponent<eng::Text>()->fontSize, 30);
    EXPECT_EQ(row->Find("icon")->rect().anchorMin, (eng::Vec2{0, 0.5f}));
  }
}

TEST_F(LayoutSheets, MalformedSheetsAndMissingObjectsAreReported) {
  // The first two sheets are rejected whole, one as bad JSON and one for naming neither a scene
  // nor a template. The third has a usable head and seven mistakes inside.
  Sheet("a_broken.json", "{ not json");
  Sheet("b_nothing.json", R"({"objects": {}})");
  Sheet("c_fields.json", R"({"scene": "Screen", "root": "UICanvas", "extra": 1, "objects": {
    "Panel": {"size": [1], "colour": "#fff", "color": "pink", "align": "sideways",
              "fontSize": -3, "fill": "round"},
    "Gone": {"size": [1, 2]}}})");
  zbtest::Harness& hh = harness();
  eng::LayoutSheets& sheets = eng::Layouts(hh.engine());
  const std::vector<std::string> problems = sheets.problems();
  // Looks for a part of a message, so the tests do not depend on the text round it.
  auto has = [&](const std::string& part) {
    for (const auto& p : problems)
      if (p.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("a_broken.json: not a JSON object"));
  EXPECT_TRUE(has("b_nothing.json: names one \"scene\" or one \"template\""));
  EXPECT_TRUE(has("unknown key \"extra\""));
  EXPECT_TRUE(has("bad value for \"size\""));
  EXPECT_TRUE(has("unknown field \"colour\""));
  EXPECT_TRUE(has("bad value for \"color\""));
  EXPECT_TRUE(has("bad value for \"align\""));
  EXPECT_TRUE(has("bad value for \"fontSize\""));
  EXPECT_TRUE(has("bad value for \"fill\""));
  // One problem from each of the first two sheets and seven from the third: "extra", "size",
  // "colour", "color", "align", "fontSize" and "fill". The exact count also shows that the missing
  // object "Gone" is not among them.
  EXPECT_EQ(problems.size(), 9u);
  // The good parts of a sheet still apply; an entry naming no object is found by the check.
  hh.loadScene("Screen");
  // The two rejected sheets are not kept, so index 0 is the third one. The check for missing
  // objects runs after the scene is loaded, when "Panel" exists to be found.
  ASSERT_EQ(sheets.sheets().size(), 1u);
  const auto missing = sheets.MissingObjects(sheets.sheets()[0], nullptr);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].find("\"Gone\""), std::string::npos);
}

}  // namespace
