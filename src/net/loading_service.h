#pragma once
// What the server client needs of the scene-change service: the busy spinner and a scene
// change. The scene-change service registers itself when it starts; until one is registered
// the server client shows no spinner and changes no scene.
#include <string>

class LoadingService {
 public:
  virtual ~LoadingService() = default;
  // The busy spinner: one on/off switch, not a count.
  virtual void Loading(bool on) = 0;
  // Changes to the scene of that name ("Login", "Lobby", "InGame") through the loading panel.
  virtual void SceneChange(const std::string& sceneName) = 0;
  // The name of the current scene and whether the last scene change has finished.
  virtual std::string CurrentSceneName() const = 0;
  virtual bool IsSceneChangeDone() const = 0;

  // The registered service, or nullptr.
  static LoadingService* Current() { return current_; }
  static void Register(LoadingService* s) { current_ = s; }
  static void Unregister(LoadingService* s) {
    if (current_ == s) current_ = nullptr;
  }

 private:
  static inline LoadingService* current_ = nullptr;
};
