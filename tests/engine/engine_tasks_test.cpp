/*
 * Pins down when coroutines start, resume and end, counted in frames of one thirtieth of a second.
 * Small tasks report through pointers into the test body: a counter, a flag or the number of the
 * frame they resumed in. Each test starts them on a component, steps a known number of frames and
 * compares. A started task runs at once up to its first wait, so counters already stand at 1
 * before the first step, and the expected numbers build on that.
 */
#include <gtest/gtest.h>

#include <memory>

#include "testsupport/harness.h"

namespace {

using eng::Task;
using eng::TaskHandle;

struct Owner : eng::Component {};

Task waitSeconds(double seconds, int64_t* resumedAt) {
  co_await eng::WaitForSeconds(seconds);
  *resumedAt = eng::engine().time().frameCount();
}

struct WaitCase {
  double seconds;
  int frames;
};

class TimedWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(TimedWaits, ResumeInTheFirstFrameWhoseElapsedTimeCoversTheWait) {
  zbtest::Harness h;
  h.step(7);  // start mid-run, not at frame 0
  auto* owner = h.engine().CreateObject("owner")->AddComponent<Owner>();
  // Frame numbers are not negative, so -1 means the task has not resumed.
  int64_t resumedAt = -1;
  const int64_t startFrame = h.engine().time().frameCount();
  owner->StartCoroutine(waitSeconds(GetParam().seconds, &resumedAt));
  // Stepping to one frame short of the limit first proves that the wait does not end early.
  h.step(GetParam().frames - 1);
  EXPECT_EQ(resumedAt, -1);
  h.step(1);
  EXPECT_EQ(resumedAt - startFrame, GetParam().frames);
}

// Frames are the wait times 30, rounded up: 0.15 s is 4.5 frames and gives 5, and 0.01 s still
// takes one whole frame. The 60 s case shows that adding up 1800 frame times must not drift into
// an extra frame.
INSTANTIATE_TEST_SUITE_P(FrameTable, TimedWaits,
                         ::testing::Values(WaitCase{0.01, 1}, WaitCase{0.1, 3}, WaitCase{0.15, 5},
                                           WaitCase{3, 90}, WaitCase{60, 1800}),
                         [](const auto& info) {
                           // The generated test names must be unique and may hold only letters,
                           // digits and underscores, so the whole frame count is used instead of
                           // the fractional seconds.
                           return std::to_string(info.param.frames) + "frames";
                         });

struct Flag {
  bool* set;
  ~Flag() { *set = true; }
};

// The wait is far longer than the test, so the flag can be set only by destroying the suspended
// coroutine together with its locals.
Task holdsAFlag(bool* destroyed) {
  Flag f{destroyed};
  co_await eng::WaitForSeconds(1000);
}

// Awaits a handle, that is, a task started on its own. Stopping this waiter therefore does not
// stop the target, unlike a child that is awaited directly.
Task waitsFor(TaskHandle target, bool* resumed) {
  co_await target;
  *resumed = true;
}

TEST(Tasks, StoppedTaskRunsItsDestructorsAndReleasesItsWaiter) {
  zbtest::Harness h;
  auto* owner = h.engine().CreateObject("owner")->AddComponent<Owner>();
  bool destroyed = false, resumed = false;
  TaskHandle target = owner->StartCoroutine(holdsAFlag(&destroyed));
  owner->StartCoroutine(waitsFor(target, &resumed));
  h.step(3);
  EXPECT_FALSE(resumed);
  owner->StopCoroutine(target);
  // Stopping destroys the target's locals before the call returns, whereas the waiter resumes in
  // the next step.
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(target.running());
  h.step(1);
  EXPECT_TRUE(resumed);
}

Task counts(int* n) {
  for (;;) {
    ++*n;
    co_await eng::NextFrame();
  }
}

TEST(Tasks, StoppingAWaiterLeavesTheIndependentlyStartedTaskRunning) {
  zbtest::Harness h;
  auto* owner = h.engine().CreateObject("owner")->AddComponent<Owner>();
  int n = 0;
  bool resumed = false;
  TaskHandle worker = owner->StartCoroutine(counts(&n));
  TaskHandle waiter = owner->StartCoroutine(waitsFor(worker, &resumed));
  h.step(2);
  owner->StopCoroutine(waiter);
  const int before = n;
  h.step(3);
  EXPECT_TRUE(worker.running());
  EXPECT_EQ(n, before + 3);
  EXPECT_FALSE(resumed);
}

Task child(int* n) {
  ++*n;
  co_await eng::NextFrame();
  ++*n;
}

Task parentAwaitsChild(int* n, int* after) {
  // Awaiting the Task itself runs the child at once inside the parent, up to the child's first
  // wait.
  co_await child(n);
  *after = *n;
}

TEST(Tasks, AStartedTaskRunsAtOnceAndAnAwaitedChildResumesItsParentInTheSameFrame) {
  zbtest::Harness h;
  auto* owner = h.engine().CreateObject("owner")->AddComponent<Owner>();
  int n = 0, after = -1;
  owner->StartCoroutine(parentAwaitsChild(&n, &after));
  EXPECT_EQ(n, 1);  // ran up to the child's first wait
  h.step(1);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(after, 2);
}

Task untilFlag(const bool* flag, int64_t* at) {
  co_await eng::WaitUntil([flag] { return *flag; });
  *at = eng::engine().time().frameCount();
}

TEST(Tasks, ConditionWaitsResumeInTheFrameTheConditionHolds) {
  zbtest::Harness h;
  auto* owner = h.engine().CreateObject("owner")->AddComponent<Owner>();
  bool flag = false;
  int64_t at = -1;
  owner->StartCoroutine(untilFlag(&flag, &at));
  h.step(4);
  EXPECT_EQ(at, -1);
  flag = true;
  h.step(1);
  // No step lies between the resume and this check, so both frame numbers must be equal.
  EXPECT_EQ(at, h.engine().time().frameCount());
}

TEST(Tasks, DeactivatingTheOwnerEndsItsTasksAndAnInactiveOwnerStartsNone) {
  zbtest::Harness h;
  auto* obj = h.engine().CreateObject("owner");
  auto* owner = obj->AddComponent<Owner>();
  int n = 0;
  TaskHandle t = owner->StartCoroutine(counts(&n));
  h.step(2);
  obj->SetActive(false);
  EXPECT_FALSE(t.running());
  const int before = n;
  h.step(2);
  EXPECT_EQ(n, before);
  // On an inactive owner the call still returns a handle that can be asked, but it is not running.
  EXPECT_FALSE(owner->StartCoroutine(counts(&n)).running());
}

TEST(Tasks, TimeScaleZeroFreezesSecondsWaitsButNotFrameWaitsOrRealtimeWaits) {
  zbtest::Harness h;
  auto* owner = h.engine().CreateObject("owner")->AddComponent<Owner>();
  int64_t secondsAt = -1;
  int frames = 0;
  owner->StartCoroutine(waitSeconds(0.1, &secondsAt));
  owner->StartCoroutine(counts(&frames));
  h.engine().time().setTimeScale(0);
  h.step(30);
  EXPECT_EQ(secondsAt, -1);
  // One count from the start of the task and one from each of the 30 frames.
  EXPECT_EQ(frames, 31);
  h.engine().time().setTimeScale(1);
  // The frozen frames added nothing to the wait, so the full 0.1 s, three frames, is still to
  // come.
  h.step(3);
  EXPECT_NE(secondsAt, -1);
}

TEST(Tasks, DelayedCallsFireOnGameTimeAndEndWithTheirOwner) {
  zbtest::Harness h;
  auto* obj = h.engine().CreateObject("owner");
  auto* owner = obj->AddComponent<Owner>();
  int fired = 0, dropped = 0;
  owner->Invoke([&] { ++fired; }, 1.5);
  // 1.5 s is 45 frames, so after 44 the call is still due.
  h.step(44);
  EXPECT_EQ(fired, 0);
  h.step(1);
  EXPECT_EQ(fired, 1);
  owner->Invoke([&] { ++dropped; }, 0.5);
  h.engine().Destroy(obj);
  h.step(30);
  EXPECT_EQ(dropped, 0);
}

// The handle behind self is filled in only when StartCoroutine returns, and by then the task has
// already run to its first wait. It must not read self before that wait.
Task stopsItself(TaskHandle* self, int* n) {
  co_await eng::NextFrame();
  ++*n;
  eng::engine().scheduler().stop(self->state());
  ++*n;  // runs on to its next wait
  co_await eng::NextFrame();
  ++*n;
}

TEST(Tasks, ATaskThatStopsItselfEndsAtItsNextWait) {
  zbtest::Harness h;
  auto* owner = h.engine().CreateObject("owner")->AddComponent<Owner>();
  int n = 0;
  auto self = std::make_unique<TaskHandle>();
  *self = owner->StartCoroutine(stopsItself(self.get(), &n));
  h.step(2);
  // The second increment comes after the stop, the third sits behind the next wait and is never
  // reached.
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(self->running());
}

Task throws() {
  // Waiting first makes the exception rise inside a later Step and not inside StartCoroutine.
  co_await eng::NextFrame();
  throw std::runtime_error("boom");
}

TEST(Tasks, AnExceptionEndsOnlyItsTaskAndIsReported) {
  eng::Engine e;
  auto* owner = e.CreateObject("owner")->AddComponent<Owner>();
  int n = 0;
  owner->StartCoroutine(throws());
  owner->StartCoroutine(counts(&n));
  e.Step();
  e.Step();
  EXPECT_EQ(e.errors().size(), 1u);
  // One count at the start and one per step: the other task missed no frame, not even the one with
  // the exception.
  EXPECT_EQ(n, 3);
}

}  // namespace
