#!/usr/bin/env python3
"""Writes the first level maps (content/levels/level_NN.tmj) and the input scripts that finish
them (content/replays/level_NN.input) from the courses described below.

A course is laid out left to right in columns one tile wide. The maps are ordinary Tiled maps:
after this tool has drawn a level it can be opened and polished in Tiled. Run the tool again only
to start a level over; it overwrites the maps and replays it writes.

The replay holds right from the start and taps jump at fixed places, so it relies on the
figure's run speed (RUN_SPEED): change both together. From level 4 on the courses hold traps: their
replays also stop short of a trap until running through it is safe, timed to the traps' own
clocks, and the tool writes, for tests/app/trap_death_test.cpp, a script per trap family that
dies by it once and then finishes (tests/app/deaths/)."""

import json
import math
import sys
from pathlib import Path

from place_coins import coin_arc, coin_row

ROOT = Path(__file__).resolve().parent.parent
HEIGHT = 18                 # tiles
TILE = 64                   # map pixels per tile (one world unit)
FIRSTGID = 1
GRASS, DIRT, GRASS_LEFT, GRASS_RIGHT, STONE, PLANK, DIRT_DEEP, TUFT = range(8)
INK = "#ff1c1c26"

RUN_SPEED = 7.0             # world units per second at full input
MIN_JUMP_SPACING = 4.5      # a jump covers about 4.1 units at full speed
HOLD_FROM = 0.5             # seconds after the start when the replay starts running


class Course:
    def __init__(self, number, title):
        self.number = number
        self.title = title
        self.ground = []        # solid tiles from the bottom, per column
        self.blocks = {}        # (col, row from bottom) -> tile
        self.objects = []
        self.jumps = []         # world x where the replay jumps
        self.decor = set()
        self.scenery = []       # tile and text objects of the "Scenery" layer
        self.coin_spans = []    # rows of coins (x0, x1) and jumps with coins ("arc", x)
        self.wall(2)

    @property
    def x(self):
        return len(self.ground)

    def wall(self, n):
        for _ in range(n):
            col = self.x
            self.ground.append(0)
            for r in range(HEIGHT):
                self.blocks[(col, r)] = STONE

    def flat(self, n, h=4, tufts=()):
        start = self.x
        self.ground.extend([h] * n)
        for t in tufts:
            self.decor.add(start + t)
        return start

    def pit(self, n, fatal=False):
        """A hole down to the bottom of the map, with a kill zone at the bottom."""
        start = self.x
        self.ground.extend([0] * n)
        self.rect_object("StickmanKillzone", start, 0, n, 1, {"fatal": fatal},
                         name="Pit")
        return start

    def spikes(self, start, n, h=4):
        """A fatal strip of spikes on the ground of columns start..start+n-1."""
        self.rect_object("StickmanKillzone", start, h, n, 0.5, {"fatal": True},
                         name="Spikes")

    def water(self, n, floor=1, level=3, h=4):
        """A pool: a basin n wide whose floor is `floor` tiles high, filled to `level`."""
        start = self.x
        self.ground.extend([floor] * n)
        self.rect_object("StickmanWater", start, floor, n, level - floor, {}, name="Water")
        return start

    def planks(self, col, row, n):
        for c in range(col, col + n):
            self.blocks[(c, row)] = PLANK

    def stones(self, col, row, w, hgt=1):
        for c in range(col, col + w):
            for r in range(row, row + hgt):
                self.blocks[(c, r)] = STONE

    def rect_object(self, cls, col, row, w, h, props, name=None):
        """A rectangle object; col/row from the bottom-left, in tiles. Returns its id."""
        self.objects.append({
            "type": cls, "name": name or cls,
            "x": col * TILE, "y": (HEIGHT - row - h) * TILE, "width": w * TILE,
            "height": h * TILE, "props": props,
        })
        return len(self.objects)

    def point(self, cls, col, row, name=None, props=None):
        """A point in the middle of column col, row tiles up. Returns its id."""
        return self.point_at(cls, col + 0.5, row, name, props)

    def point_at(self, cls, x, y, name=None, props=None, rotation=0):
        """A point at world (x, y); rotation in Tiled's degrees (clockwise). Returns its id."""
        self.objects.append({
            "type": cls, "name": name or cls, "point": True, "rotation": rotation,
            "x": x * TILE, "y": (HEIGHT - y) * TILE, "props": props or {},
        })
        return len(self.objects)

    def tile_object(self, tile, col, row, w, h, name):
        """A tile drawn w x h tiles large, standing on (col, row) from the bottom-left. A solid
        tile placed this way is a box of that size."""
        self.scenery.append({"name": name, "gid": tile + FIRSTGID, "x": col * TILE,
                             "y": (HEIGHT - row) * TILE, "width": w * TILE, "height": h * TILE})

    def sign(self, col, row, w, text):
        """Words in the world, in a box w tiles wide and one high above (col, row)."""
        self.scenery.append({"name": "Sign", "x": col * TILE, "y": (HEIGHT - row - 1) * TILE,
                             "width": w * TILE, "height": TILE,
                             "text": {"text": text, "pixelsize": 36, "bold": True, "wrap": True,
                                      "color": INK, "halign": "center", "valign": "center"}})

    def start(self, col):
        h = self.ground[col]
        self.point("Start", col, h)
        self.point("Player", col, h)
        self.start_x = col + 0.5

    def checkpoint(self, col):
        self.point("Checkpoint", col, self.ground[col])

    def finish(self, col):
        self.point("Finish", col, self.ground[col])
        self.finish_x = col + 0.5

    def jump(self, x):
        self.jumps.append(x)

    def coins(self, x0, x1, lift=None):
        """A coin every unit from x0 to x1 over the ground, left out where the replay is in the
        air (the coins are placed once the whole route is known). With a lift of its own the
        row floats that high and is kept whatever the route does (for a magnet to draw in)."""
        self.coin_spans.append((x0, x1, lift))

    def coins_over_jump(self, x):
        """Three coins along the flight of the replay's jump at x."""
        self.coin_spans.append(("arc", x, None))

    def all_jumps(self):
        return self.jumps

    def coin_points(self):
        def top(x):
            # The highest surface a little above the ground: planks over a trench, not a
            # ceiling overhead.
            col = min(max(int(x), 0), len(self.ground) - 1)
            best = self.ground[col]
            for r in range(min(self.ground[col] + 3, HEIGHT)):
                if self.tile_at(col, r) is not None and self.tile_at(col, r + 1) is None:
                    best = r + 1
            return best
        air = [(j - 0.3, j + 4.6) for j in self.all_jumps()]
        points = []
        for a, b, lift in self.coin_spans:
            if a == "arc":
                points += coin_arc(b, top(b))
            elif lift is not None:
                points += coin_row(a, b, top, lift=lift)
            else:
                points += [(x, y) for x, y in coin_row(a, b, top)
                           if not any(lo <= x <= hi for lo, hi in air)]
        return points

    # --- output

    def tile_at(self, col, row):
        if (col, row) in self.blocks:
            return self.blocks[(col, row)]
        g = self.ground[col]
        if row >= g:
            return None
        if row == g - 1:
            left = col > 0 and self.ground[col - 1] >= g
            right = col + 1 < len(self.ground) and self.ground[col + 1] >= g
            if not left and right:
                return GRASS_LEFT
            if left and not right:
                return GRASS_RIGHT
            return GRASS
        return DIRT if row >= 2 else DIRT_DEEP

    def tmj(self):
        width = len(self.ground)
        ground, decor = [], []
        for r in range(HEIGHT - 1, -1, -1):
            for c in range(width):
                t = self.tile_at(c, r)
                ground.append(0 if t is None else t + FIRSTGID)
                above = self.tile_at(c, r - 1) if r > 0 else None
                put = c in self.decor and self.ground[c] == r and self.tile_at(c, r) is None
                decor.append(TUFT + FIRSTGID if put else 0)
        objects = []
        # Coins come last, so the ids objects refer to by stay as they were without them.
        coins = [{"type": "CoinItem", "name": "Coin", "point": True, "x": round(x * TILE, 2),
                  "y": round((HEIGHT - y) * TILE, 2), "props": {}} for x, y in self.coin_points()]
        for i, o in enumerate(self.objects + coins, start=1):
            entry = {"id": i, "name": o["name"], "type": o["type"],
                     "rotation": o.get("rotation", 0), "visible": o.get("visible", True),
                     "x": o["x"], "y": o["y"]}
            if "polygon" in o:
                entry.update({"width": 0, "height": 0, "polygon": o["polygon"]})
            elif o.get("point"):
                entry.update({"point": True, "width": 0, "height": 0})
            else:
                entry.update({"width": o["width"], "height": o["height"]})
            props = [{"name": k, "type": v[0], "value": v[1]} if isinstance(v, tuple)
                     else {"name": k, "type": kind(v), "value": v} for k, v in o["props"].items()]
            if props:
                entry["properties"] = props
            objects.append(entry)
        scenery = []
        for i, o in enumerate(self.scenery, start=len(objects) + 1):
            scenery.append({"id": i, "type": "", "rotation": 0, "visible": True, **o})
        layers = [
            {"id": 1, "name": "Ground", "type": "tilelayer", "width": width,
             "height": HEIGHT, "x": 0, "y": 0, "opacity": 1, "visible": True,
             "data": ground},
            {"id": 2, "name": "Decor", "type": "tilelayer", "width": width,
             "height": HEIGHT, "x": 0, "y": 0, "opacity": 1, "visible": True,
             "properties": [{"name": "collision", "type": "bool", "value": False}],
             "data": decor},
        ]
        if scenery:
            layers.append({"id": 4, "name": "Scenery", "type": "objectgroup", "draworder": "index",
                           "x": 0, "y": 0, "opacity": 1, "visible": True, "objects": scenery})
        layers.append({"id": 3, "name": "Objects", "type": "objectgroup", "draworder": "topdown",
                       "x": 0, "y": 0, "opacity": 1, "visible": True, "objects": objects})
        return {
            # "version" is the JSON format the map is written in; no Tiled wrote it, so the
            # map names no "tiledversion" (Tiled adds its own on the first save).
            "compressionlevel": -1, "type": "map", "version": "1.10",
            "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
            "width": width, "height": HEIGHT, "tilewidth": TILE, "tileheight": TILE,
            "nextlayerid": 5, "nextobjectid": len(objects) + len(scenery) + 1,
            "tilesets": [{"firstgid": FIRSTGID, "source": "tilesets/ground.tsj"}],
            "layers": layers,
        }

    def replay(self):
        # A jump asked for in the air is refused: jumps must be a flight apart, with room to land.
        marks = sorted(self.jumps)
        for a, b in zip(marks, marks[1:]):
            if b - a < MIN_JUMP_SPACING:
                raise SystemExit(f"level {self.number}: jumps at x={a:.1f} and x={b:.1f} are "
                                 f"closer than {MIN_JUMP_SPACING} units")
        lines = [f"# Finishes level {self.number}: hold right, jump at the marked places.",
                 f"# Written by tools/make_levels.py for a run speed of {RUN_SPEED} units/s.",
                 f"{HOLD_FROM:.2f} down right"]
        for x in sorted(self.jumps):
            t = HOLD_FROM + (x - self.start_x) / RUN_SPEED
            lines.append(f"{t:.2f} tap jump")
        return "\n".join(lines) + "\n"


def kind(v):
    if isinstance(v, bool):
        return "bool"
    if isinstance(v, int):
        return "int"
    if isinstance(v, float):
        return "float"
    return "string"


def write_tmj(path, data):
    # One row of tiles per line, as Tiled writes CSV data, keeps diffs readable.
    rows = {}
    for layer in data["layers"]:
        if layer["type"] == "tilelayer":
            key = f"@@rows{layer['id']}@@"
            w = layer["width"]
            cells = layer["data"]
            rows[key] = "[" + ",\n  ".join(
                ", ".join(str(v) for v in cells[i:i + w]) for i in range(0, len(cells), w)) + "]"
            layer["data"] = key
    text = json.dumps(data, indent=1)
    for key, value in rows.items():
        text = text.replace(f'"{key}"', value)
    path.write_text(text + "\n")


def level_1():
    """Running and jumping: steps, small holes, a checkpoint, a plank over a wide hole."""
    c = Course(1, "First Steps")
    c.flat(16, tufts=(3, 9, 13))
    c.start(4)
    c.tile_object(STONE, 2, 4, 2, 1, "Stone Bench")   # solid: a box behind the start
    c.tile_object(TUFT, 11, 4, 2, 1, "Wide Tuft")     # a tuft drawn two tiles wide
    c.sign(8, 7, 6, "Hold right, jump over the holes")
    s = c.flat(8, h=5)              # a one-tile step
    c.jump(s - 1.2)
    c.flat(6, tufts=(2,))
    p = c.pit(3)
    c.jump(p - 0.6)
    c.flat(10, tufts=(4, 7))
    c.checkpoint(c.x - 6)
    s = c.flat(10, h=6)             # a two-tile step
    c.jump(s - 1.2)
    c.flat(4, h=6)
    p = c.pit(8)
    c.planks(p + 2, 6, 3)           # a plank one tile up in the middle of the wide hole
    c.jump(p - 0.6)
    c.jump(p + 4.6)
    c.flat(6, h=6)
    c.flat(6, h=5)
    c.flat(6, tufts=(1, 4))
    p = c.pit(3)
    c.jump(p - 0.6)
    c.flat(14, tufts=(2, 6, 10))
    # Coins: a row on each stretch of ground between the jumps, and over the first pit.
    for a, b in ((8, 10), (38, 40), (69, 71), (90, 92)):
        c.coins(a, b)
    c.coins_over_jump(31.4)
    c.finish(c.x - 8)
    c.wall(2)
    return c


def level_2():
    """Kill zones: spikes to jump over, a spike pit that bursts the figure, two checkpoints."""
    c = Course(2, "Sharp Ground")
    c.flat(14, tufts=(2, 10))
    c.start(4)
    s = c.flat(10)
    c.spikes(s + 4, 2)
    c.jump(s + 4 - 1.0)
    p = c.pit(3, fatal=True)
    c.jump(p - 0.6)
    c.flat(10, tufts=(3,))
    c.checkpoint(c.x - 7)
    s = c.flat(12, h=5)
    c.jump(s - 1.2)
    c.spikes(s + 6, 2, h=5)
    c.jump(s + 6 - 1.0)
    c.flat(4, h=5)
    p = c.pit(3)
    c.jump(p - 0.6)
    c.flat(12, tufts=(8,))
    c.checkpoint(c.x - 10)
    s = c.flat(14)
    c.spikes(s + 3, 1)
    c.spikes(s + 8, 1)
    c.jump(s + 3 - 1.0)
    c.jump(s + 8 - 1.0)
    s = c.flat(8, h=6)
    c.jump(s - 1.2)
    c.flat(14, h=4, tufts=(3, 9))
    for a, b in ((8, 10), (31, 33), (49, 51), (60, 62), (88, 90), (94, 96)):
        c.coins(a, b)
    c.coins_over_jump(25.4)
    c.coins_over_jump(54.4)
    c.finish(c.x - 8)
    c.wall(2)
    return c


def level_3():
    """Water: a pool to jump, a wide one crossed on stone pillars, spikes on the far side."""
    c = Course(3, "Deep Water")
    c.flat(14, tufts=(2, 9))
    c.start(4)
    w = c.water(3)
    c.jump(w - 0.6)
    c.flat(8, tufts=(5,))
    w = c.water(12)
    c.stones(w + 3, 1, 2, 4)        # pillars one tile above the banks
    c.stones(w + 7, 1, 3, 4)
    c.jump(w - 0.6)
    c.jump(w + 4.6)
    c.jump(w + 9.6)
    c.flat(10, tufts=(6,))
    c.checkpoint(c.x - 6)
    s = c.flat(10, h=5)
    c.jump(s - 1.2)
    c.spikes(s + 6, 2, h=5)
    c.jump(s + 6 - 1.0)
    c.flat(2, h=5)
    w = c.water(3, level=3)
    c.jump(w - 0.6)
    c.flat(10, tufts=(2, 7))
    c.checkpoint(c.x - 5)
    p = c.pit(3)
    c.jump(p - 0.6)
    c.flat(14, tufts=(4, 10))
    for a, b in ((8, 10), (20, 22), (41, 43), (66, 68), (79, 81)):
        c.coins(a, b)
    c.coins_over_jump(73.4)
    c.finish(c.x - 8)
    c.wall(2)
    return c

# --- Courses with traps: the replay waits for the traps' timers.
#
# Every trap runs on its own clock from the level's first frame, which starts with the run (the
# replay's times are the game's). The tool knows each trap's deadly places over time, and the
# replay stops short of a trap and goes on when crossing it at full run meets none of them, with
# room to spare either side (SPARE_X, SPARE_T).

SPARE_X = 0.15
SPARE_T = 0.08
FIGURE_HALF_WIDTH = 0.3
FIGURE_HEIGHT = 1.6
RESPAWN_DELAY = 2.0         # the level manager's, from the death to the figure at the checkpoint
PUSH_SPEED = RUN_SPEED * 0.5


def overlaps(a0, a1, b0, b1):
    return a0 < b1 and b0 < a1


class BearJaw:
    """Down to -1 in 0.2 s and back up from 0.3 s to 0.4 s of every 1.533 s: low enough to hit a
    standing figure from about 0.05 s to 0.36 s. Its waits end on whole frames of 1/60 s, 93 of
    them a cycle."""
    PERIOD = 93 / 60

    def __init__(self, x):
        self.x = x

    def deadly(self, x, t):
        if abs(x - self.x) > 0.65 + FIGURE_HALF_WIDTH + SPARE_X:
            return False
        phase = t % self.PERIOD
        return 0.05 - SPARE_T < phase < 0.36 + SPARE_T or phase > self.PERIOD - SPARE_T


class HammerSwing:
    """A mallet 3 units below its pivot, swinging 70 degrees each way every 1.6 s / speed."""

    def __init__(self, x, y, ground, speed):
        self.x, self.y, self.ground, self.speed = x, y, ground, speed

    def deadly(self, x, t):
        import math
        for dt in (-SPARE_T, 0.0, SPARE_T):
            tau = ((t + dt) * self.speed) % 1.6
            angle = math.radians(70.0 * math.cos(math.pi * tau / 0.8))
            mx, my = self.x + 3.0 * math.sin(angle), self.y - 3.0 * math.cos(angle)
            if (abs(mx - x) < 0.55 + FIGURE_HALF_WIDTH + 0.1
                    and my - 0.3 < self.ground + FIGURE_HEIGHT + 0.05):
                return True
        return False


class ArrowsDown:
    """Arrows shot straight down from a launcher at height y; each breaks on the ground."""

    def __init__(self, xs, y, ground, delay, interval, speed):
        self.xs, self.y, self.ground = xs, y, ground
        self.delay, self.interval, self.speed = delay, interval, speed

    def deadly(self, x, t):
        if all(abs(x - ax) > 0.08 + FIGURE_HALF_WIDTH + SPARE_X for ax in self.xs):
            return False
        if t < self.delay:
            return False
        since = (t - self.delay) % self.interval
        for s in (since - SPARE_T, since, since + SPARE_T):
            tip = self.y - 0.6 - 0.5 - self.speed * s      # the arrow's lower end
            if self.ground - 0.1 < tip < self.ground + FIGURE_HEIGHT + SPARE_X:
                return True
        return False


class FireHead:
    """A flame from 0.5 to 3.5 units right of the head, burning from 0.2 s to 1.2 s of each burst."""

    def __init__(self, x, y, ground, delay, interval):
        self.x, self.y, self.ground = x, y, ground
        self.delay, self.interval = delay, interval

    def deadly(self, x, t):
        if not overlaps(self.y - 0.3, self.y + 0.3, self.ground, self.ground + FIGURE_HEIGHT):
            return False
        if not overlaps(x - FIGURE_HALF_WIDTH - SPARE_X, x + FIGURE_HALF_WIDTH + SPARE_X,
                        self.x + 0.5, self.x + 3.5):
            return False
        if t < self.delay:
            return False
        since = (t - self.delay) % self.interval
        return 0.2 - SPARE_T - 0.05 < since < 1.2 + SPARE_T + 0.05


class SpikeRow:
    """Spikes that sink by `height` over `cycle` and rise again, each started `spacing` after the
    one before; a spike is harmless once its tip is 0.1 below the ground."""

    def __init__(self, xs, cycle, height, spacing):
        self.xs, self.cycle, self.height, self.spacing = xs, cycle, height, spacing

    def level(self, i, t):
        t -= i * self.spacing
        if t < 0:
            return 0.0
        tau = t % (2 * self.cycle)
        if tau < self.cycle:
            return -self.height * tau / self.cycle
        return -self.height * (2 * self.cycle - tau) / self.cycle

    def deadly(self, x, t):
        for i, sx in enumerate(self.xs):
            if abs(x - sx) > 0.3 + FIGURE_HALF_WIDTH + SPARE_X:
                continue
            for dt in (-SPARE_T, 0.0, SPARE_T):
                if self.level(i, t + dt) + 0.8 > -0.1:
                    return True
        return False


# --- Creatures. Each walks from the level's first frame; the models follow their code.

class Patrol:
    """An EnemyFollowWaypoint walking to its left waypoint first, stopping within half a unit of
    each waypoint for `wait` seconds."""
    HALF = 0.45
    ground_only = True

    def __init__(self, x0, left, right, speed, wait):
        self.segments = []
        t, x, target = 0.0, x0, left
        while t < 300:
            stop = target + 0.5 if target < x else target - 0.5
            d = abs(stop - x) / speed
            self.segments.append((t, t + d, x, stop))
            t, x = t + d, stop
            self.segments.append((t, t + wait, x, x))
            t += wait
            target = right if target == left else left

    def x_at(self, t):
        for t0, t1, x0, x1 in self.segments:
            if t <= t1:
                return x0 if t1 <= t0 else x0 + (x1 - x0) * (max(t, t0) - t0) / (t1 - t0)
        return self.segments[-1][3]

    def deadly(self, x, t):
        return any(abs(x - self.x_at(t + dt)) < self.HALF + FIGURE_HALF_WIDTH + SPARE_X
                   for dt in (-SPARE_T, 0.0, SPARE_T))


class PenWalker(Patrol):
    """A Hedgehog or Snake between two walls whose faces are at x face_l and face_r: it walks left
    first, stops 1.5 short of a wall, rests and turns."""

    def __init__(self, x0, face_l, face_r, speed, rest, half, strike=0.0, reach=None):
        super().__init__(x0, face_l + 1.0, face_r - 1.0, speed, rest)
        self.HALF = half
        self.strike, self.reach = strike, reach

    def kills(self, x, t):
        """When it really kills a figure standing at x: a snake stops for its first strike, which
        falls short, and gets the figure as it walks on."""
        if self.reach is None:
            return self.deadly(x, t)
        return abs(x - self.x_at(t - self.strike)) < self.reach


class TrenchWalker(PenWalker):
    """A walker in a trench under the route: it never reaches the figure running above, only
    one that drops in."""

    def deadly(self, x, t):
        return False


class Snapper:
    """A Plant: its jaws reach whatever walks past on the ground."""
    ground_only = True

    def __init__(self, x):
        self.x = x

    def deadly(self, x, t):
        return abs(x - self.x) < 0.55 + FIGURE_HALF_WIDTH + SPARE_X


class Dangle:
    """A Spider from its lowest point up `rise` and back at `speed`, resting `pause` at each end:
    low enough to touch a figure on the ground while within one unit of the bottom."""
    ground_only = False

    def __init__(self, x, low, ground, rise=3.0, speed=2.0, pause=1.0):
        self.x, self.low, self.ground = x, low, ground
        self.rise, self.speed, self.pause = rise, speed, pause

    def height(self, t):
        climb = self.rise / self.speed
        phase = t % (2 * (climb + self.pause))
        if phase < climb:
            return self.speed * phase
        if phase < climb + self.pause:
            return self.rise
        if phase < 2 * climb + self.pause:
            return self.rise - self.speed * (phase - climb - self.pause)
        return 0.0

    def deadly(self, x, t):
        if abs(x - self.x) > 0.4 + FIGURE_HALF_WIDTH + SPARE_X:
            return False
        return any(self.low + self.height(t + dt) - 0.4 < self.ground + FIGURE_HEIGHT + 0.05
                   for dt in (-SPARE_T, 0.0, SPARE_T))


class TrapCourse(Course):
    """A course with traps. Its route is a list of steps in the order the figure meets them;
    the replay (and each death script) is timed by walking it."""

    def __init__(self, number, title):
        super().__init__(number, title)
        self.hazards = []
        self.steps = []             # (x, kind, data)
        self.deaths = []            # scripts that die by a trap and then finish
        self.free_lives = 0         # lives the route picks up on the way

    # --- placing traps (columns and rows in tiles from the bottom-left)

    def trap_plate(self, col):
        h = self.ground[col]
        self.point("Trap", col, h, name="Spring Blades")
        self.jump(col + 0.5 - 2.0)

    def bear_trap(self, col):
        h = self.ground[col]
        self.point("BearTrap", col, h, name="Bear Trap")
        self.hazards.append(BearJaw(col + 0.5))

    def drop_trap(self, x, h, name="Drop Block"):
        """A block two wide whose top is flush with ground of height h, centred on x."""
        return self.point_at("DropTrap", x, h - 0.25, name=name)

    def arrows_down(self, x, height, delay, interval, speed=10.0, spread=0.5, name="Arrows"):
        """A launcher `height` above the ground at x, shooting three arrows straight down."""
        g = self.ground[int(x)]
        y = g + height
        xs = [x - spread, x, x + spread]
        ids = [self.point_at("Arrow", ax, y - 0.6, name=f"{name} {i + 1}", rotation=90)
               for i, ax in enumerate(xs)]
        self.point_at("ArrowTrap", x, y, name=name, rotation=90, props={
            "shootMode": "All", "arrows": json.dumps(ids), "delay": delay,
            "shootInterval": interval, "projectileSpeed": speed})
        self.hazards.append(ArrowsDown(xs, y, g, delay, interval, speed))

    def arrows_across(self, x, height, delay, interval, speed=10.0, name="Arrows"):
        """A launcher `height` above the ground at x, shooting three arrows to the right."""
        g = self.ground[int(x)]
        ids = [self.point_at("Arrow", x + 0.6, g + height + dy, name=f"{name} {i + 1}")
               for i, dy in enumerate((-0.3, 0.0, 0.3))]
        self.point_at("ArrowTrap", x, g + height, name=name, props={
            "shootMode": "All", "arrows": json.dumps(ids), "delay": delay,
            "shootInterval": interval, "projectileSpeed": speed})

    def hammer(self, col, speed, name="Hammer"):
        g = self.ground[int(col)]
        y = g + FIGURE_HEIGHT + 3.0
        # "speed" alone would set the animator's, which the hammer overwrites with its own.
        self.point_at("Hammer", col + 0.5, y, name=name, props={"speed": speed})
        self.hazards.append(HammerSwing(col + 0.5, y, g, speed))

    def fire_head(self, col, height, delay, interval, name="Fire Head"):
        g = self.ground[col]
        self.point_at("DragonHeadItem", col + 0.5, g + height, name=name,
                      props={"fireDelay": delay, "fireInterval": interval})
        self.hazards.append(FireHead(col + 0.5, g + height, g, delay, interval))

    def spike_row(self, x, mode, cycle, height, extra=0, name="Spike Row"):
        """The row's four spikes centred on x, after `extra` spikes of their own to its left."""
        g = self.ground[int(x)]
        own = [x + (i - 1.5) * 0.8 for i in range(4)]
        lead = [own[0] - 0.8 * (extra - i) for i in range(extra)]
        ids = [self.point_at("Spike", sx, g, name=f"{name} Lead {i + 1}")
               for i, sx in enumerate(lead)]
        props = {"mode": mode, "trapCycleDuration": cycle, "height": height}
        if ids:
            props["spikes"] = json.dumps(ids)
        self.point_at("SpikeTrap", x, g, name=name, props=props)
        xs = lead + own
        spacing = 2 * cycle / len(xs) if mode == "Wave" else cycle
        self.hazards.append(SpikeRow(xs, cycle, height, spacing))

    def patroller(self, x0, left, right, speed, wait, name="Beetle"):
        """An EnemyFollowWaypoint at x0 walking between waypoints at x left and right."""
        g = self.ground[int(x0)]
        a = self.point_at("", left, g, name=f"{name} Waypoint Left")
        b = self.point_at("", right, g, name=f"{name} Waypoint Right")
        # Its second waypoint is the one it walks to first: the left, the way it faces.
        self.point_at("EnemyFollowWaypoint", x0, g, name=name, props={
            "speed": speed, "waitTime": wait, "waypoint": json.dumps([b, a])})
        self.hazards.append(Patrol(x0, left, right, speed, wait))

    def pen_walker(self, cls, x0, face_l, face_r, speed, name):
        """A Hedgehog or Snake at x0 in a dip whose walls face each other at face_l and face_r."""
        g = self.ground[int(x0)]
        self.point_at(cls, x0, g, name=name, props={"speed": speed})
        if cls == "Hedgehog":
            self.hazards.append(PenWalker(x0, face_l, face_r, speed, 1.0, 0.55))
        else:
            self.hazards.append(PenWalker(x0, face_l, face_r, speed, 2.0, 1.7, strike=0.67,
                                          reach=1.0))

    def trench(self, width, gap, depth=2, h=4):
        """A trench `depth` deep under ground of height h, planked over but for `gap` columns at
        its left end, which the route jumps. Returns its first column."""
        t = self.flat(width, h=h - depth)
        for col in range(t + gap, t + width):
            self.blocks[(col, h - 1)] = PLANK
        self.jump(t - 0.6)
        return t

    def trench_snake(self, t, width, speed, name="Snake"):
        """A Snake walking the trench from column t, width wide."""
        g = self.ground[t]
        x0 = t + width - 2.0
        self.point_at("Snake", x0, g, name=name, props={"speed": speed})
        self.hazards.append(TrenchWalker(x0, t, t + width, speed, 2.0, 0.9, strike=0.67,
                                         reach=1.0))

    def plant(self, x, name="Plant"):
        """A Plant on the ground at x; the route jumps it."""
        self.point_at("Plant", x, self.ground[int(x)], name=name)
        self.hazards.append(Snapper(x))
        self.step_jump(x - 2.03)

    def spider(self, x, low, name="Spider"):
        """A Spider hanging `low` above the ground at x at its lowest, climbing three units."""
        g = self.ground[int(x)]
        self.point_at("Spider", x, g + low, name=name)
        self.hazards.append(Dangle(x, g + low, g))

    def item(self, cls, x, lift, props, name):
        """A pickup floating `lift` above the ground at x."""
        if cls == "LiveItem" and not props.get("byAds", True):
            self.free_lives += props.get("NumberOfAddedLives", 1)
        return self.point_at(cls, x, self.ground[int(x)] + lift, name=name, props=props)

    # --- the route

    def gate(self, stop, until, name):
        """Stop at x `stop` until running on to x `until` at full speed meets no trap."""
        self.steps.append((stop, "gate", (until, name)))

    def timed_gate(self, stop, resume, name):
        """Stop at x `stop` and go on at the first time `resume(arrival)` allows."""
        self.steps.append((stop, "timed", (resume, name)))

    def push(self, start, end):
        """From x `start` to `end` the figure pushes a crate at half its run."""
        self.steps.append((start, "push", end))

    def step_jump(self, x):
        """A jump at x, in its place among the other steps."""
        self.steps.append((x, "jump", None))

    def hold(self, x, seconds, to_x):
        """At x, keep holding right for `seconds` (climbing, pushing against a wall); the figure
        is at to_x after it."""
        self.steps.append((x, "hold", (seconds, to_x)))

    def swap(self, x, to_x):
        """At x, hand the controls to the other figure, standing at to_x."""
        self.steps.append((x, "swap", to_x))

    def death(self, trap, before, at, checkpoint, dies_after=None, jumps=()):
        """A script that takes the route up to x `before`, then stops at x `at` and waits there
        for the trap to kill it (`dies_after` seconds after stopping, else when the trap's
        deadly place reaches it), comes back at the checkpoint at x `checkpoint` and finishes,
        jumping also at `jumps` (where the trap has left a hole)."""
        self.deaths.append({"trap": trap, "before": before, "at": at, "checkpoint": checkpoint,
                            "dies_after": dies_after, "jumps": list(jumps)})

    def deadly(self, x, t):
        # Creatures on the ground reach no figure in the middle of a jump.
        air = any(j + 0.5 < x < j + 3.5 for j in self.all_jumps())
        return any(hz.deadly(x, t) for hz in self.hazards
                   if not (air and getattr(hz, "ground_only", False)))

    def all_jumps(self):
        return self.jumps + [x for x, kind, _ in self.steps if kind == "jump"]

    def clear_run(self, x0, x1, t0):
        t = t0
        while True:
            x = x0 + RUN_SPEED * (t - t0)
            if x > x1:
                return True
            if self.deadly(x, t):
                return False
            t += 0.01

    def pass_time(self, stop, until, arrival, name):
        if self.deadly(stop, arrival):
            raise SystemExit(f"level {self.number}: the stop before {name} at x={stop} is deadly")
        t = arrival
        while not self.clear_run(stop, until, t):
            t += 0.02
            if t > arrival + 20:
                raise SystemExit(f"level {self.number}: no way past {name}")
            if self.deadly(stop, t):
                raise SystemExit(f"level {self.number}: waiting at x={stop} before {name} dies")
        # Into the middle of the way through, up to a quarter second later.
        first, last = t, t
        while last < t + 0.5 and self.clear_run(stop, until, last + 0.02):
            last += 0.02
        return first + (last - first) / 2

    def walk(self, x, t, steps, lines):
        """Walks the steps from x at time t holding right; returns the time at the end."""
        for sx, kind, data in steps:
            if sx < x - 1e-6:
                continue
            t += (sx - x) / RUN_SPEED
            x = sx
            if kind == "jump":
                lines.append(f"{t:.2f} tap jump")
            elif kind in ("gate", "timed"):
                resume = (self.pass_time(x, data[0], t, data[1]) if kind == "gate"
                          else data[0](t))
                if resume - t > 0.05:
                    lines.append(f"{t:.2f} up right")
                    lines.append(f"{resume:.2f} down right")
                    t = resume
            elif kind == "push":
                t += (data - x) / PUSH_SPEED
                x = data
            elif kind == "hold":
                t += data[0]
                x = data[1]
            elif kind == "swap":
                lines.append(f"{t:.2f} up right")
                lines.append(f"{t + 0.3:.2f} tap swap")
                lines.append(f"{t + 0.6:.2f} down right")
                t += 0.6
                x = data
        return t

    def route(self):
        return sorted(self.steps + [(j, "jump", None) for j in self.jumps],
                      key=lambda s: (s[0], s[1] != "jump"))

    def timed_replay(self):
        lines = [f"# Finishes level {self.number} ({self.title}) without dying: hold right, jump",
                 "# at the marked places, stop short of a trap until crossing it is safe.",
                 f"# Written by tools/make_levels.py for a run speed of {RUN_SPEED} units/s.",
                 f"{HOLD_FROM:.2f} down right"]
        self.finish_time = self.walk(self.start_x, HOLD_FROM,
                                     self.route() + [(self.finish_x, "end", None)], lines)
        return "\n".join(lines) + "\n"

    def death_script(self, d):
        """The script of one death; returns it with the time of the death and of the return."""
        lines = [f"# Level {self.number}: dies by the {d['trap']}, comes back at the checkpoint "
                 f"at x={d['checkpoint']:g} and finishes.",
                 "# Written by tools/make_levels.py.",
                 f"{HOLD_FROM:.2f} down right"]
        steps = self.route()
        before = [st for st in steps if st[0] < d["before"]]
        t = self.walk(self.start_x, HOLD_FROM, before, lines)
        last_x = max([st[0] for st in before if st[1] != "swap"] + [self.start_x])
        if before and before[-1][1] == "hold":
            last_x = before[-1][2][1]
        t += (d["at"] - last_x) / RUN_SPEED
        lines.append(f"{t:.2f} up right")
        if d["dies_after"] is not None:
            died = t + d["dies_after"]
        else:
            # Without the room to spare: when it really dies.
            global SPARE_X, SPARE_T
            spare = SPARE_X, SPARE_T
            SPARE_X, SPARE_T = 0.0, 0.0
            died = t
            while not any(getattr(hz, "kills", hz.deadly)(d["at"], died) for hz in self.hazards):
                died += 0.01
                if died > t + 20:
                    raise SystemExit(f"level {self.number}: the {d['trap']} never kills at "
                                     f"x={d['at']}")
            SPARE_X, SPARE_T = spare
        back = died + RESPAWN_DELAY + 0.6
        after = [st for st in steps if st[0] >= d["checkpoint"]]
        after += [(j, "jump", None) for j in d["jumps"]]
        after.sort(key=lambda st: (st[0], st[1] != "jump"))
        lines.append(f"{back:.2f} down right")
        self.walk(d["checkpoint"], back, after, lines)
        return "\n".join(lines) + "\n", died, back


def slope(c, col, ground, width, rise):
    """A ramp of solid ground from column col on ground of height `ground`, rising to the right."""
    c.objects.append({
        "type": "PolygonCollider2D", "name": "Slope", "x": col * TILE,
        "y": (HEIGHT - ground) * TILE,
        "polygon": [{"x": 0, "y": 0}, {"x": width * TILE, "y": -rise * TILE},
                    {"x": width * TILE, "y": 0}],
        "props": {"layer": "Platforms",
                  "PolygonRenderer.points": f"[[0, 0], [{width}, {rise}], [{width}, 0]]",
                  "PolygonRenderer.color": ("color", "#ff6ea33c")}})


def level_4():
    """Arrows, drop blocks and bear traps: each seen safely first, then to be timed."""
    c = TrapCourse(4, "Arrows and Jaws")
    c.flat(12, tufts=(2, 9))
    c.start(4)
    s = c.flat(10, tufts=(8,))
    c.trap_plate(s + 4)                 # blades that spring when stepped on: jump the plate
    c.death("spring blades", s + 2, s + 4.5, c.start_x, dies_after=0.3)
    # Arrows high overhead, breaking on the wall above a doorway: walk, do not jump.
    s = c.flat(18, tufts=(5,))
    c.checkpoint(s + 1)
    c.arrows_across(s + 3.5, 3.6, delay=0.5, interval=2.0, name="High Arrows")
    c.stones(s + 16, 6, 2, HEIGHT - 6)
    # Arrows straight down from above the path, two launchers a second apart.
    s = c.flat(18)
    c.checkpoint(s + 2)
    c.arrows_down(s + 8.5, 5.5, delay=0.3, interval=2.0, name="Ceiling Arrows")
    c.arrows_down(s + 12.5, 5.5, delay=1.3, interval=2.0, name="Ceiling Arrows B")
    c.gate(s + 6.0, s + 14.5, "ceiling arrows")
    c.death("ceiling arrows", s + 6.0, s + 8.5, s + 2.5)
    # A trembling block in a shallow dip: it falls behind the runner and harms nobody.
    c.flat(4)
    n = c.flat(3, h=3)
    c.drop_trap(n + 1.5, 4, name="Dip Block")
    c.flat(6, tufts=(3,))
    # One jaw.
    s = c.flat(12)
    c.checkpoint(s + 1)
    c.bear_trap(s + 7)
    c.gate(s + 4.5, s + 9.5, "first jaw")
    c.death("bear trap", s + 4.5, s + 7.5, s + 1.5)
    # Two plates a short run apart.
    s = c.flat(14, tufts=(12,))
    c.trap_plate(s + 4)
    c.trap_plate(s + 10)
    # A block over a pit, then two jaws: cross the trembling block at a run, wait after it.
    s = c.flat(6)
    c.checkpoint(s + 1)
    p = c.pit(3)
    c.drop_trap(p + 1.5, 4)
    s2 = c.flat(18, tufts=(14,))
    c.bear_trap(s2 + 6)
    c.bear_trap(s2 + 10)
    c.gate(s2 + 2.5, s2 + 12.5, "jaw pair")
    c.death("drop block", p - 1.5, p + 1.5, s + 1.5, dies_after=1.2, jumps=(p - 0.6,))
    # Three launchers overhead on a quicker beat.
    s = c.flat(24, tufts=(22,))
    c.checkpoint(s + 1)
    for i in range(3):
        c.arrows_down(s + 7.5 + 5 * i, 5.5, delay=0.5 * i, interval=1.5,
                      name=f"Arrow Row {i + 1}")
    c.gate(s + 4.5, s + 19.5, "arrow row")
    # Stepping stones that drop, then a last jaw: keep running over the blocks.
    s = c.flat(6)
    c.checkpoint(s + 1)
    p1 = c.pit(3)
    c.drop_trap(p1 + 1.5, 4, name="Stepping Block 1")
    c.flat(4)
    p2 = c.pit(3)
    c.drop_trap(p2 + 1.5, 4, name="Stepping Block 2")
    s2 = c.flat(14)
    c.bear_trap(s2 + 7)
    c.gate(s2 + 3.5, s2 + 9.5, "last jaw")
    c.flat(10)
    # Coins between the traps: the route passes each row whatever it waits for.
    for a, b in ((6, 9), (22, 25), (38, 41), (70, 73), (112, 115), (140, 143), (176, 179)):
        c.coins(a, b)
    c.finish(c.x - 6)
    c.wall(2)
    return c


def level_5():
    """Hammers, rolling logs, cracked walls and a crate to climb on."""
    c = TrapCourse(5, "Hammer and Logs")
    c.flat(12, tufts=(2, 9))
    c.start(4)
    c.flat(6)
    p = c.pit(3)
    # An old plank over the first pit gives way six seconds in: after that, jump.
    c.rect_object("StickmanAutoDestroy", p, 3.7, 3, 0.3, {"timeToDestroy": 6.0}, name="Old Plank")
    c.flat(8, tufts=(4,))
    # One slow hammer, then two, then three at full swing.
    s = c.flat(12)
    c.checkpoint(s + 1)
    c.hammer(s + 7, 0.6, name="Slow Hammer")
    c.gate(s + 3.5, s + 10, "slow hammer")
    c.death("hammer", s + 3.5, s + 7.5, s + 1.5)
    s = c.flat(18, tufts=(16,))
    c.checkpoint(s + 1)
    c.hammer(s + 6, 0.8)
    c.hammer(s + 13, 0.8, name="Hammer B")
    c.gate(s + 3, s + 9.5, "hammers")
    c.gate(s + 10, s + 17, "hammer b")
    s = c.flat(30, tufts=(28,))
    c.checkpoint(s + 1)
    for i in range(3):
        x = s + 6 + 9 * i
        c.hammer(x, 0.8, name=f"Hammer Row {i + 1}")
        c.gate(x + 0.5 - 4.3, x + 0.5 + 3.9, f"hammer row {i + 1}")
    # Logs roll down a slope into a pit: jump the pit as one falls in, climb before the next.
    s = c.flat(6)
    c.checkpoint(s + 1)
    p = c.pit(3)
    r = c.flat(9)
    slope(c, r, 4, 9, 2)
    interval = 5.0
    # The chute copies a log of the map's own, kept hidden beside it.
    log = c.point_at("Log", r + 7, 11, name="Chute Log")
    c.objects[-1]["visible"] = False
    c.point_at("LogSpawner", r + 7, 9.5, name="Log Chute",
               props={"dropInterval": interval, "log": ("object", log)})

    def after_a_log(t):
        k = max(0, math.ceil((t - 2.8) / interval))
        return k * interval + 2.8
    c.timed_gate(p - 1.5, after_a_log, "logs")
    c.step_jump(p - 0.1)
    c.death("log", p, r + 2.5, s + 1.5, dies_after=4.2)
    s = c.flat(10, h=6)
    c.point("WallCrack", s + 5, 6, name="Cracked Wall")
    # A crate to push against the high step and climb on.
    s = c.flat(16, h=6)
    c.checkpoint(s + 1)
    c.rect_object("StickmanPushable", s + 4, 6, 1.2, 1.2, {}, name="Crate")
    top = c.flat(8, h=10, tufts=(5,))
    c.push(s + 3.7, top - 1.5)
    c.step_jump(top - 1.5 + 0.01)
    c.hold(top - 1.5 + 0.02, 0.62, top - 1.5 + 0.03)
    c.step_jump(top - 1.5 + 0.04)
    c.hold(top - 1.5 + 0.05, 0.5, top + 0.5)
    # Two more cracked walls on the way to the flag.
    s = c.flat(16, h=10)
    c.point("WallCrack", s + 3, 10, name="Cracked Wall B")
    c.point("WallCrack", s + 9, 10, name="Cracked Wall C")
    c.flat(10, h=10)
    for a, b in ((6, 9), (26, 29), (40, 43), (58, 61), (85, 88), (110, 112), (137, 140),
                 (155, 158)):
        c.coins(a, b)
    c.finish(c.x - 5)
    c.wall(2)
    return c


def level_6():
    """Fire heads, sinking spikes, and a hidden cellar where a second figure waits."""
    c = TrapCourse(6, "Fire and Company")
    c.flat(12, tufts=(3, 8))
    c.start(4)
    # A head breathing fire over the path: walk under it, do not jump.
    s = c.flat(12)
    c.fire_head(s + 3, 2.7, delay=0.5, interval=2.5, name="High Fire")
    # Two heads at the height of the figure, then three.
    s = c.flat(18, tufts=(16,))
    c.checkpoint(s + 1)
    c.fire_head(s + 5, 0.9, delay=0.0, interval=3.0)
    c.fire_head(s + 11, 0.9, delay=1.5, interval=3.0, name="Fire Head B")
    c.gate(s + 3.5, s + 15.5, "fire heads")
    c.death("fire", s + 3.5, s + 7.5, s + 1.5)
    s = c.flat(24, tufts=(22,))
    c.checkpoint(s + 1)
    for i in range(3):
        c.fire_head(s + 5 + 5 * i, 0.9, delay=0.8 * i, interval=2.4, name=f"Fire Row {i + 1}")
    c.gate(s + 3.5, s + 20.5, "fire row")
    # Spikes: a wave led by two spikes of its own, running along with the figure; then a
    # zigzag, whose neighbours go opposite ways.
    s = c.flat(13)
    c.checkpoint(s + 1)
    c.spike_row(s + 8, "Wave", 0.5, 4.0, extra=2, name="Spike Wave")
    c.gate(s + 3.5, s + 10.5, "spike wave")
    c.death("spikes", s + 3.5, s + 8.0, s + 1.5, dies_after=0.0)
    s = c.flat(12)
    c.checkpoint(s + 1)
    c.spike_row(s + 7.5, "ZigZag", 1.2, 4.0, name="Spike Zigzag")
    c.gate(s + 3.5, s + 10, "spike zigzag")
    # Spikes and a head together.
    s = c.flat(18)
    c.checkpoint(s + 1)
    c.spike_row(s + 6, "Wave", 0.5, 4.0, extra=2, name="Spike Wave B")
    c.fire_head(s + 10, 0.9, delay=0.4, interval=2.0, name="Fire Head C")
    c.gate(s + 1.8, s + 15, "spikes and fire")
    # The cellar: a hole in the ground drops into a dark room. Past a sill too low to crawl
    # under waits the partner, whose way on is flooded with water that drowns the first figure.
    s = c.flat(8, tufts=(2,))
    c.checkpoint(s + 2)
    a = c.flat(16, h=1)
    for col in range(a, a + 13):
        if col not in (a + 1, a + 2):
            c.blocks[(col, 3)] = STONE
    c.blocks[(a + 5, 1)] = STONE
    c.rect_object("StickmanHiddenRoom", a, 1, 13, 2, {}, name="Cellar")
    c.rect_object("StickmanWater", a + 8, 1, 5, 2, {"OderPlayerType": 0}, name="Flooded Passage")
    c.point("Partner", a + 7, 1)
    c.point_at("StickmanAudioSource", a + 10, 2, name="Dripping",
               props={"soundFX": "sfx_push_loop", "maxDistance": 6.0, "volume": 0.4})
    b = a + 16
    c.flat(4, h=3)
    s = c.flat(12, h=4, tufts=(7,))
    c.swap(a + 2.0, a + 6.3)
    c.step_jump(b - 1.2)
    c.step_jump(b + 2.5)
    c.checkpoint(s + 1)
    for a, b in ((6, 9), (18, 21), (40, 43), (60, 63), (113, 116), (142, 145)):
        c.coins(a, b)
    c.finish(s + 7)
    c.wall(2)
    return c


def level_10():
    """Coins, a free life and a magnet; a beetle on patrol and a hedgehog in a dip."""
    c = TrapCourse(10, "Coins and Critters")
    c.flat(12, tufts=(2, 9))
    c.start(4)
    s = c.flat(12, tufts=(9,))
    c.item("LiveItem", s + 6.5, 1.0, {"byAds": False, "NumberOfAddedLives": 1}, "Free Life")
    c.coins(s + 1, s + 4)
    c.coins(s + 8, s + 11)
    # A beetle walking between two waypoints: jump it as it comes.
    s = c.flat(22, tufts=(20,))
    c.checkpoint(s + 1)
    c.patroller(s + 12, s + 6, s + 15, 2.0, 1.0)
    c.step_jump(s + 9.0)
    c.gate(s + 3.0, s + 18.0, "beetle")
    c.coins(s + 17, s + 20)
    c.death("patroller", s + 3.0, s + 8.0, s + 1.5)
    # A hedgehog turning at the walls of a dip: drop in, jump it, jump out.
    s = c.flat(8)
    c.checkpoint(s + 1)
    d = c.flat(10, h=3)
    c.pen_walker("Hedgehog", d + 6.5, d, d + 10, 1.5, "Hedgehog")
    c.step_jump(d + 2.5)
    c.step_jump(d + 8.8)
    c.gate(d - 2.0, d + 13.0, "hedgehog")
    c.death("hedgehog", d - 2.0, d + 2.0, s + 1.5)
    # A magnet, then coins floating too high to reach but for the magnet.
    s = c.flat(28, tufts=(3, 17))
    c.checkpoint(s + 1)
    c.item("MagnetItem", s + 4.5, 1.0, {"byAds": False}, "Free Magnet")
    c.coins(s + 8, s + 22, lift=2.1)
    c.coins(s + 10, s + 20, lift=2.8)
    c.flat(10)
    c.coins(c.x - 9, c.x - 7)
    c.finish(c.x - 5)
    c.wall(2)
    return c


def level_11():
    """Snakes in dips and snapping plants; a life and a magnet up high, paid by watching an ad."""
    c = TrapCourse(11, "Fangs and Leaves")
    c.flat(12, tufts=(2, 9))
    c.start(4)
    s = c.flat(16, tufts=(12,))
    c.coins(s + 1, s + 3)
    # Jump for them: each pauses the level for a rewarded ad.
    c.item("LiveItem", s + 8.5, 3.1, {"byAds": True, "NumberOfAddedLives": 1}, "Ad Life")
    c.item("MagnetItem", s + 12.5, 3.1, {"byAds": True}, "Ad Magnet")
    c.sign(s + 1, 7, 6, "Jump for a life or a magnet: watch an ad")
    s = c.flat(14)
    c.checkpoint(s + 1)
    c.plant(s + 8.5)
    c.coins(s + 11, s + 13)
    c.death("plant", s + 3.0, s + 8.0, s + 1.5, dies_after=0.1)
    # A snake in a trench under planks: jump the open end, run over it.
    s = c.flat(8)
    c.checkpoint(s + 1)
    t = c.trench(9, 3)
    c.trench_snake(t, 9, 0.8)
    # The snake rests at the open end as the figure drops in.
    c.death("snake", t - 2.0, t + 1.5, s + 1.5, dies_after=0.8)
    s = c.flat(20, tufts=(6,))
    c.checkpoint(s + 1)
    c.plant(s + 6.5, name="Plant B")
    c.plant(s + 14.5, name="Plant C")
    c.coins(s + 1, s + 3)
    s = c.flat(8)
    t = c.trench(12, 3)
    c.trench_snake(t, 12, 1.5, name="Snake B")
    c.coins(t + 5, t + 10)
    c.flat(12)
    c.finish(c.x - 5)
    c.wall(2)
    return c


def level_12():
    """Spiders on their threads, a skin to wear, chimes, and fireworks at the finish."""
    c = TrapCourse(12, "Threads and Lights")
    c.flat(12, tufts=(2, 9))
    c.start(4)
    s = c.flat(12)
    c.item("SkinItem", s + 6.5, 1.0, {"byAds": False}, "Skin")
    c.coins(s + 1, s + 4)
    c.point_at("SoundOnCollision", s + 10.5, 4, name="Chimes")
    s = c.flat(14)
    c.checkpoint(s + 1)
    c.spider(s + 8.5, 1.2)
    c.gate(s + 5.0, s + 10.5, "spider")
    c.death("spider", s + 5.0, s + 8.5, s + 1.5)
    c.coins(s + 11, s + 13)
    s = c.flat(22, tufts=(20,))
    c.checkpoint(s + 1)
    c.spider(s + 7.5, 1.2, name="Spider B")
    c.spider(s + 14.5, 1.2, name="Spider C")
    c.gate(s + 4.0, s + 9.5, "spider b")
    c.gate(s + 11.0, s + 16.5, "spider c")
    c.coins(s + 18, s + 21)
    s = c.flat(24, tufts=(22,))
    c.checkpoint(s + 1)
    c.point_at("SoundOnCollision", s + 3.5, 4, name="Chimes B")
    for i, x in enumerate((s + 12.5, s + 15.5, s + 18.5)):
        c.point_at("Firework", x, 4, name=f"Firework {i + 1}")
    c.coins(s + 5, s + 9)
    c.finish(s + 20)
    c.flat(6)
    c.wall(2)
    return c


def main():
    levels = ROOT / "content" / "levels"
    replays = ROOT / "content" / "replays"
    replays.mkdir(parents=True, exist_ok=True)
    for course in (level_1(), level_2(), level_3()):
        write_tmj(levels / f"level_{course.number:02}.tmj", course.tmj())
        (replays / f"level_{course.number:02}.input").write_text(course.replay())
    # Scripts that die once by a trap and then finish, for tests/app/trap_death_test.cpp.
    deaths_dir = ROOT / "tests" / "app" / "deaths"
    deaths_dir.mkdir(parents=True, exist_ok=True)
    index = []
    for course in (level_4(), level_5(), level_6(), level_10(), level_11(), level_12()):
        write_tmj(levels / f"level_{course.number:02}.tmj", course.tmj())
        (replays / f"level_{course.number:02}.input").write_text(course.timed_replay())
        print(f"level {course.number}: the replay reaches the finish at {course.finish_time:.2f} s")
        for d in course.deaths:
            name = f"level_{course.number:02}_{d['trap'].replace(' ', '_')}.input"
            text, died, back = course.death_script(d)
            (deaths_dir / name).write_text(text)
            index.append({"script": name, "level": course.number, "trap": d["trap"],
                          "at": d["at"], "diesBy": round(died + 0.25, 2),
                          "checkpoint": d["checkpoint"], "backAt": round(back - 0.1, 2),
                          "lives": 2 + course.free_lives})
    (deaths_dir / "deaths.json").write_text(json.dumps(index, indent=1) + "\n")


if __name__ == "__main__":
    main()
