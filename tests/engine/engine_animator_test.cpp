// Animators (triggers, bools, states with clip lengths, events, waiting for a state's end),
// the plain animation component, and particle systems.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/particle_system.h"
#include "testsupport/harness.h"

namespace {

// Builds a controller with one state of each kind the tests need: a looping rest state, a 3 second
// one-shot entered by trigger, and a loop held by a bool. The clip event writes through the raw
// log pointer, so the log must be alive whenever the clip can play.
std::shared_ptr<eng::AnimatorController> ladderController(std::vector<std::string>* log) {
  auto c = std::make_shared<eng::AnimatorController>();
  eng::AnimationEvent cross{1.0f, "LadderAnimeCrossSound",
                            [log](eng::GameObject& o) { log->push_back("cross@" + o.name()); }};
  c->states = {
      {"Idle", eng::MakeClip("idle", 1, true)},
      {"ladder_4", eng::MakeClip("ladder_4", 3, false, {cross}), 1, "Idle"},
      {"shake", eng::MakeClip("shake", 0.5f, true)},
  };
  // The third field names a trigger; the fourth names a bool and the fifth the value it must have.
  // The two shake rows mirror each other, so clearing the bool leads back to Idle.
  c->transitions = {
      {"", "ladder_4", "ladder_4"},
      {"Idle", "shake", "", "shake", true},
      {"shake", "Idle", "", "shake", false},
  };
  return c;
}

// Both parameters are taken by value, so the coroutine keeps its own copies while it is suspended.
eng::Task waitForLadder(eng::Ref<eng::Animator> a, std::vector<std::string>* log) {
  a->SetTrigger("ladder_4");
  co_await eng::WaitUntil(a->UntilStateEnds("ladder_4"));
  log->push_back("ended");
}

TEST(Animator, TriggerPlaysAStateWhoseEndCanBeAwaited) {
  zbtest::Harness h;
  std::vector<std::string> log;
  auto* o = h.engine().CreateObject("ladder");
  auto* a = o->AddComponent<eng::Animator>();
  a->setController(ladderController(&log));
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_FLOAT_EQ(a->StateLength("ladder_4"), 3);
  h.engine().StartTask(waitForLadder(a, &log));
  h.step(1);
  EXPECT_EQ(a->currentState(), "ladder_4");
  EXPECT_FALSE(a->IsTriggerSet("ladder_4"));  // used up by the transition
  // The first second passes the event at 1.0; the next two reach the clip's 3 second end, which
  // resumes the waiting task and returns the state to Idle.
  h.stepSeconds(1);
  EXPECT_EQ(log, (std::vector<std::string>{"cross@ladder"}));
  h.stepSeconds(2);
  EXPECT_EQ(log, (std::vector<std::string>{"cross@ladder", "ended"}));
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_EQ(a->EndCount("ladder_4"), 1);
}

TEST(Animator, BoolsSwitchStatesAndSwitchingOnStartsAfresh) {
  zbtest::Harness h;
  std::vector<std::string> log;
  auto* o = h.engine().CreateObject("cards");
  auto* a = o->AddComponent<eng::Animator>();
  a->setController(ladderController(&log));
  a->SetBool("shake", true);
  h.step(1);
  EXPECT_EQ(a->currentState(), "shake");
  h.step(30);  // a looping state stays
  EXPECT_EQ(a->currentState(), "shake");
  a->SetBool("shake", false);
  h.step(1);
  EXPECT_EQ(a->currentState(), "Idle");
  // No step runs between these calls and the switch-off, so both inputs are still pending.
  // Switching off and on must drop them, or the next step would leave Idle.
  a->SetBool("shake", true);
  a->SetTrigger("ladder_4");
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_FALSE(a->GetBool("shake"));
  EXPECT_FALSE(a->IsTriggerSet("ladder_4"));
  h.step(1);
  EXPECT_EQ(a->currentState(), "Idle");
}

TEST(Animator, WaitingForAStateEndsWhenTheAnimatorGoes) {
  zbtest::Harness h;
  std::vector<std::string> log;
  auto* o = h.engine().CreateObject("win");
  auto* a = o->AddComponent<eng::Animator>();
  a->setController(ladderController(&log));
  // The state never starts here, so only the animator's removal can turn this condition true.
  // Without that, a task waiting on it would hang.
  auto until = a->UntilStateEnds("ladder_4");
  EXPECT_FALSE(until());
  h.engine().Destroy(o);
  h.step(1);
  EXPECT_TRUE(until());
}

TEST(Animation, PlaysItsClipForTheClipLength) {
  zbtest::Harness h;
  auto* o = h.engine().CreateObject("emotGo");
  auto* anim = o->AddComponent<eng::Animation>();
  anim->clip = eng::MakeClip("emot_3", 0.8f);
  anim->Play();
  h.stepSeconds(0.7);
  EXPECT_TRUE(anim->isPlaying());
  // 0.7 + 0.1 reaches the clip's 0.8 seconds, and reaching the length already counts as finished.
  h.stepSeconds(0.1);
  EXPECT_FALSE(anim->isPlaying());
  anim->clip = nullptr;
  anim->Play();
  EXPECT_FALSE(anim->isPlaying());
}

TEST(ParticleSystem, PlaysOverItsDurationWithItsChildren) {
  zbtest::Harness h;
  auto* eff = h.engine().CreateObject("winEff");
  auto* ps = eff->AddComponent<eng::ParticleSystem>();
  ps->main().duration = 2;
  auto* child = h.engine().CreateObject("sparks", eff)->AddComponent<eng::ParticleSystem>();
  child->main().duration = 1;
  auto* looping = h.engine().CreateObject("glow", eff)->AddComponent<eng::ParticleSystem>();
  looping->main().loop = true;
  EXPECT_FALSE(ps->isPlaying());
  // Playing the parent starts its children too, each on its own clock: after 1 second the child
  // has ended, after 2 the parent, while the looping one runs on.
  ps->Play();
  h.stepSeconds(1);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  h.stepSeconds(1);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(looping->isPlaying());
  // A looping system does not end by duration, so this shows that Stop reaches the children.
  ps->Stop();
  EXPECT_FALSE(looping->isPlaying());
  // An effect on an object that is off neither plays nor starts.
  eff->SetActive(false);
  ps->Play();
  EXPECT_FALSE(ps->isPlaying());
  // The Play made while the object was off is not remembered.
  eff->SetActive(true);
  EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
