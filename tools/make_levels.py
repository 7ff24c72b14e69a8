#!/usr/bin/env python3
"""Writes the first level maps (content/levels/level_NN.tmj) and the input scripts that finish
them (content/replays/level_NN.input) from the courses described below.

A course is laid out left to right in columns one tile wide. The maps are ordinary Tiled maps:
after this tool has drawn a level it can be opened and polished in Tiled. Run the tool again only
to start a level over; it overwrites the maps and replays it writes.

The replay holds right from the start and taps jump at fixed places, so it relies on the
figure's run speed (RUN_SPEED): change both together."""

import json
import sys
from pathlib import Path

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
        """A rectangle object; col/row from the bottom-left, in tiles."""
        self.objects.append({
            "type": cls, "name": name or cls,
            "x": col * TILE, "y": (HEIGHT - row - h) * TILE, "width": w * TILE,
            "height": h * TILE, "props": props,
        })

    def point(self, cls, col, row, name=None):
        self.objects.append({
            "type": cls, "name": name or cls, "point": True,
            "x": (col + 0.5) * TILE, "y": (HEIGHT - row) * TILE, "props": {},
        })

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

    def jump(self, x):
        self.jumps.append(x)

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
        for i, o in enumerate(self.objects, start=1):
            entry = {"id": i, "name": o["name"], "type": o["type"], "rotation": 0,
                     "visible": True, "x": o["x"], "y": o["y"]}
            if o.get("point"):
                entry.update({"point": True, "width": 0, "height": 0})
            else:
                entry.update({"width": o["width"], "height": o["height"]})
            props = [{"name": k, "type": kind(v), "value": v} for k, v in o["props"].items()]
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
    c.finish(c.x - 8)
    c.wall(2)
    return c


def main():
    levels = ROOT / "content" / "levels"
    replays = ROOT / "content" / "replays"
    replays.mkdir(parents=True, exist_ok=True)
    for course in (level_1(), level_2(), level_3()):
        write_tmj(levels / f"level_{course.number:02}.tmj", course.tmj())
        (replays / f"level_{course.number:02}.input").write_text(course.replay())


if __name__ == "__main__":
    main()
