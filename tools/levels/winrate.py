#!/usr/bin/env python3
"""Lets the autoplay bot play levels over several seeds and tabulates what it achieved.

    tools/levels/winrate.py                      # every level, seeds 1..10
    tools/levels/winrate.py 3 5 --seeds 20       # levels 3 and 5, seeds 1..20
    tools/levels/winrate.py --bin build/x/pondlet --jobs 4

Each run is `pondlet --headless --level N --autoplay --seed S --report ...` with its own data
folder, at most --jobs at a time. Prints one line per level: wins, runs that stalled (timed out
with moves left: the bot found no chain it could drag), and over the wins the moves used and
the score (lowest-median-highest) and the mean stars. --detail adds one cell per seed: diamonds
collected out of the target, moves used, * for a win and ! for a stall.
"""
import argparse
import json
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def play(binary, level, seed, work):
    report = work / f"l{level}_s{seed}.json"
    data = work / f"data_l{level}_s{seed}"
    cmd = [str(binary), "--headless", "--level", str(level), "--autoplay", "--seed", str(seed),
           "--report", str(report), "--data-dir", str(data), "--assets", str(ROOT / "assets")]
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    try:
        return json.loads(report.read_text())
    except (OSError, json.JSONDecodeError):
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("levels", nargs="*", type=int)
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--detail", action="store_true", help="one cell per seed as well")
    parser.add_argument("--bin", default=str(ROOT / "build" / "release" / "pondlet"))
    args = parser.parse_args()
    levels = args.levels or sorted(
        int(p.stem[5:]) for p in (ROOT / "assets" / "Levels").glob("level*.json") if p.stem[5:].isdigit()
    )
    seeds = range(1, args.seeds + 1)
    with tempfile.TemporaryDirectory(prefix="winrate") as tmp, ThreadPoolExecutor(args.jobs) as pool:
        work = Path(tmp)
        runs = {(n, s): pool.submit(play, args.bin, n, s, work) for n in levels for s in seeds}
        for n in levels:
            results = [runs[(n, s)].result() for s in seeds]
            print(summary(n, results, args.detail))
            sys.stdout.flush()


def summary(level, results, detail):
    done = [r for r in results if r is not None]
    wins = [r for r in done if r.get("won")]
    # A run that ends still playing with moves left timed out: the bot found no chain to drag.
    stalls = [r for r in done if not r.get("won") and r.get("state") == "Playing"]
    used = sorted(r["movesUsed"] for r in wins)
    scores = sorted(r["score"] for r in wins)
    line = f"level{level:<3} won {len(wins):>2}/{len(results)}  stalled {len(stalls)}"
    if wins:
        line += (f"  moves used {used[0]}-{statistics.median(used):g}-{used[-1]}"
                 f"  score {scores[0]}-{statistics.median(scores):g}-{scores[-1]}"
                 f"  stars {sum(r['stars'] for r in wins) / len(wins):.1f}")
    if detail:
        cells = []
        for r in results:
            if r is None:
                cells.append("crash")
                continue
            mark = "*" if r.get("won") else "!" if r in stalls else " "
            cells.append(f"{r['diamondsCollected']}/{r['diamondsTarget']} u{r['movesUsed']:<2}{mark}")
        line += "\n    " + "  ".join(cells)
    return line


if __name__ == "__main__":
    main()
