// The free-chips advert: a rewarded advert kept loaded, shown on request outside the table,
// and its reward claimed from the main thread.
#include "app/app_config.h"
#include "app/confirm_box.h"
#include "app/main_thread_handoff.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "economy/free_chip.h"
#include "net/network_manager.h"
#include "platform/advert_service.h"

namespace {
constexpr const char* kEndClip = "Lobby/free_chip_end";
constexpr const char* kLobbyMusic = "Lobby/bg_Lobby";
}  // namespace

// Makes a new advert in place of the held one. It runs from Start and again after each closing, so
// that the next advert is loading before the player asks for it.
void FreeChip::InitializeAd() {
  platform::AdvertService* service = platform::AdvertServices::Get().rewarded.get();
  rewardedAd = service ? service->CreateRewardedAd(AppConfig::Get().rewardedAdUnitId) : nullptr;
  // Without an advert service rewardedAd stays null and OnClickShowAd starts nothing.
  if (!rewardedAd || !handoff_) return;
  // Loaded, failed and opening change nothing: the tap asks the advert whether it is loaded.
  const eng::Ref<FreeChip> self(this);
  platform::RewardedAdEvents events;
  events.onUserEarnedReward =
      OnMainThread(handoff_, self, [](FreeChip& panel) { panel._isSuccess = true; });
  events.onAdClosed = OnMainThread(handoff_, self, [](FreeChip& panel) { panel.InitializeAd(); });
  // The events are attached before loading begins, so none raised by the load can come too early.
  rewardedAd->SetEvents(std::move(events));
  rewardedAd->LoadAd();
}

void FreeChip::OnClickShowAd() {
  if (engine().scenes().activeName() == "InGame") {
    Toast("S03", "25");
    return;
  }
  // A tap before the advert has loaded does nothing; it is not queued.
  if (rewardedAd && rewardedAd->IsLoaded()) StartCoroutine(LoadRewardedAd());
}

eng::Task FreeChip::LoadRewardedAd() {
  // Cleared before the advert is shown, so that an earlier reward cannot be claimed for this one.
  _isSuccess = false;
  // Its own share of the advert: InitializeAd may replace rewardedAd while this task waits.
  const std::shared_ptr<platform::RewardedAd> ad = rewardedAd;
  if (!ad) co_return;
  while (!ad->IsLoaded()) co_await eng::NextFrame();
  if (UserData::Instance()->musicYN == "Y") SoundManager::Instance()->StopClip("M");
  // An advert closed without a reward leaves its SuccessReward waiting. Left running, it would see
  // the next reward too and claim it a second time.
  StopCoroutine(rewardCoroutine);
  rewardCoroutine = StartCoroutine(SuccessReward());
  ad->Show();
}

// Waits without a time limit; the next LoadRewardedAd ends a wait that no reward has ended.
eng::Task FreeChip::SuccessReward() {
  while (!_isSuccess) co_await eng::NextFrame();
  RewardAd();
}

void FreeChip::RewardAd() {
  const UserData* user = UserData::Instance();
  SoundManager* sound = SoundManager::Instance();
  const eng::AudioSource* music = sound->audioSource[0];
  // Brings back the music that LoadRewardedAd stopped, unless it is playing already.
  if (user->musicYN == "Y" && !(music && music->isPlaying()))
    sound->StartClip(kLobbyMusic, true, 1);
  sound->StopClip("FX");
  if (user->fxYN == "Y") sound->StartClip(kEndClip, false, 1);
  StartCoroutine(FreeChipReg("F02", ""));
}

// Registers a roulette win or an advert reward and passes the answer to the matching Take method.
// The strings are taken by value because the task outlives the call that started it.
eng::Task FreeChip::FreeChipReg(std::string _freegCode, std::string _freeCashAmt) {
  const UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("freegCode", _freegCode);
  form.AddField("freeCashAmt", std::move(_freeCashAmt));
  form.AddField("gameCode", user->gameCode);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  // Sent once: repeating a credit whose answer was lost could credit it twice.
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/freeGame/freeChipReg",
                                                   std::move(form), nullptr, true, outcome,
                                                   RetryPolicy::Once);
  if (_freegCode == "F01")
    TakeRouletteCredit(*outcome);
  else
    TakeAdCredit(*outcome);
}

void FreeChip::TakeAdCredit(const RequestOutcome& outcome) {
  if (outcome.result() == RequestOutcome::Result::Unknown) SayUnknown();
  // An unknown outcome, just told to the player, also leaves here with counts and balance
  // untouched.
  if (outcome.result() != RequestOutcome::Result::Done || !outcome.reply.data().is_object()) return;
  const nlohmann::json& data = outcome.reply.data();
  UserData* user = UserData::Instance();
  dayCntAd = jsonread::Int(data, "dayCnt", dayCntAd);
  maxCntAd = jsonread::Int(data, "maxCnt", maxCntAd);
  if (adCountTxt) adCountTxt->text = CountText(dayCntAd, maxCntAd);
  freeCashAmt = jsonread::Double(data, "freeCashAmt", 0);
  // A reward of 1000 with a bonus of 200 gives 1200; the box gets both the 1000 and the total.
  resultCashAmt = freeCashAmt + jsonread::Double(data, "freeBonusCashAmt", 0);
  user->cashAmt = jsonread::Double(data, "cashAmt", user->cashAmt);
  if (ConfirmBox* box = Box())
    box->RulletSet("S02", "51", "", Short(freeCashAmt), Short(resultCashAmt), true);
  RefreshLobbyTopBar();
  SetAdButtons(dayCntAd < maxCntAd);
  SoundManager::Instance()->StartClip(kEndClip, false, 1);
}
