#!/usr/bin/env python3
"""Paints the ground tileset picture (content/levels/tilesets/ground.png) and writes its Tiled
tileset (ground.tsj). Standard library only; run it again after changing a tile here."""

import json
import math
import random
import struct
import sys
import zlib
from pathlib import Path

TILE = 64
COLUMNS = 4
ROWS = 3
# Each tile's edge pixels are repeated into a border around it, so filtering at a tile's edge
# never picks up its neighbour in the sheet (which shows as seams between tiles).
EXTRUDE = 2
SPACING = 2 * EXTRUDE

# Local tile ids; the level maker and the maps use these numbers (plus the tileset's firstgid).
GRASS, DIRT, GRASS_LEFT, GRASS_RIGHT, STONE, PLANK, DIRT_DEEP, TUFT, TUFT_LEFT, TUFT_RIGHT = range(10)
SOLID = {GRASS, DIRT, GRASS_LEFT, GRASS_RIGHT, STONE, PLANK, DIRT_DEEP}
NAMES = ["grass", "dirt", "grass_left", "grass_right", "stone", "plank", "dirt_deep", "tuft",
         "tuft_left", "tuft_right"]
# The tuft sways in the wind: upright, leaning left, upright, leaning right (milliseconds).
SWAY = [(TUFT, 700), (TUFT_LEFT, 450), (TUFT, 700), (TUFT_RIGHT, 450)]


def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y * width + x])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c[:3]) + (c[3],)


class Tile:
    def __init__(self, seed):
        self.px = [(0, 0, 0, 0)] * (TILE * TILE)
        self.rng = random.Random(seed)

    def set(self, x, y, c):
        if 0 <= x < TILE and 0 <= y < TILE:
            self.px[y * TILE + x] = c

    def get(self, x, y):
        return self.px[y * TILE + x]

    def fill(self, c, noise=0.0):
        for y in range(TILE):
            for x in range(TILE):
                k = 1.0 + self.rng.uniform(-noise, noise)
                self.set(x, y, shade(c, k))


# Colours of the ink-and-paper look: warm earth, fresh grass, cool stone.
DIRT_C = (139, 94, 60, 255)
DIRT_DARK = (112, 74, 48, 255)
GRASS_C = (104, 178, 76, 255)
GRASS_DARK = (72, 140, 58, 255)
GRASS_LIGHT = (150, 212, 104, 255)
STONE_C = (128, 134, 150, 255)
STONE_DARK = (92, 98, 114, 255)
PLANK_C = (176, 122, 72, 255)
PLANK_DARK = (130, 86, 50, 255)
INK = (40, 34, 40, 255)


def pebbles(t, base, count):
    for _ in range(count):
        cx, cy = t.rng.randrange(4, TILE - 4), t.rng.randrange(4, TILE - 4)
        r = t.rng.uniform(1.5, 3.5)
        col = shade(base, t.rng.uniform(0.7, 0.85))
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    t.set(x, y, col)


def dirt(seed, base=DIRT_C):
    t = Tile(seed)
    t.fill(base, 0.05)
    pebbles(t, base, 5)
    return t


def grass_top(seed, left_end=False, right_end=False):
    t = dirt(seed)
    for x in range(TILE):
        # A wavy grass band with blades poking down into the earth.
        depth = 16 + int(3 * math.sin(x * 0.35 + seed)) + (t.rng.random() < 0.15) * 4
        for y in range(depth):
            k = y / max(depth, 1)
            c = mix(GRASS_LIGHT, GRASS_DARK, k)
            t.set(x, y, c)
        t.set(x, depth, shade(GRASS_DARK, 0.8))
        for y in range(0, 3):
            t.set(x, y, GRASS_LIGHT)
    if left_end or right_end:
        for y in range(TILE):
            for x in range(TILE):
                edge = x if left_end else TILE - 1 - x
                # Round the outer top corner and ink the side.
                r = 12
                if y < r and edge < r and (r - edge) ** 2 + (r - y) ** 2 > r * r:
                    t.set(x, y, (0, 0, 0, 0))
                elif edge < 3:
                    t.set(x, y, INK)
    for x in range(TILE):
        t.set(x, 0, INK)
        t.set(x, 1, INK)
    if left_end or right_end:
        r = 12
        for a in range(0, 91):
            ang = math.radians(a)
            ex, ey = r - r * math.cos(ang), r - r * math.sin(ang)
            x = int(ex) if left_end else TILE - 1 - int(ex)
            for d in range(3):
                t.set(x + (d if left_end else -d), int(ey), INK)
        for x in range(r):
            xx = x if left_end else TILE - 1 - x
            for y in range(2):
                if t.get(xx, y) == INK and ((r - x) ** 2 + (r - y) ** 2 > r * r):
                    t.set(xx, y, (0, 0, 0, 0))
    return t


def stone(seed):
    t = Tile(seed)
    t.fill(STONE_C, 0.04)
    # Two courses of bricks with ink mortar.
    for y in range(TILE):
        for x in range(TILE):
            row = y // 32
            offset = 16 if row % 2 else 0
            if y % 32 in (0, 1) or (x + offset) % 32 in (0, 1):
                t.set(x, y, STONE_DARK)
            elif y % 32 in (2, 3) or (x + offset) % 32 in (2, 3):
                t.set(x, y, shade(STONE_C, 1.15))
    for i in range(TILE):
        for d in range(2):
            t.set(i, d, INK)
            t.set(i, TILE - 1 - d, INK)
            t.set(d, i, INK)
            t.set(TILE - 1 - d, i, INK)
    return t


def plank(seed):
    t = Tile(seed)
    for y in range(TILE):
        for x in range(TILE):
            if y < 24:
                grain = 0.92 + 0.08 * math.sin(x * 0.4 + y * 1.3 + seed)
                c = shade(PLANK_C, grain)
                if x % 32 in (0, 1) or y in (11, 12):
                    c = PLANK_DARK
                t.set(x, y, c)
    for x in range(TILE):
        for d in range(2):
            t.set(x, d, INK)
            t.set(x, 23 - d, INK)
    return t


def tuft(seed, sway=0.0):
    """The same blades for one seed; sway bends their tips (blades bend more the higher up)."""
    t = Tile(seed)
    for blade in range(9):
        bx = 8 + blade * 6 + t.rng.randrange(-2, 3)
        h = t.rng.randrange(10, 22)
        lean = t.rng.uniform(-0.4, 0.4)
        for i in range(h):
            x = int(bx + lean * i + sway * i * i / h)
            y = TILE - 1 - i
            c = mix(GRASS_DARK, GRASS_LIGHT, i / h)
            t.set(x, y, c)
            t.set(x + 1, y, c)
    return t


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content" / "levels" / "tilesets"
    out.mkdir(parents=True, exist_ok=True)
    tiles = [grass_top(1), dirt(2), grass_top(3, left_end=True), grass_top(4, right_end=True),
             stone(5), plank(6), dirt(7, DIRT_DARK), tuft(8), tuft(8, -0.35), tuft(8, 0.35)]
    step = TILE + SPACING
    w, h = EXTRUDE * 2 + step * COLUMNS - SPACING, EXTRUDE * 2 + step * ROWS - SPACING
    sheet = [(0, 0, 0, 0)] * (w * h)
    for i, t in enumerate(tiles):
        ox, oy = EXTRUDE + (i % COLUMNS) * step, EXTRUDE + (i // COLUMNS) * step
        for y in range(-EXTRUDE, TILE + EXTRUDE):
            for x in range(-EXTRUDE, TILE + EXTRUDE):
                cx, cy = min(max(x, 0), TILE - 1), min(max(y, 0), TILE - 1)
                sheet[(oy + y) * w + ox + x] = t.get(cx, cy)
    write_png(out / "ground.png", w, h, sheet)
    tileset = {
        # The format's version only: this script is not the Tiled that "tiledversion" names.
        "type": "tileset", "version": "1.10", "name": "ground",
        "image": "ground.png", "imagewidth": w, "imageheight": h, "tilewidth": TILE,
        "tileheight": TILE, "columns": COLUMNS, "tilecount": len(tiles), "margin": EXTRUDE,
        "spacing": SPACING,
        "tiles": [],
    }
    for i, name in enumerate(NAMES):
        entry = {"id": i}
        if i in SOLID:
            entry["properties"] = [{"name": "solid", "type": "bool", "value": True}]
        if i == PLANK:
            # Only the top plank board is solid ground.
            entry["objectgroup"] = {"draworder": "index", "id": 2, "name": "", "opacity": 1,
                                    "type": "objectgroup", "visible": True, "x": 0, "y": 0,
                                    "objects": [{"id": 1, "name": "", "type": "", "rotation": 0,
                                                 "visible": True, "x": 0, "y": 0, "width": 64,
                                                 "height": 24}]}
        if i == TUFT:
            entry["animation"] = [{"tileid": t, "duration": ms} for t, ms in SWAY]
        tileset["tiles"].append(entry)
    (out / "ground.tsj").write_text(json.dumps(tileset, indent=1) + "\n")


if __name__ == "__main__":
    main()
