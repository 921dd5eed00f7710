#!/usr/bin/env python3
"""Writes the starter level catalogue under assets/levels/: kinds.json, main.json (100 levels),
normal.json and hard.json (30 challenge levels each, with move limits).

Every level can be emptied. Obstacles go in first, then the cars one at a time, and a car is put
down only where one of its two lanes along its own axis (ahead of it or behind it, up to the lot
edge) is clear of every car and obstacle already there. Taking the cars out in the reverse order
then always works: when a car's turn comes, only what was there before it is left, and its lane
was clear of that. The grandma does not count as a blocker, since she walks away; her row is kept
free of cars and obstacles so that she has room to walk.

Usage: tools/starter_levels.py [assets folder]   (default: the assets/ folder of this checkout)
The output is the same on every run.
"""
import json
import random
import sys
from pathlib import Path

# name, shopIndex, footprint (width across, length along the facing)
CAR_KINDS = [
    ("Car1x2", 0, (1, 2)),
    ("Car1x3", 1, (1, 3)),
    ("Truck2x3", 2, (2, 3)),
    ("VIPCar", 3, (1, 2)),
    ("Ambulance", 4, (1, 3)),
    ("Bus1x4", 5, (1, 4)),
]
OBSTACLE_KINDS = [
    ("Cone", 0, (1, 1)),
    ("Tree", 1, (1, 1)),
    ("Barrier", 2, (2, 1)),
    ("Planter", 3, (2, 2)),
    ("Hedge", 4, (3, 1)),
    ("SpecialBollard", 5, (1, 1)),  # rises and sinks every second move
    ("Grandma", 6, (1, 1)),         # the walking robot
    ("BoomGate", 7, (2, 1)),        # moving obstacle: its arm moves inside its own cells
]
CAR_SIZE = {name: size for name, _, size in CAR_KINDS}
OBSTACLE_SIZE = {name: size for name, _, size in OBSTACLE_KINDS}
ROBOT = "Grandma"
ANGLES = (0, 90, 180, 270)
UNLIMITED = 99999

# Main levels with a feature; the guidance texts of levels 11, 15, 20 and 25 name these numbers.
ROBOT_LEVELS = {11, 33, 47, 62, 78, 91}
VIP_LEVELS = {15, 38, 55, 72, 88}
AMBULANCE_LEVELS = {20: 12, 44: None, 66: None, 84: None, 97: None}  # None: budget from the level
MOVE_LIMIT_LEVELS = {25: 30, 50: None, 75: None, 99: None}            # None: cars + 6
FIRST_NORMAL_CHALLENGE_MOVES = 40


def grid_cells(position, angle, size):
    """The cells a footprint covers, in the game's order; the anchor is its own front-left cell."""
    px, py = position
    cells = []
    for i in range(size[0]):
        for j in range(size[1]):
            cells.append({0: (px + i, py + j), 90: (px - j, py + i),
                          180: (px - i, py - j), 270: (px + j, py - i)}[angle])
    return cells


def lanes(cells, angle, width, height):
    """The two runs of cells between a car and the lot edges along its own axis."""
    xs = sorted({c[0] for c in cells})
    ys = sorted({c[1] for c in cells})
    if angle % 180 == 0:  # lies along the rows: drives towards row 0 or the last row
        return ([(x, y) for x in xs for y in range(0, ys[0])],
                [(x, y) for x in xs for y in range(ys[-1] + 1, height)])
    return ([(x, y) for y in ys for x in range(0, xs[0])],
            [(x, y) for y in ys for x in range(xs[-1] + 1, width)])


class Lot:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.taken = set()     # cells covered by anything
        self.blocking = set()  # cells that stop a car for good: cars and fixed obstacles
        self.reserved = set()  # cells nothing may be put on
        self.cars = []         # (kind, position, angle, cells) in the order put down
        self.obstacles = []    # (kind, position, angle)

    def inside(self, cells):
        return all(0 <= x < self.width and 0 <= y < self.height for x, y in cells)

    def free(self, cells):
        return self.inside(cells) and not any(c in self.taken or c in self.reserved for c in cells)

    def lane_clear(self, cells, angle, blocking):
        return any(not any(c in blocking for c in lane) for lane in lanes(cells, angle, self.width, self.height))

    def add_obstacle(self, kind, position, angle, blocks=True):
        cells = grid_cells(position, angle, OBSTACLE_SIZE[kind])
        self.taken.update(cells)
        if blocks:
            self.blocking.update(cells)
        self.obstacles.append((kind, position, angle))

    def add_car(self, kind, position, angle, cells):
        self.taken.update(cells)
        self.blocking.update(cells)
        self.cars.append((kind, position, angle, cells))

    def random_spot(self, rng, size):
        angle = rng.choice(ANGLES)
        position = (rng.randrange(self.width), rng.randrange(self.height))
        return position, angle, grid_cells(position, angle, size)

    def newly_blocked_lanes(self, cells):
        """How many clear lanes of the cars already down this car would close."""
        closed = 0
        for _, _, angle, car_cells in self.cars:
            for lane in lanes(car_cells, angle, self.width, self.height):
                if not any(c in self.blocking for c in lane) and any(c in cells for c in lane):
                    closed += 1
        return closed


def place_robot(lot, rng):
    row = rng.randrange(1, lot.height - 1) if lot.height > 2 else 0
    angle = rng.choice((90, 270))
    lot.add_obstacle(ROBOT, (rng.randrange(lot.width), row), angle, blocks=False)
    lot.reserved.update((x, row) for x in range(lot.width))


def place_obstacles(lot, rng, kinds):
    for kind in kinds:
        for _ in range(200):
            position, angle, cells = lot.random_spot(rng, OBSTACLE_SIZE[kind])
            if lot.free(cells):
                lot.add_obstacle(kind, position, angle)
                break


def place_car(lot, rng, kind, tangle):
    """Puts one car down where it keeps a clear lane. tangle (0..1) is how strongly it prefers
    spots that close other cars' lanes, which makes the order of play matter more."""
    candidates = []
    for _ in range(400):
        position, angle, cells = lot.random_spot(rng, CAR_SIZE[kind])
        if lot.free(cells) and lot.lane_clear(cells, angle, lot.blocking):
            candidates.append((position, angle, cells))
            if len(candidates) == 24:
                break
    if not candidates:
        return False
    if rng.random() < tangle:
        best = max(lot.newly_blocked_lanes(c[2]) for c in candidates)
        candidates = [c for c in candidates if lot.newly_blocked_lanes(c[2]) == best]
    position, angle, cells = rng.choice(candidates)
    lot.add_car(kind, position, angle, cells)
    return True


def moves_to_free(lot, cars, target):
    """Moves until cars[target] has left (or until all have, for None) when each move takes out
    the first car in data order that has a clear lane, the target as soon as it has one.
    None when the cars cannot be cleared. The level tests use the same rule."""
    fixed = lot.blocking - {c for car in lot.cars for c in car[3]}
    remaining = list(range(len(cars)))
    moves = 0
    while remaining:
        blocking = fixed | {c for i in remaining for c in cars[i][3]}

        def clear(i):
            return lot.lane_clear(cars[i][3], cars[i][2], blocking)
        if target is not None and clear(target):
            return moves + 1
        ready = next((i for i in remaining if clear(i)), None)
        if ready is None:
            return None
        remaining.remove(ready)
        moves += 1
    return moves


def car_mix(index):
    mix = ["Car1x2"] * 5
    if index >= 3:
        mix += ["Car1x3"] * 3
    if index >= 12:
        mix += ["Truck2x3"]
    if index >= 30:
        mix += ["Bus1x4"]
    return mix


def build(seed, width, height, car_count, mix, obstacles, tangle, robot=False, special=None, special_at=0,
          accept=lambda lot: True):
    """Tries seeds from seed on until the level has at least three quarters of car_count cars
    and passes accept."""
    for attempt in range(50):
        rng = random.Random(seed * 1000 + attempt)
        lot = Lot(width, height)
        if robot:
            place_robot(lot, rng)
        place_obstacles(lot, rng, obstacles)
        kinds = [rng.choice(mix) for _ in range(car_count)]
        if special:
            kinds[min(special_at, car_count - 1)] = special
        placed = [k for k in kinds if place_car(lot, rng, k, tangle)]
        if special and special not in placed:
            continue
        if len(placed) * 4 >= car_count * 3 and accept(lot):
            return lot
    raise RuntimeError(f"no level found for seed {seed}")


def ordered_cars(lot):
    """The cars in reading order, so that they grow in row by row."""
    return sorted(lot.cars, key=lambda c: (min(y for _, y in c[3]), min(x for x, _ in c[3])))


def ambulance_moves(lot):
    cars = ordered_cars(lot)
    return moves_to_free(lot, cars, next(i for i, c in enumerate(cars) if c[0] == "Ambulance"))


def level_record(lot, max_moves=UNLIMITED, escort_moves=None):
    cars = ordered_cars(lot)
    assert moves_to_free(lot, cars, None) == len(cars), "every car must be able to leave"
    assert len(cars) <= max_moves
    record = {"size": [lot.width, lot.height]}
    if any(c[0] == "VIPCar" for c in cars):
        record["hasVIPCar"] = True
    ambulance = next((i for i, c in enumerate(cars) if c[0] == "Ambulance"), None)
    if ambulance is not None:
        needed = ambulance_moves(lot)
        budget = escort_moves if escort_moves is not None else needed + 4
        assert needed <= budget, f"the ambulance needs {needed} moves, more than {budget}"
        record["hasEscortCar"] = True
        record["EscortCarMoveNum"] = budget
    if max_moves != UNLIMITED:
        record["maxMoveNum"] = max_moves
    record["movableObjects"] = [{"kind": k, "position": list(p), "angle": a} for k, p, a, _ in cars]
    if lot.obstacles:
        record["obstacles"] = [{"kind": k, "position": list(p), "angle": a} for k, p, a in lot.obstacles]
    return record


def main_level(index):
    width = 4 + min(4, index // 18)
    height = 5 + min(5, index // 14)
    rng = random.Random(index)
    density = 0.45 + 0.25 * index / 99
    car_count = max(3, round(width * height * density / 2.3))
    car_count = {0: 3, 1: 4, 2: 5}.get(index, car_count)
    obstacles = []
    if index >= 5:
        obstacles += [rng.choice(("Cone", "Tree")) for _ in range(rng.randrange(0, 2 + index // 30))]
    if index >= 20 and index % 2 == 0:
        obstacles.append(rng.choice(("Barrier", "Planter", "Hedge")))
    if index >= 30 and index % 3 == 0:
        obstacles.append("SpecialBollard")
    if index >= 40 and index % 4 == 1:
        obstacles.append("BoomGate")
    tangle = min(0.85, index / 60)
    special, special_at = None, 0
    if index in VIP_LEVELS:
        special, special_at = "VIPCar", 0  # put down first: the most cars may end up in its way
    elif index in AMBULANCE_LEVELS:
        special, special_at = "Ambulance", car_count // 2
    budget = AMBULANCE_LEVELS.get(index)
    lot = build(index, width, height, car_count, car_mix(index), obstacles, tangle,
                robot=index in ROBOT_LEVELS, special=special, special_at=special_at,
                accept=lambda lot: budget is None or ambulance_moves(lot) <= budget - 3)
    max_moves = UNLIMITED
    if index in MOVE_LIMIT_LEVELS:
        max_moves = MOVE_LIMIT_LEVELS[index] or len(lot.cars) + 6
    return level_record(lot, max_moves, budget)


def challenge_level(index, hard):
    step = index // 10
    width, height = (7 + min(1, step), 10) if hard else (6 + step, 8 + step)
    rng = random.Random(10000 * (2 if hard else 1) + index)
    density = (0.65 + 0.1 * index / 29) if hard else (0.55 + 0.15 * index / 29)
    car_count = round(width * height * density / 2.4)
    obstacles = [rng.choice(("Cone", "Tree", "Barrier", "Planter")) for _ in range(rng.randrange(1, 4 if hard else 3))]
    if hard and index % 3 == 2:
        obstacles.append("SpecialBollard")
    mix = ["Car1x2"] * 4 + ["Car1x3"] * 3 + ["Truck2x3", "Bus1x4"]
    lot = build(10000 * (2 if hard else 1) + index, width, height, car_count, mix, obstacles,
                0.95 if hard else 0.8)
    cars = len(lot.cars)
    if hard:
        max_moves = cars + (3 if index < 15 else 2)
    elif index == 0:
        max_moves = max(FIRST_NORMAL_CHALLENGE_MOVES, cars)
    else:
        max_moves = cars + 10 - index // 6
    return level_record(lot, max_moves)


def kind_record(name, shop_index, size, offsets):
    return {"name": name, "shopIndex": shop_index, "size": list(size),
            "horizontalOffset": offsets[0], "verticalOffset": offsets[1]}


def dump_list(levels):
    lines = ['{', '  "levels": [']
    for n, level in enumerate(levels):
        lines.append("    {")
        fields = []
        for key, value in level.items():
            if key in ("movableObjects", "obstacles"):
                items = [f"        {json.dumps(item)}" for item in value]
                fields.append(f'      "{key}": [\n' + ",\n".join(items) + "\n      ]")
            else:
                fields.append(f'      "{key}": {json.dumps(value)}')
        lines.append(",\n".join(fields))
        lines.append("    }" + ("," if n + 1 < len(levels) else ""))
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


def main():
    assets = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets"
    out = assets / "levels"
    out.mkdir(parents=True, exist_ok=True)
    kinds = {
        "movableObjects": [kind_record(n, i, s, (6, 4)) for n, i, s in CAR_KINDS],
        "obstacles": [kind_record(n, i, s, (8, 8)) for n, i, s in OBSTACLE_KINDS],
    }
    (out / "kinds.json").write_text(json.dumps(kinds, indent=2) + "\n")
    (out / "main.json").write_text(dump_list([main_level(i) for i in range(100)]))
    (out / "normal.json").write_text(dump_list([challenge_level(i, hard=False) for i in range(30)]))
    (out / "hard.json").write_text(dump_list([challenge_level(i, hard=True) for i in range(30)]))


if __name__ == "__main__":
    main()
