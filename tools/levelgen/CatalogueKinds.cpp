/*
 * Turns the rows of the car and obstacle kind tables into the records that levels point at, and
 * looks them up by name. The lookups return references into the vectors filled by the constructor,
 * so they last only as long as the CatalogueKinds object and while its vectors stay unchanged.
 */
#include "tools/levelgen/CatalogueKinds.h"

#include <algorithm>
#include <stdexcept>

#include "content/KindTable.h"

namespace {

template <class Kind, class Row>
std::vector<Kind> MakeKinds(std::span<const Row> rows, eng::Vec2Int inset) {
    std::vector<Kind> kinds;
    for (const Row& row : rows) {
        Kind& kind = kinds.emplace_back();
        kind.name = row.name;
        // Taken after emplace_back, so the index equals the row's position: the third row makes
        // the size 3 and gets 2.
        kind.shopIndex = static_cast<int>(kinds.size() - 1);
        kind.fieldElement.size = {row.width, row.length};
        kind.fieldElement.horizontalOffset = static_cast<float>(inset.x);
        kind.fieldElement.verticalOffset = static_cast<float>(inset.y);
    }
    return kinds;
}

template <class Kind>
const Kind& Named(const std::vector<Kind>& kinds, const std::string& name) {
    auto found = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& kind) { return kind.name == name; });
    // Throwing here means a misspelt name stops the build of a level instead of yielding a wrong
    // kind.
    if (found == kinds.end()) throw std::logic_error("no kind named " + name);
    return *found;
}

} // namespace

CatalogueKinds::CatalogueKinds()
    : cars(MakeKinds<MovableObject>(CarKindTable(), kCarEditorInset)),
      obstacles(MakeKinds<Obstacle>(ObstacleKindTable(), kObstacleEditorInset)) {}

const MovableObject& CatalogueKinds::Car(const std::string& name) const { return Named(cars, name); }

const Obstacle& CatalogueKinds::ObstacleKind(const std::string& name) const { return Named(obstacles, name); }
