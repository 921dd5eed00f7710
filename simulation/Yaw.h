#pragma once
// Turning about the vertical axis, clockwise seen from above. Quarter turns use exact sines so
// that grid-aligned results stay exact (yaw rules compare with == against 0, 90, 180, 270).
#include "engine/core/Math.h"

struct Yaw {
    // Rot(degrees) · (x, y, z) = (x cos + z sin, y, −x sin + z cos).
    static eng::Vec3 Rotate(float degrees, const eng::Vec3& v);
    // The direction an object with this yaw faces: (sin, 0, cos).
    static eng::Vec3 Forward(float degrees);
    // Its right side: (cos, 0, −sin).
    static eng::Vec3 Right(float degrees);
};
