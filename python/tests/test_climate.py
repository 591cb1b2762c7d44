"""Climates through the module against termalis-cli analyse and adaptive on
the sample climates, and the errors a user meets."""

import math
import warnings

import numpy as np
import pytest

import termalis

SAMPLES = ["SAO_PAULO.TRY", "MANAUS.TRY", "TUCSON.TRY", "epw/SAO_PAULO.epw", "epw/MANAUS.epw", "epw/TUCSON.epw",
           "damaged/SAO_PAULO_TRUNCATED_100.TRY", "damaged/PORTO_ALEGRE_BOM_GARBAGE.TRY"]

# Each mode with parameters the dialogs accept, as module and tool words.
MODES = [
    (dict(mode=1), []),
    (dict(mode=2, months=(1, 3), days=(1, 31), hours=(8, 18)),
     ["--mode", 2, "--months", 1, 3, "--days", 1, 31, "--hours", 8, 18]),
    (dict(mode=3, months=(6, 8)), ["--mode", 3, "--months", 6, 8]),
    (dict(mode=4), ["--mode", 4]),
    (dict(mode=5), ["--mode", 5]),
]


def same_number(a, b):
    return (a is None and b is None) or (a is not None and b is not None and (a == b or math.isclose(a, b)))


@pytest.mark.parametrize("sample", SAMPLES)
@pytest.mark.parametrize("arguments,words", MODES, ids=[f"mode{m[0]['mode']}" for m in MODES])
def test_analyse_gives_the_tools_figures(tool, data, sample, arguments, words):
    path = str(data / sample)
    expected = tool.json("analyse", path, *words, "--by-month", "--by-hour")
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", termalis.TermalisWarning)
        got = termalis.analyse(path, **arguments)
    for key in ("file", "mode", "points", "monthlyMeans", "counts", "texts", "format"):
        assert got[key] == expected[key], key
    assert got.percent.keys() == expected["percent"].keys()
    assert all(same_number(got.percent[k], v) for k, v in expected["percent"].items())
    if "place" in expected:
        assert got.place["name"] == expected["place"]["name"]
        assert got.place["latitude"] == expected["place"]["latitude"]
    else:
        assert got.place is None
    for table, records, number in ((got.months, expected["months"], "month"), (got.hours, expected["hours"], "hour")):
        assert list(table.index) == [r[number] for r in records]
        for record in records:
            row = table.loc[record[number]]
            assert row["points"] == record["points"]
            for k, v in record.items():
                if k not in (number, "points"):
                    assert same_number(None if math.isnan(row[k]) else row[k], v), (record[number], k)


@pytest.mark.parametrize("sample", SAMPLES)
def test_the_hours_read_give_the_zones_mode_1_counts(data, sample):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", termalis.TermalisWarning)
        climate = termalis.read_climate(data / sample)
        analysis = termalis.analyse(data / sample)
    hours = climate.hours
    assert len(hours) == 8760
    assert list(hours.columns) == ["month", "day", "hour", "dry_bulb", "wet_bulb", "humidity_ratio",
                                   "relative_humidity", "zone", "present", "in_file", "line",
                                   "file_dew_point", "file_relative_humidity", "station_pressure", "wind_speed",
                                   "wind_direction", "global_horizontal"]
    counts = hours.zone.value_counts()
    assert {f"zone_{z}": int(counts[z]) for z in termalis.ZONES} == analysis.counts
    assert hours.present.sum() == analysis.points
    assert hours[~hours.present].dry_bulb.isna().all()
    assert climate.format == analysis.format


def test_the_calendar_and_moist_air_of_the_hours(data):
    hours = termalis.read_climate(data / "SAO_PAULO.TRY").hours
    assert tuple(hours.iloc[0][["month", "day", "hour"]]) == (1, 1, 1)
    assert tuple(hours.iloc[-1][["month", "day", "hour"]]) == (12, 31, 24)
    assert tuple(hours.iloc[59 * 24][["month", "day"]]) == (3, 1)
    assert (hours.line == np.arange(1, 8761)).all()
    w = termalis.psychro.humidity_ratio_from_wet_bulb(hours.dry_bulb.to_numpy(), hours.wet_bulb.to_numpy())
    np.testing.assert_array_equal(hours.humidity_ratio, w)
    assert hours.relative_humidity.between(0, 100.0000001).all()


def test_an_epw_with_hours_missing_leaves_them_without_values(tmp_path, data):
    lines = (data / "epw/MANAUS.epw").read_text(encoding="utf-8").splitlines(keepends=True)
    damaged = tmp_path / "MANAUS_FALTANDO.epw"
    damaged.write_text("".join(lines[:8 + 100] + lines[8 + 124:]), encoding="utf-8")
    with pytest.warns(termalis.TermalisWarning):
        analysis = termalis.analyse(damaged)
    climate = termalis.read_climate(damaged)
    hours = climate.hours
    assert not hours.present[100:124].any() and hours.present[:100].all()
    assert hours.dry_bulb[100:124].isna().all() and hours.zone[100:124].isna().all()
    assert analysis.points == 8760 - 24
    assert climate.health["counts"]["health_MissingHour"] == 24
    assert any("24" in line for line in climate.health["summary"])


def test_the_warnings_of_a_damaged_file_are_the_tools(tool, data):
    path = str(data / "damaged/PORTO_ALEGRE_BOM_GARBAGE.TRY")
    stderr = tool.run("analyse", path).stderr.splitlines()
    with pytest.warns(termalis.TermalisWarning) as caught:
        got = termalis.analyse(path)
    assert ["termalis-cli analyse: aviso: " + line for line in got.warnings] == stderr
    assert [str(w.message) for w in caught] == got.warnings


def test_without_pandas_the_hours_are_numpy_arrays(data, monkeypatch):
    monkeypatch.setattr(termalis._climate, "_pandas", lambda: None)
    hours = termalis.read_climate(data / "MANAUS.TRY").hours
    assert isinstance(hours, dict) and hours["dry_bulb"].shape == (8760,)
    zones = [termalis.ZONES[z] for z in hours["zone"][:3]]
    assert all(z in termalis.ZONES for z in zones)
    months = termalis.analyse(data / "MANAUS.TRY").months
    assert list(months["month"]) == list(range(1, 13))


def test_errors_are_python_exceptions_with_the_tools_message(tool, tmp_path, data):
    missing = str(tmp_path / "NADA.TRY")
    with pytest.raises(FileNotFoundError) as error:
        termalis.read_climate(missing)
    assert error.value.strerror == tool.refusal("analyse", missing) and error.value.filename == missing

    empty = tmp_path / "VAZIO.TRY"
    empty.write_bytes(b"")
    with pytest.raises(ValueError) as error:
        termalis.analyse(empty)
    assert str(error.value) == tool.refusal("analyse", empty)

    utf16 = tmp_path / "UTF16.TRY"
    utf16.write_bytes((data / "SAO_PAULO.TRY").read_text(encoding="ascii")[:2000].encode("utf-16"))
    with pytest.raises(ValueError) as error:
        termalis.read_climate(utf16)
    assert str(error.value) == tool.refusal("analyse", utf16)

    with pytest.raises(OSError) as error:
        termalis.analyse(tmp_path)
    assert str(error.value) == tool.refusal("analyse", tmp_path)

    # A NUL would cut the path short and read another file, as Python's open() refuses it.
    cut = str(data / "MANAUS.TRY") + "\0junk"
    for read in (termalis.read_climate, termalis.analyse, termalis.adaptive):
        with pytest.raises(ValueError, match="caractere nulo"):
            read(cut)

    # A file of no kind read is refused as the tool refuses it, never a year of 0 °C.
    prose = tmp_path / "notas.txt"
    prose.write_text("isto não é um clima\nnem isto\n", encoding="utf-8")
    for read in (termalis.read_climate, termalis.analyse, termalis.adaptive):
        with pytest.raises(ValueError) as error:
            read(prose)
        assert str(error.value) == tool.refusal("hours", prose), read.__name__


@pytest.mark.parametrize("arguments,words", [
    (dict(mode=3, months=(13, 1)), ["--mode", 3, "--months", 13, 1]),
    (dict(mode=3, months=(5, 2)), ["--mode", 3, "--months", 5, 2]),
    (dict(mode=2, months=(2, 2), days=(1, 30), hours=(1, 24)),
     ["--mode", 2, "--months", 2, 2, "--days", 1, 30, "--hours", 1, 24]),
    (dict(mode=2, months=(1, 1), days=(1, 31), hours=(18, 8)),
     ["--mode", 2, "--months", 1, 1, "--days", 1, 31, "--hours", 18, 8]),
], ids=["month 13", "months reversed", "day beyond February", "hours reversed"])
def test_mode_parameters_are_refused_with_the_dialogs_message(tool, data, arguments, words):
    path = str(data / "SAO_PAULO.TRY")
    with pytest.raises(ValueError) as error:
        termalis.analyse(path, **arguments)
    assert str(error.value) == tool.refusal("analyse", path, *words)


def test_parameters_that_fit_no_mode_are_refused(data):
    path = data / "SAO_PAULO.TRY"
    for arguments in (dict(mode=6), dict(mode=1, months=(1, 2)), dict(mode=3, hours=(1, 2)),
                      dict(mode=3, months=(1, 2, 3))):
        with pytest.raises(ValueError):
            termalis.analyse(path, **arguments)
    with pytest.raises(TypeError):
        termalis.analyse(path, mode=3, months=(1.5, 2))


ADAPTIVE = [
    (dict(), []),
    (dict(model="ashrae55", days=30, air_speed=0.9), ["--days", 30, "--air-speed", 0.9]),
    (dict(model="en16798"), ["--model", "en16798"]),
]


@pytest.mark.parametrize("sample", ["SAO_PAULO.TRY", "epw/TUCSON.epw", "damaged/SAO_PAULO_TRUNCATED_100.TRY"])
@pytest.mark.parametrize("arguments,words", ADAPTIVE, ids=["ashrae55", "ashrae55 30 days 0.9 m/s", "en16798"])
def test_adaptive_gives_the_tools_figures(tool, data, sample, arguments, words):
    path = str(data / sample)
    expected = tool.json("adaptive", path, *words, "--by-month")
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", termalis.TermalisWarning)
        got = termalis.adaptive(path, **arguments)
    for key in ("file", "format", "model", "heading", "hours", "withoutValue", "withoutMean", "analysed"):
        assert got[key] == expected[key], key
    periods = [("year", expected)] + [(str(m["month"]), m) for m in expected["months"]]
    table = got.table.set_index(["period", "band"])
    for period, figures in periods:
        for band in figures["bands"]:
            row = table.loc[(period, band["key"])]
            assert row["label"] == band["label"]
            for verdict, count in band["counts"].items():
                assert row[verdict + "Hours"] == count
                share = band["percent"][verdict]
                if share is None:
                    assert math.isnan(row[verdict])
                else:
                    assert math.isclose(row[verdict], share, abs_tol=1e-12)
    assert len(got.days_table) == 365


def test_adaptive_options_are_refused_as_the_tool_refuses_them(tool, data):
    path = str(data / "SAO_PAULO.TRY")
    with pytest.raises(ValueError) as error:
        termalis.adaptive(path, model="iso")
    assert str(error.value) == tool.refusal("adaptive", path, "--model", "iso")
    with pytest.raises(ValueError) as error:
        termalis.adaptive(path, days=31)
    assert str(error.value) == tool.refusal("adaptive", path, "--days", 31)
    for arguments in (dict(air_speed=0.5), dict(model="en16798", days=10), dict(model="en16798", air_speed=0.6)):
        with pytest.raises(ValueError):
            termalis.adaptive(path, **arguments)


def test_a_script_in_the_desktops_locale_gets_the_same_figures(data):
    import locale
    path = data / "epw/SAO_PAULO.epw"
    before = termalis.analyse(path, mode=4)
    saved = locale.setlocale(locale.LC_ALL)
    try:
        locale.setlocale(locale.LC_ALL, "pt_BR.UTF-8")  # what a Brazilian's script often does first
        after = termalis.analyse(path, mode=4)
        hours = termalis.read_climate(path).hours
    finally:
        locale.setlocale(locale.LC_ALL, saved)
    assert (after.texts, after.percent, after.place) == (before.texts, before.percent, before.place)
    assert hours.dry_bulb.notna().all()


@pytest.mark.parametrize("sample", SAMPLES)
def test_zoning_gives_the_tools_zone(tool, data, sample):
    path = str(data / sample)
    [row] = tool.json("zoning", path)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", termalis.TermalisWarning)
        z = termalis.zoning(path)
    assert z.zone == row["zone2024"]
    assert z.nbr15575Interval == row["nbr15575Interval"]
    assert same_number(z.dryBulbMean, row["dryBulbMean"])
    assert same_number(z.relativeHumidityMean, row["relativeHumidityMean"])
    assert z.referenceCity["name"] == row["referenceCity"]
    assert all(same_number(z.percent[k], row[k]) for k in z.percent)
    assert "não a zona oficial do município" in z.caveat


def station_text(years):
    """An INMET station file in UTC, its layout since 2019, of whole years."""
    lines = ["REGIAO:;SE", "UF:;SP", "ESTACAO:;TESTE", "CODIGO (WMO):;A701", "LATITUDE:;-23,5", "LONGITUDE:;-46,6",
             "ALTITUDE:;792", "DATA DE FUNDACAO:;25/07/06",
             "Data;Hora UTC;PRESSAO ATMOSFERICA AO NIVEL DA ESTACAO, HORARIA (mB);"
             "TEMPERATURA DO AR - BULBO SECO, HORARIA (C);TEMPERATURA DO PONTO DE ORVALHO (C)"]
    import datetime
    for year in years:
        hour = datetime.datetime(year, 1, 1)
        while hour.year == year:
            if not (hour.month == 2 and hour.day == 29):
                dry = 15 + (year - 2020) * 5 + (hour.hour % 12)
                lines.append(f"{hour:%Y/%m/%d};{hour:%H}00 UTC;925,0;{dry},0;{dry - 8},0")
            hour += datetime.timedelta(hours=1)
    return "\r\n".join(lines) + "\r\n"


def test_a_station_file_of_several_years_is_read_for_the_year_asked(tool, tmp_path):
    path = tmp_path / "dois.csv"
    path.write_text(station_text([2021, 2022]), encoding="latin-1")
    for read in (termalis.read_climate, termalis.analyse, termalis.adaptive):
        with pytest.raises(ValueError) as error:
            read(path)
        # The module names its own argument where the tool names its option.
        assert str(error.value) == tool.refusal("analyse", path).replace("--year", "year="), read.__name__
    with pytest.raises(ValueError) as error:
        termalis.analyse(path, year=1800)
    assert str(error.value) == tool.refusal("analyse", path, "--year", 1800)
    figures = tool.json("analyse", path, "--year", 2022)
    assert termalis.analyse(path, year=2022).percent == figures["percent"]
    hours = termalis.read_climate(path, year=2022).hours
    assert hours["present"].all() and hours["dry_bulb"].min() >= 25
    assert termalis.adaptive(path, year=2021).analysed == tool.json("adaptive", path, "--year", 2021)["analysed"]


def test_a_zip_of_stations_is_read_for_the_station_asked(tool, tmp_path):
    import zipfile
    path = tmp_path / "2021.zip"
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("2021/INMET_SE_SP_A701_SAO PAULO_01-01-2021_A_31-12-2021.CSV",
                         station_text([2021]).encode("latin-1"))
        archive.writestr("2021/INMET_SE_RJ_A652_RIO_01-01-2021_A_31-12-2021.CSV",
                         station_text([2022]).replace("2022/", "2021/").encode("latin-1"))
    with pytest.raises(ValueError) as error:
        termalis.read_climate(path)
    assert str(error.value) == tool.refusal("analyse", path).replace("--station", "station=")
    assert termalis.analyse(path, station="A652").percent == tool.json("analyse", path, "--station", "A652")["percent"]
    assert termalis.read_climate(path, station="A701").format == "station"
    assert termalis.adaptive(path, station="rio").analysed == tool.json("adaptive", path, "--station", "rio")["analysed"]


def test_the_hours_are_numbered_by_default_and_stamped_with_index_datetime(data):
    pd = pytest.importorskip("pandas")
    default = termalis.read_climate(data / "SAO_PAULO.TRY").hours
    assert default.index.name == "hour_of_year" and list(default.index[[0, -1]]) == [0, 8759]
    climate = termalis.read_climate(data / "epw/MANAUS.epw", index="datetime")
    assert climate.year is None
    hours = climate.hours
    assert isinstance(hours.index, pd.DatetimeIndex) and hours.index.name == "datetime"
    # A typical year lends no year of its own; hour 1 (0:00 to 1:00) is stamped at its start.
    start = pd.Timestamp(termalis.TYPICAL_YEAR, 1, 1)
    assert list(hours.index[[0, 1, -1]]) == [start, start + pd.Timedelta(hours=1), pd.Timestamp(termalis.TYPICAL_YEAR, 12, 31, 23)]
    assert hours.index.is_monotonic_increasing and hours.index.is_unique
    assert (hours.index.month == hours.month).all() and (hours.index.day == hours.day).all()
    assert (hours.index.hour == hours.hour - 1).all()
    numbered = termalis.read_climate(data / "epw/MANAUS.epw").hours
    np.testing.assert_array_equal(hours.dry_bulb.to_numpy(), numbered.dry_bulb.to_numpy())
    assert hours.loc["2001-03-01 00:00", "month"] == 3


@pytest.mark.parametrize("year", [2022, 2020], ids=["a common year", "a leap year"])
def test_a_station_files_hours_are_stamped_in_its_own_year(tmp_path, year):
    pd = pytest.importorskip("pandas")
    path = tmp_path / f"{year}.csv"
    path.write_text(station_text([year]), encoding="latin-1")
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", termalis.TermalisWarning)
        climate = termalis.read_climate(path, index="datetime")
    assert climate.year == year
    index = climate.hours.index
    assert len(index) == 8760 and index.is_monotonic_increasing and index.is_unique
    assert index[0] == pd.Timestamp(year, 1, 1) and index[-1] == pd.Timestamp(year, 12, 31, 23)
    # A year of 8760 hours has no 29 February.
    assert not ((index.month == 2) & (index.day == 29)).any()


def test_an_epw_of_one_measured_year_is_stamped_in_that_year(data, tmp_path):
    pd = pytest.importorskip("pandas")
    lines = (data / "epw/MANAUS.epw").read_text(encoding="latin-1").splitlines(keepends=True)
    rows = [i for i, line in enumerate(lines) if line[:1].isdigit() and line.count(",") > 20]
    measured = list(lines)
    for i in rows:
        measured[i] = "2019" + lines[i][lines[i].index(","):]
    path = tmp_path / "MEDIDO.epw"
    path.write_text("".join(measured), encoding="latin-1")
    climate = termalis.read_climate(path, index="datetime")
    assert climate.year == 2019
    assert climate.hours.index[0] == pd.Timestamp(2019, 1, 1)
    # One row of another year makes it a typical year again, of no year.
    measured[rows[100]] = "2018" + lines[rows[100]][lines[rows[100]].index(","):]
    path.write_text("".join(measured), encoding="latin-1")
    assert termalis.read_climate(path).year is None


def test_without_pandas_index_datetime_is_a_column_of_datetime64(data, monkeypatch):
    monkeypatch.setattr(termalis._climate, "_pandas", lambda: None)
    hours = termalis.read_climate(data / "SAO_PAULO.TRY", index="datetime").hours
    stamps = hours["datetime"]
    assert stamps.dtype.kind == "M" and stamps.shape == (8760,)
    assert stamps[0] == np.datetime64("2001-01-01T00:00") and stamps[-1] == np.datetime64("2001-12-31T23:00")
    assert (np.diff(stamps) == np.timedelta64(1, "h")).all()


BAD_ARGUMENTS = [
    ("an unknown index", lambda path: termalis.read_climate(path, index="hora"), ValueError, "^index: use"),
    ("a path that is no path", lambda path: termalis.read_climate(42), TypeError, "^path: use o caminho"),
    ("a year beyond a C int", lambda path: termalis.read_climate(path, year=2**40), ValueError,
     '^ano inválido "1099511627776"'),
    ("a year that is no whole number", lambda path: termalis.zoning(path, year=2020.5), TypeError, "^year: use"),
    ("a mode beyond a C int", lambda path: termalis.analyse(path, mode=2**31), ValueError,
     '^modo inválido "2147483648"'),
    ("a mode that is a text", lambda path: termalis.analyse(path, mode="1"), TypeError, "^mode: use"),
    ("days beyond a C int", lambda path: termalis.adaptive(path, days=-2**31 - 1), ValueError, '"-2147483649"'),
    ("days that are no whole number", lambda path: termalis.adaptive(path, days=7.5), TypeError, "^days: use"),
    ("an air speed that is a word", lambda path: termalis.adaptive(path, air_speed="alta"), TypeError,
     "^air_speed: use"),
    ("months that are no pair", lambda path: termalis.analyse(path, mode=3, months=6), TypeError,
     r"^months: use um par \(inicial, final\)"),
]


@pytest.mark.parametrize("case,call,kind,message", BAD_ARGUMENTS, ids=[c[0] for c in BAD_ARGUMENTS])
def test_arguments_are_refused_in_portuguese_with_the_right_kind(data, case, call, kind, message):
    with pytest.raises(kind, match=message):
        call(data / "SAO_PAULO.TRY")
