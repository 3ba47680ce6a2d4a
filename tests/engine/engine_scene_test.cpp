/*
 * Switches scenes and builds templates on a real engine, then looks objects up by path to see
 * which ones are left. Two scenes are registered by name: A holds an object whose task counts
 * frames into an integer owned by the test, B holds a plain object. A test loads one, steps
 * frames, loads the other and compares the counters before and after. Template building is checked
 * by the name, parent and path of what comes out.
 */
#include <gtest/gtest.h>

#include "testsupport/harness.h"

namespace {

struct Ticker : eng::Component {
  int* ticks = nullptr;
  // The pointer is copied into the coroutine here, so it has to be set before Start runs. Users of
  // this component assign it right after AddComponent.
  void Start() override { StartCoroutine(run(ticks)); }
  static eng::Task run(int* ticks) {
    for (;;) {
      ++*ticks;
      co_await eng::NextFrame();
    }
  }
};

void registerScenes(eng::Engine& e, int* sceneTicks) {
  e.scenes().Register("A", [sceneTicks](eng::Engine& en) {
    en.CreateObject("inA")->AddComponent<Ticker>()->ticks = sceneTicks;
  });
  e.scenes().Register("B", [](eng::Engine& en) { en.CreateObject("inB"); });
}

TEST(Scenes, ASceneChangeEndsTheOldScenesTasksButPersistentObjectsSurvive) {
  zbtest::Harness h;
  int sceneTicks = 0, persistentTicks = 0;
  registerScenes(h.engine(), &sceneTicks);
  h.loadScene("A");
  auto* keeper = h.engine().CreateObject("keeper");
  keeper->AddComponent<Ticker>()->ticks = &persistentTicks;
  h.engine().DontDestroyOnLoad(keeper);
  eng::Ref<eng::GameObject> inA(h.find("inA"));
  h.step(3);
  h.loadScene("B");
  // Snapshots are taken after the load, so frames the load itself may run do not disturb the
  // comparison.
  const int sceneBefore = sceneTicks, keptBefore = persistentTicks;
  h.step(3);
  // The Ref turns false when its object is destroyed; a raw pointer would dangle here.
  EXPECT_FALSE(inA);
  EXPECT_EQ(sceneTicks, sceneBefore);
  EXPECT_EQ(persistentTicks, keptBefore + 3);
  EXPECT_NE(h.find("keeper"), nullptr);
  EXPECT_NE(h.find("inB"), nullptr);
  EXPECT_EQ(h.engine().scenes().activeName(), "B");
}

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  zbtest::Harness h;
  int ticks = 0;
  registerScenes(h.engine(), &ticks);
  h.loadScene("B");
  auto op = h.engine().scenes().LoadSceneAsync("A");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  float last = op->progress;
  EXPECT_EQ(last, 0.0f);
  for (int i = 0; i < 10; ++i) {
    h.step(1);
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  // Progress never fell during the ten frames and now rests at 0.9, with the old scene still in
  // place.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_NE(h.find("inB"), nullptr);
  op->allowSceneActivation = true;
  h.step(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(h.find("inB"), nullptr);
  EXPECT_NE(h.find("inA"), nullptr);
  // An unknown scene name gives a null operation, which is why the earlier result is asserted
  // before use.
  EXPECT_EQ(h.engine().scenes().LoadSceneAsync("Nowhere"), nullptr);
}

TEST(Scenes, TemplatesAreBuiltUnderTheirParentByPath) {
  zbtest::Harness h;
  h.engine().prefabs().Register("Prefabs/Util/LoadingCanvas", [](eng::GameObject& root) {
    root.engine().CreateObject("Bar", &root);
  });
  auto* parent = h.engine().CreateObject("Canvas");
  auto* made = h.engine().Instantiate("Prefabs/Util/LoadingCanvas", parent);
  ASSERT_NE(made, nullptr);
  // The new object is named after the last segment of the template path, and that name serves in
  // later lookups.
  EXPECT_EQ(made->name(), "LoadingCanvas");
  EXPECT_EQ(made->parent(), parent);
  EXPECT_NE(h.find("Canvas/LoadingCanvas/Bar"), nullptr);
  EXPECT_EQ(h.engine().Instantiate("Prefabs/Missing"), nullptr);
}

}  // namespace
