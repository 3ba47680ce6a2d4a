/*
 * Owns the objects and drives them one frame at a time through Step. Objects live in objects_ and
 * record their slot there, while components are listed in components_ by age and in byType_ by
 * type. Destroy only queues an object; the sweep late in the frame runs destroyNow on it, which
 * parks the memory in pendingFree_ until the sweep ends. A removed component leaves a null in
 * components_ until then, so the loops in Step can go on by index while hooks create and destroy
 * things.
 */
#include "engine/engine.h"

#include <algorithm>

#include "engine/layout_sheet.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
}

Engine* Engine::current() {
  return g_current;
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.randomSeed),
      resources_(options_.resourceRoot),
      prefs_(std::make_unique<Prefs>(options_.dataFolder)),
      device_(std::make_unique<RecordingDevice>()),
      scheduler_(std::make_unique<Scheduler>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)) {
  time_.useRealTime(options_.realTime);
  wallClock_.bindUnscaled(&time_);
  previous_ = g_current;
  g_current = this;
  // Scenes and templates take the layout of their sheets as they are built.
  Layouts(*this);
}

Engine::~Engine() {
  tearingDown_ = true;
  // References read none from here on; hooks do not run while the engine goes away.
  for (auto& o : objects_) {
    for (auto& c : o->components_) c->markDead();
    o->markDead();
  }
  scheduler_->stopAll();
  objects_.clear();
  scenes_.reset();
  if (g_current == this) g_current = previous_;
}

void Engine::Step() {
  // 1. clocks and key presses
  time_.advanceFrame();
  input_.latch();
  // 2. work handed over from other threads
  queue_.drain();
  // 3. network adapters
  runSystems(Phase::Poll);
  // 4. Start, then Update, in creation order
  const size_t n = components_.size();
  // The count n is taken before any Start runs, so a component added by a Start or Update waits
  // for the next frame. With n = 3 and one added at index 3, both loops stop after index 2.
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && !c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
  }
  // 5. tasks
  scheduler_->runPass();
  // 6. tweens, animators, audio
  runSystems(Phase::Animate);
  // 7. LateUpdate and layout
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }
  runSystems(Phase::Layout);
  // 8. destruction
  sweepDestroyed();
  // 9. scene loading
  scenes_->step();
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = obj.get();
  // This is the index push_back fills next; destroyNow uses it to find the object without a
  // search.
  raw->storeIndex_ = objects_.size();
  objects_.push_back(std::move(obj));
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(raw);
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    addRoot(raw, nullptr);
  }
  return raw;
}

// Does not take the object out of an earlier scene, so removeRoot has to come first when it is
// already a root. A null scene means the active one.
void Engine::addRoot(GameObject* obj, Scene* scene) {
  Scene* s = scene ? scene : &scenes_->active();
  obj->scene_ = s;
  s->roots_.push_back(obj);
}

void Engine::removeRoot(GameObject* obj) {
  if (!obj->scene_) return;
  auto& r = obj->scene_->roots_;
  r.erase(std::remove(r.begin(), r.end(), obj), r.end());
  obj->scene_ = nullptr;
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
  while (obj->parent_) obj = obj->parent_;
  if (obj->scene_ == &scenes_->persistent()) return;
  removeRoot(obj);
  addRoot(obj, &scenes_->persistent());
}

void Engine::Destroy(GameObject* obj) {
  if (!obj || !obj->alive() || obj->destroyRequested_) return;
  obj->destroyRequested_ = true;
  pendingDestroy_.push_back(obj);
}

void Engine::DestroyImmediate(GameObject* obj) {
  if (obj) destroyNow(obj);
}

void Engine::destroyNow(GameObject* obj) {
  if (!obj->alive()) return;
  // Deactivate the whole subtree first (OnDisable, tasks end), then OnDestroy bottom-up.
  if (obj->activeInHierarchy_) {
    obj->activeSelf_ = false;
    obj->refreshActive(false);
  }
  for (auto* ch : std::vector<GameObject*>(obj->children_)) destroyNow(ch);
  for (auto& c : obj->components_) {
    if (c->destroyed_) continue;
    // Set before OnDestroy, so that a destroyNow that comes back here from the hook does not call
    // it twice.
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    scheduler_->stopOwnedBy(c.get());
    unregisterComponent(c.get());
    c->markDead();
  }
  obj->detachFromParent();
  obj->markDead();
  const size_t idx = obj->storeIndex_;
  if (idx < objects_.size() && objects_[idx].get() == obj) {
    std::unique_ptr<GameObject> doomed = std::move(objects_[idx]);
    // The last object fills the hole, so removal needs no shifting. With 5 objects and idx 1, the
    // one in slot 4 moves to slot 1, its storeIndex_ becomes 1 and the list shrinks to 4. The
    // order of objects_ is therefore not creation order.
    if (idx != objects_.size() - 1) {
      objects_[idx] = std::move(objects_.back());
      objects_[idx]->storeIndex_ = idx;
    }
    objects_.pop_back();
    pendingFree_.push_back(std::move(doomed));
  }
}

void Engine::sweepDestroyed() {
  // Taken out first, so that a Destroy called from an OnDestroy hook goes into a fresh list and
  // waits for the next sweep.
  auto pending = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  for (auto* o : pending) {
    // A parent destroyed earlier in this sweep took its children along.
    if (o->alive()) destroyNow(o);
  }
  // Freed only after the loop, because pending may still name children that died with their
  // parent, and alive() has to be readable on them.
  pendingFree_.clear();
  if (componentsDirty_) {
    std::erase(components_, nullptr);
    // Closing the gaps moves components down, so the stored indexes are renewed: of A, null, C,
    // the last goes from 2 to 1. unregisterComponent relies on them.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
    componentsDirty_ = false;
  }
}

void Engine::registerComponent(Component* c) {
  c->serial_ = nextSerial_++;
  c->registryIndex_ = components_.size();
  components_.push_back(c);
  byType_[c->type_].push_back(c);
}

void Engine::unregisterComponent(Component* c) {
  if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
    // Nulled, not erased, because an erase would shift later entries under a running loop in Step
    // and leave their registryIndex_ stale.
    components_[c->registryIndex_] = nullptr;
    componentsDirty_ = true;
  }
  auto it = byType_.find(c->type_);
  if (it != byType_.end()) std::erase(it->second, c);
}

Component* Engine::findFirstOfType(std::type_index t) const {
  auto it = byType_.find(t);
  if (it == byType_.end()) return nullptr;
  for (Component* c : it->second)
    if (c->isActiveAndEnabled() && !c->object_->destroyRequested_) return c;
  return nullptr;
}

std::vector<Component*> Engine::componentsOfType(std::type_index t) const {
  std::vector<Component*> out;
  auto it = byType_.find(t);
  if (it == byType_.end()) return out;
  for (Component* c : it->second)
    if (c->isActiveAndEnabled() && !c->object_->destroyRequested_) out.push_back(c);
  return out;
}

namespace {
GameObject* findActiveByName(GameObject* o, std::string_view name) {
  // An inactive object hides its whole subtree from the search.
  if (!o->activeInHierarchy() || o->destroyRequested()) return nullptr;
  if (o->name() == name) return o;
  for (auto* ch : o->children())
    if (auto* f = findActiveByName(ch, name)) return f;
  return nullptr;
}
}  // namespace

GameObject* Engine::findByPath(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  // For "Canvas/Panel/Ok" the root name is Canvas, and the rest, Panel/Ok, is looked up below that
  // root.
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = path.substr(slash + 1);
  for (Scene* s : scenes_->running())
    for (auto* r : s->roots())
      if (r->name() == rootName && !r->destroyRequested()) {
        GameObject* f = r->Find(rest);
        // An inactive match does not end the search, as another root of the same name may hold an
        // active one.
        if (f && f->activeInHierarchy()) return f;
      }
  return nullptr;
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
  if (nameOrPath.empty()) return nullptr;
  if (nameOrPath.find('/') != std::string_view::npos) return findByPath(nameOrPath);
  for (Scene* s : scenes_->running())
    for (auto* r : s->roots())
      if (auto* f = findActiveByName(r, nameOrPath)) return f;
  return nullptr;
}

TaskHandle Engine::StartTask(Task t) {
  return scheduler_->start(std::move(t), nullptr);
}

int Engine::AddSystem(Phase phase, std::function<void()> fn) {
  const int id = nextSystemId_++;
  systems_.push_back({id, phase, std::move(fn)});
  return id;
}

void Engine::RemoveSystem(int id) {
  std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void Engine::runSystems(Phase p) {
  // Goes by index and rereads the size, because a system may add others while it runs; EngineLocal
  // does so when a service is first used.
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].phase == p) {
      auto fn = systems_[i].fn;  // a system may remove itself
      fn();
    }
}

void Engine::SetPaused(bool paused) {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
  }
}

}  // namespace eng
