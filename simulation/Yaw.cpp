/*
 * Rotates vectors about the vertical axis. Whole quarter turns take their sine and cosine from a
 * table, because the library functions on rounded radians would leave tiny remainders.
 */
#include "simulation/Yaw.h"

#include <cmath>

namespace {

void SinCos(float degrees, float& s, float& c) {
    const float quarters = degrees / 90.0f;
    if (quarters == std::floor(quarters)) {
        // The second modulo lifts negative turns into 0 to 3: -90 gives -1, then 3, so s = -1 and
        // c = 0.
        switch ((static_cast<long>(quarters) % 4 + 4) % 4) {
        case 0: s = 0; c = 1; return;
        case 1: s = 1; c = 0; return;
        case 2: s = 0; c = -1; return;
        default: s = -1; c = 0; return;
        }
    }
    const float radians = degrees * eng::kDeg2Rad;
    s = std::sin(radians);
    c = std::cos(radians);
}

} // namespace

eng::Vec3 Yaw::Rotate(float degrees, const eng::Vec3& v) {
    float s = 0, c = 1;
    SinCos(degrees, s, c);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

eng::Vec3 Yaw::Forward(float degrees) { return Rotate(degrees, {0, 0, 1}); }

eng::Vec3 Yaw::Right(float degrees) { return Rotate(degrees, {1, 0, 0}); }
