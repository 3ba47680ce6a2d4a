// Spinners and modal boxes swallow taps on everything drawn beneath them, and only that.
#include <gtest/gtest.h>

#include <string>

#include "engine/pointer.h"
#include "engine/slider.h"
#include "engine/tap_blocker.h"
#include "testsupport/harness.h"
#include "testsupport/widget_reads.h"

namespace {

// A screen: a panel with a button, a toggle, a field and a slider; a modal box built after
// it with its own button; and a spinner among the persistent objects.
struct Screen {
  // The order of creation matters, because later siblings are drawn over earlier ones: Modal
  // covers Panel, and Toast lies over Spinner. Both covers start switched off. The listeners
  // capture this, so a Screen must stay where it was built for as long as its buttons are tapped.
  explicit Screen(zbtest::Harness& h) {
    eng::Engine& e = h.engine();
    eng::GameObject* canvas = e.CreateObject("Canvas");
    eng::GameObject* panel = e.CreateObject("Panel", canvas);
    ok = e.CreateObject("Ok", panel)->AddComponent<eng::Button>();
    today = e.CreateObject("Today", panel)->AddComponent<eng::Toggle>();
    nick = e.CreateObject("Nick", panel)->AddComponent<eng::InputField>();
    chips = e.CreateObject("Chips", panel)->AddComponent<eng::Slider>();
    modal = e.CreateObject("Modal", canvas);
    modal->AddComponent<eng::TapBlocker>();
    // A child of the modal and so drawn after it, which keeps the button usable while the modal's
    // own blocker is on.
    yes = e.CreateObject("Yes", modal)->AddComponent<eng::Button>();
    modal->SetActive(false);
    eng::GameObject* service = e.CreateObject("Service");
    // Makes the service and its children persistent, which puts the spinner over the whole scene,
    // the modal included.
    e.DontDestroyOnLoad(service);
    spinner = e.CreateObject("Spinner", service);
    spinner->AddComponent<eng::TapBlocker>();
    spinner->SetActive(false);
    later = e.CreateObject("Toast", service)->AddComponent<eng::Button>();
    ok->onClick.AddListener([this] { ++okClicks; });
    yes->onClick.AddListener([this] { ++yesClicks; });
  }
  // These point at objects held by the engine, so the harness must outlive the Screen; the tests
  // declare it first.
  eng::Button* ok;
  eng::Toggle* today;
  eng::InputField* nick;
  eng::Slider* chips;
  eng::GameObject* modal;
  eng::Button* yes;
  eng::GameObject* spinner;
  eng::Button* later;
  int okClicks = 0;
  int yesClicks = 0;
};

TEST(Overlay, ACoverSwallowsInputBeneathItAndNothingElse) {
  struct Case {
    const char* what;
    // A plain function pointer, so the covers below must be lambdas that capture nothing.
    void (*cover)(Screen&);
    bool panelBlocked;
    bool modalButtonBlocked;
  } cases[] = {
      {"nothing shown", [](Screen&) {}, false, false},
      {"modal shown", [](Screen& s) { s.modal->SetActive(true); }, true, false},
      {"spinner over the modal",
       [](Screen& s) {
         s.modal->SetActive(true);
         s.spinner->SetActive(true);
       },
       true, true},
      {"modal's blocking switched off",
       [](Screen& s) {
         // The modal stays active and only its blocker is disabled, so it is the component that
         // stops taps, not the object on top.
         s.modal->SetActive(true);
         s.modal->GetComponent<eng::TapBlocker>()->setEnabled(false);
       },
       false, false},
      {"modal moved beneath the panel",
       [](Screen& s) {
         s.modal->SetActive(true);
         // As first sibling the modal is drawn before the panel, and a blocker does not stop what
         // is drawn after it.
         s.modal->SetAsFirstSibling();
       },
       false, false},
  };
  // Each case gets a new harness and screen, so covers, clicks and typed text do not carry over
  // from the case before.
  for (const auto& c : cases) {
    zbtest::Harness h;
    Screen s(h);
    c.cover(s);
    const eng::TapResult panel = c.panelBlocked ? eng::TapResult::Blocked : eng::TapResult::Taken;
    EXPECT_EQ(s.ok->TryTap(), panel) << c.what;
    EXPECT_EQ(h.tap("Ok"), !c.panelBlocked) << c.what;
    // Two clicks when nothing covers the button: one from TryTap and one from the harness's tap.
    EXPECT_EQ(s.okClicks, c.panelBlocked ? 0 : 2) << c.what;
    EXPECT_EQ(h.setToggle("Today", true), !c.panelBlocked) << c.what;
    EXPECT_EQ(s.today->isOn(), !c.panelBlocked) << c.what;
    EXPECT_EQ(s.nick->TryType("bob"), panel) << c.what;
    EXPECT_EQ(s.nick->text, c.panelBlocked ? "" : "bob") << c.what;
    EXPECT_EQ(zbtest::setSlider(h, "Chips", 0.5f), !c.panelBlocked) << c.what;
    EXPECT_EQ(s.chips->value(), c.panelBlocked ? 0 : 0.5f) << c.what;
    // Yes is inactive until the modal is shown, so the first case, which shows nothing, skips
    // these checks.
    if (s.yes->isActiveAndEnabled()) {
      EXPECT_EQ(h.tap("Yes"), !c.modalButtonBlocked) << c.what;
      EXPECT_EQ(s.yesClicks, c.modalButtonBlocked ? 0 : 1) << c.what;
    }
    // Persistent objects are drawn over the scene; a later sibling over the spinner too.
    EXPECT_EQ(s.later->TryTap(), eng::TapResult::Taken) << c.what;
  }
}

TEST(Overlay, ARefusedTapIsNotReportedAsBlocked) {
  zbtest::Harness h;
  Screen s(h);
  s.modal->SetActive(true);
  s.ok->interactable = false;
  // The modal does cover this button, yet the answer is Refused: a control that is not
  // interactable says so before covers count.
  EXPECT_EQ(s.ok->TryTap(), eng::TapResult::Refused);
}

// A text link under a cover takes no click.
class LinkCatcher : public eng::Component, public eng::PointerClickHandler {
 public:
  int clicks = 0;
  void OnPointerClick(const eng::PointerEventData&) override { ++clicks; }
};

TEST(Overlay, PointerClicksBeneathACoverAreSwallowed) {
  zbtest::Harness h;
  Screen s(h);
  // Added last under the panel, so it is drawn after the panel's controls but still beneath the
  // spinner.
  eng::GameObject* text = h.engine().CreateObject("Notice", s.ok->gameObject()->parent());
  auto* catcher = text->AddComponent<LinkCatcher>();
  EXPECT_TRUE(eng::SendPointerClick(text, {}));
  s.spinner->SetActive(true);
  EXPECT_FALSE(eng::SendPointerClick(text, {}));
  // The one click came before the spinner was shown; the second never reached the handler.
  EXPECT_EQ(catcher->clicks, 1);
}

TEST(Overlay, DrawOrderFollowsScenesRootsAndSiblings) {
  zbtest::Harness h;
  Screen s(h);
  eng::GameObject* panel = s.ok->gameObject()->parent();
  EXPECT_TRUE(eng::DrawnBefore(*panel, *s.ok->gameObject()));  // parent before child
  EXPECT_FALSE(eng::DrawnBefore(*s.ok->gameObject(), *panel));
  EXPECT_TRUE(eng::DrawnBefore(*s.ok->gameObject(), *s.today->gameObject()));
  // Depth does not decide. Chips sits inside Panel, and what counts is that Panel comes before
  // Modal under their common parent.
  EXPECT_TRUE(eng::DrawnBefore(*s.chips->gameObject(), *s.modal));  // deep before later sibling
  EXPECT_TRUE(eng::DrawnBefore(*s.yes->gameObject(), *s.spinner));  // scene before persistent
  // The order is strict: an object is not drawn before itself.
  EXPECT_FALSE(eng::DrawnBefore(*s.spinner, *s.spinner));
}

}  // namespace
