"""The moist-air routines of the module: the published values within the
bands measured for these models (data/reference/README.md), round trips,
and numpy's broadcasting."""

import numpy as np
import pytest

from termalis import psychro
from conftest import read_table


@pytest.fixture(scope="module")
def rows(data):
    table = read_table(data / "reference" / "psychrometric_reference.csv")
    return lambda function: [r for r in table if r["function"] == function]


def test_saturation_pressure_and_humidity_ratio_within_the_bands(rows):
    # Saturation pressure up to 0.13 % below the handbook over -20..50 °C;
    # saturation humidity ratio 0.4 % to 0.75 % below it (no enhancement factor).
    sat = [r for r in rows("GetSatVapPres") if -20 <= float(r["T_C"]) <= 50]
    t = np.array([float(r["T_C"]) for r in sat])
    expected = np.array([float(r["expected"]) for r in sat])
    ratio = psychro.saturation_pressure(t) / expected - 1
    assert np.all(ratio < 0.0005) and np.all(ratio > -0.0015), ratio
    ws = [r for r in rows("GetSatHumRatio") if -50 <= float(r["T_C"]) <= 50]
    t = np.array([float(r["T_C"]) for r in ws])
    ratio = psychro.saturation_humidity_ratio(t) / np.array([float(r["expected"]) for r in ws]) - 1
    assert np.all(ratio < 0) and np.all(ratio > -0.008), ratio


def test_the_handbooks_example_from_dry_and_wet_bulb():
    # ASHRAE HoF 2017 ch. 1 example 1: 40 °C dry bulb, 20 °C wet bulb.
    w = psychro.humidity_ratio_from_wet_bulb(40, 20)
    assert w == pytest.approx(0.0065, abs=1e-4)
    assert psychro.rel_humidity_from_wet_bulb(40, 20) == pytest.approx(14, abs=1)
    assert psychro.rel_humidity_from_humidity_ratio(40, w) == pytest.approx(14, abs=1)
    # The dew point is the point of the 0.3 K grid below 40 °C nearest the air's own vapour pressure.
    dew = psychro.dew_point_from_humidity_ratio(w, 101325, 40)
    off = np.abs(psychro.saturation_pressure([dew - 0.3, dew, dew + 0.3]) - psychro.vapour_pressure_from_humidity_ratio(w))
    assert off.argmin() == 1 and dew == pytest.approx(7, abs=0.65)


def test_round_trips_over_the_charts_range():
    # Wet bulbs above 0 °C: the wet-bulb relation has no form over ice.
    t = np.linspace(1, 45, 10)[:, None]
    depression = np.linspace(0, 12, 7)
    twb = t - depression
    w = psychro.humidity_ratio_from_wet_bulb(t, twb)
    assert w.shape == (10, 7)
    valid = (w > 0) & (twb >= 1)
    np.testing.assert_allclose(psychro.wet_bulb_from_humidity_ratio(t, w)[valid], np.broadcast_to(twb, w.shape)[valid],
                               atol=1e-5)
    pv = psychro.vapour_pressure_from_rel_humidity(t, 60.0)
    np.testing.assert_allclose(psychro.rel_humidity_from_vapour_pressure(pv, t), 60.0, rtol=1e-12)
    assert np.isnan(psychro.wet_bulb_from_humidity_ratio(20, [0.5, np.nan])).all()


def test_scalars_stay_scalars_and_pressure_defaults_to_standard():
    assert isinstance(psychro.saturation_pressure(20.0), float)
    assert psychro.saturation_humidity_ratio(20) == psychro.saturation_humidity_ratio(20, 101325)
    assert psychro.saturation_humidity_ratio(20, p=90000) > psychro.saturation_humidity_ratio(20)
    assert "[Pa]" in psychro.saturation_pressure.__doc__


def test_relative_humidity_is_a_percentage_in_every_routine():
    # Saturated air is 100 % whichever way its humidity is given.
    t = np.array([-10.0, 0.0, 20.0, 45.0])
    saturated = {
        "from humidity ratio": psychro.rel_humidity_from_humidity_ratio(t, psychro.saturation_humidity_ratio(t)),
        "from wet bulb": psychro.rel_humidity_from_wet_bulb(t, t),
        "from vapour pressure": psychro.rel_humidity_from_vapour_pressure(psychro.saturation_pressure(t), t),
    }
    for how, rh in saturated.items():
        np.testing.assert_allclose(rh, 100, rtol=1e-9, err_msg=how)
    w = psychro.humidity_ratio_from_rel_humidity(t, 40)
    np.testing.assert_allclose(psychro.rel_humidity_from_humidity_ratio(t, w), 40, rtol=1e-12)


# Each routine that takes a pressure, with air whose vapour (or saturation,
# at the temperature the routine saturates) pressure is about 1580 Pa or more.
PRESSURE_ROUTINES = [
    ("vapour_pressure_from_wet_bulb", (25, 20)),
    ("vapour_pressure_from_rel_humidity", (25, 50)),
    ("rel_humidity_from_wet_bulb", (25, 20)),
    ("saturation_humidity_ratio", (25,)),
    ("humidity_ratio_from_wet_bulb", (25, 20)),
    ("humidity_ratio_from_rel_humidity", (25, 50)),
    ("dew_point_from_humidity_ratio", (0.01,)),
    ("vapour_pressure_from_humidity_ratio", (0.01,)),
    ("rel_humidity_from_humidity_ratio", (25, 0.01)),
    ("wet_bulb_from_humidity_ratio", (25, 0.01)),
]


@pytest.mark.parametrize("name,air", PRESSURE_ROUTINES, ids=[r[0] for r in PRESSURE_ROUTINES])
def test_a_pressure_that_no_air_can_have_is_refused(name, air):
    routine = getattr(psychro, name)
    for p in (0.0, -101325.0, np.inf, [101325.0, -1.0]):
        with pytest.raises(ValueError, match="^p deve ser uma pressão total positiva e finita"):
            routine(*air, p)
    # A missing pressure is a missing value, as a missing temperature is
    # (but where p is only checked).
    if name != "vapour_pressure_from_rel_humidity":
        assert np.isnan(routine(*air, [np.nan, 101325.0])[0])
    assert routine(*air) == routine(*air, 101325.0) == routine(*air, p=101325)


# Those whose air has a vapour pressure the pressure can fall to: not the
# ones from a humidity ratio, whose vapour pressure is a share of p.
BOUNDED_BY_THE_AIR = [r for r in PRESSURE_ROUTINES if not r[0].endswith("from_humidity_ratio") or r[0].startswith("wet")]


@pytest.mark.parametrize("name,air", BOUNDED_BY_THE_AIR, ids=[r[0] for r in BOUNDED_BY_THE_AIR])
def test_a_pressure_not_above_the_vapour_pressure_is_refused(name, air):
    routine = getattr(psychro, name)
    for p in (1000.0, [101325.0, 1500.0]):
        with pytest.raises(ValueError, match=r"^p = 1000 Pa não está acima da pressão|^p = 1500 Pa não está acima"):
            routine(*air, p)
    assert np.isfinite(routine(*air, 5000.0))


def test_a_pressure_at_the_vapour_pressure_gives_no_humidity_ratio():
    # The case: 25 °C, 50 % at 1000 Pa gave -1.69 kg/kg.
    with pytest.raises(ValueError) as error:
        psychro.humidity_ratio_from_rel_humidity(25, 50, 1000)
    assert str(error.value) == ("p = 1000 Pa não está acima da pressão de vapor do ar, 1583,0 Pa: "
                                "a pressão total deve ser maior que ela")
    pv = psychro.vapour_pressure_from_rel_humidity(25, 50)
    with pytest.raises(ValueError):
        psychro.humidity_ratio_from_rel_humidity(25, 50, pv)
    assert psychro.humidity_ratio_from_rel_humidity(25, 50, np.nextafter(pv, np.inf)) > 1e10


def test_every_argument_the_design_gives_a_value_has_a_default():
    import inspect
    for name in psychro.__all__[1:]:
        signature = inspect.signature(getattr(psychro, name))
        if "p" in signature.parameters:
            assert signature.parameters["p"].default == 101325.0, name
    # Without a start the search starts where the chart starts it for k g/kg, 10 + 1.5 (k - 1) °C.
    for k in range(1, 31):
        chart = psychro.dew_point_from_humidity_ratio(k / 1000, 101325, 10 + 1.5 * (k - 1))
        assert psychro.dew_point_from_humidity_ratio(k / 1000) == chart, k
    np.testing.assert_array_equal(psychro.dew_point_from_humidity_ratio(np.arange(1, 31) / 1000),
                                  [psychro.dew_point_from_humidity_ratio(k / 1000) for k in range(1, 31)])


# The design's examples (Part of the moist-air routines' own cases): the
# search from 25 °C for 10 g/kg, and saturated air at 20 °C.
DEW_POINTS = [
    ("10 g/kg from 25 °C", 0.010, 25, 14.2),
    ("saturated at 20 °C", psychro.saturation_humidity_ratio(20), 20, 19.7),
    ("below freezing", 0.002, 10, -7.4),
    ("a start in hundredths", 0.010, 25.35, 13.95),
]


@pytest.mark.parametrize("case,w,start,expected", DEW_POINTS, ids=[c[0] for c in DEW_POINTS])
def test_the_dew_point_is_the_grids_decimal(case, w, start, expected):
    dew = psychro.dew_point_from_humidity_ratio(w, 101325, start)
    assert dew == expected and repr(dew) == repr(expected)


def test_dew_points_stay_on_the_grid_and_nearest_the_vapour_pressure():
    w = np.linspace(0.0005, 0.03, 120)
    start = np.round(np.linspace(12.0, 52.0, 120), 1)
    dew = psychro.dew_point_from_humidity_ratio(w, 101325, start)
    np.testing.assert_array_equal(dew, np.round(dew, 1))
    steps = (start - dew) / 0.3
    np.testing.assert_allclose(steps, np.round(steps), atol=1e-9)
    pv = psychro.vapour_pressure_from_humidity_ratio(w)
    off = np.abs(psychro.saturation_pressure(dew[:, None] + [-0.3, 0, 0.3]) - pv[:, None])
    assert (off.argmin(axis=1) == 1).all()
    assert np.isnan(psychro.dew_point_from_humidity_ratio([0.0, -0.01, np.nan], 101325, 20)).all()


def test_a_pandas_series_keeps_its_index_and_name():
    pd = pytest.importorskip("pandas")
    index = pd.date_range("2021-01-01", periods=3, freq="h", name="hora")
    t = pd.Series([20.0, 25.0, 30.0], index=index, name="dry_bulb")
    rh = pd.Series([40.0, 50.0, None], index=index, name="rh")
    w = psychro.humidity_ratio_from_rel_humidity(t, rh)
    assert isinstance(w, pd.Series) and w.index.equals(index) and w.name is None
    assert np.isnan(w.iloc[2])
    np.testing.assert_array_equal(w.to_numpy(), psychro.humidity_ratio_from_rel_humidity(t.to_numpy(), rh.to_numpy()))
    same = psychro.saturation_pressure(t)
    assert same.name == "dry_bulb" and same.index.equals(index)
    frame = pd.DataFrame({"t": t, "twb": t - 5}, index=index)
    from_columns = psychro.humidity_ratio_from_wet_bulb(frame["t"], frame["twb"], p=90000)
    assert from_columns.index.equals(index)
    whole = psychro.saturation_pressure(frame)
    assert isinstance(whole, pd.DataFrame) and list(whole.columns) == ["t", "twb"] and whole.index.equals(index)
    # A Series with a number, a list, or pd.NA where a value is missing.
    assert psychro.rel_humidity_from_humidity_ratio(t, 0.01).index.equals(index)
    nullable = pd.Series([20.0, None, 30.0], dtype="Float64", index=index)
    assert np.isnan(psychro.saturation_pressure(nullable).iloc[1])
    with pytest.raises(ValueError, match="índices diferentes"):
        psychro.humidity_ratio_from_rel_humidity(t, rh.reset_index(drop=True))
    assert isinstance(psychro.saturation_pressure([20.0, 25.0]), np.ndarray)


SHAPE_FAULTS = [
    ("two arrays", lambda: psychro.humidity_ratio_from_rel_humidity(np.zeros(3), np.full(4, 50.0)),
     r"^formas incompatíveis: t \(3,\) e rh \(4,\)"),
    ("the pressure", lambda: psychro.saturation_humidity_ratio(np.zeros((2, 3)), np.full(2, 101325.0)),
     r"^formas incompatíveis: t \(2, 3\) e p \(2,\)"),
    ("the third against the first", lambda: psychro.wet_bulb_from_humidity_ratio(np.zeros((3, 1)), np.zeros(5), np.ones(4)),
     r"^formas incompatíveis: w \(5,\) e p \(4,\)"),
]


@pytest.mark.parametrize("case,call,message", SHAPE_FAULTS, ids=[c[0] for c in SHAPE_FAULTS])
def test_shapes_that_do_not_broadcast_are_a_value_error(case, call, message):
    with pytest.raises(ValueError, match=message):
        call()


def test_what_is_not_a_number_is_a_type_error_naming_the_argument():
    with pytest.raises(TypeError, match="^twb: use números"):
        psychro.humidity_ratio_from_wet_bulb(25, "vinte")
    with pytest.raises(TypeError, match="^w: use números"):
        psychro.dew_point_from_humidity_ratio({"w": 1})


# Air near the edges of the range the check takes for granted (at most 60 °C,
# at most 100 %, above 20 kPa), each with a pressure just below and just
# above its vapour pressure: 19 016 Pa saturated at 59 °C, 31 162 Pa at 70 °C.
PRESSURE_EDGES = [
    ("saturated at 70 °C", psychro.saturation_humidity_ratio, (70.0,), 31162.0),
    ("wet bulb of 70 °C", psychro.humidity_ratio_from_wet_bulb, (75.0, 70.0), 31162.0),
    ("the wet bulb of air at 70 °C", psychro.wet_bulb_from_humidity_ratio, (70.0, 0.01), 31162.0),
    ("59 °C at 100 %", psychro.humidity_ratio_from_rel_humidity, (59.0, 100.0), 19016.15),
    ("59 °C at 150 % above 20 kPa", psychro.humidity_ratio_from_rel_humidity, (59.0, 150.0), 28524.2),
    ("70 °C at 80 %", psychro.vapour_pressure_from_rel_humidity, (70.0, 80.0), 24929.6),
]


@pytest.mark.parametrize("case,routine,air,vapour", PRESSURE_EDGES, ids=[c[0] for c in PRESSURE_EDGES])
def test_pressures_are_checked_at_the_edges_of_the_range(case, routine, air, vapour):
    with pytest.raises(ValueError, match="não está acima da pressão"):
        routine(*air, vapour - 1)
    with pytest.raises(ValueError, match="não está acima da pressão"):
        routine(*(np.full(2, a) for a in air), [101325.0, vapour - 1])
    assert not np.isnan(routine(*air, vapour + 1))


def test_numbers_give_what_arrays_give():
    assert psychro.humidity_ratio_from_rel_humidity(25, 50.0) == psychro.humidity_ratio_from_rel_humidity([25], [50])[0]
    assert isinstance(psychro.dew_point_from_humidity_ratio(0.01), float)
    with pytest.raises(ValueError, match="^p: um número inteiro grande demais"):
        psychro.saturation_humidity_ratio(25, 10**400)
