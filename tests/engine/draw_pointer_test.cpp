// Clicks on the screen reach the top-most object that takes the pointer, through the same
// tap path as a scripted tap.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/canvas_group.h"
#include "engine/pointer.h"
#include "engine/pointer_pick.h"
#include "engine/scroll_rect.h"
#include "engine/slider.h"
#include "engine/tap_blocker.h"
#include "engine/widgets.h"
#include "testsupport/click_reach.h"
#include "testsupport/draw_fixture.h"
#include "testsupport/harness.h"

namespace {

using eng::Vec2;
using zbtest::BoxPlace;

BoxPlace at(Vec2 position, Vec2 size) {
  BoxPlace p;
  p.position = position;
  p.size = size;
  return p;
}

// A screen of overlapping controls: every tap is counted by name.
struct Screen {
  zbtest::Harness h;
  std::map<std::string, int> taps;
  eng::GameObject* canvas = zbtest::MakeCanvas(h);

  eng::Button* button(eng::GameObject& parent, const std::string& name, BoxPlace place) {
    eng::GameObject* o = zbtest::MakeBox(parent, name, {1, 1, 1, 1}, place)->gameObject();
    auto* b = o->AddComponent<eng::Button>();
    b->onClick.AddListener([this, name] { ++taps[name]; });
    return b;
  }

  Screen() {
    // A background picture over the whole screen, with nothing to do.
    zbtest::MakeBox(*canvas, "background", {0, 0, 0, 1},
                    {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    button(*canvas, "under", at({-300, 0}, {200, 100}));
    eng::Button* over = button(*canvas, "over", at({-220, 0}, {200, 100}));
    auto* label = h.engine().CreateObject("overLabel", over->gameObject());
    label->AddComponent<eng::Text>()->text = "Over";
    button(*canvas, "disabled", at({100, 0}, {100, 100}))->interactable = false;
    eng::GameObject* faded = h.engine().CreateObject("faded", canvas);
    faded->AddComponent<eng::CanvasGroup>()->alpha = 0;
    button(*faded, "invisible", at({100, 200}, {100, 100}));
    button(*canvas, "behindFaded", at({100, 200}, {100, 100}))->gameObject()->SetSiblingIndex(1);
    // A scroll view whose content reaches below it: the part outside is not there.
    eng::GameObject* view = h.engine().CreateObject("view", canvas);
    view->rect().sizeDelta = {200, 100};
    view->rect().setAnchoredPosition({400, -200});
    view->AddComponent<eng::ScrollRect>();
    button(*view, "row", at({0, -50}, {200, 200}));
    // A turned button: the click follows the turn.
    button(*canvas, "turned", at({-400, 250}, {200, 40}))->gameObject()->rect().rotationZ = 90;
  }

  eng::PointerHit click(Vec2 screenPoint) { return eng::ClickAt(h.engine(), screenPoint); }
};

TEST(DrawPointer, AClickReachesTheTopMostObjectThatTakesIt) {
  struct Case {
    const char* what;
    Vec2 point;           // screen, y up
    const char* tapped;   // nullptr: no control tapped
    const char* handler;  // nullptr: swallowed
  } cases[] = {
      {"a button alone", {250, 360}, "under", "under"},
      {"where two overlap, the later sibling", {400, 360}, "over", "over"},
      {"on a button's label, the button", {420, 360}, "over", "over"},
      {"on the background, nothing", {640, 600}, nullptr, nullptr},
      {"a disabled button takes the click and does nothing", {740, 360}, nullptr, "disabled"},
      {"a faded-out group lets the click through", {740, 560}, "behindFaded", "behindFaded"},
      {"inside the scroll view, its row", {1040, 150}, "row", "row"},
      {"below the scroll view, not its row", {1040, 80}, nullptr, nullptr},
      {"along a turned button", {240, 700}, "turned", "turned"},
      {"across a turned button's old extent", {320, 610}, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    Screen s;
    const eng::PointerHit hit = s.click(c.point);
    EXPECT_EQ(hit.handler ? hit.handler->name() : "", c.handler ? c.handler : "") << c.what;
    int total = 0;
    for (auto& [name, n] : s.taps) total += n;
    if (c.tapped) {
      EXPECT_EQ(s.taps[c.tapped], 1) << c.what;
      EXPECT_EQ(total, 1) << c.what;
    } else {
      EXPECT_EQ(total, 0) << c.what;
    }
  }
}

TEST(DrawPointer, AClickAtAnObjectsCentreNamesWhatCoversIt) {
  Screen s;
  // "over" covers the middle of "under"; a label passes the click to its button.
  const zbtest::ClickReach covered = zbtest::ClickAtCentre(s.h, "under");
  EXPECT_FALSE(covered);
  EXPECT_EQ(covered.landedOn, "Canvas/over");
  EXPECT_EQ(s.taps["under"], 0);
  EXPECT_TRUE(zbtest::ClickAtCentre(s.h, "overLabel"));
  EXPECT_TRUE(zbtest::ClickAtCentre(s.h, "turned"));
  EXPECT_EQ(s.taps["over"], 1);
  EXPECT_EQ(s.taps["turned"], 1);
  // A background takes the pointer but handles nothing; a disabled control is not reached.
  EXPECT_FALSE(zbtest::ReachAtCentre(s.h, "background"));
  EXPECT_EQ(zbtest::ReachAtCentre(s.h, "disabled").landedOn,
            "(Canvas/disabled takes no input now)");
  EXPECT_EQ(zbtest::ReachAtCentre(s.h, "nowhere").landedOn, "(nowhere is not active)");
}

TEST(DrawPointer, ABlockerSwallowsClicksOnWhatIsBeneathIt) {
  Screen s;
  // A spinner's small picture in the middle, swallowing taps on everything drawn before it.
  eng::GameObject* spinner =
      zbtest::MakeBox(*s.canvas, "spinner", {1, 1, 1, 1}, at({0, 0}, {96, 96}))->gameObject();
  spinner->AddComponent<eng::TapBlocker>();
  const eng::PointerHit under = s.click({250, 360});
  EXPECT_TRUE(under.blocked);
  EXPECT_EQ(under.handler, nullptr);
  EXPECT_EQ(s.taps["under"], 0);
  // A control drawn over the blocker stays usable; gone, the blocker blocks nothing.
  s.button(*s.canvas, "onTop", at({-300, -200}, {100, 100}));
  EXPECT_EQ(s.click({340, 160}).handler->name(), "onTop");
  spinner->SetActive(false);
  EXPECT_FALSE(s.click({250, 360}).blocked);
  EXPECT_EQ(s.taps["under"], 1);
  EXPECT_EQ(s.taps["onTop"], 1);
}

TEST(DrawPointer, AClickOnASliderMovesItsHandleThere) {
  Screen s;
  eng::GameObject* o =
      zbtest::MakeBox(*s.canvas, "slider", {1, 1, 1, 1}, at({0, -250}, {400, 40}))->gameObject();
  auto* slider = o->AddComponent<eng::Slider>();
  std::vector<float> told;
  slider->onValueChanged.AddListener([&told](float v) { told.push_back(v); });
  // The slider spans x 440..840 on the screen.
  s.click({740, 110});
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
  s.click({430, 110});  // just off its left end: not the slider
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
  s.click({441, 110});
  EXPECT_NEAR(slider->value(), 0.0025f, 1e-4);
  EXPECT_EQ(told.size(), 2u);
  slider->interactable = false;
  s.click({640, 110});
  EXPECT_NEAR(slider->value(), 0.0025f, 1e-4);
}

// A click handler of a text with a link gets the point of the link in its text space.
struct LinkCatcher : eng::Component, eng::PointerClickHandler {
  std::string* got = nullptr;
  void OnPointerClick(const eng::PointerEventData& e) override {
    *got = gameObject()->GetComponent<eng::Text>()->FindIntersectingLink(e.position);
  }
};

TEST(DrawPointer, AClickOnALinkReachesItsHandlerAtTheLink) {
  zbtest::Harness h;
  eng::GameObject* o = h.engine().CreateObject("terms", zbtest::MakeCanvas(h));
  o->rect().sizeDelta = {600, 60};
  auto* t = o->AddComponent<eng::Text>();
  t->text = "I agree to the <link=\"tos\">Terms of Service</link> here";
  t->fontSize = 24;
  std::string got = "none";
  o->AddComponent<LinkCatcher>()->got = &got;
  eng::draw::Renderer r(h.engine());
  r.Draw();
  // Find the drawn words: the link sits right of the middle of the centred line.
  eng::ClickAt(h.engine(), {700, 360}, r.textSpace());
  EXPECT_EQ(got, "tos");
  eng::ClickAt(h.engine(), {470, 360}, r.textSpace());
  EXPECT_EQ(got, "");
}

}  // namespace
