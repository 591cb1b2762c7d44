"""What the comfort, moist-air and climate parts share: the result type, the
warning class, the thread count, the reading of array arguments, the pandas
labels they give back, and pandas, imported when a frame is first made."""

from __future__ import annotations

import operator
import sys
import warnings as _warnings
import numpy as _np

from . import _termalis

#: As mensagens de recusa, na ordem dos códigos (0: calculado).
REFUSALS = tuple(_termalis.refusals)

# The compiled routines take the thread count as a C int.
_MOST_THREADS = 2**31 - 1


class TermalisWarning(UserWarning):
    """Um aviso de termalis: um problema de um arquivo climático que ainda
    pôde ser lido, ou metabolismos que parecem dados em met onde se esperava
    W/m².

    A warning of termalis: a problem of a climate file that could still be
    read, or metabolic rates that look given in met where W/m² was expected.
    """


class Result(dict):
    """Um dicionário cujas chaves também se leem como atributos (r.pmv ou r["pmv"]).

    A dictionary whose keys also read as attributes (r.pmv or r["pmv"]).
    """

    def __getattr__(self, name):
        try:
            return self[name]
        except KeyError:
            raise AttributeError(name) from None

    def __dir__(self):
        return list(super().__dir__()) + [k for k in self if isinstance(k, str) and k.isidentifier()]


def _threads(threads: int | None) -> int:
    """The thread count for the compiled routines (0: as many as pay)."""
    if threads is None:
        return 0
    if isinstance(threads, bool):
        raise TypeError("threads: use um número inteiro ou None")
    try:
        threads = operator.index(threads)
    except TypeError:
        raise TypeError("threads: use um número inteiro ou None") from None
    if threads < 1:
        raise ValueError("threads deve ser pelo menos 1 (None: automático)")
    if threads > _MOST_THREADS:
        raise ValueError(f"threads deve ser no máximo {_MOST_THREADS} (None: automático)")
    return threads


_PANDAS = []


def _pandas():
    """pandas, imported at the first frame asked for (None without it)."""
    if not _PANDAS:
        try:
            import pandas
        except ImportError:  # the module works without it, with numpy arrays
            pandas = None
        _PANDAS.append(pandas)
    return _PANDAS[0]


def _warn(lines):
    for line in lines:
        _warnings.warn(line, TermalisWarning, stacklevel=3)


# --- array arguments and the pandas labels they carry ------------------------

class PandasLabels:
    """The labels of the Series or DataFrames among a call's arguments: their
    shape, index, columns (None for a Series) and common name (None when the
    Series' names differ)."""

    # A plain class rather than typing's NamedTuple: typing would add some
    # milliseconds to every import of the package.
    __slots__ = ("shape", "index", "columns", "name")

    def __init__(self, shape, index, columns, name):
        self.shape, self.index, self.columns, self.name = shape, index, columns, name


def pandas_labels(*values) -> PandasLabels | None:
    """The index (and the columns, or the common name) of the pandas Series
    and DataFrames among the values, to be given back on the results by
    with_labels; None when there is none. Series or frames whose indexes
    differ are refused (ValueError): pairing their rows by position would
    pair the wrong rows."""
    # A Series exists only once pandas is imported; pandas is not imported here.
    pandas = sys.modules.get("pandas")
    if pandas is None:
        return None
    found = None
    for value in values:
        if isinstance(value, pandas.Series):
            labels = PandasLabels(value.shape, value.index, None, value.name)
        elif isinstance(value, pandas.DataFrame):
            labels = PandasLabels(value.shape, value.index, value.columns, None)
        else:
            continue
        if found is None:
            found = labels
            continue
        if not found.index.equals(labels.index):
            raise ValueError("as Series e DataFrames dados têm índices diferentes: alinhe-os antes "
                             "(a, b = a.align(b)) ou passe arrays")
        if found.columns is None and labels.columns is not None:
            found = labels
        elif found.columns is None and labels.columns is None and found.name != labels.name:
            found = PandasLabels(found.shape, found.index, None, None)
    return found


_KEEP = object()


def with_labels(labels: PandasLabels | None, value, name=_KEEP):
    """value, an array of a call's results, as a Series (or DataFrame) with
    the labels of its arguments, as pandas_labels found them; name, if
    given, names the Series (otherwise the arguments' common name). The value
    as it is when there are no labels or it does not have their shape (the
    Series was broadcast against a larger array)."""
    if labels is None or not isinstance(value, _np.ndarray) or value.shape != labels.shape:
        return value
    pandas = _pandas()
    if labels.columns is not None:
        return pandas.DataFrame(value, index=labels.index, columns=labels.columns, copy=False)
    return pandas.Series(value, index=labels.index, name=labels.name if name is _KEEP else name, copy=False)


def as_floats(name: str, value) -> _np.ndarray:
    """An argument as an array of float64, a Series' missing values (pd.NA
    included) as NaN; TypeError naming the argument for anything that is not
    numbers (True and False included: a flag given for a number is a slip)."""
    refusal = f"{name}: use números (um número, um array ou uma Series de números), não {type(value).__name__}"
    if isinstance(value, (bool, _np.bool_)):
        raise TypeError(refusal)
    if hasattr(value, "to_numpy") and "pandas" in sys.modules:
        try:
            return value.to_numpy(dtype=_np.float64, na_value=_np.nan)
        except (TypeError, ValueError):
            raise TypeError(refusal) from None
    try:
        array = _np.asarray(value)
        # Flags, texts (which numpy would read as numbers), dates, complex numbers.
        if array.dtype.kind in "bUSMmcV":
            raise TypeError(refusal)
        return array.astype(_np.float64, copy=False)
    except (TypeError, ValueError):
        raise TypeError(refusal) from None
    except OverflowError:
        raise ValueError(f"{name}: um número inteiro grande demais para um float") from None


def broadcast_shape(names, arrays) -> tuple:
    """The shape the arrays combine into, as numpy broadcasts them; a
    ValueError naming two arguments that do not combine."""
    shape = ()
    for k, array in enumerate(arrays):
        try:
            shape = _np.broadcast_shapes(shape, array.shape)
        except ValueError:
            # A shape that does not combine with those before it clashes with one of them.
            other = next(j for j in range(k) if not _combine(arrays[j].shape, array.shape))
            raise ValueError(f"formas incompatíveis: {names[other]} {arrays[other].shape} e {names[k]} "
                             f"{array.shape} não se combinam (broadcasting do numpy)") from None
    return shape


def _combine(a, b):
    try:
        _np.broadcast_shapes(a, b)
    except ValueError:
        return False
    return True
