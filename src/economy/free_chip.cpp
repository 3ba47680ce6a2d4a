// The free-chips panel's life, its opening with the player's counts, and its refreshes.
#include "economy/free_chip.h"

#include <cmath>
#include <numbers>

#include "app/common_function.h"
#include "app/confirm_box.h"
#include "app/language_manager.h"
#include "app/main_thread_handoff.h"
#include "app/number_text.h"
#include "app/outcome_unknown.h"
#include "app/scene_find.h"
#include "app/scroll_message.h"
#include "app/user_data.h"
#include "lobby/lobby_manager.h"
#include "net/network_manager.h"
#include "net/session_form.h"

FreeChip::~FreeChip() {
  // The handoff exists once Awake has run, hence the test; OnDestroy closes the same one.
  if (handoff_) handoff_->Close();
}

void FreeChip::Awake() {
  // Made here so that it is ready when Start calls InitializeAd, which attaches and loads no
  // advert without it.
  handoff_ = std::make_shared<MainThreadHandoff>(&engine().mainQueue());
}

void FreeChip::OnEnable() {
  common = CommonFunction::Instance();
}

// Gives each slot its landing angle, evenly spaced in whole degrees: 8 slots make a step of 45 and
// the angles 0, 45, 90 up to 315. The division is integral, so a count that does not divide 360
// leaves a wider last gap. With no slots it returns before dividing by zero.
void FreeChip::Start() {
  InitializeAd();
  const size_t n = slot.size();
  if (n == 0) return;
  const int32_t step = 360 / static_cast<int32_t>(n);
  for (size_t i = 0; i < n; ++i) {
    // Stored even when the slot itself is null, so that one index means the same place in slot,
    // slotAngles and moneys; the server's chooseIndex is used on the last two.
    slotAngles.push_back(static_cast<float>(step * static_cast<int32_t>(i)));
    if (slot[i] && moneyCenter) PlaceSlot(slot[i]->gameObject()->rect(), slotAngles.back());
  }
}

// A slot sits at the money centre turned back by its angle about the wheel's centre, so
// that the wheel turned by that angle (where it lands for the slot) brings it there.
void FreeChip::PlaceSlot(eng::RectTransform& r, float angle) const {
  // With the money centre at (0, 150) and an angle of 90, the slot goes to (150, 0); turning the
  // wheel by +90 brings it back to (0, 150).
  const eng::Vec3 at = moneyCenter->rect().localPosition;
  const double rad = -static_cast<double>(angle) * std::numbers::pi / 180.0;
  r.localPosition = {static_cast<float>(at.x * std::cos(rad) - at.y * std::sin(rad)),
                     static_cast<float>(at.x * std::sin(rad) + at.y * std::cos(rad)), at.z};
  // Tilted back by the same angle, so that the amount stands upright once the wheel has turned to
  // it.
  r.rotationZ = -angle;
}

void FreeChip::OnDestroy() {
  // No advert event may reach the panel once it has gone.
  if (handoff_) handoff_->Close();
}

// Empty until OnEnable has found the CommonFunction, so texts go blank instead of failing.
std::string FreeChip::Short(double amount) const {
  return common ? common->NumberonPoint(amount) : "";
}

std::string FreeChip::Full(double amount) const {
  return common ? common->NumberonPoint(amount, true) : "";
}

std::string FreeChip::CountText(int32_t dayCnt, int32_t maxCnt) const {
  // The first number is what remains: 3 used of 10 gives 7 and 10.
  return LanguageManager::Instance()->LocalLanguage("S02", "06", {maxCnt - dayCnt, maxCnt});
}

// Searched for when the builder found none, then kept. It can still return null, so callers test
// the result.
ConfirmBox* FreeChip::Box() {
  if (!confirmBox) confirmBox = FindInActiveScene<ConfirmBox>(engine());
  return confirmBox.get();
}

void FreeChip::Toast(const std::string& sheet, const std::string& element) {
  StartCoroutine(ScrollMessage::Instance()->ScrollMsg(sheet, element, {}));
}

void FreeChip::RefreshLobbyTopBar() {
  if (lobbyManager) lobbyManager->FrontUserInfoSet();
}

void FreeChip::SayUnknown() {
  // The callback can run after the panel has gone, so it holds a Ref and tests it before use.
  eng::Ref<FreeChip> self(this);
  SayOutcomeUnknown(*this, "", [self] {
    if (!self) return;
    if (self->myChipText) self->myChipText->text = self->Short(UserData::Instance()->cashAmt);
    self->RefreshLobbyTopBar();
  });
}

void FreeChip::SetRouletteButtons(bool on) {
  for (const auto& b : {rouletteButton, rouletteIconButton})
    if (b) b->interactable = on;
}

void FreeChip::SetAdButtons(bool on) {
  for (const auto& b : {adButton, adIconButton})
    if (b) b->interactable = on;
}

// Sets the fixed texts and leaves the panel hidden; FreeChipInfo shows it once the server has
// answered.
void FreeChip::OpenFreeChips() {
  LanguageManager* lang = LanguageManager::Instance();
  if (rouletteTitle) rouletteTitle->text = lang->LocalLanguage("S02", "45");
  if (vipWelcomeText) vipWelcomeText->text = lang->LocalLanguage("S02", "140");
  if (adTitle) adTitle->text = lang->LocalLanguage("S02", "46");
  StartCoroutine(FreeChipInfo());
}

eng::Task FreeChip::FreeChipInfo() {
  const UserData* user = UserData::Instance();
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/freeGame/freeChip",
                                                   SessionGameForm(*user), nullptr, true, outcome);
  // A refused or malformed answer ends here, before any field changes and before the panel is
  // shown.
  if (!outcome->answered() || outcome->reply.code() != 0 || !outcome->reply.data().is_object())
    co_return;
  // A value the answer lacks, or has in another type, stays as it was.
  const nlohmann::json& data = outcome->reply.data();
  vipLevel = jsonread::Int(data, "vipLevel", vipLevel);
  vipBonus = jsonread::Double(data, "vipBonus", vipBonus);
  dayCntRoulette = jsonread::Int(data, "roulette.dayCnt", dayCntRoulette);
  maxCntRoulette = jsonread::Int(data, "roulette.maxCnt", maxCntRoulette);
  minAmtRoulette = jsonread::Int(data, "roulette.minAmt", minAmtRoulette);
  maxAmtRoulette = jsonread::Int(data, "roulette.maxAmt", maxAmtRoulette);
  execRoulette = jsonread::String(data, "roulette.exec", execRoulette);
  dayCntAd = jsonread::Int(data, "ad.dayCnt", dayCntAd);
  maxCntAd = jsonread::Int(data, "ad.maxCnt", maxCntAd);
  adCashAmtAd = jsonread::Int(data, "ad.adCashAmt", adCashAmtAd);
  execAd = jsonread::String(data, "ad.exec", execAd);

  // A level without a grade picture keeps the picture shown.
  if (myVipGradeImg && vipLevel >= 1 && static_cast<size_t>(vipLevel) <= vipGradeSprite.size())
    myVipGradeImg->sprite = vipGradeSprite[static_cast<size_t>(vipLevel - 1)];
  if (myVipBonusText) myVipBonusText->text = "+ " + GeneralNumberText(vipBonus) + "%";
  RefreshCounts();
  // Shown last, so that the counts and button states are already drawn when it appears.
  if (freeChipGo) freeChipGo->SetActive(true);
}

// Redraws both offers from the fields and asks the server nothing, so the credits must have stored
// their counts first.
void FreeChip::RefreshCounts() {
  const std::string rouletteCount = CountText(dayCntRoulette, maxCntRoulette);
  if (rouletteCntTxt) rouletteCntTxt->text = rouletteCount;
  if (myDayCntText) myDayCntText->text = rouletteCount;
  if (minMaxChip) minMaxChip->text = Short(minAmtRoulette) + " ~ " + Short(maxAmtRoulette);
  // The count alone decides here. With spins left but execRoulette not "Y" the button stays live,
  // and OnClickRoulette answers the tap with a toast.
  SetRouletteButtons(dayCntRoulette < maxCntRoulette);
  if (adCountTxt) adCountTxt->text = CountText(dayCntAd, maxCntAd);
  if (adChips) adChips->text = Short(adCashAmtAd);
  SetAdButtons(dayCntAd < maxCntAd && execAd == "Y");
}

void FreeChip::ClosedReward() {
  if (myChipText) myChipText->text = Short(UserData::Instance()->cashAmt);
  RefreshCounts();
}

// Zeroes what the server told. FreeChipInfo keeps the present value for anything an answer lacks,
// so without this the next opening could show counts from the last one.
void FreeChip::ClosedFreeChips() {
  vipLevel = 0;
  vipBonus = 0;
  dayCntRoulette = maxCntRoulette = 0;
  dayCntAd = maxCntAd = 0;
  minAmtRoulette = maxAmtRoulette = 0;
  adCashAmtAd = 0;
  execRoulette.clear();
  execAd.clear();
  // A turning wheel keeps its slots and the server's choice, so that it lands where the
  // server credited. A wheel at rest goes with the panel: the next one is prepared afresh.
  if (spinOn) return;
  chooseIndex = 0;
  // Empty amounts also bar the spin: OnClickRouletteStart returns until OnClickRoulette has filled
  // them again.
  moneys.clear();
  if (spinBtn) spinBtn->interactable = false;
  if (FreeRoulettePanel) FreeRoulettePanel->SetActive(false);
}
