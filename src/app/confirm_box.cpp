/*
 * Shows one modal box in several variants that share a panel. Each setter raises the box, switches
 * on its own background and fills the texts; ClosedConfirm switches all the backgrounds off again.
 * A setter leaves the other variants' backgrounds alone, so a close belongs between two different
 * ones. Build creates the widgets and leaves them hidden, and BuildConfirmBoxPanel adds the
 * closing to the yes and no buttons.
 */
#include "app/confirm_box.h"

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/localization.h"
#include "app/trace.h"
#include "engine/tap_blocker.h"

namespace {
// A null object is skipped here and in the overload below, so a box that lacks some widgets can
// still show the rest.
void show(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void show(eng::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
// The box opens over every panel of its screen, even ones built or opened after it.
void raise(eng::GameObject* box, eng::GameObject* panel) {
  box->SetAsLastSibling();
  show(panel, true);
}
void setText(eng::Text* t, const std::string& s) {
  if (t) t->text = s;
}
}  // namespace

void ConfirmBox::OnEnable() {
  common = CommonFunction::Instance();
}

std::string ConfirmBox::text(const std::string& sheet, const std::string& element,
                             const LangArgs& args) {
  return LanguageManager::Instance()->LocalLanguage(sheet, element, args);
}

void ConfirmBox::ConfirmSet(const std::string& sceneCode, const std::string& elementId,
                            std::function<void()> call, const LangArgs& args) {
  raise(gameObject(), confirmPanel);
  show(confirmBg, true);
  setText(confirmTxt, text(sceneCode, elementId, args));
  if (yesBt) {
    // Drops the action of the previous question, so that yes runs only the latest one. With an
    // empty call the button keeps no action of its own.
    yesBt->onClick.RemoveAllListeners();
    if (call) yesBt->onClick.AddListener(std::move(call));
  }
  // The label is written again for each question, so it follows the language in use at that
  // moment.
  if (noBt)
    if (auto* label = noBt->gameObject()->GetComponentInChildren<eng::Text>(true))
      label->text = text("S02", "12", {});
  trace::Emit("dialog", confirmTxt ? confirmTxt->text : "");
}

void ConfirmBox::AlertSet(const std::string& str) {
  raise(gameObject(), confirmPanel);
  show(alertBg, true);
  setText(alertText, str);
  trace::Emit("alert", str);
}

void ConfirmBox::ResultSet(const std::string& sceneCode, const std::string& elementId,
                           const std::string& bonus, const std::string& chip) {
  raise(gameObject(), confirmPanel);
  show(resultBg, true);
  // An empty bonus selects the single reward line with "OK" below it; otherwise the bonus line is
  // shown and chip takes the place of "OK". Both lines are switched each time, because the
  // previous result may have left the other one on.
  if (bonus.empty()) {
    show(resultBonus, false);
    show(resultReward, true);
    // Without a sheet code, chip is already the finished text; with one, it fills "{0}" of the
    // text looked up.
    setText(resultReward, sceneCode.empty() ? chip : text(sceneCode, elementId, {chip}));
    setText(rewardText, "OK");
  } else {
    show(resultReward, false);
    show(resultBonus, true);
    setText(resultBonus, text(sceneCode, elementId, {bonus}));
    setText(rewardText, chip);
  }
}

// The sheet and element passed in are ignored: the texts come from fixed elements of sheet "S02",
// and isAds only chooses between two wordings of the reward.
void ConfirmBox::RulletSet(const std::string&, const std::string&, const std::string& bonus,
                           const std::string& chip, const std::string& resultChip, bool isAds) {
  raise(gameObject(), confirmPanel);
  show(rulletBg, true);
  show(rulletLight, true);
  setText(rulletBgText, text("S02", "139", {}));
  setText(rulletReceiveBtText, text("S02", "145", {}));
  setText(rulletReward, isAds ? text("S02", "144", {chip}) : text("S02", "137", {chip}));
  if (bonus.empty()) {
    show(rulletBonus, false);
  } else {
    show(rulletBonus, true);
    setText(rulletBonus, text("S02", "138", {bonus}));
  }
  setText(rulletResult, resultChip);
}

// Changes visibility only. The texts and the yes action stay until a setter replaces them, and the
// box object itself stays active.
void ConfirmBox::ClosedConfirm() {
  show(confirmPanel, false);
  show(confirmBg, false);
  show(alertBg, false);
  show(resultBg, false);
  show(rulletBg, false);
  show(rulletLight, false);
}

ConfirmBox* ConfirmBox::Build(eng::GameObject& parent, const std::string& name) {
  eng::Engine& e = parent.engine();
  auto* root = e.CreateObject(name, &parent);
  auto* box = root->AddComponent<ConfirmBox>();
  auto obj = [&](eng::GameObject* p, const char* n) { return e.CreateObject(n, p); };
  auto txt = [&](eng::GameObject* p, const char* n) {
    return obj(p, n)->AddComponent<eng::Text>();
  };
  auto btn = [&](eng::GameObject* p, const char* n) {
    auto* b = obj(p, n);
    b->AddComponent<eng::Image>();
    // The label has to be the button's first child, since the yes button's Localization is
    // attached through GetChild(0).
    txt(b, (std::string(n) + "Text").c_str());
    return b->AddComponent<eng::Button>();
  };
  box->confirmPanel = obj(root, "confirmPanel");
  // The blocker sits on the shared panel, so it appears and disappears with the box whichever
  // variant is shown.
  box->confirmPanel->AddComponent<eng::TapBlocker>();
  box->confirmBg = obj(box->confirmPanel, "confirmBg");
  box->confirmTxt = txt(box->confirmBg, "confirmTxt");
  box->yesBt = btn(box->confirmBg, "yesBt");
  box->noBt = btn(box->confirmBg, "noBt");
  // The yes button's label is the same for every question; the no button's is set per box.
  box->yesBt->gameObject()->GetChild(0)->AddComponent<Localization>("S02", "11");
  box->alertBg = obj(box->confirmPanel, "alertBg");
  box->alertText = txt(box->alertBg, "alertText");
  box->resultBg = obj(box->confirmPanel, "resultBg");
  box->resultBonus = txt(box->resultBg, "resultBonus");
  box->resultReward = txt(box->resultBg, "resultReward");
  box->rewardText = txt(box->resultBg, "rewardText");
  box->rulletBg = obj(box->confirmPanel, "rulletBg");
  box->rulletBgText = txt(box->rulletBg, "rulletBgText");
  box->rulletBonus = txt(box->rulletBg, "rulletBonus");
  box->rulletReward = txt(box->rulletBg, "rulletReward");
  box->rulletResult = txt(box->rulletBg, "rulletResult");
  box->rulletReceiveBtText = txt(box->rulletBg, "rulletReceiveBtText");
  box->rulletLight = obj(box->confirmPanel, "rulletLight");
  box->ClosedConfirm();
  return box;
}

void BuildConfirmBoxPanel(eng::GameObject& canvas) {
  ConfirmBox* box = ConfirmBox::Build(canvas);
  eng::Ref<ConfirmBox> ref(box);
  // The reference is tested at the click, so the binding does nothing once the box is gone.
  auto close = [ref] {
    if (ref) ref->ClosedConfirm();
  };
  if (box->yesBt) box->yesBt->onClick.AddBinding(close);
  if (box->noBt) box->noBt->onClick.AddBinding(close);
}
