#!/usr/bin/env python3
"""Times the comfort models of the termalis module beside pythermalcomfort's
on the same inputs, when a copy of it can be imported.

    PYTHONPATH=build/python:/path/to/pythermalcomfort /usr/bin/python3 bench/python_peer.py
    taskset -c 6 ...   (one CPU: the module then uses one thread)

Three measures, each the median of 10 rounds after one round that warms up
(numba compiles on its first call):
  a) the 1 500 PMVs of the comfort zone's cells (0..49 °C by 30 humidity
     ratios from 0.5 g/kg at 101 000 Pa; 70 W/m², 1 clo, 0.1 m/s):
     termalis.comfort_grid, and termalis.pmv_ppd on the same cells, against
     the peer's PMV ufunc;
  b) 1 500 SETs on the same cells: termalis.set_ppd against the peer's SET
     ufunc;
  c) 1 000 000 PMVs of random indoor conditions: termalis.pmv_ppd against
     pythermalcomfort.models.pmv_ppd_iso (limit_inputs=False).
The peer is not a dependency of Termalis: without it only ours is timed,
and the script says so. Not a test: the figures depend on the machine and
its load, which are printed with them.
"""

import importlib
import os
import statistics
import sys
import time

import numpy as np

import termalis
from termalis import _termalis

W_PER_MET = 58.15
PA_PER_MMHG = 133.322
ROUNDS = 10

# The office person of the comfort zone's benchmark.
MET_W = 70.0
CLO = 1.0
VA = 0.1
PRESSURE_PA = 101000.0


def median_seconds(call):
    call()  # warm-up
    times = []
    for _ in range(ROUNDS):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def grid_cells():
    """The cells' temperatures and humidity ratios, as the comfort zone reaches them."""
    t = np.repeat(np.arange(50.0), 30)
    w_rows, w = [], 0.0005
    for _ in range(30):
        w_rows.append(w)
        w += 0.001
    w = np.tile(np.array(w_rows), 50)
    pv = termalis.psychro.vapour_pressure_from_humidity_ratio(w, PRESSURE_PA)
    rh = 100.0 * termalis.psychro.rel_humidity_from_humidity_ratio(t, w, PRESSURE_PA)
    return t, pv, rh


def load_peer():
    try:
        models = importlib.import_module("pythermalcomfort.models")
        pmv = importlib.import_module("pythermalcomfort.models._pmv_ppd_optimized")._pmv_ppd_optimized
        gagge = importlib.import_module("pythermalcomfort.models.two_nodes_gagge")
        return models.pmv_ppd_iso, pmv, gagge._gagge_two_nodes_optimized_return_set
    except (ImportError, AttributeError) as error:
        print(f"pythermalcomfort não pôde ser importado ({error}): só termalis é medido\n")
        return None


def line(name, rows, ours, theirs, threads):
    text = f"{name:<44} {rows:>9} linhas  termalis {ours * 1e3:9.3f} ms  ({threads} thread(s))"
    if theirs is not None:
        text += f"  pythermalcomfort {theirs * 1e3:9.3f} ms  razão {ours / theirs:.3f}"
    print(text)


def main():
    peer = load_peer()
    print(f"termalis {termalis.__version__}; CPUs permitidas {_termalis.allowed_cpus()} "
          f"(de {os.cpu_count()}); carga {', '.join(f'{x:.2f}' for x in os.getloadavg())}")
    t, pv, rh = grid_cells()
    cells = t.size
    met = MET_W / W_PER_MET

    # a) the comfort zone's PMVs
    grid = median_seconds(lambda: termalis.comfort_grid(CLO, MET_W, VA, 0.5, PRESSURE_PA))
    theirs = None
    if peer:
        theirs = median_seconds(lambda: peer[1](t, t, VA, rh, met, CLO, 0.0))
    line("a) PMV da zona de conforto (comfort_grid)", cells, grid, theirs, 1)
    by_rows = median_seconds(lambda: termalis.pmv_ppd(t, t, VA, rh, CLO, MET_W))
    refused = int(np.isnan(termalis.pmv_ppd(t, t, VA, rh, CLO, MET_W).pmv).sum())
    line(f"   PMV das células (pmv_ppd; {refused} recusadas)", cells, by_rows, theirs,
         _termalis.threads_for(cells, "pmv", 0))

    # b) the SETs of the same cells
    ours = median_seconds(lambda: termalis.set_ppd(t, t, VA, rh, CLO, MET_W))
    refused = int(np.isnan(termalis.set_ppd(t, t, VA, rh, CLO, MET_W).set).sum())
    theirs = None
    if peer:
        # Standing (position 1), the standard body of 1.8258 m², no external work.
        theirs = median_seconds(lambda: peer[2](t, t, VA, met, CLO, pv / PA_PER_MMHG, 0.0, 1.8258, PRESSURE_PA, 1.0))
    line(f"b) SET das células (set_ppd; {refused} recusadas)", cells, ours, theirs,
         _termalis.threads_for(cells, "set", 0))

    # c) a million PMVs of random indoor conditions
    rows = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    rng = np.random.default_rng(7730)
    ta = rng.uniform(18, 30, rows)
    tr = ta + rng.uniform(-2, 2, rows)
    va = rng.uniform(0.05, 0.8, rows)
    rh_rows = rng.uniform(20, 80, rows)
    clo = rng.uniform(0.3, 1.2, rows)
    met_rows = rng.uniform(1.0, 2.0, rows)
    met_w = met_rows * W_PER_MET
    ours = median_seconds(lambda: termalis.pmv_ppd(ta, tr, va, rh_rows, clo, met_w))
    single = median_seconds(lambda: termalis.pmv_ppd(ta, tr, va, rh_rows, clo, met_w, threads=1))
    theirs = None
    if peer:
        theirs = median_seconds(lambda: peer[0](ta, tr, va, rh_rows, met_rows, clo, limit_inputs=False))
    line("c) PMV de linhas ao acaso (pmv_ppd)", rows, ours, theirs, _termalis.threads_for(rows, "pmv", 0))
    line("   o mesmo com threads=1", rows, single, theirs, 1)
    if peer:
        got = termalis.pmv_ppd(ta, tr, va, rh_rows, clo, met_w).pmv
        other = np.asarray(peer[0](ta, tr, va, rh_rows, met_rows, clo, limit_inputs=False, round_output=False).pmv)
        both = ~np.isnan(got) & ~np.isnan(other)
        print(f"   maior diferença de PMV entre os dois: {np.max(np.abs(got[both] - other[both])):.4f} "
              f"em {int(both.sum())} linhas")
    print(f"carga ao fim {', '.join(f'{x:.2f}' for x in os.getloadavg())}")


if __name__ == "__main__":
    main()
