"""What the comfort and the climate halves share: the result type, the
warning class, the thread count and pandas, imported when a frame is first
made."""

import operator
import warnings as _warnings

from . import _termalis

#: As mensagens de recusa, na ordem dos códigos (0: calculado).
REFUSALS = tuple(_termalis.refusals)


class TermalisWarning(UserWarning):
    """Um problema de um arquivo climático que ainda pôde ser lido."""


class Result(dict):
    """Um dicionário cujas chaves também se leem como atributos (r.pmv ou r["pmv"])."""

    def __getattr__(self, name):
        try:
            return self[name]
        except KeyError:
            raise AttributeError(name) from None

    def __dir__(self):
        return list(super().__dir__()) + [k for k in self if isinstance(k, str) and k.isidentifier()]


def _threads(threads):
    if threads is None:
        return 0
    if isinstance(threads, bool):
        raise TypeError("threads: use um número inteiro ou None")
    threads = operator.index(threads)
    if threads < 1:
        raise ValueError("threads deve ser pelo menos 1 (None: automático)")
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


