// Value animations: timing on game time, callbacks, chains, kills, punches, rotations,
// sequences, and what happens when the animated object goes away.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween_values.h"
#include "testsupport/harness.h"

namespace {

using eng::Vec3;
namespace tw = eng::tween;

// Frames are duration times 30 divided by the time scale, rounded up: 0.15 s gives 4.5 and so 5,
// and 1 s at double speed gives 15. A zero duration still needs one frame.
TEST(Tween, CompletionCallbackFiresInTheFrameItsDurationEnds) {
  struct Case {
    float duration;
    double timeScale;
    int frames;  // frames after the start frame
  } cases[] = {{1.0f, 1, 30}, {0.5f, 1, 15}, {0.3f, 1, 9}, {0.15f, 1, 5}, {1.0f, 2, 15}, {0, 1, 1}};
  for (const auto& c : cases) {
    zbtest::Harness h;
    h.engine().time().setTimeScale(c.timeScale);
    // Starting a few frames in shows that the duration runs from the tween's creation, not from
    // the engine's first frame.
    h.step(3);
    auto* o = h.engine().CreateObject("o");
    int64_t doneFrame = -1;
    double doneTime = -1;
    tw::LocalMoveX(o, 100, c.duration).OnComplete([&] {
      doneFrame = h.engine().time().frameCount();
      doneTime = h.engine().time().time();
    });
    // Nothing is stepped between creating the tween and reading the clock, so this is the tween's
    // start frame.
    const int64_t start = h.engine().time().frameCount();
    const double startTime = h.engine().time().time();
    h.step(c.frames - 1);
    EXPECT_EQ(doneFrame, -1) << c.duration << " x" << c.timeScale;
    h.step(1);
    EXPECT_EQ(doneFrame, start + c.frames) << c.duration << " x" << c.timeScale;
    // The first frame whose game time reaches the end (a zero duration ends on the next).
    EXPECT_GE(doneTime - startTime, c.duration - 1e-6) << c.duration << " x" << c.timeScale;
    // The end may overshoot by less than one scaled frame: 0.15 s ends at about 0.167, under the
    // bound of 0.183. A zero duration ends exactly one frame late, and the 1e-6 keeps the strict
    // comparison true for it.
    EXPECT_LT(doneTime - startTime, std::max(c.duration, 1e-6f) + eng::kFrameSeconds * c.timeScale)
        << c.duration << " x" << c.timeScale;
    EXPECT_FLOAT_EQ(o->rect().localPosition.x, 100);
  }
}

// The chain takes 1 s down from 400 to 285, 1.5 s of punch and 1 s back up. Each part is started
// from the completion callback of the one before.
TEST(Tween, ToastChainOfThreeMovesEndsAtTheStartAfterThreeAndAHalfSeconds) {
  zbtest::Harness h;
  auto* img = h.engine().CreateObject("scrollImg");
  img->rect().localPosition = {0, 400, 0};
  bool hidden = false;
  const float y = img->rect().localPosition.y;
  // Each callback holds its own copy of img. A nested callback that took it by reference would
  // point into the outer callback, which may be gone when the inner one runs.
  tw::LocalMoveY(img, y - 115, 1).OnComplete([&, img] {
    tw::PunchPosition(img, {img->rect().localPosition.x, -5, 0}, 1.5f, 3, 1).OnComplete([&, img] {
      // The target is computed from the position after the punch, 285 + 115, so a punch that did
      // not return exactly would shift the final position too.
      tw::LocalMoveY(img, img->rect().localPosition.y + 115, 1).OnComplete([&] { hidden = true; });
    });
  });
  h.stepSeconds(1);
  EXPECT_FLOAT_EQ(img->rect().localPosition.y, 285);
  h.stepSeconds(1.5);
  EXPECT_EQ(img->rect().localPosition, (Vec3{0, 285, 0}));  // the punch came back exactly
  h.stepSeconds(1);
  EXPECT_TRUE(hidden);
  EXPECT_EQ(img->rect().localPosition, (Vec3{0, 400, 0}));
  // The sum leaves no room for a lost frame: a follow-up tween has to start in the frame in which
  // its predecessor completes.
  EXPECT_EQ(h.engine().time().time(), 3.5);
}

TEST(Tween, DestroyedTargetEndsTheTweenWithoutItsCallback) {
  struct Case {
    const char* what;
    bool destroyComponent;
    bool inSequence;
  } cases[] = {
      {"object", false, false}, {"image", true, false}, {"object in sequence", false, true}};
  for (const auto& c : cases) {
    zbtest::Harness h;
    auto* o = h.engine().CreateObject("o");
    auto* img = o->AddComponent<eng::Image>();
    bool called = false;
    // The fade is tied to the image component and the move to the object, so destroying the
    // component alone must be enough to end the fade.
    eng::Tween t = c.destroyComponent ? tw::FadeTo(img, 0, 1) : tw::LocalMoveX(o, 50, 1);
    if (c.inSequence) {
      auto s = tw::MakeSequence(h.engine());
      s.Append(t).AppendCallback([&] { called = true; });
      s.OnComplete([&] { called = true; });
      // From here on t stands for the whole sequence, so the checks below ask whether the sequence
      // ended along with its part.
      t = s;
    } else {
      t.OnComplete([&] { called = true; });
    }
    h.step(10);
    if (c.destroyComponent)
      o->DestroyComponent(img);
    else
      h.engine().Destroy(o);
    // Ten frames had run, and 40 more go well past the tween's end at frame 30, where a surviving
    // callback would have fired.
    h.step(40);
    EXPECT_FALSE(called) << c.what;
    EXPECT_FALSE(t.active()) << c.what;
    EXPECT_EQ(tw::RunningCount(h.engine()), 0u) << c.what;
  }
}

TEST(Tween, KillWithOrWithoutCompleting) {
  zbtest::Harness h;
  auto* o = h.engine().CreateObject("o");
  int done = 0;
  auto a = tw::LocalMoveX(o, 100, 1).OnComplete([&] { ++done; });
  // Five of 30 frames leave the object between start and target, which the bounds on stoppedAt
  // confirm.
  h.step(5);
  a.Kill();
  const float stoppedAt = o->rect().localPosition.x;
  h.step(40);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(o->rect().localPosition.x, stoppedAt);
  EXPECT_GT(stoppedAt, 0);
  EXPECT_LT(stoppedAt, 100);

  auto b = tw::LocalMoveY(o, 30, 1).OnComplete([&] { ++done; });
  b.Kill(true);  // before its first step: takes its start, jumps to the end
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(o->rect().localPosition.y, 30);
  // A tween that has already ended takes no notice of a second kill, so its callback does not run
  // twice.
  b.Kill(true);
  EXPECT_EQ(done, 1);

  // Killing by target ends every tween on it.
  int c = 0;
  tw::LocalMoveX(o, 1, 1).OnComplete([&] { ++c; });
  tw::ScaleTo(o, 2, 1).OnComplete([&] { ++c; });
  // The call returns how many tweens it ended. Without a request to complete, their callbacks stay
  // silent.
  EXPECT_EQ(tw::Kill(o), 2);
  h.step(40);
  EXPECT_EQ(c, 0);
}

TEST(Tween, TimeScaleZeroFreezesAndResumes) {
  zbtest::Harness h;
  auto* o = h.engine().CreateObject("o");
  tw::LocalMoveX(o, 90, 1).SetEase(eng::Ease::Linear);
  h.step(10);
  const float x = o->rect().localPosition.x;
  // Ten of 30 frames on a linear ease cover a third of the way, 30 of 90.
  EXPECT_NEAR(x, 30, 1e-3);
  h.engine().time().setTimeScale(0);
  h.step(100);
  EXPECT_EQ(o->rect().localPosition.x, x);
  h.engine().time().setTimeScale(1);
  // Twenty more frames complete the second, so the 100 frozen frames must not have counted.
  h.step(20);
  EXPECT_FLOAT_EQ(o->rect().localPosition.x, 90);
}

TEST(Tween, PunchesSwingAndEndExactlyWhereTheyStarted) {
  struct Case {
    const char* what;
    // The lambdas below capture nothing, so they convert to plain function pointers, and each row
    // pairs a punch with the value it moves.
    eng::Tween (*start)(eng::GameObject*);
    Vec3 (*read)(eng::GameObject*);
  } cases[] = {
      {"position",
       [](eng::GameObject* o) {
         return tw::PunchPosition(o, {3, -5, 0}, 1.5f, 3, 1);
       },
       [](eng::GameObject* o) { return o->rect().localPosition; }},
      {"rotation",
       [](eng::GameObject* o) {
         return tw::PunchRotation(o, {0, 0, 15}, 2, 2, 1);
       },
       [](eng::GameObject* o) { return o->rect().rawEulerAngles(); }},
      {"scale",
       [](eng::GameObject* o) {
         return tw::PunchScale(o, {0.2f, 0.2f, 0}, 0.5f, 6, 0);
       },
       [](eng::GameObject* o) { return o->rect().localScale; }},
  };
  for (const auto& c : cases) {
    zbtest::Harness h;
    auto* o = h.engine().CreateObject("o");
    // Most of these values have no exact float form. Adding an offset and taking it away again
    // could leave a rounding error, which the exact comparison at the end would show.
    o->rect().localPosition = {10.3f, -7.7f, 1};
    o->rect().setLocalEulerAngles({0, 0, 33.3f});
    o->rect().localScale = {0.9f, 0.9f, 1};
    const Vec3 before = c.read(o);
    auto t = c.start(o);
    bool moved = false;
    // The longest punch lasts 2 s, or 60 frames, so the limit of 200 only stops a tween that never
    // ends.
    for (int i = 0; i < 200 && t.active(); ++i) {
      h.step(1);
      moved = moved || !(c.read(o) == before);
    }
    // A punch that did nothing at all would also end where it started, so movement is checked
    // separately.
    EXPECT_TRUE(moved) << c.what;
    EXPECT_EQ(c.read(o), before) << c.what;
  }
}

// Fast turns the short way: from 10 to 350 is -20 degrees, so the raw angle is 0 halfway and ends
// at -10, which reads back as 350. FastBeyond360 keeps the full turn and passes -180. LocalAxisAdd
// adds to the start: 90 - 180 is -90 halfway, and the end at -270 reads back as 90.
TEST(Tween, RotationModes) {
  struct Case {
    float from;
    Vec3 to;
    eng::RotateMode mode;
    float readBack;  // z after the tween, in [0, 360)
    float midRawZ;   // raw z halfway (linear)
  } cases[] = {
      {0, {0, 0, -360}, eng::RotateMode::Fast, 0, 0},  // the shortest way is no turn at all
      {10, {0, 0, 350}, eng::RotateMode::Fast, 350, 0},
      {350, {0, 0, 10}, eng::RotateMode::Fast, 10, 360},
      {0, {0, 0, -360}, eng::RotateMode::FastBeyond360, 0, -180},
      {90, {0, 0, -360}, eng::RotateMode::LocalAxisAdd, 90, -90},
  };
  for (const auto& c : cases) {
    zbtest::Harness h;
    auto* o = h.engine().CreateObject("spinner");
    o->rect().setLocalEulerAngles({0, 0, c.from});
    tw::RotateTo(o, c.to, 1, c.mode).SetEase(eng::Ease::Linear);
    h.step(15);
    EXPECT_NEAR(o->rect().rotationZ, c.midRawZ, 1e-3) << c.from << "->" << c.to.z;
    h.step(15);
    EXPECT_NEAR(o->rect().localEulerAngles().z, c.readBack, 1e-3) << c.from << "->" << c.to.z;
  }
}

TEST(Tween, RotationReadsBackWithinOneTurn) {
  struct Case {
    float raw, read;
  } cases[] = {{0, 0},         {-360, 0},        {-90, 270},
               {720.5f, 0.5f}, {359.9f, 359.9f}, {-0.0001f, 359.9999f}};
  for (const auto& c : cases) {
    eng::RectTransform r;
    r.rotationZ = c.raw;
    const float z = r.localEulerAngles().z;
    EXPECT_GE(z, 0) << c.raw;
    // The tolerance below would accept 360 for 359.9999, so the open upper end of the range needs
    // its own check.
    EXPECT_LT(z, 360) << c.raw;
    EXPECT_NEAR(z, c.read, 1e-3) << c.raw;
  }
}

TEST(Tween, JumpArcsOnTheWayAndLandsOnTarget) {
  zbtest::Harness h;
  auto* parent = h.engine().CreateObject("table");
  // The shifted parent tells local from world coordinates: the chip starts at world x 100, and the
  // target is given in world terms.
  parent->rect().localPosition = {100, 0, 0};
  auto* chip = h.engine().CreateObject("chip", parent);
  bool started = false;
  tw::JumpTo(chip, {200, 50, 0}, 30, 1, 2).SetEase(eng::Ease::Linear).OnStart([&] {
    started = true;
  });
  // The start callback belongs to the first step, not to the creation of the tween.
  EXPECT_FALSE(started);
  h.step(1);
  EXPECT_TRUE(started);
  h.step(29);  // halfway: on the straight line plus the full height of the arc
  // Halfway between 100 and 200 is 150. The straight line is at 25 in height there, and the arc
  // adds its full 30.
  EXPECT_NEAR(chip->worldPosition().x, 150, 1e-3);
  EXPECT_NEAR(chip->worldPosition().y, 25 + 30, 1e-3);
  h.step(30);
  EXPECT_EQ(chip->worldPosition(), (Vec3{200, 50, 0}));
}

TEST(Tween, WidgetValuesRunToTheirTargets) {
  zbtest::Harness h;
  auto* o = h.engine().CreateObject("o");
  auto* img = o->AddComponent<eng::Image>();
  auto* txt = o->AddComponent<eng::Text>();
  auto* group = o->AddComponent<eng::CanvasGroup>();
  img->setFillAmount(0);
  tw::FillTo(img, 1, 0.5f);
  tw::ColorTo(txt, {0, 0, 0, 0}, 0.5f);
  tw::FadeTo(group, 0.25f, 0.5f);
  tw::AnchorPosY(o, -125 + 35 * 3, 0.5f);
  // 0.5 s is 15 frames, so the middle falls between frames 7 and 8, and this is the first frame
  // past it.
  h.step(8);
  EXPECT_GT(img->fillAmount(), 0.5f);  // eased: past halfway at the halfway frame
  EXPECT_LT(img->fillAmount(), 1);
  h.step(7);
  EXPECT_EQ(img->fillAmount(), 1);
  EXPECT_EQ(txt->color, (eng::Color{0, 0, 0, 0}));
  EXPECT_EQ(group->alpha, 0.25f);
  // The target was -125 + 35 * 3, which is -20.
  EXPECT_EQ(o->rect().anchoredPosition().y, -20);
  tw::FadeTo(img, 0, 0.2f);
  h.stepSeconds(0.2);
  // Fading changes the alpha alone; the other three channels keep their value of 1.
  EXPECT_EQ(img->color, (eng::Color{1, 1, 1, 0}));
}

TEST(Tween, SequenceRunsItsPartsOnOneTimeline) {
  zbtest::Harness h;
  auto* ring = h.engine().CreateObject("ring");
  auto* img = ring->AddComponent<eng::Image>();
  auto* needle = h.engine().CreateObject("needle");
  std::vector<std::string> log;
  auto s = tw::MakeSequence(h.engine());
  // Append places a part behind what is already there, Join starts it together with the last
  // appended part. The timeline is therefore 0 to 0.5 for white and the punch, 0.5 to 1.0 for red,
  // then an interval to 1.2, where the callback sits.
  s.Append(tw::ColorTo(img, {1, 1, 1, 1}, 0.5f).OnComplete([&] { log.push_back("white"); }))
      .Join(tw::PunchRotation(needle, {0, 0, 10}, 0.5f, 5, 1))
      .Append(tw::ColorTo(img, {1, 0, 0, 0.5f}, 0.5f))
      .AppendInterval(0.2f)
      .AppendCallback([&] { log.push_back("cb"); });
  s.OnComplete([&] { log.push_back("done"); });
  // 0.5 + 0.5 + 0.2; the joined punch runs alongside the first part and adds nothing.
  EXPECT_FLOAT_EQ(s.duration(), 1.2f);
  h.stepSeconds(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"white"}));
  EXPECT_EQ(needle->rect().rotationZ, 0);  // the joined punch ended with the first part
  h.stepSeconds(0.5);
  EXPECT_EQ(img->color, (eng::Color{1, 0, 0, 0.5f}));
  // The callback still waits behind the interval although both colour parts are over.
  EXPECT_EQ(log.size(), 1u);
  h.stepSeconds(0.2);
  // The callback at the very end of the timeline runs before the sequence reports its completion,
  // both within the same span.
  EXPECT_EQ(log, (std::vector<std::string>{"white", "cb", "done"}));
  EXPECT_FALSE(s.active());

  // Killed with completing: every part runs to its end at once.
  auto k = tw::MakeSequence(h.engine());
  k.Append(tw::LocalMoveX(needle, 5, 1)).Append(tw::LocalMoveX(needle, 9, 1));
  // Three frames in, the first move is still running and the second has not begun, yet the result
  // must be the second one's target.
  h.step(3);
  k.Kill(true);
  EXPECT_EQ(needle->rect().localPosition.x, 9);
}

TEST(Tween, EachEngineKeepsItsOwnTweens) {
  {
    zbtest::Harness first;
    auto* o = first.engine().CreateObject("o");
    // The tween would last 100 s, so it is still running when its engine goes away. The next
    // engine must neither count it nor step it.
    tw::LocalMoveX(o, 1, 100);
    EXPECT_EQ(tw::RunningCount(first.engine()), 1u);
  }
  zbtest::Harness second;
  EXPECT_EQ(tw::RunningCount(second.engine()), 0u);
  second.step(3);
}

}  // namespace
