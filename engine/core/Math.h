#pragma once
// Vector and rotation types of the world. Yaw turns clockwise seen from above:
// an object with yaw t faces (sin t, 0, cos t).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Vec2Int {
    int x = 0;
    int y = 0;
    friend bool operator==(const Vec2Int&, const Vec2Int&) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// The simulation's equality: squared length of the difference below 1e-10.
inline bool SameVector(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// Rotation from euler angles in degrees, applied z first, then x, then y.
Quat QuatFromEuler(const Vec3& eulerDegrees);
// Euler angles in [0, 360) of a rotation; values within 1e-4 degrees of a quarter turn snap onto it.
Vec3 EulerFromQuat(const Quat& q);
// Wraps an angle in degrees into [0, 360).
float Repeat360(float degrees);
// Snaps values that float noise has put next to a quarter turn back onto it.
float SnapQuarterTurn(float degrees);

float Lerp(float a, float b, float t);
float Clamp01(float v);

} // namespace eng

namespace eng {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1}; // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(const Vec2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

} // namespace eng
