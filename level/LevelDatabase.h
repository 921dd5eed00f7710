#pragma once
// The level catalogue: the main levels, the two challenge lists and every car and obstacle kind.
// Placements point at the kinds held here, so the catalogue moves but is never copied.
#include <vector>

#include "level/Level.h"

struct LevelDatabase {
    std::vector<Level> levels;       // entry i is the level with actual level id i
    std::vector<Level> normalLevels; // entry i is normal challenge i
    std::vector<Level> hardLevels;   // entry i is hard challenge i
    std::vector<Obstacle> obstacles; // one pool per entry
    std::vector<MovableObject> movableObjects;

    LevelDatabase() = default;
    LevelDatabase(LevelDatabase&&) = default;
    LevelDatabase& operator=(LevelDatabase&&) = default;
    LevelDatabase(const LevelDatabase&) = delete;
    LevelDatabase& operator=(const LevelDatabase&) = delete;

    int LevelsCount() const { return static_cast<int>(levels.size()); }
    int ObstaclesCount() const { return static_cast<int>(obstacles.size()); }
    int MovableObjectsCount() const { return static_cast<int>(movableObjects.size()); }

    // Each yields none for an index outside its list; challenge indices come from saved progress.
    const Level* GetLevel(int index) const { return At(levels, index); }
    const Level* GetNormalLevel(int index) const { return At(normalLevels, index); }
    const Level* GetHardLevel(int index) const { return At(hardLevels, index); }
    const Obstacle* GetObstacle(int index) const { return At(obstacles, index); }
    const MovableObject* GetMovableObject(int index) const { return At(movableObjects, index); }

private:
    template <class T>
    static const T* At(const std::vector<T>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
    }
};
