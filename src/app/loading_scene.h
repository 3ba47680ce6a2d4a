#pragma once
// Scene change with the loading panel or the busy spinner, the busy spinner itself, and the
// exit dialog that the back key opens in the lobby and log-in scenes.
#include <memory>
#include <string>

#include "app/singleton.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "net/loading_service.h"

class CommonFunction;

class LoadingScene : public Singleton<LoadingScene>, public LoadingService {
 public:
  eng::Ref<CommonFunction> common;
  eng::GameObject* canvas = nullptr;
  eng::Image* progressBar = nullptr;
  eng::Text* progressText = nullptr;
  std::string curSceneName;
  std::shared_ptr<eng::AsyncOperation> ao;
  bool _isActiveSceneChange = false;
  eng::GameObject* sceneObject = nullptr;
  eng::GameObject* loading = nullptr;
  bool isLoading = false;
  eng::GameObject* exitPanel = nullptr;
  eng::Text* exitText = nullptr;
  eng::Button* cancelBt = nullptr;
  eng::Text* cancelText = nullptr;
  eng::Button* confBt = nullptr;
  eng::Text* confText = nullptr;

  // The registration must not outlive the service, even when hooks no longer run.
  ~LoadingScene() override { LoadingService::Unregister(this); }
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // Ignored while another change runs.
  void SceneChange(const std::string& sceneName) override;
  void Loading(bool set) override;
  std::string CurrentSceneName() const override { return curSceneName; }
  bool IsSceneChangeDone() const override { return isLoading; }

  void ExitCancel();
  void ExitOk();

 private:
  static eng::Task BackKeyCor(LoadingScene* self);
  static eng::Task LoadScene(LoadingScene* self, std::string sceneName);
  static eng::Task GameExitReg(LoadingScene* self);
  void ArriveInLobby();

  eng::Tween spin_;
};
