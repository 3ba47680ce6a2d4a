#pragma once
// Placement of an object on the screen: a rectangle transform in the parent's space.
#include <cmath>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  bool operator==(const Vec2&) const = default;
  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float k) const { return {x * k, y * k}; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vec3&) const = default;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// Where content sits in a rectangle: texts in their box, children in a layout group.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// An angle in degrees brought into [0, 360).
inline float NormalizeDegrees(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  return d >= 360.0f ? 0.0f : d;
}

struct RectTransform {
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  // Degrees about each axis as last written (any value); read back through localEulerAngles.
  float rotationX = 0;
  float rotationY = 0;
  float rotationZ = 0;
  Vec2 sizeDelta{100, 100};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};

  Vec2 anchoredPosition() const { return {localPosition.x, localPosition.y}; }
  void setAnchoredPosition(Vec2 p) {
    localPosition.x = p.x;
    localPosition.y = p.y;
  }
  // The rotation as written, each axis in [0, 360).
  Vec3 localEulerAngles() const {
    return {NormalizeDegrees(rotationX), NormalizeDegrees(rotationY), NormalizeDegrees(rotationZ)};
  }
  Vec3 rawEulerAngles() const { return {rotationX, rotationY, rotationZ}; }
  void setLocalEulerAngles(Vec3 e) {
    rotationX = e.x;
    rotationY = e.y;
    rotationZ = e.z;
  }
  void resetRotation() { setLocalEulerAngles({}); }
  // Turns by the given degrees about each axis.
  void Rotate(Vec3 by) { setLocalEulerAngles(rawEulerAngles() + by); }
};

}  // namespace eng
