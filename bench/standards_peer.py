#!/usr/bin/env python3
"""Times pythermalcomfort's SET and cooling effect on the inputs of the C++
benchmarks BM_Ashrae55SetPerPoint and BM_Ashrae55CoolingEffectPerPoint
(bench/CoreBench.cpp, inputs in bench/BenchInputs.h), and prints how far the
peer lies from the published tables our tests check.

    PYTHONPATH=/path/to/pythermalcomfort /usr/bin/python3 bench/standards_peer.py
    taskset -c 6 ...   (to pin it to the CPU the C++ benchmark ran on)

Compared, per point, after one warm-up call (numba compiles on its first):
  a) SET of 10 000 rooms (air 16..34 °C by 2 K, radiant 1 K above, 0.1, 0.2,
     0.4, 0.8, 1.5 m/s, 20..80 % RH by 15, 1.0, 1.2, 1.6, 2.0 met, 0.3..1.2
     clo by 0.1, clothing fastest): the peer's numba SET ufunc, standing, no
     external work, 1.8258 m², 101 325 Pa, median of 10 rounds (the ufunc of
     its cooling effect, without the activity's convection; set_tmp's SET
     costs the same per point);
  b) cooling effect of every 20th of those rooms above 0.2 m/s (300): the
     peer's cooling_effect(), median of 3 rounds.
Ours is the C++ benchmark: build/bench/termalis_bench
--benchmark_filter='Ashrae55|Iso7730'. The peer is not a dependency of
Termalis: without it the script says so and prints only the inputs' sizes.
bench/standards_peers.py sets ours beside this peer and ladybug-comfort,
input for input, with the differences and the module's times.
Not a test: the times depend on the machine and its load.
"""

import csv
import importlib
import os
import statistics
import time
from pathlib import Path

import numpy as np

ROOT = Path(__file__).resolve().parent.parent


def set_points():
    rows = []
    for t in range(10):
        for v in (0.1, 0.2, 0.4, 0.8, 1.5):
            for h in range(5):
                for met in (1.0, 1.2, 1.6, 2.0):
                    for c in range(10):
                        ta = 16.0 + 2.0 * t
                        rows.append((ta, ta + 1.0, v, 20.0 + 15.0 * h, met, 0.3 + 0.1 * c))
    return np.array(rows)


def cooling_effect_points(points):
    elevated = points[points[:, 2] > 0.2]
    return elevated[::20]


def torr(t):
    return np.exp(18.6686 - 4030.183 / (t + 235.0))


def median_seconds(call, rounds):
    call()  # warm-up
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def load_peer():
    try:
        gagge = importlib.import_module("pythermalcomfort.models.two_nodes_gagge")
        models = importlib.import_module("pythermalcomfort.models")
        return gagge._gagge_two_nodes_optimized_return_set, models.cooling_effect, models.set_tmp, models.pmv_ppd_iso
    except (ImportError, AttributeError) as error:
        print(f"pythermalcomfort absent ({error}): nothing to time")
        return None


def tables(peer):
    """The largest deviation of the peer on each table the C++ tests check."""
    _, _, set_tmp, pmv_ppd_iso = peer
    ref = ROOT / "data" / "reference"
    by_table = {}
    with open(ref / "set_reference.csv", newline="") as f:
        for row in csv.DictReader(f):
            got = float(set_tmp(float(row["ta_C"]), float(row["tr_C"]), float(row["v_m_s"]), float(row["rh_pct"]),
                                float(row["met"]), float(row["clo"]), limit_inputs=False, round_output=False).set)
            key = "SET " + row["source_table"]
            by_table[key] = max(by_table.get(key, 0.0), abs(got - float(row["set_expected_C"])))
    with open(ref / "pmv_ppd_reference.csv", newline="") as f:
        for row in csv.DictReader(f):
            got = float(pmv_ppd_iso(float(row["ta_C"]), float(row["tr_C"]), float(row["vr_m_s"]), float(row["rh_pct"]),
                                    float(row["met"]), float(row["clo"]), limit_inputs=False,
                                    round_output=False).pmv)
            key = "PMV " + row["source_table"]
            by_table[key] = max(by_table.get(key, 0.0), abs(got - float(row["pmv_expected"])))
    with open(ref / "iso7730_annexE_pmv.csv", newline="") as f:
        rows = list(csv.DictReader(f))
        t = np.array([float(r["top_C"]) for r in rows])
        got = np.asarray(pmv_ppd_iso(t, t, np.array([float(r["vel_m_s"]) for r in rows]), 50.0,
                                     np.array([float(r["met"]) for r in rows]), np.array([float(r["clo"]) for r in rows]),
                                     limit_inputs=False, round_output=False).pmv)
        by_table["PMV ISO 7730 Annex E (bound)"] = float(np.max(np.abs(got - np.array([float(r["pmv_expected"]) for r in rows]))))
    with open(ROOT / "tests" / "standards" / "data" / "ashrae55_2017_pmv_ip.csv", newline="") as f:
        for row in csv.DictReader(f):
            t = (float(row["ta_F"]) - 32.0) / 1.8
            got = float(pmv_ppd_iso(t, t, float(row["vr_fps"]) * 0.3048, float(row["rh_pct"]), float(row["met"]),
                                    float(row["clo"]), limit_inputs=False, round_output=False).pmv)
            key = "PMV ASHRAE 55 2017, inch-pound rows"
            by_table[key] = max(by_table.get(key, 0.0), abs(got - float(row["pmv_expected"])))
    print("largest deviation of pythermalcomfort from each table:")
    for key, value in by_table.items():
        print(f"  {key:<70} {value:.3f}")


def main():
    points = set_points()
    ce_points = cooling_effect_points(points)
    print(f"{len(points)} SET rooms, {len(ce_points)} cooling-effect rooms; CPUs {os.cpu_count()}, "
          f"load {', '.join(f'{x:.2f}' for x in os.getloadavg())}")
    peer = load_peer()
    if peer is None:
        return
    set_ufunc, cooling_effect, _, _ = peer
    ta, tr, v, rh, met, clo = (points[:, i].copy() for i in range(6))
    pv = rh * torr(ta) / 100.0
    seconds = median_seconds(lambda: set_ufunc(ta, tr, v, met, clo, pv, 0.0, 1.8258, 101325.0, 1.0), 10)
    print(f"a) pythermalcomfort SET (numba ufunc)       {seconds / len(points) * 1e9:10.0f} ns per point")
    c = [ce_points[:, i].copy() for i in range(6)]
    seconds = median_seconds(lambda: cooling_effect(c[0], c[1], c[2], c[3], c[4], c[5]), 3)
    print(f"b) pythermalcomfort cooling_effect          {seconds / len(ce_points) * 1e9:10.0f} ns per point")
    tables(peer)
    print(f"load at the end {', '.join(f'{x:.2f}' for x in os.getloadavg())}")


if __name__ == "__main__":
    main()
