#pragma once
// The state that the headless driver's `dump` prints: one JSON object made of named sections, in
// the order they were added. A part of the game shows its state by adding one section.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

using DumpJson = nlohmann::ordered_json;

class StateDump {
public:
    // A section yields the value stored under its name; an empty object or array is fine.
    using Section = std::function<DumpJson()>;

    void Add(std::string name, Section section);
    DumpJson Build() const;

private:
    struct Entry {
        std::string name;
        Section section;
    };
    std::vector<Entry> sections_;
};

// Numbers of the dump are rounded to this many decimals so that lines stay short and comparable.
double DumpNumber(double value);
DumpJson DumpVec(const eng::Vec3& v);
DumpJson DumpVec(const eng::Vec2& v);
