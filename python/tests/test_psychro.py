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
    assert psychro.rel_humidity_from_humidity_ratio(40, w) == pytest.approx(0.14, abs=0.01)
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
