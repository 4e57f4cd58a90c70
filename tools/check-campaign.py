#!/usr/bin/env python3
"""Checks a campaign report: COUNT levels passed in order from FIRST, each with a star, a lost
level only ever followed by its replay, and the level reached at the end.
usage: check-campaign.py REPORT FIRST COUNT REACHED"""
import json
import sys


def main():
    report, first, count, reached = sys.argv[1], *map(int, sys.argv[2:5])
    with open(report) as f:
        r = json.load(f)
    played = r.get("campaign", [])
    problems = []
    passed = [e for e in played if e["won"]]
    if [e["level"] for e in passed] != list(range(first, first + count)):
        problems.append(f"levels passed {[e['level'] for e in passed]}, expected {first}..{first + count - 1}")
    for e in passed:
        if e["stars"] < 1:
            problems.append(f"level {e['level']} passed without a star: {e}")
    for e, after in zip(played, played[1:]):
        if not e["won"] and after["level"] != e["level"]:
            problems.append(f"level {e['level']} lost and not replayed: {after}")
    if r.get("levelReached") != reached:
        problems.append(f"level reached {r.get('levelReached')}, expected {reached}")
    for p in problems:
        print("campaign:", p, file=sys.stderr)
    if not problems:
        print(f"campaign: levels {first}-{first + count - 1} passed, level {reached} reached")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
