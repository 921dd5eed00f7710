/*
 * Interns names in one process-wide table: a hash map leads from name to id, and a deque leads
 * back from id to name.
 */
#include "engine/render/PropertyId.h"

#include <deque>
#include <unordered_map>

namespace eng {
namespace {

struct IdTable {
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> names; // deque: references stay valid as it grows
};

IdTable& Table() {
    // Built on the first call, so global initialisers elsewhere can already ask for ids.
    static IdTable table;
    return table;
}

} // namespace

int PropertyId(std::string_view name) {
    IdTable& t = Table();
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    // Taken before the append, the size is the new name's index.
    int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), id);
    return id;
}

const std::string& PropertyName(int id) {
    static const std::string none;
    IdTable& t = Table();
    if (id < 0 || id >= static_cast<int>(t.names.size())) return none;
    return t.names[static_cast<size_t>(id)];
}

} // namespace eng
