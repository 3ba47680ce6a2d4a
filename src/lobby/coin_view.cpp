// The pop-up of the choco coins won at the last table.
#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/scene_find.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "lobby/coin_mall_link.h"
#include "lobby/lobby_popups.h"

namespace {
// Close writes both keys together, and Start honours the flag only if the stored date is today's.
constexpr const char* kDateKey = "COIN_VIEW_DATE";
constexpr const char* kTodayKey = "COIN_VIEW_TODAY";
}  // namespace

void CoinView::OnEnable() {
  _Common = CommonFunction::Instance();
}

void CoinView::Start() {
  if (UserData::Instance()->ramAmt == 0) return;
  // "Not today" lasts for the day it was chosen on.
  const eng::Prefs& prefs = engine().prefs();
  if (prefs.GetInt(kTodayKey) != 0 && prefs.GetString(kDateKey) == TodayText(engine())) return;
  // The handle lets OnClickCloseCoinView end the task during its ten-second wait.
  coinViewCor = StartCoroutine(CoinViewCor());
}

// Opens the pop-up only if the coins won reach ramAmt: with a ramAmt of 100, winnings of 99 show
// nothing and 100 does.
eng::Task CoinView::CoinViewCor() {
  UserData* user = UserData::Instance();
  if (user->getCoinAmt >= user->ramAmt) {
    SoundManager::Instance()->StartClip("Lobby/free_chip_end", false, 1);
    if (coinViewPanel) coinViewPanel->SetActive(true);
    if (coinAmountText && _Common)
      coinAmountText->text = _Common->NumberonPoint(user->getCoinAmt, true);
    if (explanationText) {
      if (user->languageType == "eng")
        explanationText->text = user->ramEngMsg;
      else if (user->languageType == "nat")
        explanationText->text = user->ramNatMsg;
    }
    LanguageManager* language = LanguageManager::Instance();
    if (coinMallButtonText) coinMallButtonText->text = language->LocalLanguage("S02", "183");
    if (toggleText) toggleText->text = language->LocalLanguage("S02", "184");
    // Must start after the panel is activated, since the light's loop ends as soon as it finds the
    // panel inactive.
    StartCoroutine(LightAnimationCor());
    co_await eng::WaitForSeconds(10);
    Close();
  }
  // The same winnings are shown at most once.
  UserData::Instance()->getCoinAmt = 0;
}

// Shared by the timeout and the close button. The toggle is read only here, so the player's last
// setting counts and a change needs no handling of its own.
void CoinView::Close() {
  if (coinViewPanel) coinViewPanel->SetActive(false);
  if (todayToggle && todayToggle->isOn()) {
    engine().prefs().SetInt(kTodayKey, 1);
    engine().prefs().SetString(kDateKey, TodayText(engine()));
  }
}

void CoinView::OnClickCloseCoinView() {
  StopCoroutine(coinViewCor);
  Close();
}

void CoinView::OnClickOpenCoinMall() {
  OnClickCloseCoinView();
  // The mall's task runs on the mall's own component, so it is not tied to this pop-up.
  if (auto* mall = FindInActiveScene<CoinMallLink>(engine()))
    if (auto* owner = dynamic_cast<eng::Component*>(mall))
      owner->StartCoroutine(mall->CoinChangeView());
}

void CoinView::OnValueChangedTodaySet(bool) {}

// The light turns by rotateSpeed per frame, not per second, so its pace follows the frame rate.
// Hiding the panel is enough to end the task.
eng::Task CoinView::LightAnimationCor() {
  while (coinViewPanel && coinViewPanel->activeSelf()) {
    if (coinLight) coinLight->rect().rotationZ += rotateSpeed;
    co_await eng::NextFrame();
  }
}
