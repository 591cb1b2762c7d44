"""Comfort by the standards (ISO 7730:2005, ASHRAE 55-2023) through the
module: the published tables, the fan's cooling effect, the ranges, the
local discomfort equations and the module's own conventions."""

import doctest
import math
import warnings

import numpy as np
import pytest

import termalis
import termalis._comfort
from conftest import read_table

ISO, ASHRAE = "iso7730-2005", "ashrae55-2023"


@pytest.fixture(scope="module")
def table_d1(data):
    rows = [r for r in read_table(data / "reference" / "pmv_ppd_reference.csv")
            if r["source_table"].startswith("ISO 7730:2005 Table D.1")]
    assert len(rows) == 13
    return {key: np.array([float(r[key]) for r in rows])
            for key in ("ta_C", "tr_C", "vr_m_s", "rh_pct", "met", "clo", "pmv_expected", "ppd_expected_pct")}


def test_iso_7730_table_d1_in_met(table_d1):
    # The table prints the PMV with two decimals and the PPD in whole percent;
    # its code and the printed figures differ by up to 0.01 in the PMV.
    t = table_d1
    got = termalis.pmv_ppd(t["ta_C"], t["tr_C"], t["vr_m_s"], t["rh_pct"], t["clo"], t["met"], met_unit="met",
                           standard=ISO, limits=False)
    np.testing.assert_allclose(got.pmv, t["pmv_expected"], atol=0.01)
    np.testing.assert_allclose(got.ppd, t["ppd_expected_pct"], atol=0.51)
    # Every row lies in the standard's ranges: the same figures when out-of-range rows become NaN.
    limited = termalis.pmv_ppd(t["ta_C"], t["tr_C"], t["vr_m_s"], t["rh_pct"], t["clo"], t["met"], met_unit="met",
                               standard=ISO, reasons=True)
    np.testing.assert_array_equal(limited.pmv, got.pmv)
    assert set(limited.reason) == {""}


def test_the_categories_of_table_d1s_first_rows():
    got = termalis.comfort([22, 27, 27, 23.5, 23.5], [22, 27, 27, 25.5, 25.5], [0.1, 0.1, 0.3, 0.1, 0.3], 60, 0.5,
                           1.2, met_unit="met", standard=ISO)
    assert list(got.category) == ["fora de C", "fora de C", "B", "A", "C"]
    assert list(got.en16798_category) == ["IV", "IV", "II", "I", "III"]
    assert list(got.compliant) == [False, False, True, True, False]
    assert got.category.dtype.kind == "U" and got.compliant.dtype == bool
    assert np.isnan(got.cooling_effect).all() and np.all(got.set > 20)


def test_a_ceiling_fan_cools_by_ashrae_55s_cooling_effect():
    # A warm office with a fan: ASHRAE 55 takes the PMV at ta - CE and tr - CE
    # in still air, and finds the room acceptable where ISO 7730 does not.
    fan = termalis.comfort(28, 28, 0.8, 50, 0.5, 1.1, met_unit="met", standard=ASHRAE, reasons=True)
    ce = termalis.cooling_effect(28, 28, 0.8, 50, 0.5, 1.1, met_unit="met")
    assert fan.cooling_effect == ce and 1 < ce < 5
    assert fan.category == "80 %" and fan.compliant and fan.reason == ""
    cooled = termalis.pmv_ppd(28 - ce, 28 - ce, 0.1, 50, 0.5, 1.1, met_unit="met", standard=ISO)
    assert fan.pmv == pytest.approx(cooled.pmv, abs=0.02)
    iso = termalis.comfort(28, 28, 0.8, 50, 0.5, 1.1, met_unit="met", standard=ISO)
    assert iso.pmv > fan.pmv + 0.2
    # Still air: up to 0.1 m/s past the body, which moves 0.03 m/s itself at 1.1 met.
    still = termalis.comfort(28, 28, [0.0, 0.07], 50, 0.5, 1.1, met_unit="met", standard=ASHRAE)
    assert list(still.cooling_effect) == [0, 0] and not still.compliant.any()
    # The ankle draft needs the room's relative speed: at 0.8 m/s it lies outside the formula's range.
    assert termalis.ankle_draft(0.1, fan.pmv, va=0.8, met=1.1, met_unit="met").outside_range
    assert not termalis.ankle_draft(0.1, fan.pmv, va=0.1, met=1.1, met_unit="met").outside_range


def test_without_occupant_control_the_fan_is_too_fast():
    uncontrolled = termalis.comfort(28, 28, 1.5, 50, 0.5, 1.1, met_unit="met", standard=ASHRAE,
                                    occupant_control=False, limits=False, reasons=True)
    assert not uncontrolled.compliant and "sem controle" in uncontrolled.reason
    assert math.isfinite(uncontrolled.pmv)
    assert termalis.comfort(28, 28, 1.5, 50, 0.5, 1.1, met_unit="met", standard=ASHRAE, occupant_control=False,
                            limits=True).pmv != termalis.comfort(28, 28, 1.5, 50, 0.5, 1.1, met_unit="met",
                                                                 standard=ASHRAE).pmv


# Rows outside a standard's ranges: NaN with limits=True (the default),
# figures with limits=False, the ranges in the reason either way; rows no
# model takes are NaN with the refusal.
OUT_OF_RANGE = [
    ("hot air for ISO", ISO, dict(ta=35, tr=35), "temperatura do ar fora de 10 a 30 °C"),
    ("light clothing is fine, heavy is not", ISO, dict(clo=2.5), "vestimenta fora de 0 a 2 clo"),
    ("sleeping for ASHRAE", ASHRAE, dict(met=0.8), "metabolismo fora de 1 a 4 met"),
    ("a gale for ASHRAE", ASHRAE, dict(va=2.5), "velocidade do ar fora de 0 a 2 m/s"),
]


@pytest.mark.parametrize("standard,change,broken", [c[1:] for c in OUT_OF_RANGE], ids=[c[0] for c in OUT_OF_RANGE])
def test_limits_makes_rows_outside_the_ranges_nan(standard, change, broken):
    inputs = dict(ta=25, tr=25, va=0.1, rh=50, clo=0.5, met=1.2) | change
    limited = termalis.pmv_ppd(**inputs, met_unit="met", standard=standard, reasons=True)
    free = termalis.pmv_ppd(**inputs, met_unit="met", standard=standard, limits=False, reasons=True)
    assert math.isnan(limited.pmv) and math.isnan(limited.ppd)
    assert math.isfinite(free.pmv) and math.isfinite(free.ppd)
    assert broken in limited.reason.split("; ") and free.reason == limited.reason
    assert not termalis.comfort(**inputs, met_unit="met", standard=standard, limits=False).compliant


@pytest.mark.parametrize("change,refusal", [(dict(rh=120), "umidade relativa deve estar entre 0 e 100 %"),
                                            (dict(ta=math.nan), "temperatura do ar não é um número finito"),
                                            (dict(met=0), "metabolismo deve ser um número acima de 0")])
@pytest.mark.parametrize("standard", [ISO, ASHRAE])
def test_rows_no_model_takes_are_nan_with_the_refusal(standard, change, refusal):
    inputs = dict(ta=25, tr=25, va=0.1, rh=50, clo=0.5, met=1.2) | change
    got = termalis.comfort(**inputs, met_unit="met", standard=standard, limits=False, reasons=True)
    assert got.reason == refusal
    assert math.isnan(got.pmv) and math.isnan(got.set) and math.isnan(got.cooling_effect) and not got.compliant


def test_the_figures_do_not_depend_on_the_threads_nor_on_arrays():
    rng = np.random.default_rng(7730)
    n = 1500
    ta, tr = rng.uniform(8, 42, n), rng.uniform(8, 42, n)
    va, rh = rng.uniform(0, 1.5, n), rng.uniform(5, 100, n)
    clo, met = rng.uniform(0, 2.2, n), rng.uniform(0.7, 4.2, n)
    rh[::97], ta[::89], met[::83] = 120, np.nan, 0
    for standard in (ISO, ASHRAE):
        one = termalis.comfort(ta, tr, va, rh, clo, met, met_unit="met", standard=standard, reasons=True, threads=1)
        assert len(set(one.reason)) > 5 and len(set(one.category)) >= 2
        for threads in (4, None):
            many = termalis.comfort(ta, tr, va, rh, clo, met, met_unit="met", standard=standard, reasons=True,
                                    threads=threads)
            assert many.keys() == one.keys()
            for key in one:
                np.testing.assert_array_equal(many[key], one[key], err_msg=f"{standard} {key}")
        pmv = termalis.pmv_ppd(ta, tr, va, rh, clo, met, met_unit="met", standard=standard, threads=3)
        np.testing.assert_array_equal(pmv.pmv, one.pmv)
        set_ = termalis.set_ppd(ta, tr, va, rh, clo, met, met_unit="met", standard=standard, reasons=True)
        np.testing.assert_array_equal(set_.set, one.set)
        np.testing.assert_array_equal(set_.ppd, one.ppd)
        np.testing.assert_array_equal(set_.reason, one.reason)
        for i in range(0, n, 149):  # a row of numbers alone
            alone = termalis.pmv_ppd(float(ta[i]), float(tr[i]), float(va[i]), float(rh[i]), float(clo[i]),
                                     float(met[i]), met_unit="met", standard=standard, reasons=True)
            assert (alone.pmv == one.pmv[i] or math.isnan(alone.pmv) and math.isnan(one.pmv[i]))
            assert alone.reason == one.reason[i]
    np.testing.assert_array_equal(termalis.cooling_effect(ta, tr, va, rh, clo, met, met_unit="met", threads=4),
                                  termalis.comfort(ta, tr, va, rh, clo, met, met_unit="met", standard=ASHRAE,
                                                   limits=False).cooling_effect)


def test_a_rate_in_met_without_met_unit_warns_with_the_standards_too():
    with pytest.warns(termalis.TermalisWarning, match="met_unit"):
        got = termalis.comfort([25, 26], 25, 0.1, 50, 0.5, 1.2, standard=ASHRAE, reasons=True)
    assert np.isnan(got.pmv).all() and all("metabolismo" in r for r in got.reason)
    with pytest.warns(termalis.TermalisWarning, match="met_unit") as said:
        termalis.cooling_effect(28, 28, 0.8, 50, 0.5, 1.2)
    assert [w.filename for w in said] == [__file__]
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        termalis.comfort(25, 25, 0.1, 50, 0.5, 1.2 * 58.15, standard=ISO)


def test_pandas_columns_keep_their_index():
    pandas = pytest.importorskip("pandas")
    ta = pandas.Series([22.0, 27.0, 35.0], index=pandas.Index([101, 102, 103], name="sala"))
    got = termalis.comfort(ta, ta, 0.1, 60, 0.5, 1.2, met_unit="met", standard=ISO, reasons=True)
    for key, value in got.items():
        assert isinstance(value, pandas.Series) and value.index.equals(ta.index), key
    assert got.category[102] == "fora de C" and got.reason[103].startswith("temperatura do ar")
    dr = termalis.draught_rate(ta, 0.15)
    assert dr.dr.index.equals(ta.index) and dr.acceptable.dtype == bool


@pytest.mark.parametrize("call,error,message", [
    (lambda: termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, 1.2, standard="iso7730"), ValueError, "norma desconhecida"),
    (lambda: termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, 1.2, standard=7730), TypeError, "standard"),
    (lambda: termalis.comfort(25, 25, 0.1, clo=0.5, met=1.2, pv=1500, standard=ISO), ValueError, "umidade relativa"),
    (lambda: termalis.comfort(25, 25, 0.1, 50, 0.5, 1.2, standard=ISO, limits="sim"), TypeError, "limits"),
    (lambda: termalis.set_ppd([25, 26], 25, 0.1, 50, 0.5, [1, 2, 3], standard=ISO), ValueError, "não se combinam"),
    (lambda: termalis.cooling_effect(25, 25, "rápido", 50, 0.5, 1.2), TypeError, "va: use números"),
    (lambda: termalis.radiant_asymmetry_pd(5, "floor"), ValueError, "assimetria radiante"),
    (lambda: termalis.radiant_asymmetry_pd(5, 1), TypeError, "kind"),
    (lambda: termalis.ankle_draft(0.2, 0, va=0.1), TypeError, "va e met"),
    (lambda: termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, 1.2, standard=ISO, met_unit="MET"), ValueError, "unidade"),
], ids=["unknown standard", "standard not a text", "no rh", "limits not a bool", "shapes", "a text for va",
        "unknown surface", "surface not a text", "va without met", "unknown unit"])
def test_errors_are_of_their_kind_in_portuguese(call, error, message):
    with pytest.raises(error, match=message):
        call()


# ISO 7730:2005 equations 6 to 12 and ASHRAE 55-2023's ankle draft, each
# worked by hand from the published formula (the module must agree to 1e-12).
def logistic(a, b, x):
    return 100 / (1 + math.exp(a - b * x))


def dr(ta, v, tu):
    v = max(v, 0.05)
    return min(max((34 - ta) * (v - 0.05) ** 0.62 * (0.37 * v * tu + 3.14), 0), 100)


def ankle(v, pmv):
    x = -2.58 + 3.05 * v - 1.06 * pmv
    return 100 * math.exp(x) / (1 + math.exp(x))


LOCAL = [  # name, call, expected pd, category, acceptable, outside the formula's range
    ("draught, office", lambda: termalis.draught_rate(23.5, 0.15, 40), dr(23.5, 0.15, 40), "B", True, False),
    ("draught, still air", lambda: termalis.draught_rate(22, 0.03), 0.0, "A", True, False),
    ("draught, strong", lambda: termalis.draught_rate(20, 0.4, 60), dr(20, 0.4, 60), "fora de C", False, False),
    ("draught, above 34 °C", lambda: termalis.draught_rate(36, 0.3), 0.0, "A", True, True),
    ("draught, turbulence beyond 60 %", lambda: termalis.draught_rate(22, 0.1, 70), dr(22, 0.1, 70), "B", True,
     True),
    ("vertical 2 K", lambda: termalis.vertical_difference_pd(2), logistic(5.76, 0.856, 2), "A", True, False),
    ("vertical 4 K", lambda: termalis.vertical_difference_pd(4), logistic(5.76, 0.856, 4), "C", False, False),
    ("vertical 9 K", lambda: termalis.vertical_difference_pd(9), logistic(5.76, 0.856, 9), "fora de C", False,
     True),
    ("floor 24 °C", lambda: termalis.floor_temperature_pd(24),
     100 - 94 * math.exp(-1.387 + 0.118 * 24 - 0.0025 * 24 ** 2), "A", True, False),
    ("floor 16 °C", lambda: termalis.floor_temperature_pd(16),
     100 - 94 * math.exp(-1.387 + 0.118 * 16 - 0.0025 * 16 ** 2), "fora de C", False, False),
    ("warm ceiling 5 K", lambda: termalis.radiant_asymmetry_pd(5, "warm_ceiling"),
     logistic(2.84, 0.174, 5) - 5.5, "C", False, False),
    ("cool wall 10 K", lambda: termalis.radiant_asymmetry_pd(10, "cool_wall"), logistic(6.61, 0.345, 10), "A",
     True, False),
    ("cool wall 14 K", lambda: termalis.radiant_asymmetry_pd(14, "cool_wall"), logistic(6.61, 0.345, 14),
     "fora de C", False, False),
    ("cool ceiling 16 K", lambda: termalis.radiant_asymmetry_pd(16, "cool_ceiling"), logistic(9.93, 0.50, 16),
     "fora de C", False, True),
    ("warm wall 20 K", lambda: termalis.radiant_asymmetry_pd(20, "warm_wall"), logistic(3.72, 0.052, 20) - 3.5,
     "A", True, False),
    ("warm wall 0 K: none below 0 %", lambda: termalis.radiant_asymmetry_pd(0, "warm_wall"), 0.0, "A", True,
     False),
    ("ankle 0.2 m/s", lambda: termalis.ankle_draft(0.2, -0.5), ankle(0.2, -0.5), "", True, False),
    ("ankle 0.4 m/s, cool", lambda: termalis.ankle_draft(0.4, -1), ankle(0.4, -1), "", False, False),
]


@pytest.mark.parametrize("call,expected,category,acceptable,outside", [c[1:] for c in LOCAL],
                         ids=[c[0] for c in LOCAL])
def test_local_discomfort_by_the_published_equations(call, expected, category, acceptable, outside):
    got = call()
    key = "dr" if "dr" in got else "pd"
    assert got[key] == pytest.approx(expected, abs=1e-12)
    assert (got.category, bool(got.acceptable), bool(got.outside_range)) == (category, acceptable, outside)


def test_local_discomfort_over_arrays_is_each_value_alone():
    delta = np.array([[0.0, 5.0, 10.0], [15.0, 20.0, 40.0]])
    for kind in ("warm_ceiling", "cool_wall", "cool_ceiling", "warm_wall"):
        many = termalis.radiant_asymmetry_pd(delta, kind)
        assert many.pd.shape == many.category.shape == many.acceptable.shape == (2, 3)
        for index in np.ndindex(delta.shape):
            one = termalis.radiant_asymmetry_pd(float(delta[index]), kind)
            assert (many.pd[index], many.category[index], many.outside_range[index]) == (one.pd, one.category,
                                                                                         one.outside_range)
    many = termalis.draught_rate([20, 22, 24], [[0.1], [0.3]], 40)
    assert many.dr.shape == (2, 3) and many.dr[1, 0] == termalis.draught_rate(20, 0.3).dr


def test_the_examples_in_the_help_run():
    failed, attempted = doctest.testmod(termalis._comfort)
    assert attempted > 10 and failed == 0


@pytest.mark.parametrize("function", [termalis.pmv_ppd, termalis.set_ppd, termalis.comfort, termalis.cooling_effect,
                                      termalis.comfort_grid, termalis.draught_rate, termalis.vertical_difference_pd,
                                      termalis.floor_temperature_pd, termalis.radiant_asymmetry_pd,
                                      termalis.ankle_draft], ids=lambda f: f.__name__)
def test_the_help_has_numpydoc_sections_in_both_languages(function):
    doc = function.__doc__
    for section in ("Parameters\n", "Returns\n", "Raises\n", "Examples\n"):
        assert section in doc, section
    # Each entry is said in Portuguese, then in English.
    text = doc.lower()
    assert any(word in text for word in ("temperatura", "velocidade", "insatisfeitos", "roupas"))
    assert any(word in text for word in ("temperature", "speed", "dissatisfied", "clothing"))
