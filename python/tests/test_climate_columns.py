"""The file's own columns in read_climate's hours, against the files
themselves read here with the csv module."""

import csv
import math
import warnings

import numpy as np
import pytest

import termalis

COLUMNS = ["file_dew_point", "file_relative_humidity", "station_pressure", "wind_speed", "wind_direction",
           "global_horizontal"]
EARLIER = ["month", "day", "hour", "dry_bulb", "wet_bulb", "humidity_ratio", "relative_humidity", "zone", "present",
           "in_file", "line"]


def hours_of(path):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", termalis.TermalisWarning)
        return termalis.read_climate(path).hours


def column(hours, name):
    return np.asarray(hours[name], dtype=np.float64)


def missing_as_nan(value, missing):
    value = float(value)
    return math.nan if value >= missing else value


@pytest.mark.parametrize("sample", ["epw/SAO_PAULO.epw", "epw/MANAUS.epw", "epw/TUCSON.epw"])
def test_an_epws_columns_are_its_own_fields(data, sample):
    # EPW fields 8, 9, 10, 14, 21 and 22, in the files' calendar order;
    # 99.9, 999, 999999 and 9999 mark a value missing.
    with open(data / sample, newline="") as f:
        rows = list(csv.reader(f))[8:]
    assert len(rows) == 8760
    expected = {
        "file_dew_point": [missing_as_nan(r[7], 99.9) for r in rows],
        "file_relative_humidity": [missing_as_nan(r[8], 999) for r in rows],
        "station_pressure": [missing_as_nan(r[9], 999999) for r in rows],
        "global_horizontal": [missing_as_nan(r[13], 9999) for r in rows],
        "wind_direction": [missing_as_nan(r[20], 999) for r in rows],
        "wind_speed": [missing_as_nan(r[21], 999) for r in rows],
    }
    hours = hours_of(data / sample)
    assert list(hours.keys()) == EARLIER + COLUMNS
    for name in COLUMNS:
        np.testing.assert_array_equal(column(hours, name), np.array(expected[name]), err_msg=name)


def test_a_station_files_radiation_is_in_watt_hours_and_its_gaps_are_nan(data):
    # The excerpt's rows all fall in its year (its first three close the year
    # in local time): each value it gives is an hour's, radiation in kJ/m²,
    # empty at night.
    path = data / "station/RECIFE_A301_2020_EXCERPT.CSV"
    with open(path, newline="", encoding="latin-1") as f:
        rows = [r for r in csv.reader(f, delimiter=";")][9:]

    def values(index):
        return [float(r[index].replace(",", ".")) for r in rows if r[index] not in ("", "-9999")]

    hours = hours_of(path)
    radiation, speed = column(hours, "global_horizontal"), column(hours, "wind_speed")
    given = values(6)
    assert np.count_nonzero(~np.isnan(radiation)) == len(given)
    assert math.isclose(np.nansum(radiation), sum(max(0.0, v) for v in given) / 3.6, rel_tol=1e-12)
    assert np.count_nonzero(~np.isnan(speed)) == len(values(18))
    assert math.isclose(np.nansum(speed), sum(values(18)), rel_tol=1e-12)
    assert math.isclose(np.nansum(column(hours, "file_dew_point")), sum(values(8)), rel_tol=1e-12)
    # The hours the excerpt does not reach say nothing.
    present = np.asarray(hours["in_file"])
    assert np.isnan(radiation[~present]).all() and np.isnan(speed[~present]).all()


def test_a_fixed_column_year_has_none_of_them(data):
    hours = hours_of(data / "SAO_PAULO.TRY")
    for name in COLUMNS:
        values = column(hours, name)
        assert len(values) == 8760 and np.isnan(values).all(), name
