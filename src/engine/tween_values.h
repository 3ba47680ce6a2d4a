#pragma once
// The value animations of objects and widgets. Each returns a handle (tween.h); a null
// target gives an empty handle that never calls back. Durations are seconds of game time;
// the default easing is Ease::OutQuad.
#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/widgets.h"

namespace eng {

// How a rotation reaches its angles.
enum class RotateMode {
  Fast,           // the shortest way, never more than half a turn per axis
  FastBeyond360,  // straight from the current angles (as read back) to the given ones
  LocalAxisAdd,   // by the given angles from the current ones
};

namespace tween {

// Position in the root's space, or in the parent's space (local).
Tween MoveTo(GameObject* o, Vec3 world, float duration);
Tween LocalMoveTo(GameObject* o, Vec3 local, float duration);
Tween LocalMoveX(GameObject* o, float x, float duration);
Tween LocalMoveY(GameObject* o, float y, float duration);
// The position arcs `power` units up (down when negative) `jumps` times on its way.
Tween JumpTo(GameObject* o, Vec3 world, float power, int jumps, float duration);
Tween LocalJumpTo(GameObject* o, Vec3 local, float power, int jumps, float duration);
// The value swings out by `punch` and back, `vibrato` times, dying away; it ends exactly
// where it started. Elasticity 0..1 is how far it swings past the start on the way back.
Tween PunchPosition(GameObject* o, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchRotation(GameObject* o, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(GameObject* o, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween ScaleTo(GameObject* o, Vec3 scale, float duration);
Tween ScaleTo(GameObject* o, float scale, float duration);
// Local rotation in degrees.
Tween RotateTo(GameObject* o, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
// The anchored position of the rectangle.
Tween AnchorPosTo(GameObject* o, Vec2 pos, float duration);
Tween AnchorPosX(GameObject* o, float x, float duration);
Tween AnchorPosY(GameObject* o, float y, float duration);

Tween ColorTo(Image* img, Color c, float duration);
Tween ColorTo(Text* txt, Color c, float duration);
Tween FadeTo(Image* img, float alpha, float duration);
Tween FadeTo(Text* txt, float alpha, float duration);
Tween FadeTo(CanvasGroup* group, float alpha, float duration);
Tween FillTo(Image* img, float fill, float duration);

}  // namespace tween
}  // namespace eng
