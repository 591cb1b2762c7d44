# Types of the compiled half of the package (python/src), which the
# pure-Python modules call; a user calls the package's own functions.
from typing import Any, Dict, List, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

__version__: str

# Comfort: the core's refusal messages by their codes ("" for 0, computed)
# and the codes of the humidity measures ("pv", "twb", "rh").
refusals: List[str]
humidity_measures: Dict[str, int]

_Doubles = npt.NDArray[np.float64]

def evaluate_comfort(
    n: int, inputs: Sequence[npt.ArrayLike], measure: int, models: str, want_code: bool, threads: int,
    met_unit: str, /
) -> Tuple[Any, ...]:
    """(pmv, ppd, set, set_ppd, code, looks_like_met) over n rows of ta, tr, va,
    the humidity, clo and met (each n values or one); None for what was not
    asked for."""

def comfort_row(
    ta: float, tr: float, va: float, humidity: float, clo: float, met: float, measure: int, models: str,
    met_unit: str, /
) -> Tuple[Any, ...]:
    """One row of plain numbers: (pmv, ppd, set, set_ppd, code, looks_like_met)."""

def looks_like_met(rate: float, met_unit: str, /) -> bool: ...

# The standards: their keys, and their evaluation over rows.
comfort_standards: List[str]

def evaluate_standard(
    standard: str, n: int, inputs: Sequence[npt.ArrayLike], met_unit: str, figures: str, limits: bool,
    occupant_control: bool, want_reason: bool, threads: int, /
) -> Tuple[Any, ...]:
    """The standard's figures over n rows of ta, tr, va, rh, met and clo."""

def standard_row(
    standard: str, ta: float, tr: float, va: float, rh: float, met: float, clo: float, met_unit: str, figures: str,
    limits: bool, occupant_control: bool, /
) -> Tuple[Any, ...]: ...
def local_discomfort(kind: str, n: int, measures: Sequence[npt.ArrayLike], met_unit: str, /) -> Tuple[Any, ...]:
    """(pd, category, acceptable, outside_range, texts) of one local index over n rows."""

def comfort_grid(clo: float, met: float, va: float, pmv_limit: float, pressure_pa: float, /) -> npt.NDArray[np.bool_]:
    """cells[j][i]: the humidity ratio 0.5 + j g/kg and i °C inside the PMV comfort zone."""

def allowed_cpus() -> int: ...
def threads_for(rows: int, models: str, requested: int, /) -> int: ...

# Climate: the zones' keys and the report's labels, in the same order.
zones: List[str]
zone_labels: List[str]

def read_climate(path: str, station_year: int, station: str, /) -> Dict[str, Any]: ...
def analyse(
    path: str,
    mode: int,
    months: Sequence[str],
    days: Sequence[str],
    hours: Sequence[str],
    station_year: int,
    station: str,
    /,
) -> Dict[str, Any]: ...
def adaptive(
    path: str, model: str, days: int, air_speed: float, station_year: int, station: str, /
) -> Dict[str, Any]: ...
def zoning(path: str, station_year: int, station: str, /) -> Dict[str, Any]: ...

# The tool's own refusals of a year, a mode and a number of days given as text.
def invalid_year_message(text: str, /) -> str: ...
def invalid_mode_message(text: str, /) -> str: ...
def invalid_days_message(text: str, /) -> str: ...

# The moist-air routines, vectorised as numpy's functions: a float for
# numbers, an array for arrays. Temperatures in °C, pressures in Pa,
# humidity ratios in kg/kg, relative humidities in %.
_Values = Union[float, _Doubles]

class _Psychro:
    @staticmethod
    def saturation_pressure(t: npt.ArrayLike) -> _Values: ...
    @staticmethod
    def vapour_pressure_from_wet_bulb(t: npt.ArrayLike, twb: npt.ArrayLike, p: npt.ArrayLike = 101325.0) -> _Values: ...
    @staticmethod
    def vapour_pressure_from_rel_humidity(
        t: npt.ArrayLike, rh: npt.ArrayLike, p: npt.ArrayLike = 101325.0
    ) -> _Values: ...
    @staticmethod
    def rel_humidity_from_vapour_pressure(pv: npt.ArrayLike, t: npt.ArrayLike) -> _Values: ...
    @staticmethod
    def rel_humidity_from_wet_bulb(t: npt.ArrayLike, twb: npt.ArrayLike, p: npt.ArrayLike = 101325.0) -> _Values: ...
    @staticmethod
    def saturation_humidity_ratio(t: npt.ArrayLike, p: npt.ArrayLike = 101325.0) -> _Values: ...
    @staticmethod
    def humidity_ratio_from_wet_bulb(t: npt.ArrayLike, twb: npt.ArrayLike, p: npt.ArrayLike = 101325.0) -> _Values: ...
    @staticmethod
    def humidity_ratio_from_rel_humidity(
        t: npt.ArrayLike, rh: npt.ArrayLike, p: npt.ArrayLike = 101325.0
    ) -> _Values: ...
    @staticmethod
    def dew_point_from_humidity_ratio(w: npt.ArrayLike, p: npt.ArrayLike, t_start: npt.ArrayLike) -> _Values:
        """p has a default in the binding (101325.0) but comes before t_start,
        which has none: both are given."""
    @staticmethod
    def dew_point_from_humidity_ratio_on_chart(w: npt.ArrayLike, p: npt.ArrayLike = 101325.0) -> _Values:
        """The search started where the chart starts it: 10 + 1.5 (1000 w - 1) °C."""
    @staticmethod
    def vapour_pressure_from_humidity_ratio(w: npt.ArrayLike, p: npt.ArrayLike = 101325.0) -> _Values: ...
    @staticmethod
    def rel_humidity_from_humidity_ratio(t: npt.ArrayLike, w: npt.ArrayLike, p: npt.ArrayLike = 101325.0) -> _Values:
        """A fraction: saturated air gives 1.0."""
    @staticmethod
    def wet_bulb_from_humidity_ratio(t: npt.ArrayLike, w: npt.ArrayLike, p: npt.ArrayLike = 101325.0) -> _Values: ...
    @staticmethod
    def enthalpy_from_humidity_ratio(t: npt.ArrayLike, w: npt.ArrayLike) -> _Values:
        """kJ per kg of dry air."""

# A submodule of the extension, reached as an attribute (termalis.psychro).
psychro: _Psychro
