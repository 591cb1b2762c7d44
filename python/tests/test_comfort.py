"""The comfort models of the module against termalis-cli comfort and the
published reference table."""

import collections
import csv
import io
import json
import math
import signal
import subprocess
import sys
import time
import warnings

import numpy as np
import pytest

import termalis
from conftest import read_table

# The tool reads the dialog's fields: met in W/m² with at most five
# characters, so the module is given the very numbers the tool reads.
W_PER_MET = 58.15


def met_text(met):
    return f"{met * W_PER_MET:.1f}"


def tool_words(ta, tr, va, rh, clo, met, measure="--rh"):
    return ["comfort", "--ta", ta, "--tr", tr, "--va", va, measure, rh, "--clo", clo, "--met", met]


@pytest.fixture(scope="module")
def reference(data):
    return read_table(data / "reference" / "pmv_ppd_reference.csv")


def test_every_reference_row_gives_the_tools_numbers_and_refusals(tool, reference):
    rows = [(r["ta_C"], r["tr_C"], r["vr_m_s"], r["rh_pct"], r["clo"], met_text(float(r["met"]))) for r in reference]
    columns = [np.array([float(row[k]) for row in rows]) for k in range(6)]
    got = termalis.comfort(*columns[:4], clo=columns[4], met=columns[5], reasons=True)
    computed = 0
    for i, row in enumerate(rows):
        done = tool.run(*tool_words(*row), "--format", "json")
        if done.returncode == 0:
            expected = json.loads(done.stdout)
            computed += 1
            for key, name in (("pmv", "pmv"), ("ppd", "ppd"), ("set", "set"), ("set_ppd", "setPpd")):
                assert got[key][i] == expected[name], (row, key, got[key][i], expected[name])
            assert got.reason[i] == ""
        else:
            assert math.isnan(got.pmv[i]) and math.isnan(got.set[i]), row
            assert "termalis-cli comfort: " + got.reason[i] in done.stderr, (row, done.stderr)
    assert computed >= len(rows) - 3


def test_pmv_and_ppd_of_iso_7730_table_d1_within_the_stated_bands(reference):
    # Bands of data/reference/README.md: PMV within 0.02, PPD within 1 point.
    rows = [r for r in reference if r["source_table"].startswith("ISO 7730:2005 Table D.1")]
    assert len(rows) == 13
    get = lambda key: np.array([float(r[key]) for r in rows])
    got = termalis.pmv_ppd(get("ta_C"), get("tr_C"), get("vr_m_s"), get("rh_pct"), get("clo"), get("met") * W_PER_MET)
    np.testing.assert_allclose(got.pmv, get("pmv_expected"), atol=0.02)
    np.testing.assert_allclose(got.ppd, get("ppd_expected_pct"), atol=1.0)


# One row per refusal the tool can be made to give, each with the inputs
# that give it (rh unless the measure says otherwise).
REFUSED = [
    ("vapour pressure 0", dict(pv=0), "--pv", "0"),
    ("vapour pressure above 2500", dict(pv=2501), "--pv", "2501"),
    ("wet bulb 0", dict(twb=0), "--twb", "0"),
    ("wet bulb above 40", dict(twb=41), "--twb", "41"),
    ("relative humidity 0", dict(rh=0), "--rh", "0"),
    ("relative humidity above 100", dict(rh=101), "--rh", "101"),
    ("clothing too high", dict(rh=50, clo=17), "--rh", "50"),
    ("no activity", dict(rh=50, met=0), "--rh", "50"),
    ("metabolic rate below 40", dict(rh=50, met=39), "--rh", "50"),
    ("metabolic rate above 200", dict(rh=50, met=201), "--rh", "50"),
    ("PMV beyond 3", dict(rh=50, ta=45, tr=45), "--rh", "50"),
]


@pytest.mark.parametrize("name,change,measure,humidity", REFUSED, ids=[c[0] for c in REFUSED])
def test_a_refused_row_gets_the_tools_reason(tool, name, change, measure, humidity):
    inputs = dict(ta=25, tr=25, va=0.1, clo=0.5, met=60) | change
    expected = tool.refusal(*tool_words(inputs["ta"], inputs["tr"], inputs["va"], humidity, inputs["clo"],
                                        inputs["met"], measure))
    got = termalis.comfort(**inputs, reasons=True)
    assert got.reason == expected
    assert math.isnan(got.pmv) and math.isnan(got.set_ppd)
    # Each model alone makes the same checks of its inputs; only a vote out
    # of range is the PMV's own.
    assert termalis.pmv_ppd(**inputs, reasons=True).reason == expected
    alone = termalis.set_ppd(**inputs, reasons=True)
    assert alone.reason == ("" if name == "PMV beyond 3" else expected)
    assert math.isnan(alone.set) == (name != "PMV beyond 3")


def test_one_bad_row_among_many_leaves_the_others_computed():
    rh = np.full(100_000, 50.0)
    rh[[7, 99_999]] = [150.0, np.nan]
    got = termalis.pmv_ppd(25, 25, 0.1, rh, 0.5, 60, reasons=True)
    assert np.isnan(got.pmv).sum() == 2 and np.isnan(got.pmv[[7, 99_999]]).all()
    assert set(got.reason[[7, 99_999]]) == {termalis.REFUSALS[3]}
    assert (got.reason == "").sum() == 99_998
    assert np.all(got.pmv[:7] == got.pmv[0])


@pytest.mark.parametrize("measure,option,value", [("pv", "--pv", 1500), ("twb", "--twb", 19.5)])
def test_vapour_pressure_and_wet_bulb_in_place_of_humidity(tool, measure, option, value):
    expected = tool.json(*tool_words(26, 27, 0.2, value, 0.7, 70, option))
    got = termalis.comfort(26, 27, 0.2, clo=0.7, met=70, **{measure: value})
    assert (got.pmv, got.ppd, got.set, got.set_ppd) == (expected["pmv"], expected["ppd"], expected["set"],
                                                        expected["setPpd"])


def test_still_air_is_the_dialogs_and_each_model_alone_matches_the_whole():
    both = termalis.comfort([20, 24, 28], 25, [0, 0.1, 0.3], 50, 0.6, 65)
    pmv = termalis.pmv_ppd([20, 24, 28], 25, [0, 0.1, 0.3], 50, 0.6, 65)
    set_ = termalis.set_ppd([20, 24, 28], 25, [0, 0.1, 0.3], 50, 0.6, 65)
    np.testing.assert_array_equal(pmv.pmv, both.pmv)
    np.testing.assert_array_equal(pmv.ppd, both.ppd)
    np.testing.assert_array_equal(set_.set, both.set)
    np.testing.assert_array_equal(set_.ppd, both.set_ppd)
    assert termalis.pmv_ppd(24, 25, 0, 50, 0.6, 65).pmv == termalis.pmv_ppd(24, 25, 1e-6, 50, 0.6, 65).pmv


def test_arguments_broadcast_as_numpys_own_functions():
    ta = np.array([[20.0], [25.0], [30.0]])
    rh = np.array([30.0, 50.0, 70.0, 90.0])
    got = termalis.pmv_ppd(ta, 25, 0.1, rh, 0.5, [[60.0]], reasons=True)
    assert got.pmv.shape == got.ppd.shape == got.reason.shape == (3, 4)
    for i in range(3):
        for j in range(4):
            assert got.pmv[i, j] == termalis.pmv_ppd(ta[i, 0], 25, 0.1, rh[j], 0.5, 60).pmv
    scalar = termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, 60, reasons=True)
    assert np.ndim(scalar.pmv) == 0 and isinstance(scalar.reason, str)
    with pytest.raises(ValueError):
        termalis.pmv_ppd([20, 25], 25, 0.1, [40, 50, 60], 0.5, 60)


def test_a_call_that_cannot_be_a_calculation_raises():
    with pytest.raises(ValueError, match="Entre com Pressão de Vapor"):
        termalis.pmv_ppd(25, 25, 0.1, clo=0.5, met=60)
    with pytest.raises(ValueError, match="só uma"):
        termalis.pmv_ppd(25, 25, 0.1, rh=50, pv=1500, clo=0.5, met=60)
    with pytest.raises(TypeError):
        termalis.set_ppd(25, 25, 0.1, 50)
    with pytest.raises(TypeError, match="ta: use números"):
        termalis.pmv_ppd("quente", 25, 0.1, 50, 0.5, 60)
    with pytest.raises(TypeError, match="rh: use números"):
        termalis.pmv_ppd(25, 25, 0.1, ["50"], 0.5, 60)  # numpy would read the text as 50
    with pytest.raises(ValueError, match="não se combinam"):
        termalis.comfort([20, 25], 25, 0.1, [40, 50, 60], 0.5, 60)
    with pytest.raises(ValueError, match="unidade de metabolismo"):
        termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, 60, met_unit="kcal")
    with pytest.raises(TypeError, match="met_unit"):
        termalis.set_ppd(25, 25, 0.1, 50, 0.5, 60, met_unit=1)
    with pytest.raises(TypeError, match="só com standard"):
        termalis.comfort(25, 25, 0.1, 50, 0.5, 60, limits=False)


def test_values_no_field_could_hold_are_refused_not_computed():
    got = termalis.comfort([25, 25, np.nan, np.inf], 25, [-0.1, 0.1, 0.1, 0.1], 50, [0.5, -1, 0.5, 0.5], 60,
                           reasons=True)
    assert np.isnan(got.pmv).all() and np.isnan(got.set).all()
    assert list(got.reason) == ["A Velocidade do Ar não pode ser negativa",
                                "A Resistência Térmica das Roupas não pode ser negativa",
                                "A Temperatura do Ar deve ser um número finito",
                                "A Temperatura do Ar deve ser um número finito"]


def test_help_describes_the_units():
    assert "W/m²" in termalis.pmv_ppd.__doc__ and "clo" in termalis.set_ppd.__doc__
    assert termalis.__version__.count(".") == 2


def test_the_figures_and_reasons_do_not_depend_on_the_threads():
    # Rows of every kind among ordinary ones, so that each thread gets some:
    # out of range, not a number, refused by the module itself, a vote
    # beyond 3, and no clothing at all.
    rng = np.random.default_rng(55)
    n = 3000
    ta = rng.uniform(10, 40, n)
    rh = rng.uniform(10, 95, n)
    va = rng.uniform(0, 1, n)
    clo = rng.uniform(0, 2, n)
    met = rng.uniform(45, 190, n)
    rh[::97], ta[::89], va[::83], clo[::79], met[::73], ta[::71] = 150, np.nan, -0.1, -1, 0, 50
    for evaluate in (termalis.comfort, termalis.pmv_ppd, termalis.set_ppd):
        one = evaluate(ta, ta + 1, va, rh, clo, met, reasons=True, threads=1)
        assert len(set(one.reason)) >= 6, evaluate.__name__
        for threads in (4, None):
            many = evaluate(ta, ta + 1, va, rh, clo, met, reasons=True, threads=threads)
            assert many.keys() == one.keys()
            for key in one:
                np.testing.assert_array_equal(many[key], one[key], err_msg=f"{evaluate.__name__} {key}")


def test_threads_is_a_count_of_at_least_one_or_none():
    with pytest.raises(ValueError):
        termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, 60, threads=0)
    with pytest.raises(TypeError):
        termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, 60, threads=True)
    assert termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, 60, threads=64).pmv == termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, 60).pmv


ZONES = [  # met [W/m²], clo, va [m/s], PMV limit, pressure [kPa]
    ("office", 70, 1, 0.1, 0.5, 101),
    ("light clothing, moving air, high up", 58, 0.5, 0.8, 1, 85),
    ("no clothing, still air", 116, 0, 0, 0.7, 95),
]


@pytest.mark.parametrize("met,clo,va,limit,kpa", [z[1:] for z in ZONES], ids=[z[0] for z in ZONES])
def test_comfort_grid_gives_the_tools_zone(tool, met, clo, va, limit, kpa):
    expected = tool.json("zone", "--met", met, "--clo", clo, "--va", va, "--pmv-limit", limit, "--pressure", kpa)
    got = termalis.comfort_grid(clo, met, va, limit, kpa * 1000)
    assert got.inside.shape == (30, 50) and got.inside.dtype == bool
    rows = ["".join("#" if cell else "." for cell in row) for row in got.inside[::-1]]  # the tool's top row first
    assert rows == expected["cells"]
    assert got.count == expected["count"] > 0
    np.testing.assert_array_equal(got.t, np.arange(50.0))
    np.testing.assert_allclose(got.w, 0.0005 + 0.001 * np.arange(30), atol=1e-15)


@pytest.mark.parametrize("change", [dict(va=1.5), dict(clo=3), dict(met=30), dict(met=0), dict(pmv_limit=4),
                                    dict(p=40000)], ids=lambda c: str(c))
def test_comfort_grid_refuses_what_the_tool_refuses(tool, change):
    inputs = dict(clo=1, met=70, va=0.1, pmv_limit=0.5, p=101000) | change
    expected = tool.refusal("zone", "--met", inputs["met"], "--clo", inputs["clo"], "--va", inputs["va"],
                            "--pmv-limit", inputs["pmv_limit"], "--pressure", inputs["p"] // 1000)
    with pytest.raises(ValueError) as raised:
        termalis.comfort_grid(**inputs)
    assert str(raised.value) == expected


# --- comfort --input and the module: one set of checks ----------------------

# Texts no field of the dialog could hold, each in place of an ordinary value
# now and then: below and at zero, not numbers, beyond any range, missing.
HOSTILE = ["-1", "-0.25", "-0", "0", "nan", "NaN", "inf", "-inf", "INF", "1e300", "-1e300", ""]
# Ordinary values, a little beyond each range so that its refusal comes too.
RANGES = dict(ta=(0, 45), tr=(0, 50), va=(0, 2), rh=(0, 105), pv=(0, 2700), twb=(0, 42), clo=(0, 2.2),
              met=(30, 210))


def sweep_rows(rng, n, names):
    """n rows of texts for the columns named, with the values the module is given."""
    texts = {name: [] for name in names}
    for name in names:
        low, high = RANGES[name]
        for _ in range(n):
            if rng.random() < 0.05:
                texts[name].append(HOSTILE[rng.integers(len(HOSTILE))])
            else:
                value = rng.uniform(low, high)
                # Some as typed, most with every digit of the double.
                texts[name].append(repr(round(value, 1) if rng.random() < 0.3 else value))
    # An empty field is no value: still air for va, none at all for the rest.
    values = {name: np.array([float(t) if t else (0.0 if name == "va" else np.nan) for t in column])
              for name, column in texts.items()}
    return texts, values


def tool_figure(text):
    return float(text) if text else math.nan


def same(a, b):
    return a == b or (math.isnan(a) and math.isnan(b))


@pytest.mark.parametrize("measure", ["rh", "pv", "twb"])
@pytest.mark.parametrize("with_va", [True, False], ids=["va", "no-va"])
def test_the_tools_batch_and_the_module_agree_on_every_row(tool, measure, with_va):
    # Each row's four figures to the bit, or the same refusal, whatever the
    # values; 600 rows in each of the six cases, in a column order of their own.
    rng = np.random.default_rng(["rh", "pv", "twb"].index(measure) * 2 + with_va)
    n = 600
    names = ["ta", "tr"] + (["va"] if with_va else []) + [measure, "clo", "met"]
    texts, values = sweep_rows(rng, n, names)
    order = list(rng.permutation(names))
    lines = [",".join(order)] + [",".join(texts[name][k] for name in order) for k in range(n)]
    done = tool.run("comfort", "--input", "-", input="\n".join(lines) + "\n")
    assert done.returncode == 0, done.stderr
    rows = list(csv.DictReader(io.StringIO(done.stdout)))
    assert [int(r["line"]) for r in rows] == list(range(2, n + 2))

    got = termalis.comfort(values["ta"], values["tr"], values["va"] if with_va else 0.0, clo=values["clo"],
                           met=values["met"], reasons=True, **{measure: values[measure]})
    differ = []
    for k, row in enumerate(rows):
        figures = [(tool_figure(row[c]), got[key][k]) for c, key in
                   (("pmv", "pmv"), ("ppd", "ppd"), ("set", "set"), ("setPpd", "set_ppd"))]
        if row["error"] != got.reason[k] or not all(same(a, b) for a, b in figures):
            differ.append((lines[k + 1], row["error"], got.reason[k], [(f"{a:.17g}", f"{b:.17g}") for a, b in figures]))
    assert not differ, f"{len(differ)} of {n} rows differ ({order}), first: {differ[:3]}"
    # The sweep reaches the refusals of values that are not numbers or are
    # negative, and still computes most rows.
    reasons = collections.Counter(got.reason)
    assert {termalis.REFUSALS[c] for c in (12, 13, 14, 16)} <= set(reasons)
    assert (termalis.REFUSALS[11] in reasons) == (termalis.REFUSALS[15] in reasons) == with_va
    assert reasons[""] > n // 3


# --- rates in met, one row at a time, pandas, Ctrl-C -------------------------

@pytest.mark.parametrize("call", [
    lambda **k: termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, **k),
    lambda **k: termalis.set_ppd(25, 25, 0.1, 50, 0.5, **k),
    lambda **k: termalis.comfort(np.array([25.0, 27.0]), 25, 0.1, 50, 0.5, **k),
    lambda **k: termalis.pmv_ppd(np.array([25.0, 27.0]), 25, 0.1, 50, 0.5, **k),
    lambda **k: termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, standard="iso7730-2005", **k),
    lambda **k: termalis.set_ppd([25, 27], 25, 0.1, 50, 0.5, standard="ashrae55-2023", **k),
], ids=["pmv_ppd", "set_ppd", "comfort arrays", "pmv_ppd arrays", "standard", "standard arrays"])
def test_a_rate_in_met_given_as_w_m2_warns_and_met_unit_reads_it(call):
    with pytest.warns(termalis.TermalisWarning, match='abaixo de 10 W/m²: em met\\? use met_unit="met"') as said:
        wrong = call(met=1.2, reasons=True)
    assert [w.filename for w in said] == [__file__]  # the caller's line, not the module's
    assert np.all(wrong.reason != "")
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        in_met = call(met=1.2, met_unit="met")
        in_wm2 = call(met=1.2 * W_PER_MET, met_unit="W/m2")
    for key in in_met:
        np.testing.assert_array_equal(in_met[key], in_wm2[key])
    assert np.all(np.isfinite(in_met.ppd))


def test_the_warning_needs_every_rate_below_ten_and_the_grid_warns_before_it_refuses():
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, [1.2, 70.0])  # one ordinary rate: no slip
        termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, [0.0, np.nan, 70.0])
    with pytest.warns(termalis.TermalisWarning, match="met_unit"):
        termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, [1.2, 1.4, np.nan])
    with pytest.warns(termalis.TermalisWarning):
        assert math.isnan(termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, 1.2).pmv)  # the program's own range refuses it
    with pytest.warns(termalis.TermalisWarning, match="met_unit"), pytest.raises(ValueError, match="Metabolismo"):
        termalis.comfort_grid(1, 1.2, 0.1, 0.5)
    np.testing.assert_array_equal(termalis.comfort_grid(1, 1.2, 0.1, 0.5, met_unit="met").inside,
                                  termalis.comfort_grid(1, 1.2 * W_PER_MET, 0.1, 0.5).inside)


# Rows of plain numbers take a path of their own: the figures and reasons
# are those of the same row in an array.
ROWS = [(25, 25, 0.1, 50, 0.5, 70), (20.5, 18, 0, 30, 1.0, 58), (45, 45, 0.1, 50, 0.5, 70),
        (25, 25, 0.1, 150, 0.5, 70), (25, 25, -0.1, 50, 0.5, 70), (25.0, 25, 0.1, 50, 0, 0), (30, 32, 0.3, 80, 0.3, 120)]


@pytest.mark.parametrize("evaluate", [termalis.pmv_ppd, termalis.set_ppd, termalis.comfort], ids=lambda f: f.__name__)
def test_a_row_of_numbers_gives_the_figures_of_that_row_in_an_array(evaluate):
    columns = [np.array([float(row[k]) for row in ROWS]) for k in range(6)]
    many = evaluate(*columns, reasons=True)
    for i, row in enumerate(ROWS):
        one = evaluate(*row, reasons=True)
        assert one.keys() == many.keys()
        for key in one:
            assert same_or_both_nan(one[key], many[key][i]), (row, key, one[key], many[key][i])
        assert type(one.reason) is str


def same_or_both_nan(a, b):
    return a == b or (isinstance(a, float) and math.isnan(a) and math.isnan(b))


def test_a_pandas_column_gives_its_index_back():
    pandas = pytest.importorskip("pandas")
    frame = pandas.DataFrame({"ta": [22.0, 25.0, 28.0], "rh": [40.0, 50.0, 150.0]}, index=["seg", "ter", "qua"])
    got = termalis.comfort(frame["ta"], 25, 0.1, frame["rh"], 0.5, 70, reasons=True)
    plain = termalis.comfort(frame["ta"].to_numpy(), 25, 0.1, frame["rh"].to_numpy(), 0.5, 70, reasons=True)
    for key in ("pmv", "ppd", "set", "set_ppd", "reason"):
        assert isinstance(got[key], pandas.Series) and list(got[key].index) == ["seg", "ter", "qua"], key
        assert got[key].name == key
        np.testing.assert_array_equal(got[key].to_numpy(), plain[key])
    assert got.reason["qua"] == termalis.REFUSALS[3]
    # A frame of temperatures gives frames, on its index and columns.
    rooms = pandas.DataFrame({"sala": [22.0, 24.0], "quarto": [26.0, 28.0]}, index=[8, 14])
    pmv = termalis.pmv_ppd(rooms, rooms, 0.1, 50, 0.5, 70).pmv
    assert isinstance(pmv, pandas.DataFrame) and list(pmv.columns) == ["sala", "quarto"] and list(pmv.index) == [8, 14]
    assert pmv.loc[14, "quarto"] == termalis.pmv_ppd(28, 28, 0.1, 50, 0.5, 70).pmv
    # Broadcast against a longer axis, the index no longer fits: plain arrays.
    assert isinstance(termalis.pmv_ppd(frame["ta"].iloc[:1], 25, 0.1, [40, 50], 0.5, 70).pmv, np.ndarray)


# A child that starts a long call, says so, and reports how it ended.
# It hears SIGINT even when started where it is ignored (a job in the
# background of a shell).
LONG_CALL = r"""
import signal, sys, numpy as np, termalis
signal.signal(signal.SIGINT, signal.default_int_handler)
kind, threads, n = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
ta = np.full(n, 28.0)
print("started", flush=True)
try:
    if kind == "design":
        termalis.set_ppd(ta, 28, 0.1, 50, 0.5, 70, threads=threads)
    else:
        termalis.comfort(ta, 28, 0.8, 50, 0.5, 1.2, met_unit="met", standard="ashrae55-2023", threads=threads)
except KeyboardInterrupt:
    print("interrupted", flush=True)
    raise
print("finished", flush=True)
"""


# Rows that take tens of seconds (in one thread, several seconds in four):
# the call ends, interrupted, a long way before.
@pytest.mark.parametrize("kind,threads,rows", [("design", 1, 8_000_000), ("standard", 1, 400_000),
                                               ("standard", 4, 1_000_000)])
def test_ctrl_c_interrupts_a_long_call(kind, threads, rows):
    child = subprocess.Popen([sys.executable, "-c", LONG_CALL, kind, str(threads), str(rows)],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        assert child.stdout.readline() == "started\n"
        time.sleep(0.5)  # well inside the call
        child.send_signal(signal.SIGINT)
        out, err = child.communicate(timeout=5)
    finally:
        child.kill()
    assert out == "interrupted\n" and "KeyboardInterrupt" in err, err
    assert child.returncode != 0


@pytest.mark.parametrize("evaluate", [termalis.pmv_ppd, termalis.set_ppd, termalis.comfort], ids=lambda f: f.__name__)
@pytest.mark.parametrize("change,error,message", [
    (dict(met=10 ** 400), ValueError, "grande demais"),
    (dict(met=True), TypeError, "met: use números"),
    (dict(met_unit=None), TypeError, "met_unit"),
    (dict(standard=b"iso7730-2005"), TypeError, "standard"),
    (dict(standard="iso7730-2005", limits="sim"), TypeError, "limits"),
], ids=["an int no double holds", "a bool", "no unit", "bytes for a standard", "limits not a bool"])
def test_a_row_of_numbers_refuses_as_arrays_do(evaluate, change, error, message):
    inputs = dict(ta=25, tr=25, va=0.1, rh=50, clo=0.5, met=70) | change
    with pytest.raises(error, match=message):
        evaluate(**inputs)
    inputs["ta"] = np.array([25.0, 26.0])
    with pytest.raises(error, match=message):
        evaluate(**inputs)
