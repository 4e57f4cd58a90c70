#!/usr/bin/env python3
"""Builds level scenes from short descriptions.

Each description in tools/levels/levelN.json names the board outline, ledges, the generator, the
ball fill and the pieces; this script writes assets/Scenes/levelN.json (the scene) and the moves,
colours and stars of assets/Levels/levelN.json. Run `tools/compute-collectables.sh N` afterwards
so that the level's Collect matches what its board offers.

    tools/levels/levelgen.py            # every description
    tools/levels/levelgen.py 4 7        # only these levels

Description fields (all lengths in world units, the board's floor usually at y = 0):
    outline      closed list of [x, y] points of the board's wall, drawn as wood
    ledges       optional list of segments [[x1, y1], [x2, y2]], drawn as wood too
    generator    {"position": [x, y], "size": [w, h]} where new balls drop in
    fill         {"top": y, "colors": n, "seed": s} fills the board with balls up to height top;
                 optional "bottom" (default 0.57) and "skip" (list of [x, y, r] circles left free)
    pieces       list of {"kind": k, "at": [x, y], ...}; kinds and their templates below
    moves, colors, stars, tutorial   copied into the level asset
"""
import json
import math
import random
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCENES = ROOT / "assets" / "Scenes"
LEVELS = ROOT / "assets" / "Levels"
DESCRIPTIONS = ROOT / "tools" / "levels"

# Piece kind -> (template, free radius around it where no ball is placed).
PIECES = {
    "diamond": ("Prefabs/Specials/diamond", 0.5),
    "box_big": ("Prefabs/Specials/NestedBoxBig", 0.9),
    "box_small": ("Prefabs/Specials/NestedBoxSmall", 0.6),
    "key_holder": ("Prefabs/Specials/KeyHolder", 0.5),
    "lock": ("Prefabs/Specials/Lock", 0.55),
    "potion": ("Prefabs/Specials/Potion", 0.5),
    "secret": ("Prefabs/Specials/SecretItem", 0.5),
    "gate": ("Prefabs/Specials/Gate", 0.0),
    "wire": ("Prefabs/Specials/Wire", 0.55),
    "wire2": ("Prefabs/Specials/Wire2", 0.55),
    "line": ("Prefabs/Specials/Chain", 0.0),
    "water": ("Prefabs/Specials/Water", 0.0),
}

WOOD = [("Outer", 0.56, "#5B3A22", 0), ("Wood", 0.34, "#A8753F", 1), ("Edge", 0.08, "#E0B27A", 2)]
BALL_RADIUS = 0.5
ROW_HEIGHT = 0.88


def wood(points, closed):
    """The three wooden strokes over a wall; a closed wall repeats its second point so the
    joint at the start is mitred like the others."""
    line = [[x, y, 0] for x, y in points]
    if closed and len(points) > 1:
        line.append([points[1][0], points[1][1], 0])
    return [
        {
            "name": name,
            "components": [
                {
                    "type": "LineRenderer",
                    "positions": line,
                    "startWidth": width,
                    "endWidth": width,
                    "startColor": color,
                    "endColor": color,
                    "useWorldSpace": False,
                    "numCapVertices": 3,
                    "sortingLayerName": "Level",
                    "sortingOrder": order,
                }
            ],
        }
        for name, width, color, order in WOOD
    ]


def inside(point, polygon):
    x, y = point
    hit = False
    for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def distance_to_segment(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / length))
    return math.hypot(p[0] - ax - t * dx, p[1] - ay - t * dy)


def clear_of_walls(p, walls, margin):
    return all(distance_to_segment(p, a, b) >= margin for wall in walls for a, b in zip(wall, wall[1:]))


def piece_object(piece):
    kind = piece["kind"]
    if kind not in PIECES:
        raise SystemExit(f"unknown piece kind '{kind}' (known: {', '.join(PIECES)})")
    template, _ = PIECES[kind]
    obj = {"template": template, "position": piece["at"]}
    if "name" in piece:
        obj["name"] = piece["name"]
    components = []
    if kind == "water":
        components.append({"type": "RectTransform", "sizeDelta": piece["size"]})
    if kind == "gate" and "size" in piece:
        components.append({"type": "BoxCollider2D", "size": piece["size"]})
    if kind == "line" and "length" in piece:
        half = piece["length"] / 2
        components.append(
            {"type": "PolygonRenderer", "vertices": [[-half, -0.15], [-half, 0.15], [half, 0.15], [half, -0.15]]}
        )
    if components:
        obj["components"] = components
    return obj


def free_radius(piece):
    if piece["kind"] == "gate":
        w, h = piece.get("size", [4, 0.4])
        return None, (w, h)
    return PIECES[piece["kind"]][1], None


def ball_slots(desc, walls):
    fill = desc["fill"]
    outline = desc["outline"]
    bottom = fill.get("bottom", 0.57)
    skips = [tuple(s) for s in fill.get("skip", [])]
    xs = [x for x, _ in outline]
    left, right = min(xs), max(xs)
    slots = []
    row = 0
    y = bottom
    while y <= fill["top"] + 1e-6:
        offset = 0.0 if row % 2 == 0 else 0.5
        x = left + BALL_RADIUS + 0.05 + offset
        while x <= right - BALL_RADIUS:
            p = (round(x, 2), round(y, 2))
            ok = inside(p, outline) and clear_of_walls(p, walls, BALL_RADIUS + 0.04)
            for piece in desc.get("pieces", []):
                r, box = free_radius(piece)
                px, py = piece["at"][0], piece["at"][1]
                if box is not None:
                    if abs(p[0] - px) < box[0] / 2 + BALL_RADIUS and abs(p[1] - py) < box[1] / 2 + BALL_RADIUS:
                        ok = False
                elif r and math.hypot(p[0] - px, p[1] - py) < r + BALL_RADIUS:
                    ok = False
            for sx, sy, sr in skips:
                if math.hypot(p[0] - sx, p[1] - sy) < sr:
                    ok = False
            if ok:
                slots.append(p)
            x += 1.0
        row += 1
        y += ROW_HEIGHT
    return slots


def build(number):
    path = DESCRIPTIONS / f"level{number}.json"
    try:
        desc = json.loads(path.read_text())
    except (OSError, json.JSONDecodeError) as e:
        raise SystemExit(f"{path}: {e}")
    for field in ("outline", "generator", "fill", "moves", "colors", "stars"):
        if field not in desc:
            raise SystemExit(f"{path}: missing field '{field}'")
    outline = [list(p) for p in desc["outline"]]
    ledges = [[list(a), list(b)] for a, b in desc.get("ledges", [])]
    walls = [outline] + ledges
    objects = [
        {
            "name": "Board",
            "layer": "Border",
            "components": [
                {"type": "EdgeCollider2D", "points": outline, "friction": 0.3},
                {
                    "type": "LineRenderer",
                    "positions": [[x, y, 0] for x, y in outline],
                    "startWidth": 0.05,
                    "endWidth": 0.05,
                    "startColor": "#7FD6C8",
                    "endColor": "#7FD6C8",
                    "useWorldSpace": False,
                    "sortingLayerName": "Default",
                    "sortingOrder": -50,
                },
                {"type": "LevelSettings"},
            ],
        },
        {"name": "Walls", "layer": "Border", "children": wood(outline, True)},
    ]
    for i, ledge in enumerate(ledges, 1):
        objects.append(
            {
                "name": f"Ledge{i}",
                "layer": "Border",
                "components": [{"type": "EdgeCollider2D", "points": ledge, "edgeRadius": 0.12, "friction": 0.3}],
                "children": wood(ledge, False),
            }
        )
    gen = desc["generator"]
    objects.append(
        {
            "name": "Generator1",
            "position": gen["position"],
            "components": [{"type": "GeneratorItems", "size": gen["size"], "fracAmount": 1.0}],
        }
    )
    rng = random.Random(desc["fill"].get("seed", number))
    colors = desc["fill"].get("colors", desc["colors"])
    balls = [
        {
            "template": "Prefabs/Items/Item",
            "position": [x, y],
            "components": [{"type": "IColorableComponent", "color": rng.randrange(colors)}],
        }
        for x, y in ball_slots(desc, walls)
    ]
    objects.append({"name": "Items", "children": balls})
    pieces = [piece_object(p) for p in desc.get("pieces", [])]
    if pieces:
        objects.append({"name": "Pieces", "children": pieces})
    scene = {"include": ["Scenes/LevelBase"], "objects": objects}
    (SCENES / f"level{number}.json").write_text(json.dumps(scene, indent=1) + "\n")

    asset_path = LEVELS / f"level{number}.json"
    asset = json.loads(asset_path.read_text()) if asset_path.exists() else {"Collect": 0}
    asset.update(
        {
            "Moves": desc["moves"],
            "ColorLimit": desc["colors"],
            "Stars": desc["stars"],
            "Tutorial": desc.get("tutorial", 0),
        }
    )
    ordered = {k: asset[k] for k in ("Collect", "Moves", "ColorLimit", "Stars", "Tutorial")}
    asset_path.write_text(json.dumps(ordered, indent=2) + "\n")
    print(f"level{number}: {len(balls)} balls, {len(pieces)} pieces")


def main(args):
    numbers = [int(a) for a in args] or sorted(
        int(p.stem[5:]) for p in DESCRIPTIONS.glob("level*.json") if p.stem[5:].isdigit()
    )
    for n in numbers:
        build(n)


if __name__ == "__main__":
    main(sys.argv[1:])
