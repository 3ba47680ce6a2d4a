#pragma once
// Placement of an object on the screen: a rectangle transform in the parent's space.
namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  bool operator==(const Vec2&) const = default;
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

struct RectTransform {
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  float rotationZ = 0;  // degrees
  Vec2 sizeDelta{100, 100};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition() const { return {localPosition.x, localPosition.y}; }
  void setAnchoredPosition(Vec2 p) {
    localPosition.x = p.x;
    localPosition.y = p.y;
  }
};

}  // namespace eng
