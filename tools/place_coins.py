#!/usr/bin/env python3
"""Puts rows of coins (CoinItem) on a level map's route: content/levels/level_NN.tmj.

    tools/place_coins.py 7 12:18 40.5:44 arc:61.4

Each span X0:X1 (world units, x to the right from the map's left edge) gets a coin every unit
floating over the ground there (the top of the first solid tile from the bottom of the
"Ground" layer in that column), where a running figure takes it. "arc:X" puts three coins along
the flight of a jump taken at X from the ground there, about where a full-speed jump passes.
Running the tool again replaces the coins it wrote before (objects named "Coin" of class
CoinItem), so a level's coins can be placed again after its route changes; any other object is
kept as it is. Check the result with `build/debug/inkstride --verify-replays`: its coins column
counts the coins its replay picks (each pays Config.COIN_ITEM, 50)."""

import argparse
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TILE = 64
LIFT = 0.9              # coin centre above the ground: the figure's middle while it runs
SPACING = 1.0
JUMP_LENGTH = 4.06      # a jump at full run covers this much ground
JUMP_HEIGHT = 3.2
COIN_NAME = "Coin"
COIN_CLASS = "CoinItem"


def coin_row(x0, x1, ground_top, spacing=SPACING, lift=LIFT):
    """Points (x, y) every `spacing` from x0 to x1 over the ground; ground_top(x) is the height
    of the ground at x."""
    out = []
    x = x0
    while x <= x1 + 1e-6:
        out.append((round(x, 3), round(ground_top(x) + lift, 3)))
        x += spacing
    return out


def coin_arc(x, ground, lift=LIFT):
    """Three coins along the flight of a jump taken at x from ground of height `ground`."""
    out = []
    for f in (0.25, 0.5, 0.75):
        rise = JUMP_HEIGHT * 4 * f * (1 - f)
        out.append((round(x + JUMP_LENGTH * f, 3), round(ground + lift + rise * 0.9, 3)))
    return out


def coin_object(oid, x, y, height):
    return {"id": oid, "name": COIN_NAME, "type": COIN_CLASS, "rotation": 0, "visible": True,
            "x": round(x * TILE, 2), "y": round((height - y) * TILE, 2), "width": 0, "height": 0,
            "point": True}


def solid_ids(level_path, tilesets):
    """Global ids of the solid tiles of the map's tilesets."""
    solid = set()
    for ts in tilesets:
        source = ts.get("source")
        data = json.loads((level_path.parent / source).read_text()) if source else ts
        whole = any(p.get("name") == "solid" and p.get("value") for p in data.get("properties", []))
        for t in data.get("tiles", []):
            if whole or any(p.get("name") == "solid" and p.get("value")
                            for p in t.get("properties", [])):
                solid.add(ts["firstgid"] + t["id"])
        if whole:
            solid.update(range(ts["firstgid"], ts["firstgid"] + data.get("tilecount", 0)))
    return solid


def ground_of(level):
    """ground_top(x) of a map: from the bottom of the column up, the top of the first solid tile
    with an empty cell above it."""
    path = level["path"]
    m = level["map"]
    w, h = m["width"], m["height"]
    solid = solid_ids(path, m["tilesets"])
    layer = next((l for l in m["layers"] if l["type"] == "tilelayer" and l["name"] == "Ground"),
                 None)
    if layer is None:
        raise SystemExit(f"{path}: no tile layer named Ground")
    cells = layer["data"]

    def is_solid(col, row_from_bottom):
        if row_from_bottom >= h:
            return False
        gid = cells[(h - 1 - row_from_bottom) * w + col] & 0x0FFFFFFF
        return gid in solid

    def top(x):
        col = min(max(int(x), 0), w - 1)
        for r in range(h):
            if is_solid(col, r) and not is_solid(col, r + 1):
                return r + 1
        return 0
    return top


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("level", type=int, help="the level number N of level_NN.tmj")
    ap.add_argument("spans", nargs="*", help="X0:X1 rows and arc:X jumps, in world units")
    args = ap.parse_args()
    path = ROOT / "content" / "levels" / f"level_{args.level:02}.tmj"
    m = json.loads(path.read_text())
    top = ground_of({"path": path, "map": m})
    points = []
    for span in args.spans:
        try:
            if span.startswith("arc:"):
                x = float(span[4:])
                points += coin_arc(x, top(x))
            else:
                x0, x1 = (float(v) for v in span.split(":"))
                points += coin_row(x0, x1, top)
        except ValueError:
            raise SystemExit(f"place_coins: '{span}' is neither X0:X1 nor arc:X")
    layer = next((l for l in m["layers"] if l["type"] == "objectgroup" and l["name"] == "Objects"),
                 None)
    if layer is None:
        raise SystemExit(f"{path}: no object layer named Objects")
    layer["objects"] = [o for o in layer["objects"]
                        if not (o.get("name") == COIN_NAME and o.get("type") == COIN_CLASS)]
    next_id = m.get("nextobjectid", 1)
    for x, y in points:
        layer["objects"].append(coin_object(next_id, x, y, m["height"]))
        next_id += 1
    m["nextobjectid"] = next_id
    sys.path.insert(0, str(ROOT / "tools"))
    from make_levels import write_tmj
    write_tmj(path, m)
    print(f"{path.relative_to(ROOT)}: {len(points)} coins")


if __name__ == "__main__":
    main()
