#include "tools/levelgen/LevelBuilder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "tools/solver/SolverBoard.h"

namespace {

enum class Cell : uint8_t { Free, Fixed, Bollard, Grandma, Car };

// A car on its line, in the solver's terms, with its kind.
struct PlacedCar : SolverCar {
    const MovableObject* kind = nullptr;
    bool locked = false; // a pinwheel member: pulling it back would open the pinwheel
};

struct Option {
    PlacedCar car;
    int moved = -1; // the car a backward slide moves, -1 for a new car
    int score = 0;  // lower is harder: clear lanes after it, far more when exits alone still win
};

class Lot {
public:
    explicit Lot(eng::Vec2Int size)
            : width_(size.x), height_(size.y), cells_(static_cast<size_t>(size.x * size.y)),
              reserved_(cells_.size(), false) {}

    std::vector<PlacedCar> cars;
    std::vector<ObstacleData> obstacles;

    bool IsFree(eng::Vec2Int c) const {
        return Inside(c.x, c.y) && cells_[At(c.x, c.y)] == Cell::Free && !reserved_[At(c.x, c.y)];
    }

    // On free cells that no car already down needs for leaving.
    bool PlaceObstacle(const Obstacle& kind, eng::Vec2Int position, int angle) {
        const std::vector<eng::Vec2Int> cells = kind.fieldElement.GetGridCells(position, angle);
        for (eng::Vec2Int c : cells)
            if (!IsFree(c) || InSomeLane(c)) return false;
        const ObstacleBehaviour behaviour = BehaviourOf(kind);
        const Cell mark = behaviour == ObstacleBehaviour::Rising    ? Cell::Bollard
                          : behaviour == ObstacleBehaviour::Walking ? Cell::Grandma
                                                                    : Cell::Fixed;
        for (eng::Vec2Int c : cells) cells_[At(c.x, c.y)] = mark;
        obstacles.push_back(ObstacleData{&kind, position, angle});
        return true;
    }

    // No car may come to rest in the grandma's row: she needs room to walk.
    void ReserveRow(int row) {
        for (int x = 0; x < width_; ++x) reserved_[At(x, row)] = true;
    }

    // A random spot on the lot for a car of this kind, whether free or not.
    PlacedCar RandomSpot(const MovableObject& kind, SeededRandom& random) const {
        PlacedCar car;
        car.kind = &kind;
        car.alongX = random.Chance(0.5);
        car.forward = random.Chance(0.5) ? 1 : -1;
        car.length = kind.fieldElement.size.y;
        const int width = kind.fieldElement.size.x;
        const int across = car.alongX ? height_ : width_, along = car.alongX ? width_ : height_;
        car.laneFrom = random.Below(across - width + 1);
        car.laneTo = car.laneFrom + width - 1;
        car.start = random.Below(along - car.length + 1);
        return car;
    }

    bool Fits(const PlacedCar& car) const {
        const int across = car.alongX ? height_ : width_, along = car.alongX ? width_ : height_;
        if (car.laneFrom < 0 || car.laneTo >= across || car.start < 0 || car.start + car.length > along) return false;
        for (int a = car.start; a < car.start + car.length; ++a)
            for (int lane = car.laneFrom; lane <= car.laneTo; ++lane)
                if (cells_[Index(car, a, lane)] != Cell::Free || reserved_[Index(car, a, lane)]) return false;
        return true;
    }

    // Whether the cell lies between some car and the edge, where a fixed obstacle would close a
    // lane that car may need.
    bool InSomeLane(eng::Vec2Int cell) const {
        for (const PlacedCar& car : cars) {
            const int axis = car.alongX ? cell.x : cell.y, lane = car.alongX ? cell.y : cell.x;
            if (lane >= car.laneFrom && lane <= car.laneTo && (axis < car.start || axis >= car.start + car.length))
                return true;
        }
        return false;
    }

    // Nothing that stops a car between it and the edge (the grandma walks away; a bollard might be up).
    bool LaneClear(const PlacedCar& car, int step) const {
        const int along = car.alongX ? width_ : height_;
        for (int a = step > 0 ? car.start + car.length : car.start - 1; a >= 0 && a < along; a += step)
            for (int lane = car.laneFrom; lane <= car.laneTo; ++lane)
                if (Stops(cells_[Index(car, a, lane)])) return false;
        return true;
    }

    // Clear lanes over all cars (a car at the edge facing out has an empty lane, clear for good).
    // Played forwards, the fewer there are, the fewer cars can leave at each step.
    int ClearLanes() const {
        int clear = 0;
        for (const PlacedCar& car : cars)
            for (int step : {1, -1}) clear += !LaneClear(car, step) ? 0 : AtEdge(car, step) ? 3 : 1;
        return clear;
    }

    bool AtEdge(const PlacedCar& car, int step) const {
        return step > 0 ? car.start + car.length == (car.alongX ? width_ : height_) : car.start == 0;
    }

    // Whether, played forwards from here, exits alone cannot empty the lot: some slide is needed.
    bool NeedsSlide() const {
        SolverPuzzle puzzle;
        puzzle.width = width_;
        puzzle.height = height_;
        for (Cell cell : cells_)
            puzzle.cells.push_back(cell == Cell::Fixed     ? CellKind::Blocked
                                   : cell == Cell::Bollard ? CellKind::Bollard
                                                           : CellKind::Free);
        for (const PlacedCar& car : cars) puzzle.cars.push_back(static_cast<const SolverCar&>(car));
        SolverBoard board(puzzle);
        return !board.ExitsAloneReachGoal(board.StartPositions().data());
    }

    // The score of an option, with car added (moved = -1) or with car moved there (its index).
    // Adding a car that can leave never makes a slide needed, so only slides are tested for it.
    int ScoreWith(const PlacedCar& car, int moved) {
        if (moved < 0) {
            Add(car);
            const int clear = ClearLanes();
            Mark(car, Cell::Free);
            cars.pop_back();
            return clear;
        }
        const PlacedCar was = cars[static_cast<size_t>(moved)];
        Move(moved, car);
        const int score = ClearLanes() + (NeedsSlide() ? 0 : kExitsAloneWin);
        Move(moved, was);
        return score;
    }

    static constexpr int kExitsAloneWin = 1 << 16;

    // Where a slide against step would stop car i: standing against a car or a fixed obstacle
    // (never a bollard, whose timing the play-through leaves alone), pulled back 1 .. n cells.
    void BackwardSlides(int i, std::vector<Option>& out) {
        PlacedCar car = cars[static_cast<size_t>(i)];
        if (car.locked) return;
        const int along = car.alongX ? width_ : height_;
        for (int step : {1, -1}) {
            const int front = step > 0 ? car.start + car.length : car.start - 1;
            if (front < 0 || front >= along) continue;
            bool stops = false, bollard = false;
            for (int lane = car.laneFrom; lane <= car.laneTo; ++lane) {
                const Cell what = cells_[Index(car, front, lane)];
                stops = stops || what == Cell::Car || what == Cell::Fixed;
                bollard = bollard || what == Cell::Bollard;
            }
            if (!stops || bollard) continue;
            Mark(car, Cell::Free);
            for (int k = 1;; ++k) {
                const int entered = step > 0 ? car.start - k : car.start + car.length - 1 + k;
                if (entered < 0 || entered >= along) break;
                bool free = true;
                for (int lane = car.laneFrom; lane <= car.laneTo; ++lane)
                    free = free && cells_[Index(car, entered, lane)] == Cell::Free;
                if (!free) break;
                PlacedCar moved = car;
                moved.start = car.start - step * k;
                if (Fits(moved)) out.push_back(Option{moved, i, 0});
            }
            Mark(car, Cell::Car);
        }
    }

    void Add(const PlacedCar& car) {
        cars.push_back(car);
        Mark(car, Cell::Car);
    }

    void Move(int i, const PlacedCar& to) {
        Mark(cars[static_cast<size_t>(i)], Cell::Free);
        cars[static_cast<size_t>(i)] = to;
        Mark(to, Cell::Car);
    }

private:
    static bool Stops(Cell cell) { return cell == Cell::Fixed || cell == Cell::Bollard || cell == Cell::Car; }

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    size_t At(int x, int y) const { return static_cast<size_t>(y * width_ + x); }
    size_t Index(const PlacedCar& car, int axis, int lane) const {
        return car.alongX ? At(axis, lane) : At(lane, axis);
    }

    void Mark(const PlacedCar& car, Cell mark) {
        for (int a = car.start; a < car.start + car.length; ++a)
            for (int lane = car.laneFrom; lane <= car.laneTo; ++lane) cells_[Index(car, a, lane)] = mark;
    }

    int width_, height_;
    std::vector<Cell> cells_;
    std::vector<bool> reserved_;
};

// Most of the time (tangle) the lowest scoring option, otherwise any. Played forwards that is a
// state with few exits, and if a slide can make a slide necessary, one that does.
const Option& Choose(Lot& lot, std::vector<Option>& options, double tangle, SeededRandom& random) {
    if (!random.Chance(tangle)) return options[static_cast<size_t>(random.Below(static_cast<int>(options.size())))];
    int best = 1 << 20;
    for (Option& option : options) {
        option.score = lot.ScoreWith(option.car, option.moved);
        best = std::min(best, option.score);
    }
    std::vector<size_t> top;
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i].score == best) top.push_back(i);
    return options[top[static_cast<size_t>(random.Below(static_cast<int>(top.size())))]];
}

bool EnterCar(Lot& lot, const MovableObject& kind, double tangle, SeededRandom& random) {
    std::vector<Option> options;
    for (int attempt = 0; attempt < 800 && options.size() < 64; ++attempt) {
        const PlacedCar car = lot.RandomSpot(kind, random);
        if (lot.Fits(car) && (lot.LaneClear(car, 1) || lot.LaneClear(car, -1))) options.push_back(Option{car, -1, 0});
    }
    if (options.empty()) return false;
    lot.Add(Choose(lot, options, tangle, random).car);
    return true;
}

bool SlideBack(Lot& lot, double tangle, SeededRandom& random) {
    std::vector<Option> options;
    for (int i = 0; i < static_cast<int>(lot.cars.size()); ++i) lot.BackwardSlides(i, options);
    if (options.empty()) return false;
    const Option chosen = Choose(lot, options, tangle, random);
    lot.Move(chosen.moved, chosen.car);
    return true;
}

// She walks along her row, turning at whatever she meets; that row stays free of cars.
void PlaceGrandma(Lot& lot, const LevelRecipe& recipe, const CatalogueKinds& kinds, SeededRandom& random) {
    const int row = recipe.size.y > 2 ? 1 + random.Below(recipe.size.y - 2) : 0;
    const int angle = random.Chance(0.5) ? 90 : 270;
    lot.PlaceObstacle(kinds.ObstacleKind("Grandma"), {random.Below(recipe.size.x), row}, angle);
    lot.ReserveRow(row);
}

void PlaceObstacles(Lot& lot, const LevelRecipe& recipe, const CatalogueKinds& kinds, SeededRandom& random) {
    for (const std::string& name : recipe.obstacles) {
        const Obstacle& kind = kinds.ObstacleKind(name);
        for (int attempt = 0; attempt < 200; ++attempt) {
            const int angle = 90 * random.Below(4);
            if (lot.PlaceObstacle(kind, {random.Below(recipe.size.x), random.Below(recipe.size.y)}, angle)) break;
        }
    }
}

// The four members of a pinwheel around the 2 x 2 square of noses at corner: nose cell and
// facing, each member's front cell being the next member's nose. mirrored turns it the other way.
struct Member {
    eng::Vec2Int nose;
    eng::Vec2Int facing;

    eng::Vec2Int Behind(int cells) const { return {nose.x - facing.x * cells, nose.y - facing.y * cells}; }
};

std::array<Member, 4> PinwheelMembers(eng::Vec2Int corner, bool mirrored) {
    const int x = corner.x, y = corner.y;
    if (!mirrored) return {{{{x, y}, {1, 0}}, {{x + 1, y}, {0, 1}}, {{x + 1, y + 1}, {-1, 0}}, {{x, y + 1}, {0, -1}}}};
    return {{{{x + 1, y}, {-1, 0}}, {{x, y}, {0, 1}}, {{x, y + 1}, {1, 0}}, {{x + 1, y + 1}, {0, -1}}}};
}

// The car whose nose is at nose, facing that way, pushed back by shift cells.
PlacedCar CarBehind(const MovableObject& kind, Member member, int shift) {
    PlacedCar car;
    car.kind = &kind;
    car.length = kind.fieldElement.size.y;
    car.alongX = member.facing.x != 0;
    car.forward = car.alongX ? member.facing.x : member.facing.y;
    const int nose = (car.alongX ? member.nose.x : member.nose.y) - car.forward * shift;
    car.laneFrom = car.laneTo = car.alongX ? member.nose.y : member.nose.x;
    car.start = car.forward > 0 ? nose - car.length + 1 : nose;
    return car;
}

// Plays forwards: the slider backs off into its room, then the others leave one after another
// and the slider last. Built backwards: the slider goes down backed off, the other three follow
// in reverse order of leaving, and the slider moves up to its nose cell.
bool PlantPinwheel(Lot& lot, const LevelRecipe& recipe, const CatalogueKinds& kinds, SeededRandom& random) {
    std::vector<const MovableObject*> narrow;
    for (const std::string& name : recipe.carKinds)
        if (kinds.Car(name).fieldElement.size.x == 1 && kinds.Car(name).fieldElement.size.y <= 3)
            narrow.push_back(&kinds.Car(name));
    if (narrow.empty()) return false;
    for (int attempt = 0; attempt < 400; ++attempt) {
        const eng::Vec2Int corner{random.Below(recipe.size.x - 1), random.Below(recipe.size.y - 1)};
        const std::array<Member, 4> ring = PinwheelMembers(corner, random.Chance(0.5));
        const int first = random.Below(4), room = 1 + random.Below(2);
        std::array<PlacedCar, 4> cars;
        std::vector<eng::Vec2Int> tails, needed;
        for (int i = 0; i < 4; ++i) {
            const Member member = ring[static_cast<size_t>((first + i) % 4)];
            const MovableObject& kind = *narrow[static_cast<size_t>(random.Below(static_cast<int>(narrow.size())))];
            const int length = kind.fieldElement.size.y, back = i == 0 ? length + room : length;
            cars[static_cast<size_t>(i)] = CarBehind(kind, member, 0);
            cars[static_cast<size_t>(i)].locked = true;
            for (int k = 0; k < back; ++k) needed.push_back(member.Behind(k));
            tails.push_back(member.Behind(back));
        }
        std::vector<eng::Vec2Int> all = needed;
        all.insert(all.end(), tails.begin(), tails.end());
        bool free = true;
        for (size_t i = 0; i < all.size() && free; ++i)
            free = lot.IsFree(all[i]) && std::count(all.begin(), all.end(), all[i]) == 1;
        for (size_t i = 0; i < tails.size() && free; ++i) free = !lot.InSomeLane(tails[i]);
        if (!free) continue;
        const PlacedCar slider = cars[0];
        PlacedCar backedOff = slider;
        backedOff.start -= slider.forward * room;
        // Each leaves forwards through a lane that must be clear when its turn comes.
        bool clear = lot.LaneClear(backedOff, backedOff.forward);
        for (int i = 1; i < 4 && clear; ++i)
            clear = lot.LaneClear(cars[static_cast<size_t>(i)], cars[static_cast<size_t>(i)].forward);
        if (!clear) continue;
        for (eng::Vec2Int tail : tails)
            lot.PlaceObstacle(kinds.ObstacleKind(random.Chance(0.5) ? "Cone" : "Tree"), tail, 0);
        lot.Add(backedOff);
        for (int i = 3; i >= 1; --i) lot.Add(cars[static_cast<size_t>(i)]);
        lot.Move(static_cast<int>(lot.cars.size()) - 4, slider);
        return true;
    }
    return false;
}

// The anchor is the car's own front-left cell; see FieldElement::GetGridCells.
MovableObjectData Placement(const PlacedCar& car) {
    MovableObjectData data;
    data.element = car.kind;
    const int back = car.start + car.length - 1;
    if (!car.alongX && car.forward < 0) {
        data.angle = 0;
        data.position = {car.laneFrom, car.start};
    } else if (!car.alongX) {
        data.angle = 180;
        data.position = {car.laneTo, back};
    } else if (car.forward > 0) {
        data.angle = 90;
        data.position = {back, car.laneFrom};
    } else {
        data.angle = 270;
        data.position = {car.start, car.laneTo};
    }
    return data;
}

} // namespace

std::optional<Level> BuildLevel(const LevelRecipe& recipe, const CatalogueKinds& kinds, SeededRandom& random) {
    Lot lot(recipe.size);
    if (recipe.grandma) PlaceGrandma(lot, recipe, kinds, random);
    // Pinwheels before the other obstacles, which then keep out of their lanes.
    for (int i = 0; i < recipe.pinwheels; ++i)
        if (!PlantPinwheel(lot, recipe, kinds, random)) return std::nullopt;
    PlaceObstacles(lot, recipe, kinds, random);

    // The VIP car or the ambulance goes down first after any pinwheels, so that the most cars can
    // end up in its way.
    const int specialAt = 4 * recipe.pinwheels;
    const MovableObject* special = recipe.special == SpecialCar::VIP         ? &kinds.Car("VIPCar")
                                   : recipe.special == SpecialCar::Ambulance ? &kinds.Car("Ambulance")
                                                                             : nullptr;
    bool specialPlaced = special == nullptr;
    int placed = 4 * recipe.pinwheels, slides = recipe.slides, failures = 0;
    while (placed < recipe.cars && failures < recipe.cars) {
        const int carsLeft = recipe.cars - placed;
        if (slides > 0 && placed >= 2 && random.Chance(static_cast<double>(slides) / (slides + carsLeft)) &&
            SlideBack(lot, recipe.tangle, random)) {
            --slides;
            continue;
        }
        const bool isSpecial = special && placed == specialAt;
        const MovableObject& kind =
            isSpecial
                ? *special
                : kinds.Car(
                      recipe.carKinds[static_cast<size_t>(random.Below(static_cast<int>(recipe.carKinds.size())))]);
        if (EnterCar(lot, kind, recipe.tangle, random)) {
            ++placed;
            specialPlaced = specialPlaced || isSpecial;
        } else if (isSpecial) {
            return std::nullopt;
        } else {
            ++failures;
        }
    }
    while (slides > 0 && SlideBack(lot, recipe.tangle, random)) --slides;
    if (!specialPlaced || placed * 10 < recipe.cars * 9) return std::nullopt;

    Level level;
    level.size = recipe.size;
    level.obstacles = lot.obstacles;
    for (const PlacedCar& car : lot.cars) level.movableObjects.push_back(Placement(car));
    // Reading order, so that the cars grow in row by row.
    std::stable_sort(level.movableObjects.begin(), level.movableObjects.end(),
                     [](const MovableObjectData& a, const MovableObjectData& b) {
                         auto first = [](const MovableObjectData& car) {
                             eng::Vec2Int best{1 << 20, 1 << 20};
                             for (eng::Vec2Int c : car.element->fieldElement.GetGridCells(car.position, car.angle))
                                 if (c.y < best.y || (c.y == best.y && c.x < best.x)) best = c;
                             return best;
                         };
                         const eng::Vec2Int fa = first(a), fb = first(b);
                         return fa.y != fb.y ? fa.y < fb.y : fa.x < fb.x;
                     });
    level.hasVIPCar = recipe.special == SpecialCar::VIP;
    level.hasEscortCar = recipe.special == SpecialCar::Ambulance;
    return level;
}

Level TeachingLevel(const CatalogueKinds& kinds) {
    const MovableObject* car = &kinds.Car("Car1x2");
    Level level;
    level.size = {4, 5};
    level.movableObjects = {{car, {1, 0}, 0}, {car, {1, 2}, 0}, {car, {2, 4}, 180}};
    return level;
}
