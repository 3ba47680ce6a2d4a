/*
 * Builds the tweens that move, turn, scale, tint, fade and fill objects and widgets. The public
 * functions turn away an unusable target, then bind a getter and a setter to it and pass them to
 * value, punch or jump, which fill a TweenCore subclass and hand it to Start. The starting value
 * is read in Begin, not when the tween is built, so Begin has to run before Apply. The getters and
 * setters hold raw pointers and check nothing, so they must not run once the target is gone.
 */
#include "engine/tween_values.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"

namespace eng::tween {

namespace {

// t is not clamped, so an easing that runs past 1 overshoots: from 10 to 20 at 1.1 gives 21.
float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
Vec2 lerp(Vec2 a, Vec2 b, float t) {
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}
Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// A value read at the start and moved to `to`; `prepare` may change both ends then.
template <class T>
class ValueTween : public TweenCore {
 public:
  std::function<T()> get;
  std::function<void(const T&)> set;
  std::function<void(T& from, T& to)> prepare;
  T from{};
  T to{};

 protected:
  void Begin() override {
    from = get();
    // Runs after the read because it works from the fresh start value. It overwrites the stored
    // end, so a second Begin would apply it twice: adding 90 to 10 gives 100, and a second pass
    // from 100 would give 200.
    if (prepare) prepare(from, to);
  }
  void Apply(float e, float) override { set(lerp(from, to, e)); }
  // Writes the end itself, since a + (b - a) * t can miss b by a rounding error even at 1.
  void ApplyEnd() override { set(to); }
};

// Swings around the start value and comes back to it exactly.
class PunchTween : public TweenCore {
 public:
  std::function<Vec3()> get;
  std::function<void(const Vec3&)> set;
  Vec3 punch;
  int vibrato = 10;
  float elasticity = 1;

 protected:
  void Begin() override { from_ = get(); }
  // Driven by the second argument, not by the first that the other tweens interpolate with. The
  // sine makes `vibrato` full swings, (1 - t) shrinks them, and elasticity scales only the
  // negative half. With vibrato 10, t = 0.025 gives wave 1 and k 0.975; t = 0.075 gives wave -1
  // and, at elasticity 0.5, k about -0.46.
  void Apply(float, float t) override {
    const float wave = std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(vibrato) * t);
    const float k = (1 - t) * (wave < 0 ? wave * elasticity : wave);
    set(from_ + punch * k);
  }
  void ApplyEnd() override { set(from_); }

 private:
  Vec3 from_;
};

// Moves towards the end while arcing `power` units on the y axis, `jumps` times.
class JumpTween : public TweenCore {
 public:
  std::function<Vec3()> get;
  std::function<void(const Vec3&)> set;
  Vec3 to;
  float power = 0;
  int jumps = 1;

 protected:
  void Begin() override { from_ = get(); }
  // e moves the point along the straight line while t alone shapes the arc. s runs from 0 to 1
  // within each jump, and 4 * s * (1 - s) peaks at 1 in its middle. With 2 jumps, t = 0.25 gives s
  // = 0.5 and the full power; t = 0.5 gives s = 0, back on the line.
  void Apply(float e, float t) override {
    Vec3 p = lerp(from_, to, e);
    const float phase = t * static_cast<float>(jumps);
    const float s = phase - std::floor(phase);
    p.y += power * 4 * s * (1 - s);
    set(p);
  }
  void ApplyEnd() override { set(to); }

 private:
  Vec3 from_;
};

// Callers have to name T, because a lambda cannot be matched to std::function<T()> by deduction. A
// negative duration becomes 0.
template <class T>
Tween value(Lifetime* target, Engine& e, float duration, std::function<T()> get,
            std::function<void(const T&)> set, T to,
            std::function<void(T&, T&)> prepare = nullptr) {
  auto core = std::make_shared<ValueTween<T>>();
  core->duration = std::max(0.0f, duration);
  core->get = std::move(get);
  core->set = std::move(set);
  core->to = to;
  core->prepare = std::move(prepare);
  return Start(e, core, target);
}

// Brings d into (-180, 180].
float shortestTurn(float d) {
  // fmod keeps the sign and leaves a result within one turn of 0, so one correction is enough: 350
  // becomes -10, -190 becomes 170, and -180 becomes 180.
  d = std::fmod(d, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

Tween punch(GameObject* o, Vec3 amount, float duration, int vibrato, float elasticity,
            std::function<Vec3()> get, std::function<void(const Vec3&)> set) {
  auto core = std::make_shared<PunchTween>();
  core->duration = std::max(0.0f, duration);
  core->get = std::move(get);
  core->set = std::move(set);
  core->punch = amount;
  // With 0 swings the sine would stay 0 and nothing would move.
  core->vibrato = std::max(1, vibrato);
  core->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return Start(o->engine(), core, o);
}

Tween jump(GameObject* o, Vec3 to, float power, int jumps, float duration,
           std::function<Vec3()> get, std::function<void(const Vec3&)> set) {
  auto core = std::make_shared<JumpTween>();
  core->duration = std::max(0.0f, duration);
  core->get = std::move(get);
  core->set = std::move(set);
  core->to = to;
  core->power = power;
  core->jumps = std::max(1, jumps);
  return Start(o->engine(), core, o);
}

Engine& engineOf(Component* c) {
  return c->engine();
}
bool usable(Component* c) {
  return c && c->gameObject();
}

}  // namespace

Tween MoveTo(GameObject* o, Vec3 world, float duration) {
  if (!o) return {};
  return value<Vec3>(
      o, o->engine(), duration, [o] { return o->worldPosition(); },
      [o](const Vec3& v) { o->setWorldPosition(v); }, world);
}

Tween LocalMoveTo(GameObject* o, Vec3 local, float duration) {
  if (!o) return {};
  return value<Vec3>(
      o, o->engine(), duration, [o] { return o->rect().localPosition; },
      [o](const Vec3& v) { o->rect().localPosition = v; }, local);
}

// The setter writes x alone, so a tween of y can run on the same object at the same time.
Tween LocalMoveX(GameObject* o, float x, float duration) {
  if (!o) return {};
  return value<float>(
      o, o->engine(), duration, [o] { return o->rect().localPosition.x; },
      [o](const float& v) { o->rect().localPosition.x = v; }, x);
}

Tween LocalMoveY(GameObject* o, float y, float duration) {
  if (!o) return {};
  return value<float>(
      o, o->engine(), duration, [o] { return o->rect().localPosition.y; },
      [o](const float& v) { o->rect().localPosition.y = v; }, y);
}

Tween JumpTo(GameObject* o, Vec3 world, float power, int jumps, float duration) {
  if (!o) return {};
  return jump(
      o, world, power, jumps, duration, [o] { return o->worldPosition(); },
      [o](const Vec3& v) { o->setWorldPosition(v); });
}

Tween LocalJumpTo(GameObject* o, Vec3 local, float power, int jumps, float duration) {
  if (!o) return {};
  return jump(
      o, local, power, jumps, duration, [o] { return o->rect().localPosition; },
      [o](const Vec3& v) { o->rect().localPosition = v; });
}

Tween PunchPosition(GameObject* o, Vec3 amount, float duration, int vibrato, float elasticity) {
  if (!o) return {};
  return punch(
      o, amount, duration, vibrato, elasticity, [o] { return o->rect().localPosition; },
      [o](const Vec3& v) { o->rect().localPosition = v; });
}

Tween PunchRotation(GameObject* o, Vec3 amount, float duration, int vibrato, float elasticity) {
  if (!o) return {};
  return punch(
      o, amount, duration, vibrato, elasticity, [o] { return o->rect().rawEulerAngles(); },
      [o](const Vec3& v) { o->rect().setLocalEulerAngles(v); });
}

Tween PunchScale(GameObject* o, Vec3 amount, float duration, int vibrato, float elasticity) {
  if (!o) return {};
  return punch(
      o, amount, duration, vibrato, elasticity, [o] { return o->rect().localScale; },
      [o](const Vec3& v) { o->rect().localScale = v; });
}

Tween ScaleTo(GameObject* o, Vec3 scale, float duration) {
  if (!o) return {};
  return value<Vec3>(
      o, o->engine(), duration, [o] { return o->rect().localScale; },
      [o](const Vec3& v) { o->rect().localScale = v; }, scale);
}

Tween ScaleTo(GameObject* o, float scale, float duration) {
  return ScaleTo(o, Vec3{scale, scale, scale}, duration);
}

Tween RotateTo(GameObject* o, Vec3 euler, float duration, RotateMode mode) {
  if (!o) return {};
  std::function<void(Vec3&, Vec3&)> prepare;
  switch (mode) {
    case RotateMode::Fast:
      // Moves the end rather than the start, so the final angle may lie outside a single turn:
      // from 350 to 10 the difference of -340 becomes 20, and the tween runs up to 370.
      prepare = [](Vec3& from, Vec3& to) {
        to = {from.x + shortestTurn(to.x - from.x), from.y + shortestTurn(to.y - from.y),
              from.z + shortestTurn(to.z - from.z)};
      };
      break;
    // Without prepare the numbers are interpolated as given, so 350 to 10 turns back through 340
    // degrees.
    case RotateMode::FastBeyond360:
      break;
    case RotateMode::LocalAxisAdd:
      // Here the target holds a difference until Begin: 90 added to a current 30 ends at 120.
      prepare = [](Vec3& from, Vec3& to) { to = from + to; };
      break;
  }
  return value<Vec3>(
      o, o->engine(), duration, [o] { return o->rect().localEulerAngles(); },
      [o](const Vec3& v) { o->rect().setLocalEulerAngles(v); }, euler, prepare);
}

Tween AnchorPosTo(GameObject* o, Vec2 pos, float duration) {
  if (!o) return {};
  return value<Vec2>(
      o, o->engine(), duration, [o] { return o->rect().anchoredPosition(); },
      [o](const Vec2& v) { o->rect().setAnchoredPosition(v); }, pos);
}

Tween AnchorPosX(GameObject* o, float x, float duration) {
  if (!o) return {};
  return value<float>(
      o, o->engine(), duration, [o] { return o->rect().anchoredPosition().x; },
      [o](const float& v) {
        // The current y is read again at each step, so a change made to it meanwhile, as by
        // AnchorPosY, is kept.
        o->rect().setAnchoredPosition({v, o->rect().anchoredPosition().y});
      },
      x);
}

Tween AnchorPosY(GameObject* o, float y, float duration) {
  if (!o) return {};
  return value<float>(
      o, o->engine(), duration, [o] { return o->rect().anchoredPosition().y; },
      [o](const float& v) {
        o->rect().setAnchoredPosition({o->rect().anchoredPosition().x, v});
      },
      y);
}

// Alpha is part of the color, so this and a FadeTo on the same image would both write it.
Tween ColorTo(Image* img, Color c, float duration) {
  if (!usable(img)) return {};
  return value<Color>(
      img, engineOf(img), duration, [img] { return img->color; },
      [img](const Color& v) { img->color = v; }, c);
}

Tween ColorTo(Text* txt, Color c, float duration) {
  if (!usable(txt)) return {};
  return value<Color>(
      txt, engineOf(txt), duration, [txt] { return txt->color; },
      [txt](const Color& v) { txt->color = v; }, c);
}

Tween FadeTo(Image* img, float alpha, float duration) {
  if (!usable(img)) return {};
  return value<float>(
      img, engineOf(img), duration, [img] { return img->color.a; },
      [img](const float& v) { img->color.a = v; }, alpha);
}

Tween FadeTo(Text* txt, float alpha, float duration) {
  if (!usable(txt)) return {};
  return value<float>(
      txt, engineOf(txt), duration, [txt] { return txt->color.a; },
      [txt](const float& v) { txt->color.a = v; }, alpha);
}

Tween FadeTo(CanvasGroup* group, float alpha, float duration) {
  if (!usable(group)) return {};
  return value<float>(
      group, engineOf(group), duration, [group] { return group->alpha; },
      [group](const float& v) { group->alpha = v; }, alpha);
}

Tween FillTo(Image* img, float fill, float duration) {
  if (!usable(img)) return {};
  return value<float>(
      img, engineOf(img), duration, [img] { return img->fillAmount(); },
      [img](const float& v) { img->setFillAmount(v); }, fill);
}

}  // namespace eng::tween
