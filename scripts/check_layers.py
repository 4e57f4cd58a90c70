#!/usr/bin/env python3
"""Fails when a source file includes a header from a layer above its own.

The layers, bottom to top (a file may include its own folder and anything below it):

    engine, utility, shared, economy, ads, leaderboard, board, specials, session, map, app

engine is what a game engine gives, utility the small helpers, shared the game's shared pieces
(pools, clock, local date-time, the main-thread queue, the clip player, service addresses, layer
names). The game subsystems follow in the order they build on each other: the records and their
storage, the ads and analytics that save through them, the leaderboard client, the board items,
the specials made of board items, the session that runs a level over both (the board asks it
through interfaces the board declares), the map over all of them; app is the executable.

An include up the layers passes only when scripts/layers-allow.txt lists it, with its reason.
Entries no include matches any more are reported, so the list can be tightened.

Usage: check_layers.py [--root DIR]
"""
import argparse
import fnmatch
import pathlib
import re
import sys

LAYERS = ["engine", "utility", "shared", "economy", "ads", "leaderboard", "board", "specials",
          "session", "map", "app"]
RANK = {name: i for i, name in enumerate(LAYERS)}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_allow_list(path):
    """Entries `FROM -> TO  # reason`; FROM is a source file or glob, TO an included path or glob."""
    entries, errors = [], []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        text = line.strip()
        if not text or text.startswith("#"):
            continue
        edge, _, reason = text.partition("#")
        parts = [p.strip() for p in edge.split("->")]
        if len(parts) != 2 or not all(parts):
            errors.append(f"{path.name}:{number}: expected 'FROM -> TO  # reason'")
        elif not reason.strip():
            errors.append(f"{path.name}:{number}: '{edge.strip()}' gives no reason")
        else:
            entries.append({"from": parts[0], "to": parts[1], "line": number, "used": False})
    return entries, errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parent.parent,
                        type=pathlib.Path, help="the repository root")
    args = parser.parse_args()
    src = args.root / "src"
    allow_path = args.root / "scripts" / "layers-allow.txt"
    entries, errors = read_allow_list(allow_path)

    upward = []
    allowed_count = {}
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        relative = file.relative_to(args.root).as_posix()
        layer = file.relative_to(src).parts[0]
        if layer not in RANK:
            errors.append(f"{relative}: folder '{layer}' is in no layer; add it to {__file__}")
            continue
        for number, line in enumerate(file.read_text().splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or not (src / match.group(1)).is_file():
                continue
            target = match.group(1)
            to = target.split("/")[0]
            if RANK.get(to, -1) <= RANK[layer]:
                continue
            allowed = [e for e in entries if fnmatch.fnmatchcase(relative, e["from"])
                       and fnmatch.fnmatchcase(target, e["to"])]
            for e in allowed:
                e["used"] = True
            if allowed:
                allowed_count[(relative, target)] = 1
            if not allowed:
                upward.append(f"{relative}:{number}: includes {target}: {layer} is below {to}")

    for e in entries:
        if not e["used"]:
            print(f"note: {allow_path.name}:{e['line']}: '{e['from']} -> {e['to']}' matches no "
                  "include any more; drop it")
    for message in errors + upward:
        print(message)
    if errors or upward:
        if upward:
            print(f"{len(upward)} include(s) point up the layers ({' <- '.join(LAYERS)}). "
                  f"Ask the owner through an operation or an event instead, or list the edge "
                  f"with its reason in {allow_path.relative_to(args.root)}.")
        return 1
    listed = sum(allowed_count.values())
    print(f"layers: every include points down, or is one of the {listed} listed by "
          f"{sum(e['used'] for e in entries)} entries")
    return 0


if __name__ == "__main__":
    sys.exit(main())
