/*
 * Switches between scenes and builds templates from registered functions. LoadScene and step()
 * both end in switchTo; LoadSceneAsync only leaves a pending operation, which step() advances
 * frame by frame. The persistent scene takes no part in a switch.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/engine.h"

namespace eng {

SceneManager::SceneManager(Engine& e)
    : engine_(e),
      active_(std::make_unique<Scene>("", false)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder build) {
  builders_[name] = std::move(build);
}

bool SceneManager::IsRegistered(const std::string& name) const {
  return builders_.count(name) != 0;
}

void SceneManager::switchTo(const std::string& name) {
  // The old scene's objects go first (their tasks end), then the new scene is built.
  std::unique_ptr<Scene> old = std::move(active_);
  // The move above left active_ empty, so it is filled again before any object is destroyed and
  // active() stays usable meanwhile.
  active_ = std::make_unique<Scene>(name, false);
  // Looping over a copy stays valid if destroying a root alters the scene's own list.
  for (GameObject* root : std::vector<GameObject*>(old->roots())) engine_.destroyNow(root);
  retired_.clear();
  retired_.push_back(std::move(old));  // kept one frame: freed objects may still point at it
  auto it = builders_.find(name);
  if (it != builders_.end()) it->second(engine_);
  for (auto& l : std::vector<std::function<void(const std::string&)>>(loaded_)) l(name);
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) return false;
  pending_.reset();
  switchTo(name);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!IsRegistered(name)) return nullptr;
  // Replaces a load still pending, whose operation then no longer advances.
  pending_ = std::make_shared<AsyncOperation>();
  pending_->sceneName = name;
  return pending_;
}

void SceneManager::step() {
  if (!pending_) return;
  auto op = pending_;
  if (op->progress < 0.9f) {
    // Progress goes 0, 0.45, 0.9, so the third step is the earliest that can switch.
    op->progress = std::min(0.9f, op->progress + 0.45f);
    return;
  }
  if (!op->allowSceneActivation) return;
  // Cleared before the switch, so that a load started by a builder or listener during it is kept.
  pending_.reset();
  switchTo(op->sceneName);
  op->progress = 1.0f;
  op->isDone = true;
}

GameObject* Prefabs::Instantiate(Engine& e, const std::string& path, GameObject* parent) {
  auto it = builders_.find(path);
  if (it == builders_.end()) return nullptr;
  const size_t slash = path.find_last_of('/');
  GameObject* root =
      e.CreateObject(slash == std::string::npos ? path : path.substr(slash + 1), parent);
  it->second(*root);
  for (auto& l : std::vector<std::function<void(const std::string&, GameObject&)>>(built_))
    l(path, *root);
  return root;
}

std::vector<std::string> Prefabs::paths() const {
  std::vector<std::string> out;
  for (const auto& [path, build] : builders_) out.push_back(path);
  return out;
}

}  // namespace eng
