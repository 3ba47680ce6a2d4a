/*
 * Fetches a tip for the room and shows it in a sliding bubble after a hand. Start launches the
 * request, which waits for the table's stake and leaves its answer in data; GameGuideCor shows
 * nothing while data is null. The flag isGameGuideOpen lives in UserData, so it outlasts this
 * object and stops further loading and showing. Timed and tapped moves share GameGuideOpenCor,
 * where isStart holds the open state and isMoving keeps slides from overlapping.
 */
#include "table/guide_game_guide.h"

#include <memory>

#include "app/common_function.h"
#include "app/scene_find.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/tween_values.h"
#include "net/network_manager.h"

void GameGuide::Awake() {
  _GAME = FindInActiveScene<GameManager>(engine());
  _COMMON = CommonFunction::Instance();
}

void GameGuide::Start() {
  if (!UserData::Instance()->isGameGuideOpen) StartCoroutine(LoadGameGuide());
}

eng::Task GameGuide::LoadGameGuide() {
  // The room has been entered once the table knows its stake.
  eng::WaitUntil entered([this] { return _GAME && _GAME->stake != 0; });
  co_await entered;
  UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("gameCode", user->gameCode);
  form.AddField("stake", _GAME->stake);
  form.AddField("authCode", user->authCode);
  // Shared with the request, which has filled it in by the time the await returns.
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/game/roomRpView",
                                                   std::move(form), nullptr, false, outcome);
  if (!outcome->answered() || outcome->reply.empty() || outcome->reply.code() != 0) co_return;
  const nlohmann::json& tip = jsonread::Object(outcome->reply.json(), "data");
  if (tip.empty()) co_return;
  // Copied, because tip only refers into the reply, which goes away with this coroutine.
  data = tip;
  std::string text;
  if (user->languageType == "eng")
    text = jsonread::String(data, "engMsg");
  else if (user->languageType == "nat")
    text = jsonread::String(data, "natMsg");
  else
    co_return;
  if (gameGuideText) gameGuideText->text = text;
}

// Opens the bubble at once, closes it after 5 seconds, and hides the whole figure about 15 seconds
// later.
eng::Task GameGuide::GameGuideCor() {
  UserData* user = UserData::Instance();
  if (data.is_null() || user->isGameGuideOpen) co_return;
  if (gameGuide) gameGuide->SetActive(true);
  // Set before the first wait, so a second call in the meantime returns early.
  user->isGameGuideOpen = true;
  StartCoroutine(GameGuideOpenCor());
  co_await eng::WaitForSeconds(5);
  // The player may have closed it already, and another toggle would open it again.
  if (isStart) StartCoroutine(GameGuideOpenCor());
  if (!animationCor.running()) animationCor = StartCoroutine(BobCor());
  co_await eng::WaitForSeconds(15);
  eng::WaitWhile moving([this] { return isMoving; });
  co_await moving;
  if (gameGuide) gameGuide->SetActive(false);
}

void GameGuide::OnClickGameGuide() {
  StartCoroutine(GameGuideOpenCor());
}

eng::Task GameGuide::GameGuideOpenCor() {
  // Slides start from the current position, so one begun halfway through another would leave the
  // parts displaced. Run singly they cancel out: -255 to open, +255 to close.
  if (isMoving) co_return;
  isMoving = true;
  isStart = !isStart;
  const float sign = isStart ? -1.0f : 1.0f;
  if (speaker)
    eng::tween::LocalMoveX(speaker.get(), speaker->rect().localPosition.x + sign * kSpeakerSlide,
                           kSlideSeconds);
  if (background) {
    eng::tween::LocalMoveX(background.get(),
                           background->rect().localPosition.x + sign * kBackgroundSlide,
                           kSlideSeconds);
    eng::tween::ScaleTo(background.get(), eng::Vec3{isStart ? 1.0f : 0.0f, 1, 1}, kSlideSeconds);
  }
  co_await eng::WaitForSeconds(kSlideSeconds);
  isMoving = false;
}

eng::Task GameGuide::BobCor() {
  co_await eng::WaitForSeconds(4);
  // An open bubble skips its bob; the waits go on regardless.
  if (!isStart) co_await BobOnce();
  co_await eng::WaitForSeconds(5);
  if (!isStart) co_await BobOnce();
  animationCor = {};
}

eng::Task GameGuide::BobOnce() {
  if (!test) co_return;
  // Each step is taken from where the bob began, so that a step cut short by the frame
  // does not let the figure creep away over many bobs.
  const float base = test->rect().localPosition.y;
  for (float y : {base + kBob, base, base + kBob, base}) {
    if (test) eng::tween::LocalMoveY(test.get(), y, kBobSeconds);
    co_await eng::WaitForSeconds(kBobSeconds);
  }
}
