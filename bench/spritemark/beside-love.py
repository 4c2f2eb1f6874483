#!/usr/bin/env python3
"""spritemark beside LÖVE running the same workload, in one run.

    bench/spritemark/beside-love.py [--runs 5] [--counts 0,200,1000,5000,20000] [--no-headless]

Needs a display (DISPLAY=:95 under Xvfb) and LÖVE 11.x as `love` (for measuring only).
For each N and each repetition it runs, in an order that turns by one each time:
spritemark in a window, spritemark headless (a surfaceless EGL pbuffer), and LÖVE's
bench/spritemark/love in a window (LÖVE has no headless mode; a window under Xvfb is its
offscreen run). Prints the median mean-frame ms of each with the spread, and the ratios
kite / LÖVE. Run it pinned: taskset -c 12-14 with LP_NUM_THREADS=2.
"""
import argparse
import os
import shutil
import re
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RESULT = re.compile(r"RESULT n=(\d+) frames=(\d+) mean_ms=([0-9.]+)")


def mean_ms(argv):
    done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
    match = RESULT.search(done.stdout)
    if not match:
        raise RuntimeError(f"{' '.join(argv)}: no RESULT line:\n{done.stdout}")
    return float(match.group(3))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--counts", default="0,200,1000,5000,20000")
    parser.add_argument("--no-headless", action="store_true", help="only the two windows")
    parser.add_argument("--spritemark", default=os.path.join(ROOT, "build/bench/spritemark/spritemark"))
    args = parser.parse_args()
    if not shutil.which("love"):
        sys.exit("LÖVE (`love`) is not on PATH: install it to measure beside it (apt-get install love)")
    love_dir = os.path.join(HERE, "love")
    print(f"load average at the start {os.getloadavg()[0]:.1f}; LP_NUM_THREADS={os.environ.get('LP_NUM_THREADS', '(unset)')}")
    print("| N | kite window ms | kite headless ms | LÖVE window ms | window / LÖVE | headless / LÖVE |")
    print("|---:|---:|---:|---:|---:|---:|")
    for n in (int(c) for c in args.counts.split(",")):
        runs = {
            "window": [args.spritemark, "--count", str(n)],
            "headless": [args.spritemark, "--count", str(n), "--headless"],
            "love": ["love", love_dir, str(n)],
        }
        if args.no_headless:
            del runs["headless"]
        names = list(runs)
        figures = {name: [] for name in names}
        for rep in range(args.runs):
            for i in range(len(names)):
                name = names[(i + rep) % len(names)]
                figures[name].append(mean_ms(runs[name]))

        love = statistics.median(figures["love"])

        def cell(name):
            xs = figures.get(name)
            return f"{statistics.median(xs):.2f} ({min(xs):.2f}–{max(xs):.2f})" if xs else "–"

        def ratio(name):
            xs = figures.get(name)
            return f"{statistics.median(xs) / love:.2f}" if xs else "–"

        print(f"| {n} | {cell('window')} | {cell('headless')} | {cell('love')} | {ratio('window')} | {ratio('headless')} |",
              flush=True)
    print(f"load average at the end {os.getloadavg()[0]:.1f}")


if __name__ == "__main__":
    sys.exit(main())
