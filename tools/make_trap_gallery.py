#!/usr/bin/env python3
"""Writes the "Trap Gallery" map (content/levels/debug/trap_gallery.tmj): every trap in a row along
one walk, each behind a checkpoint, on the level tileset. After this tool has drawn it, the map
is an ordinary Tiled map.

The gallery's test (tests/app/trap_gallery_test.cpp) walks it with an input script timed to these
places and to the traps' timers: moving a trap or changing a timing means timing that script
again (play it with --probe-at to see where the figure is)."""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
W, H = 86, 18
ground = [0] * (W * H)
def put(c, r, g):
    ground[r * W + c] = g
pit = set(range(45, 47)) | set(range(58, 61))
for c in range(W):
    if c < 2 or c >= W - 2:
        for r in range(H):
            put(c, r, 5)
        continue
    if c in pit:
        continue
    raised = c >= 70
    top = 12 if raised else 14
    for r in range(top, H):
        put(c, r, 1 if r == top else (2 if r < 16 else 7))
# the pillar the arrows break on
for r in (12, 13):
    put(30, r, 5)
objs = []
nid = [1]
def obj(cls, x, y, name=None, props=None, point=True, w=0, h=0, rot=0):
    o = {"id": nid[0], "name": name or cls, "type": cls, "rotation": rot, "visible": True,
         "x": x * 64, "y": (H - y) * 64, "width": w * 64, "height": h * 64}
    if point:
        o["point"] = True
    if props:
        o["properties"] = props
    objs.append(o)
    nid[0] += 1
    return o["id"]
def p(name, t, v):
    return {"name": name, "type": t, "value": v}
obj("Start", 3, 4)
obj("Player", 3, 4)
obj("Checkpoint", 6, 4, "Checkpoint Spring")
obj("Trap", 10, 4, "Spring Blades")
obj("BearTrap", 15, 4, "Bear Trap")
obj("Checkpoint", 19, 4, "Checkpoint Arrows")
arrows = [obj("Arrow", 22.6, y, f"Arrow {i + 1}") for i, y in enumerate((4.35, 4.95, 5.55))]
obj("ArrowTrap", 22, 4.95, "Arrow Trap", [p("shootMode", "string", "All"), p("arrows", "string", json.dumps(arrows)),
    p("shootInterval", "float", 2.5), p("delay", "float", 1.0), p("projectileSpeed", "float", 9.0)])
obj("Checkpoint", 32, 4, "Checkpoint Spikes")
obj("SpikeTrap", 36.5, 4, "Spike Row", [p("mode", "string", "Wave"), p("trapCycleDuration", "float", 1.0), p("height", "float", 1.2)])
obj("Checkpoint", 41, 4, "Checkpoint Drop")
obj("DropTrap", 46, 3.75, "Drop Block", [p("dropDelay", "float", 0.6)])
obj("StickmanKillzone", 46, 0.5, "Pit", [p("fatal", "bool", False)], point=False, w=2, h=1)
objs[-1]["x"] = 45 * 64; objs[-1]["y"] = (H - 1) * 64
obj("Checkpoint", 49, 4, "Checkpoint Hammer")
obj("Hammer", 53, 8.6, "Hammer")
obj("Checkpoint", 56.5, 4, "Checkpoint Logs")
obj("StickmanKillzone", 59.5, 0.5, "Log Pit", [p("fatal", "bool", False)], point=False, w=3, h=1)
objs[-1]["x"] = 58 * 64; objs[-1]["y"] = (H - 1) * 64
obj("LogSpawner", 68, 9.5, "Log Spawner", [p("dropInterval", "float", 5.0)])
ramp = {"id": nid[0], "name": "Ramp", "type": "PolygonCollider2D", "rotation": 0, "visible": True,
        "x": 61 * 64, "y": (H - 4) * 64, "width": 0, "height": 0,
        "polygon": [{"x": 0, "y": 0}, {"x": 9 * 64, "y": -2 * 64}, {"x": 9 * 64, "y": 0}],
        "properties": [p("layer", "string", "Platforms"),
                       p("PolygonRenderer.points", "string", "[[0, 0], [9, 2], [9, 0]]"),
                       {"name": "PolygonRenderer.color", "type": "color", "value": "#ff6ea33c"}]}
objs.append(ramp); nid[0] += 1
obj("Checkpoint", 72, 6, "Checkpoint Wall")
obj("WallCrack", 75, 6, "Cracked Wall")
obj("DragonHeadItem", 78, 7.3, "Fire Head", [p("fireDelay", "float", 1.0), p("fireInterval", "float", 3.0)])
m = {"compressionlevel": -1, "type": "map", "version": "1.10",
     "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
     "width": W, "height": H, "tilewidth": 64, "tileheight": 64, "nextlayerid": 3,
     "nextobjectid": nid[0], "tilesets": [{"firstgid": 1, "source": "../tilesets/ground.tsj"}],
     "layers": [
         {"id": 1, "name": "Ground", "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
          "opacity": 1, "visible": True, "data": ground},
         {"id": 2, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
          "visible": True, "draworder": "topdown", "objects": objs}]}
OUT = ROOT / "content" / "levels" / "debug" / "trap_gallery.tmj"
OUT.parent.mkdir(parents=True, exist_ok=True)
with open(OUT, "w") as f:
    json.dump(m, f, indent=1)
    f.write("\n")
print(OUT)
