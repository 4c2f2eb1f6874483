#!/usr/bin/env python3
"""spritemark beside LÖVE running the same workload, in one run.

    bench/spritemark/beside-love.py [--runs 5] [--seconds 3] [--counts 0,200,1000,5000,20000] [--no-headless]

Needs a display (DISPLAY=:95 under Xvfb) and LÖVE 11.x as `love` (for measuring only).
For each N and each repetition it runs, in an order that turns by one each time:
spritemark in a window, spritemark headless (a surfaceless EGL pbuffer), and LÖVE's
bench/spritemark/love in a window (LÖVE has no headless mode; a window under Xvfb is its
offscreen run). Each run measures SECONDS after its warm-up (at 20,000 sprites a frame
takes nearly half a second: one second would hold two frames). Prints the median
mean-frame ms of each with the spread, the ratio of the medians kite / LÖVE, and the
median of the repetitions' own ratios (each kite run over the LÖVE run of the same
repetition, taken next to it, so a load that comes and goes between repetitions cancels
out) with their spread. Run it pinned: taskset -c 12-14 with LP_NUM_THREADS=2.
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


def mean_ms(argv, seconds):
    # A headless run at 20,000 sprites drains its queued frames for about thirty times
    # its measured time.
    done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          timeout=60 + 40 * seconds)
    match = RESULT.search(done.stdout)
    if not match:
        raise RuntimeError(f"{' '.join(argv)}: no RESULT line:\n{done.stdout}")
    return float(match.group(3))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=3.0, help="measured time of each run")
    parser.add_argument("--counts", default="0,200,1000,5000,20000")
    parser.add_argument("--no-headless", action="store_true", help="only the two windows")
    parser.add_argument("--spritemark", default=os.path.join(ROOT, "build/bench/spritemark/spritemark"))
    args = parser.parse_args()
    if not shutil.which("love"):
        sys.exit("LÖVE (`love`) is not on PATH: install it to measure beside it (apt-get install love)")
    love_dir = os.path.join(HERE, "love")
    print(f"load average at the start {os.getloadavg()[0]:.1f}; LP_NUM_THREADS={os.environ.get('LP_NUM_THREADS', '(unset)')}")
    print(f"{args.runs} repetitions, {args.seconds:g} s measured each")
    print("| N | kite window ms | kite headless ms | LÖVE window ms | window / LÖVE | headless / LÖVE "
          "| window / LÖVE, paired | headless / LÖVE, paired |")
    print("|---:|---:|---:|---:|---:|---:|---:|---:|")
    for n in (int(c) for c in args.counts.split(",")):
        runs = {
            "window": [args.spritemark, "--count", str(n), "--seconds", str(args.seconds)],
            "headless": [args.spritemark, "--count", str(n), "--headless", "--seconds", str(args.seconds)],
            "love": ["love", love_dir, str(n), str(args.seconds)],
        }
        if args.no_headless:
            del runs["headless"]
        names = list(runs)
        figures = {name: [] for name in names}
        for rep in range(args.runs):
            for i in range(len(names)):
                name = names[(i + rep) % len(names)]
                figures[name].append(mean_ms(runs[name], args.seconds))

        love = statistics.median(figures["love"])

        def cell(name):
            xs = figures.get(name)
            return f"{statistics.median(xs):.2f} ({min(xs):.2f}–{max(xs):.2f})" if xs else "–"

        def ratio(name):
            xs = figures.get(name)
            return f"{statistics.median(xs) / love:.2f}" if xs else "–"

        def paired(name):
            xs = figures.get(name)
            if not xs:
                return "–"
            ratios = [x / l for x, l in zip(xs, figures["love"])]
            return f"{statistics.median(ratios):.2f} ({min(ratios):.2f}–{max(ratios):.2f})"

        print(f"| {n} | {cell('window')} | {cell('headless')} | {cell('love')} | {ratio('window')} | {ratio('headless')} "
              f"| {paired('window')} | {paired('headless')} |",
              flush=True)
    print(f"load average at the end {os.getloadavg()[0]:.1f}")


if __name__ == "__main__":
    sys.exit(main())
