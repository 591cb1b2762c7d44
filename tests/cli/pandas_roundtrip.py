#!/usr/bin/python3
"""Reads termalis-cli's tables back as a new user would, with pandas, and
checks them against the text report of the same run.

    pandas_roundtrip.py TERMALIS_CLI DATA_DIR

Every table must load with pd.read_csv / pd.read_json / pd.json_normalize as
it is: distinct column names, percentages as floats in every mode, NaN for a
month without points, month records with their number and points, and the
Portuguese spreadsheet CSV giving the same frame as the plain one.
"""

import io
import json
import math
import re
import subprocess
import sys

import pandas as pd

TOOL, DATA = sys.argv[1], sys.argv[2]
SAO_PAULO = f"{DATA}/SAO_PAULO.TRY"
SAO_PAULO_EPW = f"{DATA}/epw/SAO_PAULO.epw"
TUCSON_EPW = f"{DATA}/epw/TUCSON.epw"
MANAUS = f"{DATA}/MANAUS.TRY"
# The modes with the parameters the recorded runs use.
MODES = {
    "1": ["--mode", "1"],
    "2": ["--mode", "2", "--months", "1", "3", "--days", "1", "31", "--hours", "8", "18"],
    "3": ["--mode", "3", "--months", "2", "3"],
    "4": ["--mode", "4"],
    "5": ["--mode", "5"],
}
GROUPS = ["comfort", "discomfort", "cold", "heat"]
# The site's columns of table, from the header and the rows.
SITE = ["latitude", "longitude", "elevation", "stationPressure"]
ZONING = ["zone2024", "nbr15575Interval"]
failures = []


def tool(*arguments, expect=0):
    run = subprocess.run([TOOL, *arguments], capture_output=True)
    if run.returncode != expect:
        raise SystemExit(f"{' '.join(arguments)}: exit {run.returncode}\n{run.stderr.decode()}")
    return run.stdout


def check(condition, message):
    if not condition:
        failures.append(message)


def tenths(x):
    """The report's text of a percentage: both parts truncated toward zero."""
    x = float(x)
    whole = math.trunc(x)
    return f"{whole}.{abs(math.trunc((x - whole) * 10))}"


def signed_tenths(d):
    magnitude = tenths(abs(d))
    return magnitude if magnitude == "0.0" else ("-" if d < 0 else "+") + magnitude


def csv(*arguments):
    return pd.read_csv(io.BytesIO(tool(*arguments, "--format", "csv")))


def read_csv_pt(data):
    """As a Portuguese spreadsheet user is told to read it; its headings are Portuguese."""
    frame = pd.read_csv(data, sep=";", decimal=",", encoding="utf-8-sig")
    frame.attrs["portuguese"] = True
    return frame


def csv_pt(*arguments):
    return read_csv_pt(io.BytesIO(tool(*arguments, "--format", "csv-pt")))


# pandas' default readers of CSV and JSON may each miss a double by an ulp
# or so; what differs beyond that is a fault of the tables.
TOLERANCE = 1e-12


def same_frame(a, b, what):
    if a.attrs.get("portuguese"):
        # The Portuguese CSV heads its columns in Portuguese, one each, in the
        # plain CSV's order; the values are compared by place.
        check(len(a.columns) == len(b.columns), f"{what}: {len(a.columns)} columns, {len(b.columns)} in csv")
        check(len(set(a.columns)) == len(a.columns), f"{what}: headings repeated: {list(a.columns)}")
        check(not {"points", "month", "file", "error", "period"} & set(a.columns), f"{what}: keys as headings")
        if len(a.columns) == len(b.columns):
            a = a.set_axis(b.columns, axis=1)
    try:
        pd.testing.assert_frame_equal(a, b, check_exact=False, rtol=TOLERANCE, atol=TOLERANCE)
    except AssertionError as error:
        failures.append(f"{what}: {error}")


def distinct_names(frame, what):
    lowered = [c.lower() for c in frame.columns]
    check(len(set(lowered)) == len(lowered), f"{what}: column names differ only by case: {list(frame.columns)}")
    check("static" not in lowered, f"{what}: a column of internal ids")


def text_figures(text):
    """label -> (percentage text, count) of the text report."""
    figures = {}
    for line in text.splitlines():
        m = re.match(r"^  (\S.*?)\s+(\d+\.\d|---) %\s+(\d+)$", line)
        if m:
            figures[m.group(1)] = (m.group(2), int(m.group(3)))
    return figures


def text_months(text):
    """label -> twelve texts of the report's monthly table (Horas/Pontos included)."""
    months = {}
    lines = text.splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith("Por mês"))
    for line in lines[start + 2:]:
        tokens = line.split()
        if len(tokens) > 12:
            months[" ".join(tokens[:-12])] = tokens[-12:]
    return months


# --- analyse, the year: one row per figure, against the text report.
year = csv("analyse", SAO_PAULO_EPW)
distinct_names(year, "analyse csv")
check(list(year.columns) == ["key", "label", "percent", "count"], f"analyse csv columns {list(year.columns)}")
check(year["percent"].dtype == "float64", f"analyse csv percent is {year['percent'].dtype}")
check(year["count"].dtype == "int64", f"analyse csv count is {year['count'].dtype}")
check(year["key"].is_unique and year["key"].str.lower().is_unique, "analyse csv keys differ only by case")
figures = text_figures(tool("analyse", SAO_PAULO_EPW).decode())
check(len(figures) == 15, f"the text report's figures: {figures}")
for row in year.itertuples():
    shown = figures.get(row.label)
    check(shown == (tenths(row.percent), row.count), f"analyse {row.key}: csv {row.percent} {row.count}, text {shown}")
# The key of a zone is its column in the wide tables.
label_of = dict(zip(year["key"], year["label"]))

# --- analyse --by-month in every mode: floats always, NaN where no points.
for mode, options in MODES.items():
    for path in (SAO_PAULO, MANAUS):
        what = f"analyse {path} mode {mode} --by-month"
        months = csv("analyse", path, *options, "--by-month")
        distinct_names(months, what)
        figure_columns = [c for c in months.columns if c not in ("month", "points")]
        check(figure_columns[:4] == GROUPS and all(c.startswith("zone_") for c in figure_columns[4:])
              and len(figure_columns) == 16, f"{what}: columns {list(months.columns)}")
        check(list(months["month"]) == list(range(1, 13)), f"{what}: months {list(months['month'])}")
        for column in figure_columns:
            check(months[column].dtype == "float64", f"{what}: {column} is {months[column].dtype}")
        empty = months["points"] == 0
        check(months.loc[empty, figure_columns].isna().all().all(), f"{what}: a month without points is not NaN")
        check(months.loc[~empty, figure_columns].notna().all().all(), f"{what}: a month with points has NaN")
        # The text report's monthly table, figure by figure.
        shown = text_months(tool("analyse", path, *options, "--by-month").decode())
        hours = shown.get("Horas", shown.get("Pontos"))
        check([int(h) for h in hours] == list(months["points"]), f"{what}: points {hours}")
        for key, label in label_of.items():
            for m in range(12):
                if months["points"][m] == 0:
                    continue
                value = tenths(months[key][m])
                check(shown[label][m] == value, f"{what}: {key} month {m + 1}: text {shown[label][m]}, csv {value}")

        # The JSON: month records, the same frame as the CSV.
        document = json.loads(tool("analyse", path, *options, "--by-month", "--format", "json"))
        records = pd.json_normalize(document, record_path="months", meta=["file", "mode"])
        check(list(records["file"].unique()) == [path] and list(records["mode"].unique()) == [int(mode)],
              f"{what}: json meta")
        same_frame(records.drop(columns=["file", "mode"]), months, f"{what}: json months against csv")
        counts = pd.DataFrame(document["monthCounts"])
        check(list(counts["points"]) == list(months["points"]), f"{what}: monthCounts points")
        zones = [c for c in counts.columns if c.startswith("zone_")]
        check(len(zones) == 12 and (counts[zones].sum(axis=1) == counts["points"]).all(),
              f"{what}: monthCounts do not add up to the points")

        same_frame(csv_pt("analyse", path, *options, "--by-month"), months, f"{what}: csv-pt against csv")
    same_frame(csv_pt("analyse", SAO_PAULO, *options), csv("analyse", SAO_PAULO, *options), f"analyse mode {mode}: csv-pt against csv")

# --- compare: A, B and B - A against the text report.
pair = csv("compare", SAO_PAULO, TUCSON_EPW)
distinct_names(pair, "compare csv")
check(list(pair.columns) == ["key", "label", "a", "b", "difference"], f"compare csv columns {list(pair.columns)}")
for column in ("a", "b", "difference"):
    check(pair[column].dtype == "float64", f"compare csv {column} is {pair[column].dtype}")
compared = {}
for line in tool("compare", SAO_PAULO, TUCSON_EPW).decode().splitlines():
    m = re.match(r"^  (\S.*?)\s+(\S+) %\s+(\S+) %\s+(\S+) %$", line)
    if m:
        compared[m.group(1)] = m.groups()[1:]
check(len(compared) == 15, f"compare text figures: {compared}")
for row in pair.itertuples():
    expected = (tenths(row.a), tenths(row.b), signed_tenths(row.difference))
    check(compared.get(row.label) == expected, f"compare {row.key}: text {compared.get(row.label)}, csv {expected}")
    check(math.isclose(row.difference, row.b - row.a, rel_tol=TOLERANCE, abs_tol=TOLERANCE),
          f"compare {row.key}: difference {row.difference} is not b - a {row.b - row.a}")
same_frame(csv_pt("compare", SAO_PAULO, TUCSON_EPW), pair, "compare: csv-pt against csv")

# --- table: read_csv and read_json give the same frame; each row is analyse's.
files = [SAO_PAULO_EPW, TUCSON_EPW, SAO_PAULO]
for by_month in ([], ["--by-month"]):
    what = "table" + (" --by-month" if by_month else "")
    table = csv("table", *files, *by_month)
    distinct_names(table, what)
    check(list(table["file"]) == sorted(table["file"]), f"{what}: rows not in path order")
    check(len(table) == (36 if by_month else 3), f"{what}: {len(table)} rows")
    from_json = pd.read_json(io.BytesIO(tool("table", *files, *by_month, "--format", "json")))
    # read_json reads a column of nothing but nulls as objects, read_csv as floats.
    same_frame(from_json.drop(columns=["error"]), table.drop(columns=["error"]), f"{what}: json against csv")
    check(table["error"].isna().all() and from_json["error"].isna().all(), f"{what}: errors in good files")
    same_frame(csv_pt("table", *files, *by_month), table, f"{what}: csv-pt against csv")
    epw = table[table["format"] == "epw"]
    check(set(epw["wmo"]) == {837800, 722745} and table[table["format"] == "fixed"]["wmo"].isna().all(),
          f"{what}: wmo {list(table['wmo'])}")
    check(table[table["file"] == TUCSON_EPW]["place"].unique().tolist() == ["Davis Monthan Afb, AZ, USA"],
          f"{what}: place")
    for path in files:
        rows = table[table["file"] == path].drop(columns=["file", "format", "place", "wmo", "error", *SITE, *ZONING])
        rows = rows.drop(columns=[c for c in rows.columns if c.startswith("health_")]).reset_index(drop=True)
        if by_month:
            same_frame(rows, csv("analyse", path, "--by-month"), f"{what}: {path} against analyse --by-month")
        else:
            single = csv("analyse", path).set_index("key")["percent"]
            for key, value in single.items():
                check(math.isclose(rows[key][0], value, rel_tol=TOLERANCE), f"{what}: {path} {key}: table {rows[key][0]}, analyse {value}")
            check(rows["points"][0] == 8760, f"{what}: {path} points")

# adaptive: the Portuguese CSV is the plain one's table.
adaptive_csv = pd.read_csv(io.BytesIO(tool("adaptive", SAO_PAULO_EPW, "--by-month", "--format", "csv")), comment="#")
same_frame(csv_pt("adaptive", SAO_PAULO_EPW, "--by-month"), adaptive_csv, "adaptive: csv-pt against csv")

# hours: 8760 rows in each format, the same frame, and the zones analyse counts.
hourly = pd.read_csv(io.BytesIO(tool("hours", SAO_PAULO_EPW)))
check(len(hourly) == 8760 and hourly["dryBulb"].notna().all(), f"hours: {len(hourly)} rows")
same_frame(csv_pt("hours", SAO_PAULO_EPW), hourly, "hours: csv-pt against csv")
same_frame(pd.read_json(io.BytesIO(tool("hours", SAO_PAULO_EPW, "--format", "json"))), hourly,
           "hours: json against csv")
counts = json.loads(tool("analyse", SAO_PAULO_EPW, "--format", "json"))["counts"]
check(hourly["zone"].value_counts().to_dict() == {k[len("zone_"):]: v for k, v in counts.items() if v},
      "hours: zones against analyse's counts")

# comfort --input over ISO 7730's Table D.1: pandas reads each format as it is,
# and every row gives the table's PMV and PPD (the tolerances of the model's
# own validation test).
reference = pd.read_csv(f"{DATA}/reference/pmv_ppd_reference.csv")
reference = reference[reference["source_table"].str.startswith("ISO 7730:2005 Table D.1")].reset_index(drop=True)
rows = pd.DataFrame({"ta": reference["ta_C"], "tr": reference["tr_C"], "va": reference["vr_m_s"],
                     "rh": reference["rh_pct"], "clo": reference["clo"], "met": reference["met"] * 58.15})
batch_input = rows.to_csv(index=False).encode()


def batch(fmt):
    run = subprocess.run([TOOL, "comfort", "--input", "-", "--format", fmt], input=batch_input, capture_output=True)
    if run.returncode != 0:
        raise SystemExit(f"comfort --input: exit {run.returncode}\n{run.stderr.decode()}")
    return io.BytesIO(run.stdout)


evaluated = pd.read_csv(batch("csv"))
check(len(evaluated) == len(reference) == 13, f"comfort --input: {len(evaluated)} rows")
check(evaluated["error"].isna().all(), "comfort --input: a Table D.1 row refused")
check(((evaluated["pmv"] - reference["pmv_expected"]).abs() <= 0.02).all(), "comfort --input: PMV off Table D.1")
check(((evaluated["ppd"] - reference["ppd_expected_pct"]).abs() <= 1.0).all(), "comfort --input: PPD off Table D.1")
same_frame(read_csv_pt(batch("csv-pt")), evaluated, "comfort --input: csv-pt against csv")
from_json = pd.read_json(batch("json"))
# JSON writes 60.0 as 60, which read_json takes for a whole number.
same_frame(from_json.drop(columns=["error", "twb"]).astype("float64"),
           evaluated.drop(columns=["error", "twb"]).astype("float64"), "comfort --input: json against csv")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("pandas reads every table as it is")
