#!/usr/bin/env python3
"""Builds level scenes from short descriptions.

Each description in tools/levels/levelN.json names the board outline, ledges, the generator, the
ball fill and the pieces; this script writes assets/Scenes/levelN.json (the scene) and the moves,
colours and stars of assets/Levels/levelN.json. Run `tools/compute-collectables.sh N` afterwards
so that the level's Collect matches what its board offers.

    tools/levels/levelgen.py            # every description
    tools/levels/levelgen.py 4 7        # only these levels

Description fields (all lengths in world units, the board's floor usually at y = 0):
    outline      closed list of [x, y] points of the board's wall, drawn as wood just outside it
    ledges       optional list of segments [[x1, y1], [x2, y2]], drawn as wood too
    generator    {"position": [x, y], "size": [w, h]} where new balls drop in; or
    generators   a list of them
    fill         {"top": y, "colors": n, "seed": s} fills the board with balls up to height top;
                 optional "bottom" (default 0.57), "bands" (list of [bottom, top] filled instead
                 of bottom..top) and "skip" (list of [x, y, r] circles left free)
    pieces       list of {"kind": k, "at": [x, y], ...}; kinds and their templates below.
                 Optional on every piece: "name"; "repeat": n with "step": [dx, dy] places n
                 copies, each one step further. Per kind: "size": [w, h] for water (at = middle
                 of its bottom edge); "width" for gate (default 4; at = its centre; it slides
                 3 units to the right when play starts); "length" for line.
                 Ball-sized pieces (diamond, key_holder, potion, secret) inside a filled band
                 move to the nearest ball slot unless they say "snap": false.
                 Lines are written after the other pieces: a line compares its height with the
                 targets' when it wakes, to know which way is down (a line above them turns
                 the board over: balls and diamonds should then float, in water).
    moves, colors, stars, tutorial   copied into the level asset

Board sizes: the view is 8.44 units wide and 15 high. A board whose bounding box has a diagonal
above about 10.35 units counts as taller than the view: the camera then follows the targets and
rides the board's centre line sideways, so keep such boards symmetric about x = 0.
tools/levels/winrate.py lets the bot play the levels and tabulates how it fared.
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

# Piece kind -> (template, room it takes from the balls: a radius, a [w, h] box, or None).
PIECES = {
    "diamond": ("Prefabs/Specials/diamond", 0.5),
    "box_big": ("Prefabs/Specials/NestedBoxBig", 0.9),
    "box_small": ("Prefabs/Specials/NestedBoxSmall", 0.6),
    "key_holder": ("Prefabs/Specials/KeyHolder", 0.5),
    "lock": ("Prefabs/Specials/Lock", 0.55),
    "potion": ("Prefabs/Specials/Potion", 0.5),
    "secret": ("Prefabs/Specials/SecretItem", 0.5),
    "gate": ("Prefabs/Specials/Gate", "gate"),
    "wire": ("Prefabs/Specials/Wire", (0.96, 0.96)),
    "wire2": ("Prefabs/Specials/Wire2", (0.96, 0.96)),
    "line": ("Prefabs/Specials/Chain", None),
    "water": ("Prefabs/Specials/Water", None),
}

WOOD = [("Outer", 0.56, "#5B3A22", 0), ("Wood", 0.34, "#A8753F", 1), ("Edge", 0.08, "#E0B27A", 2)]
# Pond water over the balls: a light teal veil, so that the balls still glow through it.
WATER_TINT = [0.16, 0.62, 0.72, 0.22]
WATER_LINE = [0.85, 1.0, 0.95, 0.45]
# Pieces the size of a ball, placed on the ball lattice when they lie in a filled band.
SNAPPED = {"diamond", "key_holder", "potion", "secret"}
GATE_LENGTH = 4.0
GATE_THICKNESS = 0.4
BALL_RADIUS = 0.5
ROW_HEIGHT = 0.88


LEDGE_RADIUS = 0.12


def outward(outline, distance):
    """The closed outline moved `distance` outwards, corners mitred: a stroke of twice that
    width along it has its inner edge on the outline itself."""
    pts = outline[:-1] if outline[0] == outline[-1] else list(outline)
    area = sum(x1 * y2 - x2 * y1 for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]))
    side = 1.0 if area > 0 else -1.0

    def normal(a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        return (side * dy / length, -side * dx / length)

    moved = []
    for i, p in enumerate(pts):
        n1 = normal(pts[i - 1], p)
        n2 = normal(p, pts[(i + 1) % len(pts)])
        mx, my = n1[0] + n2[0], n1[1] + n2[1]
        length = math.hypot(mx, my)
        mx, my = mx / length, my / length
        reach = distance / (mx * n1[0] + my * n1[1])
        moved.append([round(p[0] + mx * reach, 4), round(p[1] + my * reach, 4)])
    return moved + [moved[0]]


def wood(points, closed):
    """The three wooden strokes of a wall. A closed wall (the board's outline) is drawn outside
    its collider line, so that the balls lying against it stay in full view; it repeats its
    second point so the joint at the start is mitred like the others. A ledge stands inside the
    board with balls on both sides: its strokes are as thick as its collider."""
    outer = WOOD[0][1]
    if closed:
        points = outward(points, outer / 2)
        scale = 1.0
    else:
        scale = 2 * LEDGE_RADIUS / outer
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
                    "startWidth": round(width * scale, 3),
                    "endWidth": round(width * scale, 3),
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
    template, _ = PIECES[kind]
    obj = {"template": template, "position": piece["at"]}
    if "name" in piece:
        obj["name"] = piece["name"]
    components = []
    if kind == "water":
        components.append({"type": "RectTransform", "sizeDelta": piece["size"]})
        components.append({"type": "Water", "color": WATER_TINT, "colorLine": WATER_LINE})
    if kind == "gate" and "width" in piece:
        # The bar's drawing and collider are four units long; a narrower gate is the same bar
        # squeezed.
        obj["scale"] = [piece["width"] / GATE_LENGTH, 1]
    if kind == "line" and "length" in piece:
        half = piece["length"] / 2
        components.append(
            {"type": "PolygonRenderer", "vertices": [[-half, -0.15], [-half, 0.15], [half, 0.15], [half, -0.15]]}
        )
    if components:
        obj["components"] = components
    return obj


def expand(pieces, desc):
    """Pieces with their repeats spelled out and snapped to the ball slots, the lines last."""
    out = []
    for piece in pieces:
        if piece.get("kind") not in PIECES:
            raise SystemExit(f"unknown piece kind '{piece.get('kind')}' (known: {', '.join(PIECES)})")
        count = piece.get("repeat", 1)
        dx, dy = piece.get("step", [0, 0])
        x, y = piece["at"][0], piece["at"][1]
        for i in range(count):
            copy = {k: v for k, v in piece.items() if k not in ("repeat", "step")}
            copy["at"] = [round(x + i * dx, 3), round(y + i * dy, 3)]
            if count > 1 and "name" in piece:
                copy["name"] = f"{piece['name']}{i + 1}"
            out.append(snap(copy, desc))
    return [p for p in out if p["kind"] != "line"] + [p for p in out if p["kind"] == "line"]


def bands_of(desc):
    fill = desc["fill"]
    return fill.get("bands", [[fill.get("bottom", 0.57), fill.get("top", 0)]])


def lattice_left(desc):
    return min(x for x, _ in desc["outline"]) + BALL_RADIUS + 0.05


def snap(piece, desc):
    """A ball-sized piece inside a filled band moves to the nearest ball slot, so that it takes
    one ball's place instead of pushing several aside."""
    if piece["kind"] not in SNAPPED or not piece.get("snap", True):
        return piece
    x, y = piece["at"][0], piece["at"][1]
    for bottom, top in bands_of(desc):
        if not bottom - ROW_HEIGHT / 2 <= y <= top + ROW_HEIGHT / 2:
            continue
        row = round((y - bottom) / ROW_HEIGHT)
        start = lattice_left(desc) + (0.5 if row % 2 else 0.0)
        return dict(piece, at=[round(start + round(x - start), 2), round(bottom + row * ROW_HEIGHT, 2)])
    return piece


def ball_slots(desc, walls, pieces):
    outline = desc["outline"]
    skips = [tuple(s) for s in desc["fill"].get("skip", [])]
    right = max(x for x, _ in outline)
    slots = []
    for bottom, top in bands_of(desc):
        row = 0
        y = bottom
        while y <= top + 1e-6:
            x = lattice_left(desc) + (0.0 if row % 2 == 0 else 0.5)
            while x <= right - BALL_RADIUS:
                p = (round(x, 2), round(y, 2))
                if (
                    inside(p, outline)
                    and clear_of_walls(p, walls, BALL_RADIUS + 0.04)
                    and all(clear_of_piece(p, piece) for piece in pieces)
                    and all(math.hypot(p[0] - sx, p[1] - sy) >= sr for sx, sy, sr in skips)
                ):
                    slots.append(p)
                x += 1.0
            row += 1
            y += ROW_HEIGHT
    return slots


def clear_of_piece(p, piece):
    room = PIECES[piece["kind"]][1]
    if room == "gate":
        room = (piece.get("width", GATE_LENGTH), GATE_THICKNESS)
    px, py = piece["at"][0], piece["at"][1]
    if room is None:
        return True
    if isinstance(room, tuple):
        return abs(p[0] - px) >= room[0] / 2 + BALL_RADIUS or abs(p[1] - py) >= room[1] / 2 + BALL_RADIUS
    # A little slack: the neighbours of a snapped piece sit exactly one ball away.
    return math.hypot(p[0] - px, p[1] - py) >= room + BALL_RADIUS - 0.03


def build(number):
    path = DESCRIPTIONS / f"level{number}.json"
    try:
        desc = json.loads(path.read_text())
    except (OSError, json.JSONDecodeError) as e:
        raise SystemExit(f"{path}: {e}")
    for field in ("outline", "fill", "moves", "colors", "stars"):
        if field not in desc:
            raise SystemExit(f"{path}: missing field '{field}'")
    if "generator" not in desc and not desc.get("generators"):
        raise SystemExit(f"{path}: missing field 'generator'")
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
                "components": [
                    {"type": "EdgeCollider2D", "points": ledge, "edgeRadius": LEDGE_RADIUS, "friction": 0.3}
                ],
                "children": wood(ledge, False),
            }
        )
    for i, gen in enumerate(desc.get("generators") or [desc["generator"]], 1):
        objects.append(
            {
                "name": f"Generator{i}",
                "position": gen["position"],
                "components": [{"type": "GeneratorItems", "size": gen["size"], "fracAmount": 1.0}],
            }
        )
    pieces = expand(desc.get("pieces", []), desc)
    rng = random.Random(desc["fill"].get("seed", number))
    colors = desc["fill"].get("colors", desc["colors"])
    balls = [
        {
            "template": "Prefabs/Items/Item",
            "position": [x, y],
            "components": [{"type": "IColorableComponent", "color": rng.randrange(colors)}],
        }
        for x, y in ball_slots(desc, walls, pieces)
    ]
    objects.append({"name": "Items", "children": balls})
    if pieces:
        objects.append({"name": "Pieces", "children": [piece_object(p) for p in pieces]})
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
