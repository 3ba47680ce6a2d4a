/*
 * Changes scenes behind a cover and runs the spinner and the exit dialog that share its canvas.
 * SceneChange chooses the cover and starts LoadScene, which moves the progress bar, lets the new
 * scene activate, waits until it is in place and takes the cover away. One flag spans the whole
 * change, from SceneChange to the end of LoadScene. BackKeyCor watches the back key next to this,
 * and an arrival in the lobby links the network manager to the new scene's controllers.
 */
#include "app/loading_scene.h"

#include <algorithm>

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/sound_manager.h"
#include "app/trace.h"
#include "app/user_data.h"
#include "app/util_templates.h"
#include "engine/tap_blocker.h"
#include "engine/tween_values.h"
#include "net/net_links.h"
#include "net/network_manager.h"
#include "net/session_form.h"

namespace {
float lerp(float a, float b, float t) {
  // The clamp keeps a large t from carrying the value past b.
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

void LoadingScene::OnEnable() {
  common = CommonFunction::Instance();
  LoadingService::Register(this);
  // Enabling again only registers again. Building twice would give a second canvas and a second
  // binding on each button.
  if (canvas) return;
  RegisterUtilTemplates(engine());
  canvas = engine().Instantiate("Prefabs/Util/LoadingCanvas", gameObject());
  if (!canvas) return;
  // These children are taken by position, so the template must keep its order: progress cover,
  // spinner panel, exit dialog. The dialog's box is read the same way: text, cancel, confirm.
  sceneObject = canvas->GetChild(0);
  loading = canvas->GetChild(1);
  exitPanel = canvas->GetChild(2);
  if (sceneObject)
    if (auto* bar = sceneObject->Find("LodingBar")) {
      progressBar = bar->GetComponent<eng::Image>();
      if (auto* pct = bar->GetChild(0)) progressText = pct->GetComponent<eng::Text>();
    }
  if (eng::GameObject* box = exitPanel ? exitPanel->GetChild(0) : nullptr) {
    if (auto* t = box->GetChild(0)) exitText = t->GetComponent<eng::Text>();
    if (auto* b = box->GetChild(1)) {
      cancelBt = b->GetComponent<eng::Button>();
      if (b->GetChild(0)) cancelText = b->GetChild(0)->GetComponent<eng::Text>();
    }
    if (auto* b = box->GetChild(2)) {
      confBt = b->GetComponent<eng::Button>();
      if (b->GetChild(0)) confText = b->GetChild(0)->GetComponent<eng::Text>();
    }
  }
  // The loading panel, the spinner and the exit dialog cover the whole screen.
  for (eng::GameObject* cover : {sceneObject, loading, exitPanel})
    if (cover && !cover->GetComponent<eng::TapBlocker>()) cover->AddComponent<eng::TapBlocker>();
  if (cancelBt) cancelBt->onClick.AddBinding([this] { ExitCancel(); });
  if (confBt) confBt->onClick.AddBinding([this] { ExitOk(); });
  curSceneName = engine().scenes().activeName();
}

void LoadingScene::Start() {
  StartCoroutine(BackKeyCor(this));
}

void LoadingScene::OnDestroy() {
  LoadingService::Unregister(this);
}

eng::Task LoadingScene::BackKeyCor(LoadingScene* self) {
  for (;;) {
    const bool menuScene = self->curSceneName == "Lobby" || self->curSceneName == "Login";
    // The key is ignored while the progress cover is up. The labels are written at each opening,
    // so they follow the current language.
    if (menuScene && self->engine().input().GetKeyDown(eng::Key::Escape) &&
        !(self->sceneObject && self->sceneObject->activeSelf()) && self->exitPanel) {
      LanguageManager* lang = LanguageManager::Instance();
      if (self->cancelText) self->cancelText->text = lang->LocalLanguage("S02", "12");
      if (self->confText) self->confText->text = lang->LocalLanguage("S02", "11");
      if (self->exitText) self->exitText->text = lang->LocalLanguage("S01", "02");
      self->exitPanel->SetActive(true);
      trace::Emit("dialog", self->exitText ? self->exitText->text : "");
    }
    co_await eng::NextFrame();
  }
}

void LoadingScene::ExitCancel() {
  SoundManager::Instance()->CommonClickFX();
  if (exitPanel) exitPanel->SetActive(false);
}

void LoadingScene::ExitOk() {
  SoundManager::Instance()->CommonClickFX();
  StartCoroutine(GameExitReg(this));
}

void LoadingScene::SceneChange(const std::string& sceneName) {
  if (_isActiveSceneChange) return;  // dropped, not queued
  _isActiveSceneChange = true;
  isLoading = false;
  UserData* user = UserData::Instance();
  // Has to be worked out before the load, while InGame is still the active scene. With chocoAmt at
  // 1500 and startCointAmt at 1000, getCoinAmt becomes 500.
  if (sceneName == "Lobby" && engine().scenes().activeName() == "InGame")
    user->getCoinAmt = user->chocoAmt - user->startCointAmt;
  // These two scenes are covered by the spinner panel, the others by the progress bar. LoadScene
  // repeats the test to hide the same cover, so both conditions must change together.
  if (sceneName == "InGame" || sceneName == "Login") {
    SoundManager* sound = SoundManager::Instance();
    if (sceneName == "InGame" && sound->audioSource[0] && sound->audioSource[0]->isPlaying())
      sound->StopClip("M");
    if (loading) loading->SetActive(true);
  } else {
    if (loading && loading->activeSelf()) loading->SetActive(false);
    if (sceneObject) sceneObject->SetActive(true);
  }
  StartCoroutine(LoadScene(this, sceneName));
}

// The name is taken by value, because the coroutine goes on after the caller's string may be gone.
eng::Task LoadingScene::LoadScene(LoadingScene* self, std::string sceneName) {
  self->ao = self->engine().scenes().LoadSceneAsync(sceneName);
  auto ao = self->ao;
  float t = 0;
  float fill = 0;
  auto show = [self](float f) {
    if (self->progressBar) self->progressBar->setFillAmount(f);
    if (self->progressText)
      self->progressText->text = std::to_string(static_cast<int>(f * 100)) + "%";
  };
  if (ao) {
    // Holds the new scene back until loading has reached 0.9, so that it does not appear early.
    ao->allowSceneActivation = false;
    show(0);
    for (;;) {
      t += static_cast<float>(self->engine().time().deltaTime());
      const float p = ao->progress;
      if (p >= 0.9f) {
        // t keeps growing, so the bar speeds up: at fill 0.5 and t 0.2 it moves to 0.6. Once t
        // reaches 1 the clamp takes fill to 1, which ends the loop.
        fill = lerp(fill, 1, t);
        show(fill);
        ao->allowSceneActivation = true;
        // From here the scene must be in place before the bar may finish, so the cover never lifts
        // on a half-activated scene.
        if (fill >= 0.9f) {
          auto loaded = [ao] { return ao->isDone; };
          co_await eng::WaitUntil(loaded);
          self->curSceneName = self->engine().scenes().activeName();
          if (fill >= 1) break;
        }
      } else {
        fill = lerp(fill, p, t);
        show(fill);
        // Once the bar has caught up, the clock starts again, so the next stretch begins slowly
        // too.
        if (fill >= p) t = 0;
      }
      co_await eng::NextFrame();
    }
  }
  // An unknown scene name ends the change where it stands.
  if (sceneName == "InGame" || sceneName == "Login") {
    if (self->loading) self->loading->SetActive(false);
  } else if (self->sceneObject) {
    self->sceneObject->SetActive(false);
  }
  self->isLoading = true;
  // Cleared before ArriveInLobby, so a scene change requested during the arrival is not dropped.
  // The lobby is recognised by curSceneName, not by the name requested.
  self->_isActiveSceneChange = false;
  trace::Emit("scene", self->curSceneName);
  if (self->curSceneName == "Lobby") self->ArriveInLobby();
}

void LoadingScene::Loading(bool set) {
  if (!loading) return;
  if (set) {
    // Ends a spin still running, so that repeated calls do not leave two tweens turning the same
    // panel.
    spin_.Kill();
    spin_ = eng::tween::RotateTo(loading, {0, 0, -360}, 10, eng::RotateMode::Fast);
    loading->SetActive(true);
  } else {
    spin_.Kill();
    loading->rect().rotationZ = 0;
    loading->SetActive(false);
  }
}

// Posts the leaving of the game and quits, whatever the answer (or its absence).
eng::Task LoadingScene::GameExitReg(LoadingScene* self) {
  UserData* user = UserData::Instance();
  WWWForm form = SessionGameForm(*user);
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/game/gameExit",
                                                   std::move(form), nullptr, true);
  self->engine().device().Quit();
}

// Every arrival in the lobby finds the lobby's and the mini-game's controllers and starts
// without a game-server connection.
void LoadingScene::ArriveInLobby() {
  NetworkManager* net = NetworkManager::Instance();
  // Finds the first component of the named object that implements Link. The cast is made at run
  // time because the list holds plain components; a missing object or link gives nullptr.
  auto componentOf = [this]<class Link>(const char* objectName) -> eng::Component* {
    eng::GameObject* o = engine().Find(objectName);
    if (!o) return nullptr;
    for (auto& c : o->components())
      if (dynamic_cast<Link*>(c.get())) return c.get();
    return nullptr;
  };
  // Both links are overwritten even when nothing is found, so none is left from an earlier lobby,
  // and they are set before OnLobbyArrival runs.
  net->ladderGame = componentOf.template operator()<LadderLink>("MiniGame");
  net->lobbyManager = componentOf.template operator()<LobbyLink>("LobbyManager");
  net->OnLobbyArrival();
}
