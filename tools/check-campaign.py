#!/usr/bin/env python3
"""Checks a campaign report: COUNT levels passed in order from FIRST, each with a star, a lost
level only ever followed by its replay, the level reached at the end, and the map's rewards: the
daily rewards claimed and the free spins spent (at most one of each in a run; exactly DAILY and
SPINS when given).
usage: check-campaign.py REPORT FIRST COUNT REACHED [DAILY SPINS]"""
import json
import sys


def main():
    report, first, count, reached = sys.argv[1], *map(int, sys.argv[2:5])
    expected_rewards = list(map(int, sys.argv[5:7])) if len(sys.argv) >= 7 else None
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
    rewards = [r.get("dailyClaims"), r.get("spins")]
    if not all(isinstance(n, int) and 0 <= n <= 1 for n in rewards):
        problems.append(f"daily claims and spins {rewards}, expected 0 or 1 of each")
    elif expected_rewards is not None and rewards != expected_rewards:
        problems.append(f"daily claims and spins {rewards}, expected {expected_rewards}")
    for p in problems:
        print("campaign:", p, file=sys.stderr)
    if not problems:
        print(f"campaign: levels {first}-{first + count - 1} passed, level {reached} reached, "
              f"{rewards[0]} daily reward(s) claimed, {rewards[1]} free spin(s) spent")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
