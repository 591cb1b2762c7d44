#!/usr/bin/env python3
"""Measures how soon Ctrl-C ends a long call of the comfort functions: the
time from SIGINT to the KeyboardInterrupt caught in the calling process.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_interrupt.py
    PYTHONPATH=build/python taskset -c 2-5 /usr/bin/python3 bench/python_interrupt.py

A child process starts a call of some tens of seconds (2·10⁷ PMVs, the SET
of millions of rows, ASHRAE 55's cooling effect) with threads=1 and
threads=4; a fifth of a second later (and a random part of a tenth, so that
the signal falls anywhere between two of the child's checks) this script
sends it SIGINT. Both read the same clock (CLOCK_MONOTONIC), so the child's
time of the catch less the time of the signal is the delay (to the call's
end, when it does not hear it). Five rounds each (--rounds N), every case or
those named (--only pmv set ashrae); the median and the largest.
Not a test: the figures depend on the machine and its load.
"""

import argparse
import os
import random
import signal
import statistics
import subprocess
import sys
import time

# The child hears SIGINT even when started where it is ignored (a job in
# the background of a shell).
CHILD = r"""
import signal, sys, time, numpy as np, termalis
signal.signal(signal.SIGINT, signal.default_int_handler)
kind, threads, n = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
ta = np.full(n, 28.0)
print("started", flush=True)
try:
    if kind == "pmv":
        termalis.pmv_ppd(ta, 28, 0.1, 50, 0.5, 70, threads=threads)
    elif kind == "set":
        termalis.set_ppd(ta, 28, 0.1, 50, 0.5, 70, threads=threads)
    else:
        termalis.comfort(ta, 28, 0.8, 50, 0.5, 1.2, met_unit="met", standard="ashrae55-2023", threads=threads)
except KeyboardInterrupt:
    print("interrupted", time.clock_gettime(time.CLOCK_MONOTONIC), flush=True)
    sys.exit(0)
print("finished", time.clock_gettime(time.CLOCK_MONOTONIC), flush=True)
"""

CASES = [("pmv_ppd, 2·10⁷ rows", "pmv", 20_000_000), ("set_ppd, 10⁷ rows", "set", 10_000_000),
         ("comfort ASHRAE 55 at 0.8 m/s, 10⁶ rows", "ashrae", 1_000_000)]
ROUNDS = 5


def delay(kind, threads, rows):
    child = subprocess.Popen([sys.executable, "-c", CHILD, kind, str(threads), str(rows)], stdout=subprocess.PIPE,
                             text=True)
    try:
        assert child.stdout.readline() == "started\n"
        # At a random phase of the child's checks, which come at fixed intervals.
        time.sleep(0.2 + random.uniform(0, 0.1))
        sent = time.clock_gettime(time.CLOCK_MONOTONIC)
        child.send_signal(signal.SIGINT)
        caught = child.stdout.readline()
        child.wait(timeout=300)
    finally:
        child.kill()
    how, when = caught.split()
    return how, float(when) - sent


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=ROUNDS)
    parser.add_argument("--only", nargs="*", choices=[c[1] for c in CASES])
    parser.add_argument("--threads", nargs="*", type=int, default=[1, 4])
    args = parser.parse_args()
    print(f"CPUs allowed: {len(os.sched_getaffinity(0))}, load: {os.getloadavg()[0]:.2f}")
    for label, kind, rows in CASES:
        if args.only and kind not in args.only:
            continue
        for threads in args.threads:
            ends = [delay(kind, threads, rows) for _ in range(args.rounds)]
            ms = [d * 1000 for _, d in ends]
            how = "interrupted" if all(h == "interrupted" for h, _ in ends) else "NOT interrupted (ran to its end)"
            print(f"{label}, threads={threads}: {how} after a median {statistics.median(ms):.1f} ms, "
                  f"largest {max(ms):.1f} ms")


if __name__ == "__main__":
    main()
