#pragma once
// Names of shader properties and animator parameters turned into small integer ids, so that hot
// code compares ints. Ids are handed out once per run and never reused; they are not game state.
#include <string>
#include <string_view>

namespace eng {

// The id of a name; the same name always gives the same id.
int PropertyId(std::string_view name);
// The name behind an id, or an empty string for an id that was never handed out.
const std::string& PropertyName(int id);

// Lets one signature take either a name or an id resolved earlier.
struct PropertyKey {
    int id;
    PropertyKey(int resolvedId) : id(resolvedId) {}
    PropertyKey(std::string_view name) : id(PropertyId(name)) {}
    PropertyKey(const char* name) : id(PropertyId(name)) {}
    PropertyKey(const std::string& name) : id(PropertyId(name)) {}
    const std::string& Name() const { return PropertyName(id); }
};

} // namespace eng
