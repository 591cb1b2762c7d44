#!/usr/bin/env python3
"""Times one call of the comfort functions on plain numbers (a scalar call),
as a loop over rows written in Python makes them.

    PYTHONPATH=build/python taskset -c 2 /usr/bin/python3 bench/python_scalar.py

Each figure is the median over 15 rounds of the mean time of 20 000 calls,
in microseconds. Not a test: the figures depend on the machine and its
load.
"""

import os
import statistics
import sys
import timeit

import termalis

ROUNDS = 15
CALLS = 20_000

CASES = [
    ("pmv_ppd, W/m²", "pmv_ppd(25.0, 25.0, 0.1, 50.0, 0.5, 70.0)"),
    ("pmv_ppd, ints", "pmv_ppd(25, 25, 0.1, 50, 0.5, 70)"),
    ("pmv_ppd, met, reasons", 'pmv_ppd(25.0, 25.0, 0.1, 50.0, 0.5, 1.2, met_unit="met", reasons=True)'),
    ("set_ppd", "set_ppd(25.0, 25.0, 0.1, 50.0, 0.5, 70.0)"),
    ("comfort", "comfort(25.0, 25.0, 0.1, 50.0, 0.5, 70.0)"),
    ("pmv_ppd, ISO 7730", 'pmv_ppd(25.0, 25.0, 0.1, 50.0, 0.5, 1.2, met_unit="met", standard="iso7730-2005")'),
    ("pmv_ppd, ASHRAE 55, still air",
     'pmv_ppd(25.0, 25.0, 0.1, 50.0, 0.5, 1.2, met_unit="met", standard="ashrae55-2023")'),
    ("pmv_ppd, one-element arrays", "pmv_ppd(one, one, 0.1, 50.0, 0.5, 70.0)"),
]


def main():
    import numpy as np
    names = {"pmv_ppd": termalis.pmv_ppd, "set_ppd": termalis.set_ppd, "comfort": termalis.comfort,
             "one": np.array([25.0])}
    print(f"termalis {termalis.__version__} from {os.path.dirname(termalis.__file__)}")
    print(f"python {sys.version.split()[0]}, CPUs allowed: {len(os.sched_getaffinity(0))}, "
          f"load: {os.getloadavg()[0]:.2f}")
    for label, statement in CASES:
        timer = timeit.Timer(statement, globals=names)
        try:
            timer.timeit(200)
        except TypeError:  # a module without the keyword (an older build)
            print(f"{label:34s} (not in this module)")
            continue
        means = [timer.timeit(CALLS) / CALLS * 1e6 for _ in range(ROUNDS)]
        print(f"{label:34s} {statistics.median(means):6.2f} µs  (min {min(means):.2f})")


if __name__ == "__main__":
    main()
