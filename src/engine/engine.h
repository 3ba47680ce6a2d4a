#pragma once
// The engine: objects, scenes, tasks, clocks and services of one running client.
//
// One frame runs these phases, always in this order:
//   1. clocks advance (frame count, game time, unscaled time); key presses latch
//   2. the main-thread queue drains (work posted by socket and service threads)
//   3. Poll systems run (network adapters hand over what arrived)
//   4. Start for components that have not started, then Update, in creation order
//   5. the task pass: every task whose wait is over resumes, in start order
//   6. Animate systems run (tweens, animators, particles, audio)
//   7. LateUpdate, then Layout systems (layout groups place their children)
//   8. objects whose destruction was asked for are destroyed
//   9. a pending scene load advances (and may switch scenes)
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/clock.h"
#include "engine/device.h"
#include "engine/input.h"
#include "engine/main_queue.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/task.h"

namespace eng {

enum class Phase { Poll, Animate, Layout };

struct EngineOptions {
  std::filesystem::path dataFolder;    // stored preferences; empty keeps them in memory
  std::filesystem::path resourceRoot;  // resource files
  bool realTime = false;               // the runner's unscaled clock follows real time
  uint64_t randomSeed = 12345;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine most recently created and still alive.
  static Engine* current();

  // Runs one frame.
  void Step();

  // Objects.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Destroyed at the end of the frame.
  void Destroy(GameObject* obj);
  void DestroyImmediate(GameObject* obj);
  void DontDestroyOnLoad(GameObject* obj);
  // An active object by name, or by slash-separated path from a root ("Canvas/Panel/Ok").
  GameObject* Find(std::string_view nameOrPath) const;
  // The first active (object active, component enabled) component of exactly type T,
  // in creation order.
  template <class T>
  T* FindObjectOfType() const {
    return static_cast<T*>(findFirstOfType(typeid(T)));
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : componentsOfType(typeid(T))) out.push_back(static_cast<T*>(c));
    return out;
  }
  size_t objectCount() const { return objects_.size(); }

  // Services of the engine.
  SceneManager& scenes() { return *scenes_; }
  Prefabs& prefabs() { return prefabs_; }
  GameObject* Instantiate(const std::string& templatePath, GameObject* parent = nullptr) {
    return prefabs_.Instantiate(*this, templatePath, parent);
  }
  Scheduler& scheduler() { return *scheduler_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  WallClock& wallClock() { return wallClock_; }
  Random& random() { return random_; }
  MainThreadQueue& mainQueue() { return queue_; }
  Prefs& prefs() { return *prefs_; }
  Resources& resources() { return resources_; }
  Input& input() { return input_; }
  DeviceServices& device() { return *device_; }
  void setDevice(std::unique_ptr<DeviceServices> d) { device_ = std::move(d); }

  // Tasks without an owner component run until they end or the engine goes.
  TaskHandle StartTask(Task t);

  // Systems that later layers plug into the frame. Returns an id for removal.
  int AddSystem(Phase phase, std::function<void()> fn);
  void RemoveSystem(int id);

  // The app goes to the background (true) or comes back (false).
  void SetPaused(bool paused);

  // Errors thrown out of tasks or hooks end only that task; they are kept here.
  const std::vector<std::string>& errors() const { return errors_; }
  void reportError(std::string e) { errors_.push_back(std::move(e)); }

  // Internal: component registry and object store.
  void registerComponent(Component* c);
  void unregisterComponent(Component* c);
  void destroyNow(GameObject* obj);
  void addRoot(GameObject* obj, Scene* scene);
  void removeRoot(GameObject* obj);

 private:
  Component* findFirstOfType(std::type_index t) const;
  std::vector<Component*> componentsOfType(std::type_index t) const;
  void runSystems(Phase p);
  void sweepDestroyed();
  GameObject* findByPath(std::string_view path) const;

  EngineOptions options_;
  Time time_;
  WallClock wallClock_;
  Random random_;
  MainThreadQueue queue_;
  Input input_;
  Resources resources_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<DeviceServices> device_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<SceneManager> scenes_;
  Prefabs prefabs_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> pendingDestroy_;
  // Destroyed this frame; freed at the end of the sweep so that running code stays valid.
  std::vector<std::unique_ptr<GameObject>> pendingFree_;
  // Every live component in creation order; nulls are compacted at the end of the frame.
  std::vector<Component*> components_;
  std::unordered_map<std::type_index, std::vector<Component*>> byType_;
  bool componentsDirty_ = false;
  uint64_t nextSerial_ = 1;

  struct System {
    int id;
    Phase phase;
    std::function<void()> fn;
  };
  std::vector<System> systems_;
  int nextSystemId_ = 1;
  std::vector<std::string> errors_;
  Engine* previous_ = nullptr;
  bool tearingDown_ = false;

 public:
  bool tearingDown() const { return tearingDown_; }
};

// The current engine's services, for code that has no object at hand.
inline Engine& engine() {
  return *Engine::current();
}

}  // namespace eng
