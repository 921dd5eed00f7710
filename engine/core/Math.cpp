/*
 * Converts between euler angles in degrees and quaternions, and brings angles into one range so
 * that they can be compared.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace eng {

Quat QuatFromEuler(const Vec3& e) {
    Quat ry = glm::angleAxis(e.y * kDeg2Rad, Vec3(0, 1, 0));
    Quat rx = glm::angleAxis(e.x * kDeg2Rad, Vec3(1, 0, 0));
    Quat rz = glm::angleAxis(e.z * kDeg2Rad, Vec3(0, 0, 1));
    return ry * rx * rz;
}

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-6 becomes exactly 360 when 360 is added in float, so it is
    // brought back to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

float SnapQuarterTurn(float degrees) {
    // 89.99995 becomes 90, and 359.99995 becomes 360, which then wraps to 0; 89.9 is left alone.
    float quarter = std::round(degrees / 90.0f) * 90.0f;
    if (std::fabs(degrees - quarter) < 1e-4f) degrees = quarter;
    return Repeat360(degrees);
}

Vec3 EulerFromQuat(const Quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row]. For R = Ry*Rx*Rz, row 1 col 2 holds -sin(x).
    float sx = -m[2][1];
    // Rounding can take the value just past 1, where asin gives NaN.
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole remaining turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {SnapQuarterTurn(x * kRad2Deg), SnapQuarterTurn(y * kRad2Deg), SnapQuarterTurn(z * kRad2Deg)};
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

} // namespace eng
