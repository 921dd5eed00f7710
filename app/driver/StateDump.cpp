/*
 * Keeps the sections as named callbacks and runs them, in the order added, each time a dump is
 * built.
 */
#include "app/driver/StateDump.h"

#include <cmath>

void StateDump::Add(std::string name, Section section) { sections_.push_back({std::move(name), std::move(section)}); }

DumpJson StateDump::Build() const {
    DumpJson dump = DumpJson::object();
    // A repeated name overwrites the earlier value but keeps its place in the output.
    for (const Entry& e : sections_) dump[e.name] = e.section();
    return dump;
}

double DumpNumber(double value) {
    // Scaling by 10000 keeps four decimals: 1.23456 becomes 12345.6, rounds to 12346 and gives
    // 1.2346.
    double rounded = std::round(value * 1e4) / 1e4;
    return rounded == 0 ? 0.0 : rounded; // no "-0.0"
}

DumpJson DumpVec(const eng::Vec3& v) { return DumpJson::array({DumpNumber(v.x), DumpNumber(v.y), DumpNumber(v.z)}); }
DumpJson DumpVec(const eng::Vec2& v) { return DumpJson::array({DumpNumber(v.x), DumpNumber(v.y)}); }
