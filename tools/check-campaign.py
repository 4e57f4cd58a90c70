#!/usr/bin/env python3
"""Checks a campaign report: the levels played in order from FIRST, each won with a star, and
the level reached at the end.  usage: check-campaign.py REPORT FIRST COUNT REACHED"""
import json
import sys


def main():
    report, first, count, reached = sys.argv[1], *map(int, sys.argv[2:5])
    with open(report) as f:
        r = json.load(f)
    played = r.get("campaign", [])
    problems = []
    if len(played) != count:
        problems.append(f"{len(played)} levels played, expected {count}")
    for i, e in enumerate(played):
        if e["level"] != first + i:
            problems.append(f"entry {i} is level {e['level']}, expected {first + i}")
        if not e["won"] or e["stars"] < 1:
            problems.append(f"level {e['level']} not passed: {e}")
    if r.get("levelReached") != reached:
        problems.append(f"level reached {r.get('levelReached')}, expected {reached}")
    for p in problems:
        print("campaign:", p, file=sys.stderr)
    if not problems:
        print(f"campaign: levels {first}-{first + count - 1} passed, level {reached} reached")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
