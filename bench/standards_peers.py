#!/usr/bin/env python3
"""Termalis's standard comfort figures beside pythermalcomfort's and
ladybug-comfort's on the same inputs: how far apart they lie, and how long
each takes per point.

    PYTHONPATH=build/python:/path/to/pythermalcomfort:/path/to/ladybug-comfort:/path/to/ladybug \\
        taskset -c 6 /usr/bin/python3 bench/standards_peers.py [--quick]

Ours is the module (termalis.*), which calls the same core as the tool and
the C++ benchmarks (build/bench/termalis_bench --benchmark_filter=
'Ashrae55|Iso7730'; pin it to the same CPU). Either peer may be absent: the
script says so and goes on with the other; neither is a dependency of
Termalis. Not a test: the differences are the peers' and the times depend
on the machine and its load, which are printed with them.

Inputs
  rooms  2 000 indoor rooms from a fixed seed: air 16..34 °C, radiant the
         air ± 4 K, average air speed 0.05..1.2 m/s, 20..85 % RH, 1.0..2.5
         met, basic clothing 0.3..1.2 clo;
  year   the bundled São Paulo year's 8 760 hours as the rooms of
         BM_Iso7730PmvYearHours: the hour's air as air and radiant
         temperature, its vapour pressure (as a relative humidity by ISO
         7730's saturation formula, which gives the same pressure back),
         0.1 m/s, 1.2 met, 0.5 clo from 22 °C up and 1.0 clo below.

Quantities, each with the same meaning of its inputs on every side
  PMV ISO 7730    the air speed is the relative speed as given:
                  termalis.pmv_ppd(standard="iso7730-2005", limits=False),
                  pmv_ppd_iso, fanger_pmv.
  SET ASHRAE 55   ours derives the relative speed vr = va + 0.3 (met - 1)
                  above 1 met and the dynamic clothing clo (0.6 + 0.4 / met)
                  above 1.2 met; each peer is given those (unrounded):
                  termalis.set_ppd(standard="ashrae55-2023"), set_tmp
                  (standing, limit_inputs=False), pierce_set.
  CE ASHRAE 55    the same derived inputs; ours applies the method above
                  0.2 m/s of average speed, the peers above 0.1 m/s of
                  relative speed, so rows between are set apart (band):
                  termalis.cooling_effect, pythermalcomfort's unrounded
                  search (its cooling_effect() rounds to 0.01 K), ladybug's
                  predicted_mean_vote_no_set()["ce"].
  PMV ASHRAE 55   with the elevated-air-speed method, the same inputs and
                  band: termalis.pmv_ppd(standard="ashrae55-2023"),
                  pmv_ppd_ashrae, predicted_mean_vote_no_set()["pmv"].
For each: the distribution of |ours - peer| (median, 99th percentile, max,
the row of the max) and how many rows lie above 0.05 (PMV) or 0.1 K.

Tables: each published table's largest deviation (data/reference and
tests/standards/data), ours and each peer's, on the inputs as it gives them.

Where the gaps come from, as found by running each peer with one thing
changed at a time: pythermalcomfort's SET simulates 59 minutes with a 70 kg
body (ours 60 minutes and 69.9 kg, as ASHRAE 55's code; with both changed it
agrees to 0.0002 K); ladybug's pierce_set is the SET of ASHRAE 55-2013's
table, not 2017's (0.72 for emissivity times radiating share, no activity
convection in the room but in the standard environment, 59 minutes). Where sweating reaches its limit the
two-node SET jumps by up to about 0.9 K between neighbouring inputs, on every
side, and the cooling effect's SETs then meet at several CEs: each search
may stop at another.

Times, per point, median of rounds after a warm-up (numba compiles on its
first call; ladybug is pure Python and takes fewer rounds): 8 760 ISO 7730
PMVs of the year; 10 000 SETs and 300 cooling effects of the C++
benchmarks' rooms (bench/BenchInputs.h). The SETs take the speed and
clothing as given, as BM_Ashrae55SetPerPoint does: ours through
set_ppd(standard="iso7730-2005"), which adds the PMV of its PPD (about a
tenth of a SET). The cooling effects: ours from the average speed, the
peers given the derived inputs, so that all compute the same.
"""

import argparse
import csv
import importlib
import os
import statistics
import sys
import time
import warnings
from pathlib import Path

import numpy as np

import termalis

ROOT = Path(__file__).resolve().parent.parent
STILL_AIR = 0.1
# Above these a difference is explained in the report, row by row if need be.
PMV_NOTE, KELVIN_NOTE = 0.05, 0.1


# --- inputs ------------------------------------------------------------------

def random_rooms(n=2000, seed=7730):
    rng = np.random.default_rng(seed)
    ta = rng.uniform(16.0, 34.0, n)
    return dict(ta=ta, tr=ta + rng.uniform(-4.0, 4.0, n), va=rng.uniform(0.05, 1.2, n),
                rh=rng.uniform(20.0, 85.0, n), met=rng.uniform(1.0, 2.5, n), clo=rng.uniform(0.3, 1.2, n))


def iso_saturation_pa(t):
    return 1000.0 * np.exp(16.6536 - 4030.183 / (t + 235.0))


def year_rooms():
    hours = termalis.read_climate(ROOT / "data" / "SAO_PAULO.TRY").hours
    ta = np.asarray(hours["dry_bulb"], dtype=float)
    pa = termalis.psychro.vapour_pressure_from_humidity_ratio(np.asarray(hours["humidity_ratio"], dtype=float),
                                                              101325.0)
    n = len(ta)
    return dict(ta=ta, tr=ta.copy(), va=np.full(n, 0.1), rh=100.0 * pa / iso_saturation_pa(ta),
                met=np.full(n, 1.2), clo=np.where(ta >= 22.0, 0.5, 1.0))


def bench_set_rooms():
    """The 10 000 rooms of BM_Ashrae55SetPerPoint, in its order."""
    rows = [(16.0 + 2.0 * t, 16.0 + 2.0 * t + 1.0, v, 20.0 + 15.0 * h, met, 0.3 + 0.1 * c)
            for t in range(10) for v in (0.1, 0.2, 0.4, 0.8, 1.5) for h in range(5)
            for met in (1.0, 1.2, 1.6, 2.0) for c in range(10)]
    a = np.array(rows)
    return dict(zip(("ta", "tr", "va", "rh", "met", "clo"), (a[:, i].copy() for i in range(6))))


def bench_ce_rooms(rooms):
    """Every 20th of those above 0.2 m/s (300), as BM_Ashrae55CoolingEffectPerPoint."""
    keep = np.flatnonzero(rooms["va"] > 0.2)[::20]
    return {k: v[keep].copy() for k, v in rooms.items()}


def derived(r):
    """ASHRAE 55's relative air speed and dynamic clothing, as ours derives them."""
    vr = np.where(r["met"] > 1.0, r["va"] + 0.3 * (r["met"] - 1.0), r["va"])
    clo_d = np.where(r["met"] > 1.2, r["clo"] * (0.6 + 0.4 / r["met"]), r["clo"])
    return vr, clo_d


def subset(r, n):
    return {k: v[:n].copy() for k, v in r.items()}


# --- the sides -----------------------------------------------------------------

class Ours:
    name = "termalis"

    def pmv_iso(self, r):
        return termalis.pmv_ppd(r["ta"], r["tr"], r["va"], r["rh"], clo=r["clo"], met=r["met"], met_unit="met",
                                standard="iso7730-2005", limits=False).pmv

    def set_ashrae(self, r):
        return termalis.set_ppd(r["ta"], r["tr"], r["va"], r["rh"], clo=r["clo"], met=r["met"], met_unit="met",
                                standard="ashrae55-2023", limits=False).set

    def set_given(self, r, v, clo):
        # The same SET on inputs taken as given (ISO 7730 derives nothing).
        return termalis.set_ppd(r["ta"], r["tr"], v, r["rh"], clo=clo, met=r["met"], met_unit="met",
                                standard="iso7730-2005", limits=False).set

    def ce(self, r):
        return termalis.cooling_effect(r["ta"], r["tr"], r["va"], r["rh"], r["clo"], r["met"], met_unit="met")

    def pmv_ashrae(self, r):
        return termalis.pmv_ppd(r["ta"], r["tr"], r["va"], r["rh"], clo=r["clo"], met=r["met"], met_unit="met",
                                standard="ashrae55-2023", limits=False).pmv


def standard_set_ufunc(gagge):
    """The peer's own numba SET as set_tmp computes it (with the activity's
    convection), as one ufunc: its return_set ufunc is the cooling effect's
    variant, without it; the two cost the same."""
    try:
        from numba import float64, vectorize
        inner = gagge._gagge_two_nodes_optimized

        @vectorize([float64(float64, float64, float64, float64, float64, float64)])
        def standard_set(tdb, tr, v, met, clo, pv):
            return inner(tdb, tr, v, met, clo, pv, 0.0, 1.8258, 101325.0, 1.0, False)[0]
        return standard_set
    except Exception as error:  # numba's errors are of many kinds; the other ufunc still serves
        print(f"the peer's standard SET as a ufunc could not be built ({error})")
        return None


class PyThermalComfort:
    name = "pythermalcomfort"

    def __init__(self):
        models = importlib.import_module("pythermalcomfort.models")
        self.pmv_ppd_iso = models.pmv_ppd_iso
        self.pmv_ppd_ashrae = models.pmv_ppd_ashrae
        self.set_tmp = models.set_tmp
        self.cooling_effect = models.cooling_effect
        self.pmv_ufunc = importlib.import_module("pythermalcomfort.models._pmv_ppd_optimized")._pmv_ppd_optimized
        gagge = importlib.import_module("pythermalcomfort.models.two_nodes_gagge")
        self.set_ufunc = gagge._gagge_two_nodes_optimized_return_set
        self.set_standard_ufunc = standard_set_ufunc(gagge)
        ce_module = importlib.import_module("pythermalcomfort.models.cooling_effect")
        self.ce_unrounded = getattr(ce_module, "_cooling_effect_vectorised", None)
        self.version = getattr(importlib.import_module("pythermalcomfort"), "__version__", "?")

    def pmv_iso(self, r):
        return np.asarray(self.pmv_ppd_iso(r["ta"], r["tr"], r["va"], r["rh"], r["met"], r["clo"],
                                           limit_inputs=False, round_output=False).pmv, dtype=float)

    def set_ashrae(self, r):
        vr, clo_d = derived(r)
        return np.asarray(self.set_tmp(r["ta"], r["tr"], vr, r["rh"], r["met"], clo_d, limit_inputs=False,
                                       round_output=False).set, dtype=float)

    def ce(self, r):
        vr, clo_d = derived(r)
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            if self.ce_unrounded is not None:
                return np.asarray(self.ce_unrounded(r["ta"], r["tr"], STILL_AIR, r["rh"], r["met"], clo_d, 0.0, vr),
                                  dtype=float)
            return np.asarray(self.cooling_effect(r["ta"], r["tr"], vr, r["rh"], r["met"], clo_d).ce, dtype=float)

    def pmv_ashrae(self, r):
        vr, clo_d = derived(r)
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            return np.asarray(self.pmv_ppd_ashrae(r["ta"], r["tr"], vr, r["rh"], r["met"], clo_d,
                                                  limit_inputs=False, round_output=False).pmv, dtype=float)


class Ladybug:
    name = "ladybug-comfort"

    def __init__(self):
        self.pmv = importlib.import_module("ladybug_comfort.pmv")

    def pmv_iso(self, r):
        f = self.pmv.fanger_pmv
        return np.array([f(*row)[0] for row in zip(r["ta"], r["tr"], r["va"], r["rh"], r["met"], r["clo"])])

    def set_ashrae(self, r):
        vr, clo_d = derived(r)
        f = self.pmv.pierce_set
        return np.array([f(*row) for row in zip(r["ta"], r["tr"], vr, r["rh"], r["met"], clo_d)])

    def _elevated(self, r, key):
        vr, clo_d = derived(r)
        f = self.pmv.predicted_mean_vote_no_set
        return np.array([f(*row, still_air_threshold=STILL_AIR)[key]
                         for row in zip(r["ta"], r["tr"], vr, r["rh"], r["met"], clo_d)])

    def ce(self, r):
        return self._elevated(r, "ce")

    def pmv_ashrae(self, r):
        return self._elevated(r, "pmv")


def load(kind, what):
    try:
        return kind()
    except (ImportError, AttributeError) as error:
        print(f"{what} absent ({error}): left out")
        return None


# --- differences -----------------------------------------------------------------

QUANTITIES = (
    ("PMV ISO 7730", "pmv_iso", PMV_NOTE, ""),
    ("SET ASHRAE 55", "set_ashrae", KELVIN_NOTE, "K"),
    ("CE ASHRAE 55", "ce", KELVIN_NOTE, "K"),
    ("PMV ASHRAE 55", "pmv_ashrae", PMV_NOTE, ""),
)


def row_text(r, i):
    vr, clo_d = derived(r)
    return (f"ta {r['ta'][i]:.2f} tr {r['tr'][i]:.2f} va {r['va'][i]:.3f} (vr {vr[i]:.3f}) rh {r['rh'][i]:.1f} "
            f"met {r['met'][i]:.3f} clo {r['clo'][i]:.3f} (dyn {clo_d[i]:.3f})")


def masks(key, r):
    """The rows both sides compute by the same method, and the band between their thresholds."""
    vr, _ = derived(r)
    if key in ("ce", "pmv_ashrae"):
        band = (r["va"] <= 0.2) & (vr > STILL_AIR)
        return [("like", ~band), ("band", band)]
    return [("all", np.ones(len(r["ta"]), dtype=bool))]


def describe(label, ours, theirs, r, mask, note, unit, worst):
    d = ours - theirs
    ok = mask & np.isfinite(d)
    n = int(ok.sum())
    if n == 0:
        return
    a = np.abs(d[ok])
    idx = np.flatnonzero(ok)
    i = idx[int(np.argmax(a))]
    above = int((a > note).sum())
    print(f"  {label:<34} n {n:>5}  median {np.median(a):8.4f}  p99 {np.percentile(a, 99):8.4f}  "
          f"max {a.max():8.4f}{unit}  above {note:g}: {above:>4}  nan ours/peer "
          f"{int(np.isnan(ours[mask]).sum())}/{int(np.isnan(theirs[mask]).sum())}")
    print(f"      max at row {i}: {row_text(r, i)}: ours {ours[i]:.4f}, peer {theirs[i]:.4f}")
    if worst and above:
        order = idx[np.argsort(-a)][:worst]
        for j in order[1:]:
            print(f"      also row {j}: {row_text(r, j)}: ours {ours[j]:.4f}, peer {theirs[j]:.4f}")


def compare(sets, ours, peers, worst):
    print("\n== differences |ours - peer| ==")
    gaps = {}
    for qname, key, note, unit in QUANTITIES:
        print(f"\n{qname}")
        for sname, r in sets:
            mine = np.asarray(getattr(ours, key)(r), dtype=float)
            for peer in peers:
                start = time.perf_counter()
                theirs = np.asarray(getattr(peer, key)(r), dtype=float)
                spent = time.perf_counter() - start
                print(f" {sname} vs {peer.name} ({spent:.1f} s)")
                gaps[sname, peer.name, key] = np.abs(mine - theirs)
                for mname, mask in masks(key, r):
                    describe(f"{mname} rows", mine, theirs, r, mask, note, unit, worst)
                if key == "pmv_ashrae":
                    # The elevated-speed PMV is ISO 7730's at ta - CE: its gaps follow the cooling effect's.
                    like = masks(key, r)[0][1] & (gaps[sname, peer.name, key] > PMV_NOTE)
                    follows = like & (gaps[sname, peer.name, "ce"] > KELVIN_NOTE)
                    print(f"      like rows above {PMV_NOTE:g}: {int(like.sum())}, of which the cooling effects differ "
                          f"by more than {KELVIN_NOTE:g} K: {int(follows.sum())}")
    # Ours gives the SET of the derived inputs: the same as ISO 7730's face on them.
    for sname, r in sets:
        vr, clo_d = derived(r)
        gap = np.nanmax(np.abs(ours.set_ashrae(r) - ours.set_given(r, vr, clo_d)))
        print(f"\nours, {sname}: ASHRAE 55's SET against the SET of (vr, dynamic clo) given: max {gap:.2e} K")


# --- the published tables -------------------------------------------------------

def read_rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def table_inputs():
    """Each published table as (name, inputs, expected, what): inputs as
    columns in °C, m/s (the speed as the table gives it), %, met, clo."""
    ref = ROOT / "data" / "reference"
    out = []

    def columns(rows, ta, tr, v, rh, met="met", clo="clo", scale=(1.0, 0.0, 1.0)):
        a, b, k = scale
        return dict(ta=np.array([(float(r[ta]) - b) / a for r in rows]),
                    tr=np.array([(float(r[tr]) - b) / a for r in rows]),
                    va=np.array([float(r[v]) * k for r in rows]), rh=np.array([float(r[rh]) for r in rows]),
                    met=np.array([float(r[met]) for r in rows]), clo=np.array([float(r[clo]) for r in rows]))

    def by_source(rows):
        names = []
        for r in rows:
            if r["source_table"] not in names:
                names.append(r["source_table"])
        return [(name, [r for r in rows if r["source_table"] == name]) for name in names]

    for name, rows in by_source(read_rows(ref / "set_reference.csv")):
        out.append(("SET " + name, columns(rows, "ta_C", "tr_C", "v_m_s", "rh_pct"),
                    np.array([float(r["set_expected_C"]) for r in rows]), "set"))
    for name, rows in by_source(read_rows(ref / "pmv_ppd_reference.csv")):
        out.append(("PMV " + name, columns(rows, "ta_C", "tr_C", "vr_m_s", "rh_pct"),
                    np.array([float(r["pmv_expected"]) for r in rows]), "pmv"))
    rows = read_rows(ref / "iso7730_annexE_pmv.csv")
    out.append(("PMV ISO 7730 Annex E (top as air and radiant)", columns(rows, "top_C", "top_C", "vel_m_s", "rh_pct"),
                np.array([float(r["pmv_expected"]) for r in rows]), "pmv"))
    rows = read_rows(ROOT / "tests" / "standards" / "data" / "ashrae55_2017_pmv_ip.csv")
    out.append(("PMV ASHRAE 55 2017, inch-pound rows",
                columns(rows, "ta_F", "tr_F", "vr_fps", "rh_pct", scale=(1.8, 32.0, 0.3048)),
                np.array([float(r["pmv_expected"]) for r in rows]), "pmv"))
    return out


def tables(ours, ptc, lb):
    """Each table's largest deviation, ours and each peer's, on the inputs as
    the table gives them (the SET's speed and clothing as its program takes
    them, standing; the PMV's speed as the relative one)."""
    sides = [("termalis", lambda r: ours.set_given(r, r["va"], r["clo"]), ours.pmv_iso)]
    if ptc:
        sides.append(("pythermalcomfort", lambda r: np.asarray(ptc.set_tmp(
            r["ta"], r["tr"], r["va"], r["rh"], r["met"], r["clo"], limit_inputs=False, round_output=False).set,
            dtype=float), ptc.pmv_iso))
    if lb:
        sides.append(("ladybug-comfort", lambda r: np.array([lb.pmv.pierce_set(*row) for row in zip(
            r["ta"], r["tr"], r["va"], r["rh"], r["met"], r["clo"])]), lb.pmv_iso))
    print("\n== largest deviation from each published table ==")
    print(f"  {'table':<72} {'rows':>5} " + " ".join(f"{name:>16}" for name, _, _ in sides))
    for name, r, expected, what in table_inputs():
        figures = []
        for _, set_of, pmv_of in sides:
            got = set_of(r) if what == "set" else pmv_of(r)
            figures.append(float(np.nanmax(np.abs(np.asarray(got, dtype=float) - expected))))
        print(f"  {name[:72]:<72} {len(expected):>5} " + " ".join(f"{x:16.3f}" for x in figures))


# --- times -------------------------------------------------------------------------

def median_seconds(call, rounds):
    call()  # warm-up: numba compiles, the module starts its threads
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def timing(ours, ptc, lb, quick):
    year = year_rooms()
    sets = bench_set_rooms()
    ces = bench_ce_rooms(sets)
    n_year, n_set, n_ce = len(year["ta"]), len(sets["ta"]), len(ces["ta"])
    rounds, slow_rounds = (3, 1) if quick else (10, 3)
    lines = []

    def add(name, rows, seconds):
        lines.append((name, rows, seconds))
        print(f"  {name:<58} {rows:>6} points {seconds * 1e3:10.3f} ms  {seconds / rows * 1e9:12.0f} ns/point")

    print(f"\n== times (median of {rounds} rounds; ladybug {slow_rounds}) ==")
    add("termalis.pmv_ppd iso7730-2005 (year)", n_year, median_seconds(lambda: ours.pmv_iso(year), rounds))
    if ptc:
        add("pythermalcomfort pmv_ppd_iso (year)", n_year, median_seconds(lambda: ptc.pmv_iso(year), rounds))
        args = (year["ta"], year["tr"], year["va"], year["rh"], year["met"], year["clo"], 0.0)
        add("pythermalcomfort PMV ufunc (year)", n_year, median_seconds(lambda: ptc.pmv_ufunc(*args), rounds))
    if lb:
        add("ladybug fanger_pmv (year)", n_year, median_seconds(lambda: lb.pmv_iso(year), slow_rounds))

    # The SET alone on the inputs as given, as BM_Ashrae55SetPerPoint takes
    # them: ISO 7730's face computes it beside its (cheap) PMV; ASHRAE 55's
    # would add the cooling effect's search above 0.2 m/s.
    add("termalis.set_ppd iso7730-2005 (SET + PMV, given v, clo)", n_set,
        median_seconds(lambda: ours.set_given(sets, sets["va"], sets["clo"]), rounds))
    if ptc:
        pv = sets["rh"] * np.exp(18.6686 - 4030.183 / (sets["ta"] + 235.0)) / 100.0
        args = (sets["ta"], sets["tr"], sets["va"], sets["met"], sets["clo"], pv, 0.0, 1.8258, 101325.0, 1.0)
        add("pythermalcomfort SET numba ufunc", n_set, median_seconds(lambda: ptc.set_ufunc(*args), rounds))
        if ptc.set_standard_ufunc is not None:
            add("pythermalcomfort SET numba, set_tmp's variant", n_set,
                median_seconds(lambda: ptc.set_standard_ufunc(*args[:6]), rounds))
        add("pythermalcomfort set_tmp", n_set,
            median_seconds(lambda: ptc.set_tmp(sets["ta"], sets["tr"], sets["va"], sets["rh"], sets["met"],
                                               sets["clo"], limit_inputs=False, round_output=False), rounds))
    if lb:
        f = lb.pmv.pierce_set
        rows = list(zip(sets["ta"], sets["tr"], sets["va"], sets["rh"], sets["met"], sets["clo"]))
        add("ladybug pierce_set", n_set, median_seconds(lambda: [f(*row) for row in rows], slow_rounds))

    add("termalis.cooling_effect", n_ce, median_seconds(lambda: ours.ce(ces), rounds))
    if ptc:
        vr, clo_d = derived(ces)
        add("pythermalcomfort cooling_effect", n_ce,
            median_seconds(lambda: ptc.cooling_effect(ces["ta"], ces["tr"], vr, ces["rh"], ces["met"], clo_d),
                           slow_rounds if quick else 3))
    if lb:
        add("ladybug predicted_mean_vote_no_set (CE)", n_ce, median_seconds(lambda: lb.ce(ces), slow_rounds))
    return lines


def ratios(lines):
    per = {name: seconds / rows for name, rows, seconds in lines}
    print("\n== ours per point against the targets ==")
    year = per["termalis.pmv_ppd iso7730-2005 (year)"] * 8760
    print(f"  8 760 ISO 7730 PMVs through the module: {year * 1e3:.3f} ms (target < 2 ms)")
    ours_set = per["termalis.set_ppd iso7730-2005 (SET + PMV, given v, clo)"]
    for peer in ("pythermalcomfort SET numba ufunc", "pythermalcomfort SET numba, set_tmp's variant",
                 "pythermalcomfort set_tmp", "ladybug pierce_set"):
        if peer in per:
            print(f"  SET: ours / {peer:<46} {ours_set / per[peer]:8.4f}  (target <= 0.5 of the numba one)")
    ours_ce = per["termalis.cooling_effect"]
    for peer in ("pythermalcomfort cooling_effect", "ladybug predicted_mean_vote_no_set (CE)"):
        if peer in per:
            print(f"  CE:  ours / {peer:<46} {ours_ce / per[peer]:8.4f}  (target <= 0.1 of pythermalcomfort's)")
    for peer in ("pythermalcomfort pmv_ppd_iso (year)", "pythermalcomfort PMV ufunc (year)",
                 "ladybug fanger_pmv (year)"):
        if peer in per:
            print(f"  PMV: ours / {peer:<46} {per['termalis.pmv_ppd iso7730-2005 (year)'] / per[peer]:8.4f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--quick", action="store_true", help="200 rooms and 500 hours, fewer rounds")
    parser.add_argument("--worst", type=int, default=4, help="rows shown of each comparison above its mark")
    parser.add_argument("--no-times", action="store_true")
    parser.add_argument("--no-differences", action="store_true")
    parser.add_argument("--no-tables", action="store_true")
    args = parser.parse_args()

    print(f"CPUs usable {len(os.sched_getaffinity(0))} of {os.cpu_count()}, load "
          f"{', '.join(f'{x:.2f}' for x in os.getloadavg())}; python {sys.version.split()[0]}, numpy {np.__version__}")
    ours = Ours()
    ptc = load(PyThermalComfort, "pythermalcomfort")
    lb = load(Ladybug, "ladybug-comfort")
    if ptc:
        print(f"pythermalcomfort {ptc.version}")
    peers = [p for p in (ptc, lb) if p]
    rooms, year = random_rooms(), year_rooms()
    if args.quick:
        rooms, year = subset(rooms, 200), subset(year, 500)
    if not args.no_differences:
        if peers:
            compare([("rooms", rooms), ("year", year)], ours, peers, args.worst)
        else:
            print("no peer: no differences to show")
    if not args.no_tables:
        tables(ours, ptc, lb)
    if not args.no_times:
        ratios(timing(ours, ptc, lb, args.quick))
    print(f"\nload at the end {', '.join(f'{x:.2f}' for x in os.getloadavg())}")


if __name__ == "__main__":
    main()
