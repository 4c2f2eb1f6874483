#!/usr/bin/env python3
"""The first presented frame of the game beside LÖVE's, in one run.

    bench/startup-beside-love.py [--runs 15] [--plumora PATH]... [--probe PATH] [-- EXTRA...]

Needs a display (DISPLAY=:95 under Xvfb), LÖVE 11.x as `love` (for measuring only) and
the probe build/bench/libfirstswap.so. Each repetition starts every program once, in an
order that turns by one each time (so none is always first after the others), each with
the probe preloaded: it ends the program at its first SDL_GL_SwapWindow and prints the ms
since the launch, taken here just before the exec, and since the libraries were loaded.
Prints the median and the spread of each, and each median over LÖVE's (both set-ups).
The game runs in LÖVE's window size, 640 x 960 (`--window 640x960`, then EXTRA); more
than one --plumora (two builds, say) are measured in the same rounds.
`--variant NAME=VALUE` adds a row: the first build with that variable set. Run it pinned, as the bench README says: taskset -c 12-14 with LP_NUM_THREADS=2.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


LOVE = "love (default modules)"
LOVE_LEAN = "love (lean: no audio, sound, joystick, physics, video, touch)"


def programs(plumoras, variants, extra):
    love_dir = os.path.join(HERE, "startup-love")
    game = [(f"plumora {path}" if len(plumoras) > 1 else "plumora", [path, "--window", "640x960"] + extra, {})
            for path in plumoras]
    # The first build again with one variable set, to try what it changes.
    for variant in variants:
        name, _, value = variant.partition("=")
        game.append((f"{game[0][0]}, {variant}", game[0][1], {name: value}))
    return game + [
        (LOVE, ["love", love_dir], {}),
        (LOVE_LEAN, ["love", love_dir], {"START_LEAN": "1"}),
    ]


def first_swap(argv, env_extra, probe):
    env = dict(os.environ, LD_PRELOAD=probe, **env_extra)
    env["FIRSTSWAP_LAUNCHED_NS"] = str(time.clock_gettime_ns(time.CLOCK_MONOTONIC))
    done = subprocess.run(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=30)
    for line in done.stderr.splitlines():
        if line.startswith("FIRSTSWAP "):
            loaded, launched = (float(v) for v in line.split()[1:3])
            return launched, loaded
    raise RuntimeError(f"{argv[0]}: no FIRSTSWAP line:\n{done.stderr}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--plumora", action="append")
    parser.add_argument("--variant", action="append", default=[], help="NAME=VALUE: the first build with it set")
    parser.add_argument("--probe", default=os.path.join(ROOT, "build/bench/libfirstswap.so"))
    parser.add_argument("extra", nargs="*", help="more plumora arguments")
    args = parser.parse_args()
    if not shutil.which("love"):
        sys.exit("LÖVE (`love`) is not on PATH: install it to measure beside it (apt-get install love)")
    progs = programs(args.plumora or [os.path.join(ROOT, "build/platform/desktop/plumora")], args.variant,
                     args.extra)
    figures = {name: ([], []) for name, _, _ in progs}
    # One start of each, unmeasured, fills the page cache and Mesa's shader cache.
    for _, argv, env_extra in progs:
        first_swap(argv, env_extra, args.probe)
    for rep in range(args.runs):
        for i in range(len(progs)):
            name, argv, env_extra = progs[(i + rep) % len(progs)]
            launched, loaded = first_swap(argv, env_extra, args.probe)
            figures[name][0].append(launched)
            figures[name][1].append(loaded)
    love = statistics.median(figures[LOVE][0])
    lean = statistics.median(figures[LOVE_LEAN][0])
    print(f"first presented frame, {args.runs} interleaved runs; load average {os.getloadavg()[0]:.1f}")
    print("| program | since launch: median (min–max) ms | since loaded ms | × LÖVE | × LÖVE lean |")
    print("|---|---:|---:|---:|---:|")
    for name, (launched, loaded) in figures.items():
        m = statistics.median(launched)
        print(f"| {name} | {m:.1f} ({min(launched):.1f}–{max(launched):.1f}) | {statistics.median(loaded):.1f} |"
              f" {m / love:.2f} | {m / lean:.2f} |")


if __name__ == "__main__":
    sys.exit(main())
