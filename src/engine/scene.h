#pragma once
// Scenes by name, built by registered builder functions; screen templates by resource path.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;
class GameObject;

class Scene {
 public:
  Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}
  const std::string& name() const { return name_; }
  bool persistent() const { return persistent_; }
  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Engine;
  std::string name_;
  bool persistent_;
  std::vector<GameObject*> roots_;
};

// The progress of an asynchronous scene load: 0 to 0.9 while loading, held at 0.9 until
// activation is allowed, then 1 with isDone once the new scene stands.
struct AsyncOperation {
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
  std::string sceneName;
};

class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;
  explicit SceneManager(Engine& e);
  ~SceneManager();

  void Register(const std::string& name, Builder build);
  bool IsRegistered(const std::string& name) const;

  // Replaces the active scene at once.
  bool LoadScene(const std::string& name);
  // Starts loading; the switch happens in a later frame. Nullptr for an unknown scene.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  Scene& active() { return *active_; }
  const std::string& activeName() const { return active_->name(); }
  Scene& persistent() { return *persistent_; }
  // Active scene first, then the persistent objects.
  std::vector<Scene*> running() { return {active_.get(), persistent_.get()}; }

  // Frame phase: advances pending loads.
  void step();
  // Called with the scene's name once a scene has been built.
  void AddLoadedListener(std::function<void(const std::string&)> f) {
    loaded_.push_back(std::move(f));
  }
  const std::shared_ptr<AsyncOperation>& pendingLoad() const { return pending_; }

 private:
  void switchTo(const std::string& name);

  Engine& engine_;
  std::map<std::string, Builder> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> retired_;
  std::shared_ptr<AsyncOperation> pending_;
  std::vector<std::function<void(const std::string&)>> loaded_;
};

// Screen templates ("Prefabs/Util/LoadingCanvas") built under a parent on demand.
class Prefabs {
 public:
  using Builder = std::function<void(GameObject& root)>;
  void Register(const std::string& path, Builder build) { builders_[path] = std::move(build); }
  // Registers the client's own template unless one is there already (a test's stand-in).
  void RegisterDefault(const std::string& path, Builder build) {
    builders_.try_emplace(path, std::move(build));
  }
  bool Has(const std::string& path) const { return builders_.count(path) != 0; }
  // The registered template paths, in order.
  std::vector<std::string> paths() const;
  // Called with the path and the root of every template built, after its builder.
  void AddBuiltListener(std::function<void(const std::string&, GameObject&)> f) {
    built_.push_back(std::move(f));
  }
  // Creates the template's root (named after the last part of the path) under `parent`
  // (nullptr: a root of the active scene) and lets the builder fill it. Nullptr if unknown.
  GameObject* Instantiate(Engine& e, const std::string& path, GameObject* parent);

 private:
  std::map<std::string, Builder> builders_;
  std::vector<std::function<void(const std::string&, GameObject&)>> built_;
};

}  // namespace eng
