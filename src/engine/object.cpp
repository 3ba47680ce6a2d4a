/*
 * Keeps the object tree, its active state and the lifecycle of components in step. SetActive and
 * SetParent end in refreshActive, which derives activeInHierarchy_ from the parent and, on a
 * change, sends components through activateComponent or deactivateComponent; attach and setEnabled
 * use the same pair. The flags awoken_ and onEnableCalled_ keep Awake to one call and OnDisable
 * paired with OnEnable. Hooks run in the middle of these walks and may change the tree, so the
 * walks copy child lists and check the state again.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/rect_geometry.h"

namespace eng {

// ---- Component ----

Engine& Component::engine() const {
  return object_->engine();
}
const std::string& Component::name() const {
  return object_->name();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Under an inactive object only the flag changes; OnEnable follows when the object becomes
  // active.
  if (!object_->activeInHierarchy()) return;
  // Disabling also stops the component's coroutines, since deactivateComponent does both.
  if (on)
    object_->activateComponent(*this);
  else
    object_->deactivateComponent(*this);
}

TaskHandle Component::StartCoroutine(Task t) {
  if (destroyed_) return {};
  return engine().scheduler().start(std::move(t), this);
}

void Component::StopCoroutine(TaskHandle& h) {
  engine().scheduler().stop(h.state());
}

void Component::StopCoroutine(const TaskHandle& h) {
  engine().scheduler().stop(h.state());
}

void Component::StopAllCoroutines() {
  engine().scheduler().stopOwnedBy(this);
}

namespace {
// The parameters are taken by value so that the coroutine keeps its own `f`; a reference would
// dangle once Invoke returns.
Task delayedCall(std::function<void()> f, double seconds) {
  co_await WaitForSeconds(seconds);
  f();
}
}  // namespace

TaskHandle Component::Invoke(std::function<void()> f, double seconds) {
  return StartCoroutine(delayedCall(std::move(f), seconds));
}

// ---- GameObject ----

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  // Only a root's scene_ counts, as SetParent clears it for children.
  return o->scene_;
}

std::string GameObject::path() const {
  if (!parent_) return name_;
  return parent_->path() + "/" + name_;
}

void GameObject::attach(std::unique_ptr<Component> c, std::type_index type) {
  Component* raw = c.get();
  // The back pointer must be set before activation, because Awake may call engine() or name(). On
  // an inactive object Awake waits for the first activation.
  raw->object_ = this;
  raw->type_ = type;
  components_.push_back(std::move(c));
  engine_.registerComponent(raw);
  if (activeInHierarchy_) activateComponent(*raw);
}

void GameObject::activateComponent(Component& c) {
  if (c.destroyed_) return;
  if (!c.awoken_) {
    // Set before the call, so an activation triggered from inside Awake doesn't run it twice.
    c.awoken_ = true;
    c.Awake();
    if (!activeInHierarchy_ || c.destroyed_) return;  // Awake may have deactivated us
  }
  // Awake may already have led to OnEnable, for instance by toggling the object, so the flag is
  // tested again.
  if (c.enabled_ && !c.onEnableCalled_) {
    c.onEnableCalled_ = true;
    c.OnEnable();
  }
}

void GameObject::deactivateComponent(Component& c) {
  if (c.onEnableCalled_) {
    c.onEnableCalled_ = false;
    c.OnDisable();
  }
  // Deactivation ends the tasks the component owns.
  engine_.scheduler().stopOwnedBy(&c);
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
  // A requested destroy forces the object inactive, whatever its own flag says.
  const bool now = parentActive && activeSelf_ && !destroyRequested_;
  if (now == activeInHierarchy_) {
    // Children may still differ if this call comes from a re-parenting.
    for (auto* ch : std::vector<GameObject*>(children_)) ch->refreshActive(now);
    return;
  }
  activeInHierarchy_ = now;
  if (now) {
    // Parents wake before children; components in the order they were added.
    for (size_t i = 0; i < components_.size(); ++i) {
      // A hook may add components, which the index survives and an iterator might not, or switch
      // this object off, which ends the walk.
      if (!activeInHierarchy_) break;
      activateComponent(*components_[i]);
    }
    for (auto* ch : std::vector<GameObject*>(children_)) ch->refreshActive(activeInHierarchy_);
  } else {
    // The reverse of waking: children go inactive before this object's components do.
    for (auto* ch : std::vector<GameObject*>(children_)) ch->refreshActive(false);
    for (size_t i = 0; i < components_.size(); ++i) deactivateComponent(*components_[i]);
  }
}

void GameObject::detachFromParent() {
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
  } else if (scene_) {
    engine_.removeRoot(this);
  }
}

void GameObject::SetParent(GameObject* p, int index) {
  if (p == this) return;
  for (GameObject* a = p; a; a = a->parent_)
    if (a == this) return;  // refuse cycles
  // Read before detaching, which cuts the link to the old root and its scene.
  Scene* targetScene = p ? nullptr : scene();
  detachFromParent();
  if (p) {
    parent_ = p;
    scene_ = nullptr;
    auto& sib = p->children_;
    // The index counts siblings after this object has been taken out; a negative or too large one
    // appends.
    if (index < 0 || static_cast<size_t>(index) >= sib.size())
      sib.push_back(this);
    else
      sib.insert(sib.begin() + index, this);
  } else {
    engine_.addRoot(this, targetScene);
  }
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

int GameObject::GetSiblingIndex() const {
  const auto& sib = parent_ ? parent_->children_ : scene()->roots();
  auto it = std::find(sib.begin(), sib.end(), this);
  return it == sib.end() ? 0 : static_cast<int>(it - sib.begin());
}

void GameObject::SetSiblingIndex(int i) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  // Removal comes first, so the index is the final position: moving A to 1 in A, B, C gives B, A,
  // C.
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  if (i < 0 || static_cast<size_t>(i) >= sib.size())
    sib.push_back(this);
  else
    sib.insert(sib.begin() + i, this);
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    const size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const GameObject* next = nullptr;
    // The first live child with the name is followed, without backtracking: with two children
    // "Panel", only the first is searched for "OkButton".
    for (auto* ch : cur->children_)
      if (!ch->destroyRequested_ && ch->name_ == part) {
        next = ch;
        break;
      }
    cur = next;
  }
  // An empty path never leaves this object and yields nullptr, not the object itself.
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
  if (name_ == name && !destroyRequested_) return const_cast<GameObject*>(this);
  for (auto* ch : children_)
    if (auto* f = ch->FindDeep(name)) return f;
  return nullptr;
}

Vec3 GameObject::lossyScale() const {
  Vec3 s = rect_.localScale;
  for (GameObject* p = parent_; p; p = p->parent_) {
    s.x *= p->rect_.localScale.x;
    s.y *= p->rect_.localScale.y;
    s.z *= p->rect_.localScale.z;
  }
  return s;
}

namespace {
float worldZ(const GameObject& o) {
  if (!o.parent()) return o.rect().localPosition.z;
  // The parent's scale stretches the child's offset: parent z 10 with scale 2 and child z 3 give
  // 16.
  return worldZ(*o.parent()) + o.rect().localPosition.z * o.parent()->lossyScale().z;
}
constexpr Vec2 kScreenCenter{kDesignWidth / 2, kDesignHeight / 2};
}  // namespace

Vec3 GameObject::worldPosition() const {
  if (!parent_) return rect_.localPosition;
  // The pivot's place on the screen, from the screen's middle.
  const Placement p = PlaceObject(*parent_);
  const Vec2 s = p.toScreen.apply(AnchorReference(rect_, p.rect) + rect_.anchoredPosition());
  // In the 1280x720 design the middle is (640, 360), so the screen point (640, 500) becomes (0,
  // 140).
  return {s.x - kScreenCenter.x, s.y - kScreenCenter.y, worldZ(*this)};
}

void GameObject::setWorldPosition(Vec3 p) {
  if (!parent_) {
    rect_.localPosition = p;
    return;
  }
  const Placement pl = PlaceObject(*parent_);
  // A parent transform with no inverse, such as one scaled to zero, leaves the local x and y at 0;
  // z below has the same guard.
  const auto inv = pl.toScreen.inverse();
  const Vec2 local =
      inv ? inv->apply(Vec2{p.x, p.y} + kScreenCenter) - AnchorReference(rect_, pl.rect) : Vec2{};
  const float ps = parent_->lossyScale().z;
  const float z = ps != 0 ? (p.z - worldZ(*parent_)) / ps : 0;
  rect_.localPosition = {local.x, local.y, z};
}

void GameObject::DestroyComponent(Component* c) {
  if (!c || c->destroyed_) return;
  if (activeInHierarchy_) deactivateComponent(*c);
  // Set after OnDisable but before OnDestroy, so by then GetComponent skips the component and
  // StartCoroutine refuses new tasks.
  c->destroyed_ = true;
  if (c->awoken_) c->OnDestroy();
  engine_.unregisterComponent(c);
  auto it =
      std::find_if(components_.begin(), components_.end(), [c](auto& u) { return u.get() == c; });
  // Erasing frees the component, so `c` dangles from here on.
  if (it != components_.end()) components_.erase(it);
}

}  // namespace eng
