/*
 * Runs the splash as one coroutine, timed by the voice clip. Awake fetches CommonFunction, which
 * supplies both the sound manager and the scene change.
 */
#include "app/splash_manager.h"

#include "app/common_function.h"
#include "app/loading_scene.h"
#include "app/sound_manager.h"
#include "engine/tween_values.h"

void SplashManager::Awake() {
  common = CommonFunction::Instance();
}

void SplashManager::Start() {
  StartCoroutine(SplashSceneCor());
}

eng::Task SplashManager::SplashSceneCor() {
  co_await eng::WaitForSeconds(1);
  if (!common) co_return;
  SoundManager* sound = common->soundManager.get();
  sound->StartClip("Lobby/Voice/voice_Splash", false, 1);
  // As long as the clip on the effects channel.
  const float fade = sound->fxDuration();
  eng::tween::FadeTo(splashImg, 1, fade);
  // With effects off and none played earlier, `fade` is 0 and the splash lasts about two seconds.
  co_await eng::WaitForSeconds(fade);
  co_await eng::WaitForSeconds(1);
  // Checked again because the object may have gone during the waits.
  if (common) common->loadingScene->SceneChange("Login");
}
