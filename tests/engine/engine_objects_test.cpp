/*
 * Checks how engine objects live, nest, are found and take taps. Each test builds its own harness
 * and object tree, so no state passes between tests. Hook order is read from a log that a
 * recording component fills while the test steps frames, and the other tests compare return values
 * directly after each change. Changes of active state and parent count at once, while destruction
 * needs a frame to finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/harness.h"

namespace {

// Writes "tag:hook" into a vector the test owns. The pointer is null until the test sets it, so
// earlier hooks leave no entry, and the vector must outlive the component's last hook.
struct Lifecycle : eng::Component {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void add(const char* what) {
    if (log) log->push_back(tag + ":" + what);
  }
  void Awake() override { add("awake"); }
  void OnEnable() override { add("enable"); }
  void Start() override { add("start"); }
  void Update() override { add("update"); }
  void OnDisable() override { add("disable"); }
  void OnDestroy() override { add("destroy"); }
};

struct Marker : eng::Component {};

TEST(Objects, LifecycleHooksRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
  zbtest::Harness h;
  std::vector<std::string> log;
  auto* obj = h.engine().CreateObject("a");
  auto* c = obj->AddComponent<Lifecycle>();
  c->tag = "a";
  c->log = &log;
  c->Awake();  // re-run by hand to attach the log before the engine's own calls matter
  log.clear();
  h.step(1);
  // Start comes before the first Update, and both fall in the same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:update"}));
  log.clear();
  obj->SetActive(false);
  obj->SetActive(true);
  // Both hooks ran inside SetActive, with no step. Switching on again repeats neither Awake nor
  // Start.
  EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "a:enable"}));
  log.clear();
  // The plain pointer would dangle after the destruction; the Ref turns false instead and can
  // still be asked.
  eng::Ref<Lifecycle> ref(c);
  h.engine().Destroy(obj);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  h.step(1);
  EXPECT_FALSE(ref);
  // A condemned object gets its Update in that last frame, and is disabled before it is destroyed.
  EXPECT_EQ(log, (std::vector<std::string>{"a:update", "a:disable", "a:destroy"}));
}

TEST(Objects, ActiveInHierarchyFollowsParentsAndReparenting) {
  zbtest::Harness h;
  auto& e = h.engine();
  auto* root = e.CreateObject("root");
  auto* a = e.CreateObject("a", root);
  auto* b = e.CreateObject("b", a);
  auto* other = e.CreateObject("other");
  other->SetActive(false);
  EXPECT_TRUE(b->activeInHierarchy());
  a->SetActive(false);
  EXPECT_FALSE(b->activeInHierarchy());
  // The object's own flag is untouched by its parent's, which is why moving it under an active
  // parent below is enough to bring it back.
  EXPECT_TRUE(b->activeSelf());
  b->SetParent(root);
  EXPECT_TRUE(b->activeInHierarchy());
  b->SetParent(other);
  EXPECT_FALSE(b->activeInHierarchy());
  // The second argument is the sibling index: 0 puts b ahead of a, which was there first.
  b->SetParent(root, 0);
  EXPECT_EQ(root->GetChild(0), b);
  EXPECT_EQ(root->GetChild(1), a);
  EXPECT_EQ(b->GetSiblingIndex(), 0);
  b->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(1), b);
  // An index past the last child gives null.
  EXPECT_EQ(root->GetChild(5), nullptr);
}

TEST(Objects, FindReachesOnlyActiveObjectsByNameOrPath) {
  zbtest::Harness h;
  auto& e = h.engine();
  auto* canvas = e.CreateObject("Canvas");
  auto* panel = e.CreateObject("Panel", canvas);
  auto* ok = e.CreateObject("OkButton", panel);
  EXPECT_EQ(e.Find("OkButton"), ok);
  EXPECT_EQ(e.Find("Canvas/Panel/OkButton"), ok);
  EXPECT_EQ(canvas->Find("Panel/OkButton"), ok);
  panel->SetActive(false);
  EXPECT_EQ(e.Find("OkButton"), nullptr);
  EXPECT_EQ(e.Find("Canvas/Panel/OkButton"), nullptr);
  EXPECT_EQ(canvas->Find("Panel/OkButton"), ok);  // a transform search sees inactive children
  EXPECT_EQ(e.Find("Canvas/Nope"), nullptr);
}

TEST(Objects, FindObjectOfTypeGivesTheFirstActiveInCreationOrder) {
  zbtest::Harness h;
  auto& e = h.engine();
  auto* first = e.CreateObject("first");
  auto* m1 = first->AddComponent<Marker>();
  auto* m2 = e.CreateObject("second")->AddComponent<Marker>();
  EXPECT_EQ(e.FindObjectOfType<Marker>(), m1);
  first->SetActive(false);
  EXPECT_EQ(e.FindObjectOfType<Marker>(), m2);
  // A disabled component is passed over even though its object is active.
  m2->setEnabled(false);
  EXPECT_EQ(e.FindObjectOfType<Marker>(), nullptr);
}

TEST(Objects, TapActsOnlyOnActiveInteractableControls) {
  zbtest::Harness h;
  auto& e = h.engine();
  auto* obj = e.CreateObject("Ok");
  auto* b = obj->AddComponent<eng::Button>();
  int bound = 0, runtime = 0;
  // Bindings and listeners both run on a tap, but RemoveAllListeners drops only the listeners.
  // That gives two calls for the binding after two taps and one for the listener.
  b->onClick.AddBinding([&] { ++bound; });
  b->onClick.AddListener([&] { ++runtime; });
  EXPECT_TRUE(h.tap("Ok"));
  b->onClick.RemoveAllListeners();
  EXPECT_TRUE(h.tap("Ok"));
  EXPECT_EQ(bound, 2);
  EXPECT_EQ(runtime, 1);
  b->interactable = false;
  EXPECT_FALSE(h.tap("Ok"));
  b->interactable = true;
  obj->SetActive(false);
  EXPECT_FALSE(h.tap("Ok"));
  // Neither refused tap reached the binding, so the count is still 2.
  EXPECT_EQ(bound, 2);
}

}  // namespace
