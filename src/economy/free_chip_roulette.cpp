// The free-chips roulette: the slots, the spin with the server's choice and credit, and the
// landing on the chosen slot.
#include <algorithm>
#include <cmath>

#include "app/confirm_box.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "economy/free_chip.h"
#include "net/network_manager.h"

namespace {

constexpr const char* kEndClip = "Lobby/free_chip_end";
constexpr float kSpinSpeed = 200;
constexpr float kSlowSpeed = 100;
constexpr float kLandingSpeed = 80;
constexpr float kLandingWindow = 4;  // degrees either side of the chosen slot

// A slot amount rounded down to a multiple of 10, in single precision as the wheel keeps it.
double SlotAmount(int32_t amount) {
  return std::floor(static_cast<float>(amount) / 10.0f) * 10.0f;
}

// A slot amount as the registration sends it: whole, in decimal.
std::string AmountText(double amount) {
  return std::to_string(static_cast<long long>(amount));
}

}  // namespace

void FreeChip::OnClickRoulette() {
  // While the wheel turns its slots are the ones being credited.
  if (spinOn) return;
  if (dayCntRoulette >= maxCntRoulette || execRoulette != "Y") {
    Toast("S02", "68");
    return;
  }
  if (spinBtn) spinBtn->interactable = true;
  moneys.clear();
  for (size_t i = 0; i < slot.size(); ++i) {
    int32_t amount = maxAmtRoulette;
    if (i == 0)
      amount = minAmtRoulette;
    else if (i > 1)
      amount = engine().random().Range(minAmtRoulette, maxAmtRoulette);
    moneys.push_back(SlotAmount(amount));
  }
  std::sort(moneys.begin(), moneys.end());
  for (size_t i = 0; i < slot.size(); ++i)
    if (slot[i]) slot[i]->text = Full(moneys[i]);
  if (myChipText) myChipText->text = Short(UserData::Instance()->cashAmt);
  if (FreeRoulettePanel) FreeRoulettePanel->SetActive(true);
}

void FreeChip::OnClickRouletteStart() {
  // Only a wheel prepared for this opening of the panel spins.
  if (spinOn || moneys.empty() || moneys.size() != slot.size()) return;
  if (spinBtn) spinBtn->interactable = false;
  if (backBt) backBt->interactable = false;
  spinOn = true;
  speed = kSpinSpeed;
  spinCredit_ = SpinCredit::Waiting;
  if (rulletSound[0]) rulletSound[0]->Play();
  StartCoroutine(FreeGameExec());
  StartCoroutine(RouletteSpin());
  StartCoroutine(SpeedDown());
}

eng::Task FreeChip::FreeGameExec() {
  const UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("freegCode", "F01");
  form.AddField("gameCode", user->gameCode);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/freeGame/freeGameExec",
                                                   std::move(form), nullptr, true, outcome,
                                                   RetryPolicy::Once);
  if (outcome->result() == RequestOutcome::Result::Unknown) SayUnknown();
  const int32_t chosen = outcome->result() == RequestOutcome::Result::Done
                             ? jsonread::Int(outcome->reply.data(), "chooseIndex", -1)
                             : -1;
  // Only a slot the wheel has can be landed on and credited.
  if (chosen < 0 || static_cast<size_t>(chosen) >= moneys.size() ||
      static_cast<size_t>(chosen) >= slotAngles.size()) {
    spinCredit_ = SpinCredit::Refused;
    co_return;
  }
  chooseIndex = chosen;
  StartCoroutine(FreeChipReg("F01", AmountText(moneys[static_cast<size_t>(chosen)])));
}

void FreeChip::TakeRouletteCredit(const RequestOutcome& outcome) {
  if (outcome.result() == RequestOutcome::Result::Unknown) SayUnknown();
  if (outcome.result() != RequestOutcome::Result::Done || !outcome.reply.data().is_object()) {
    spinCredit_ = SpinCredit::Refused;
    return;
  }
  const nlohmann::json& data = outcome.reply.data();
  UserData* user = UserData::Instance();
  dayCntRoulette = jsonread::Int(data, "dayCnt", dayCntRoulette);
  maxCntRoulette = jsonread::Int(data, "maxCnt", maxCntRoulette);
  if (myDayCntText) myDayCntText->text = CountText(dayCntRoulette, maxCntRoulette);
  freeCashAmt = jsonread::Double(data, "freeCashAmt", 0);
  freeBonusCash = jsonread::Double(data, "freeBonusCashAmt", 0);
  resultCashAmt = freeCashAmt + freeBonusCash;
  user->cashAmt = jsonread::Double(data, "cashAmt", user->cashAmt);
  RefreshLobbyTopBar();
  if (rouletteCntTxt) rouletteCntTxt->text = CountText(dayCntRoulette, maxCntRoulette);
  SetRouletteButtons(dayCntRoulette < maxCntRoulette);
  SoundManager::Instance()->StartClip(kEndClip, false, 1);
  spinCredit_ = SpinCredit::Credited;
}

eng::Task FreeChip::RouletteSpin() {
  while (spinOn) {
    if (WheelBase)
      WheelBase->rect().Rotate({0, 0, speed * static_cast<float>(engine().time().deltaTime())});
    co_await eng::NextFrame();
  }
}

eng::Task FreeChip::SpeedDown() {
  while (spinOn) {
    while (speed >= kSlowSpeed) {
      speed *= 0.99f;
      co_await eng::WaitForSeconds(0.05);
    }
    // Slow enough to land: it does so on the chosen slot once the server has credited it,
    // and keeps turning until then.
    if (spinCredit_ == SpinCredit::Refused) {
      StopWithoutResult();
      co_return;
    }
    if (spinCredit_ == SpinCredit::Credited && OnChosenSlot()) {
      Land();
      co_return;
    }
    speed = speed < kLandingSpeed ? kLandingSpeed : speed * 0.9f;
    co_await eng::NextFrame();
  }
}

bool FreeChip::OnChosenSlot() const {
  if (!WheelBase || chooseIndex < 0 || static_cast<size_t>(chooseIndex) >= slotAngles.size())
    return false;
  const float angle = WheelBase->rect().localEulerAngles().z;
  const float target = slotAngles[static_cast<size_t>(chooseIndex)];
  return angle > target - kLandingWindow && angle < target + kLandingWindow;
}

void FreeChip::Land() {
  speed = 0;
  if (ConfirmBox* box = Box())
    box->RulletSet("S02", "20", Short(freeBonusCash), Short(freeCashAmt), Short(resultCashAmt),
                   false);
  if (rulletSound[1]) rulletSound[1]->Play();
  if (myChipText) myChipText->text = Short(UserData::Instance()->cashAmt);
  execRoulette = "N";
  if (backBt) backBt->interactable = true;
  RefreshLobbyTopBar();
  spinOn = false;
}

void FreeChip::StopWithoutResult() {
  speed = 0;
  spinOn = false;
  if (rulletSound[0]) rulletSound[0]->Stop();
  if (backBt) backBt->interactable = true;
}
