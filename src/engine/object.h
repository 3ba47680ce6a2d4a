#pragma once
// Objects of a scene, their hierarchy, and the components that give them behaviour.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/ref.h"
#include "engine/task.h"
#include "engine/transform.h"

namespace eng {

class Engine;
class GameObject;
class Scene;

class Component : public Lifetime {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return object_; }
  Engine& engine() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Tasks owned by this component end when its object is deactivated or destroyed.
  TaskHandle StartCoroutine(Task t);
  void StopCoroutine(TaskHandle& h);
  void StopCoroutine(const TaskHandle& h);
  void StopAllCoroutines();
  // Calls f after `seconds` of game time, unless this component's object goes away first.
  TaskHandle Invoke(std::function<void()> f, double seconds);

  // Lifecycle hooks, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scheduler;
  GameObject* object_ = nullptr;
  std::type_index type_ = typeid(void);
  uint64_t serial_ = 0;
  size_t registryIndex_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // between OnEnable and OnDisable
  bool destroyed_ = false;
};

class GameObject : public Lifetime {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  // Slash-separated names from the root down to this object.
  std::string path() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  bool destroyRequested() const { return destroyRequested_; }

  Scene* scene() const;
  GameObject* parent() const { return parent_; }
  // Moves this object under `p` (nullptr: a root of p's scene or of this object's scene),
  // as the last child. `index` >= 0 places it at that sibling position.
  void SetParent(GameObject* p, int index = -1);
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<GameObject*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  // A descendant by slash-separated path of names ("Panel/OkButton"), active or not.
  GameObject* Find(std::string_view path) const;
  // The first descendant (depth first, this object included) with that name, active or not.
  GameObject* FindDeep(std::string_view name) const;

  RectTransform& rect() { return rect_; }
  const RectTransform& rect() const { return rect_; }
  // Where the pivot is on the screen, from the screen's middle (rect_geometry.h); a root's
  // is its own position.
  Vec3 worldPosition() const;
  void setWorldPosition(Vec3 p);
  Vec3 lossyScale() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c), typeid(T));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collect<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  void DestroyComponent(Component* c);

 private:
  friend class Engine;
  friend class Component;
  friend class SceneManager;
  void attach(std::unique_ptr<Component> c, std::type_index type);
  void refreshActive(bool parentActive);
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  void detachFromParent();
  template <class T>
  void collect(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* ch : children_) ch->collect<T>(out, includeInactive);
  }

  Engine& engine_;
  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // for roots; children use their root's
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform rect_;
  size_t storeIndex_ = 0;
};

}  // namespace eng
