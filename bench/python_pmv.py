#!/usr/bin/env python3
"""Times termalis.pmv_ppd on a million rows of random indoor conditions and,
when pythermalcomfort is installed, its pmv_ppd on the same arrays.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_pmv.py [ROWS]

Neither is a dependency of the other; pythermalcomfort is only measured when
it can be imported (pip install pythermalcomfort), and said so otherwise.
The figures are the best of three runs, after one run that warms up (numba
compiles on its first call)."""

import sys
import time

import numpy as np

import termalis

W_PER_MET = 58.15


def best_of(runs, call):
    call()
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    rows = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    rng = np.random.default_rng(7730)
    ta = rng.uniform(18, 30, rows)
    tr = ta + rng.uniform(-2, 2, rows)
    va = rng.uniform(0.05, 0.8, rows)
    rh = rng.uniform(20, 80, rows)
    clo = rng.uniform(0.3, 1.2, rows)
    met = rng.uniform(1.0, 2.0, rows)

    ours = termalis.pmv_ppd(ta, tr, va, rh, clo, met * W_PER_MET)
    seconds = best_of(3, lambda: termalis.pmv_ppd(ta, tr, va, rh, clo, met * W_PER_MET))
    refused = int(np.isnan(ours.pmv).sum())
    print(f"termalis {termalis.__version__} pmv_ppd: {rows} linhas em {seconds:.3f} s "
          f"({seconds / rows * 1e9:.0f} ns por linha; {refused} recusadas)")

    try:
        from pythermalcomfort.models import pmv_ppd as peer
    except ImportError:
        print("pythermalcomfort não está instalado: só termalis foi medido")
        return
    # The peer's own form: met in met, relative air speed as given, no
    # standard's limits, so that every row is computed.
    call = lambda: peer(tdb=ta, tr=tr, vr=va, rh=rh, met=met, clo=clo, standard="ISO", limit_inputs=False)
    theirs = call()
    seconds = best_of(3, call)
    pmv = np.asarray(theirs["pmv"] if isinstance(theirs, dict) else theirs.pmv, dtype=float)
    both = ~np.isnan(ours.pmv) & ~np.isnan(pmv)
    print(f"pythermalcomfort pmv_ppd: {rows} linhas em {seconds:.3f} s ({seconds / rows * 1e9:.0f} ns por linha); "
          f"maior diferença de PMV {np.max(np.abs(ours.pmv[both] - pmv[both])):.3f} em {int(both.sum())} linhas")


if __name__ == "__main__":
    main()
