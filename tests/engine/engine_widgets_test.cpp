// Widgets as state: taps that must not reach a control, scene bindings against run-time
// listeners, sliders, rich text and links, images, and layout groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/layout_group.h"
#include "engine/pointer.h"
#include "engine/slider.h"
#include "testsupport/harness.h"
#include "testsupport/widget_reads.h"

namespace {

// A button keeps two kinds of handlers: bindings, which RemoveAllListeners leaves alone, and
// listeners, which it drops. The expected logs also fix the order, with the binding called before
// a listener added later.
TEST(Widgets, RemovingRunTimeListenersKeepsTheSceneBinding) {
  struct Case {
    const char* what;
    int listenersBefore;
    bool addAfter;
    std::vector<std::string> expected;
  } cases[] = {
      {"no listeners", 0, false, {"binding"}},
      {"two listeners removed", 2, false, {"binding"}},
      {"listener replaced", 1, true, {"binding", "call"}},
  };
  for (const auto& c : cases) {
    zbtest::Harness h;
    auto* yes = h.engine().CreateObject("yesBt")->AddComponent<eng::Button>();
    std::vector<std::string> log;
    yes->onClick.AddBinding([&] { log.push_back("binding"); });
    for (int i = 0; i < c.listenersBefore; ++i)
      yes->onClick.AddListener([&] { log.push_back("old"); });
    yes->onClick.RemoveAllListeners();
    if (c.addAfter) yes->onClick.AddListener([&] { log.push_back("call"); });
    // The tap counts as delivered even with no listener left, since the button itself can be
    // reached.
    EXPECT_TRUE(h.tap("yesBt")) << c.what;
    EXPECT_EQ(log, c.expected) << c.what;
  }
}

TEST(Widgets, TapsThatMustNotReachAControlChangeNothing) {
  struct Case {
    const char* what;
    // Runs once for each of the three controls, so changes to the panel are applied to the same
    // panel three times.
    void (*spoil)(eng::GameObject* panel, eng::Selectable* control);
  } cases[] = {
      {"non-interactable", [](eng::GameObject*, eng::Selectable* s) { s->interactable = false; }},
      {"hidden object",
       [](eng::GameObject*, eng::Selectable* s) { s->gameObject()->SetActive(false); }},
      {"hidden parent", [](eng::GameObject* p, eng::Selectable*) { p->SetActive(false); }},
      {"component disabled", [](eng::GameObject*, eng::Selectable* s) { s->setEnabled(false); }},
      {"group not interactable",
       [](eng::GameObject* p, eng::Selectable*) {
         // The group sits on the parent, so its flag has to reach the controls below it although
         // their own flags stay on.
         p->AddComponent<eng::CanvasGroup>()->interactable = false;
       }},
  };
  for (const auto& c : cases) {
    zbtest::Harness h;
    auto* panel = h.engine().CreateObject("Panel");
    auto* button = h.engine().CreateObject("Ok", panel)->AddComponent<eng::Button>();
    auto* toggle = h.engine().CreateObject("Today", panel)->AddComponent<eng::Toggle>();
    auto* slider = h.engine().CreateObject("Chips", panel)->AddComponent<eng::Slider>();
    int clicks = 0, changes = 0;
    button->onClick.AddListener([&] { ++clicks; });
    toggle->onValueChanged.AddListener([&](bool) { ++changes; });
    slider->onValueChanged.AddListener([&](float) { ++changes; });
    c.spoil(panel, button);
    c.spoil(panel, toggle);
    c.spoil(panel, slider);
    // Each control is tried by path through the harness and then directly, so the refusal cannot
    // come from the harness alone.
    EXPECT_FALSE(h.tap("Panel/Ok")) << c.what;
    EXPECT_FALSE(button->Tap()) << c.what;
    EXPECT_FALSE(h.setToggle("Panel/Today", true)) << c.what;
    EXPECT_FALSE(toggle->Tap()) << c.what;
    EXPECT_FALSE(zbtest::setSlider(h, "Panel/Chips", 0.5f)) << c.what;
    EXPECT_FALSE(slider->Drag(0.5f)) << c.what;
    EXPECT_EQ(clicks, 0) << c.what;
    EXPECT_EQ(changes, 0) << c.what;
    EXPECT_FALSE(toggle->isOn()) << c.what;
    // The values must stay as they were too; a control that changed silently would pass the
    // listener checks.
    EXPECT_EQ(slider->value(), 0) << c.what;
  }
}

TEST(Widgets, SliderClampsAndTellsListenersOfChangesOnly) {
  zbtest::Harness h;
  auto* s = h.engine().CreateObject("chipSlider")->AddComponent<eng::Slider>();
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  EXPECT_TRUE(zbtest::setSlider(h, "chipSlider", 0.5f));
  // Setting the same value again succeeds but tells the listener nothing.
  EXPECT_TRUE(zbtest::setSlider(h, "chipSlider", 0.5f));
  s->setValue(7);
  s->SetValueWithoutNotify(0.25f);
  // The 7 was clamped to 1 and reported as 1, while the 0.25 was set without notice and is missing
  // here.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1}));
  EXPECT_EQ(zbtest::sliderValue(h, "chipSlider"), 0.25f);
  s->setRange(10, 20);
  // The old 0.25 lies below the new range and is pulled up to its lower end, which is 0 in
  // normalized terms.
  EXPECT_EQ(s->value(), 10);
  EXPECT_EQ(s->normalizedValue(), 0);
}

// Width follows the widest visible line: in the second row " pts" has 4 characters at 10 each,
// which gives 40. Empty lines count towards the height, so "\nNick\n" is 3 lines or 72. With rich
// text off the tags are ordinary characters, and a tag that is not recognised stays visible: 13
// characters, 130 wide. Empty text has no height at all.
TEST(Widgets, RichTextMeasuresWithoutTags) {
  struct Case {
    std::string text;
    bool rich;
    std::string visible;
    float width, height;  // font size 20: half width per ASCII character, 24 per line
  } cases[] = {
      {"Raise $100", true, "Raise $100", 100, 24},
      {"<b>12K</b>\n pts", true, "12K\n pts", 40, 48},
      {"\n<size=20><color=yellow>Nick</color></size>\n", true, "\nNick\n", 40, 72},
      {"<b>x</b>", false, "<b>x</b>", 80, 24},
      {"a<3 <unknown>", true, "a<3 <unknown>", 130, 24},
      {"", true, "", 0, 0},
  };
  for (const auto& c : cases) {
    zbtest::Harness h;
    auto* t = h.engine().CreateObject("t")->AddComponent<eng::Text>();
    t->fontSize = 20;
    t->richText = c.rich;
    t->text = c.text;
    EXPECT_EQ(t->visibleText(), c.visible) << c.text;
    EXPECT_FLOAT_EQ(t->preferredWidth(), c.width) << c.text;
    EXPECT_FLOAT_EQ(t->preferredHeight(), c.height) << c.text;
  }
  // Wider characters take a whole font size: a notice twice as long is twice as wide.
  EXPECT_FLOAT_EQ(eng::MeasureText("\xEC\x95\x88", 20).x, 20);
}

// Notes the link under each click, or an empty id when the click misses. The component expects a
// Text on the same object and uses it without a check.
struct LinkCatcher : eng::Component, eng::PointerClickHandler {
  std::vector<std::string> ids;
  void OnPointerClick(const eng::PointerEventData& e) override {
    ids.push_back(gameObject()->GetComponent<eng::Text>()->FindIntersectingLink(e.position));
  }
};

TEST(Widgets, LinksOfATextAreFoundUnderThePointer) {
  zbtest::Harness h;
  auto* o = h.engine().CreateObject("termsTxt");
  auto* t = o->AddComponent<eng::Text>();
  auto* catcher = o->AddComponent<LinkCatcher>();
  // One id is in quotes and the other is not; both must come out without quotes. The underline tag
  // inside the first link must not disturb it.
  t->text = "I agree to the <link=\"link_1\"><u>terms</u></link> and <link=faq>FAQ</link>";
  const auto links = t->links();
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].id, "link_1");
  EXPECT_EQ(links[1].id, "faq");
  EXPECT_TRUE(zbtest::clickLink(h, "termsTxt", "link_1"));
  EXPECT_TRUE(zbtest::clickLink(h, "termsTxt", "faq"));
  // Asking for an id the text does not have sends no click, so it leaves no entry in the catcher's
  // list below.
  EXPECT_FALSE(zbtest::clickLink(h, "termsTxt", "nothing"));
  eng::SendPointerClick(o, {{1, 1}});  // on "I": no link
  EXPECT_EQ(catcher->ids, (std::vector<std::string>{"link_1", "faq", ""}));
}

TEST(Widgets, ImageStateReadsByPath) {
  zbtest::Harness h;
  auto* bar = h.engine().CreateObject("LodingBar");
  auto* img = bar->AddComponent<eng::Image>();
  img->sprite = eng::MakeSprite("gauge", 300, 20);
  // The fill amount is held between 0 and 1, so 1.7 reads back as 1 and -2 as 0.
  img->setFillAmount(1.7f);
  EXPECT_EQ(zbtest::imageFill(h, "LodingBar"), 1);
  img->setFillAmount(-2);
  EXPECT_EQ(zbtest::imageFill(h, "LodingBar"), 0);
  img->color.a = 0;
  EXPECT_EQ(zbtest::imageAlpha(h, "LodingBar"), 0);
  EXPECT_EQ(zbtest::imageSprite(h, "LodingBar"), "gauge");
  // Takes over the sprite's own 300 by 20 as the object's size.
  img->SetNativeSize();
  EXPECT_EQ(bar->rect().sizeDelta, (eng::Vec2{300, 20}));
  // The picture can be hidden while its object stays active.
  img->setEnabled(false);
  EXPECT_FALSE(zbtest::imageShown(h, "LodingBar"));
  EXPECT_TRUE(h.isActive("LodingBar"));
  bar->SetActive(false);
  // On an inactive object the read gives no value at all, which differs from an image that is
  // merely switched off.
  EXPECT_EQ(zbtest::imageSprite(h, "LodingBar"), std::nullopt);
}

TEST(Widgets, LayoutGroupPlacesActiveChildrenAtTheEndOfTheFrame) {
  zbtest::Harness h;
  auto* row = h.engine().CreateObject("row");
  row->rect().sizeDelta = {300, 50};
  auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
  layout->spacing = 10;
  layout->padding.left = 5;
  layout->childAlignment = eng::TextAnchor::MiddleLeft;
  std::vector<eng::GameObject*> kids;
  for (int i = 0; i < 3; ++i) {
    kids.push_back(h.engine().CreateObject("d" + std::to_string(i), row));
    kids.back()->rect().sizeDelta = {20, 30};
  }
  // An inactive child takes up no slot, so the third child moves into second place.
  kids[1]->SetActive(false);
  // Children are placed during a step, so positions read before it would not yet be laid out.
  h.step(1);
  // Left edge -150, padding 5: the first centre at -135, the next after 20 + 10.
  EXPECT_EQ(kids[0]->rect().localPosition, (eng::Vec3{-135, 0, 0}));
  // -135 + 20 + 10 is -105; a gap kept for the hidden child would put it at -75.
  EXPECT_EQ(kids[2]->rect().localPosition, (eng::Vec3{-105, 0, 0}));
  // Switched off, the layout leaves the children where they are.
  layout->setEnabled(false);
  // Moves the child off its slot, so a layout that still ran would pull it back to 0.
  kids[2]->rect().localPosition.y = 80;
  h.step(1);
  EXPECT_EQ(kids[2]->rect().localPosition.y, 80);

  auto* column = h.engine().CreateObject("column");
  column->rect().sizeDelta = {100, 200};
  column->AddComponent<eng::VerticalLayoutGroup>()->childAlignment = eng::TextAnchor::UpperCenter;
  auto* a = h.engine().CreateObject("a", column);
  auto* b = h.engine().CreateObject("b", column);
  a->rect().sizeDelta = b->rect().sizeDelta = {40, 40};
  h.step(1);
  // The column's top edge is at 100 and half of the child's height is 20, which puts the first
  // centre at 80. With no spacing set, the next follows 40 lower.
  EXPECT_EQ(a->rect().localPosition, (eng::Vec3{0, 80, 0}));
  EXPECT_EQ(b->rect().localPosition, (eng::Vec3{0, 40, 0}));
}

}  // namespace
