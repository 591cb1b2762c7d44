"""The comfort models over numbers, numpy arrays and pandas columns: the
design's own (Fanger's PMV, the SET of the program) and those of the
standards (ISO 7730:2005, ASHRAE 55-2023), with their local discomfort."""

import sys as _sys
import warnings as _warnings

import numpy as _np

from . import _termalis
from ._common import REFUSALS, Result, TermalisWarning, _threads, as_floats, broadcast_shape, pandas_labels, with_labels

_REASONS = _np.array(REFUSALS, dtype=object)
_RH = _termalis.humidity_measures["rh"]
# Numbers that need no array: a call with only these takes one row at once.
_PLAIN = frozenset((float, int))

#: As normas de standard=, na ordem em que o programa as lista.
STANDARDS = tuple(_termalis.comfort_standards)

_MET_WARNING = 'todos os metabolismos dados estão abaixo de 10 W/m²: em met? use met_unit="met"'


def _warn_met():
    # Said of the caller's line, however deep in this module it was found.
    level, frame = 2, _sys._getframe(1)
    while frame is not None and frame.f_globals.get("__name__") == __name__:
        level, frame = level + 1, frame.f_back
    _warnings.warn(_MET_WARNING, TermalisWarning, stacklevel=level)


# --- pandas in, pandas out ---------------------------------------------------

def _result(labels, **columns):
    return Result({name: with_labels(labels, value, name) for name, value in columns.items()})


# --- arguments ---------------------------------------------------------------

def _rows(names, values):
    """The arguments as flat columns of one or n rows, and the shape they broadcast to."""
    arrays = [as_floats(name, value) for name, value in zip(names, values)]
    shape = broadcast_shape(names, arrays)
    # One value serves every row as it is; an array of the whole shape is
    # read in place; only one broadcast along some of the axes is copied.
    flat = tuple(a.reshape(1) if a.size == 1 else
                 _np.ascontiguousarray(a if a.shape == shape else _np.broadcast_to(a, shape)).reshape(-1)
                 for a in arrays)
    n = 1
    for length in shape:
        n *= length
    return shape, n, flat


def _shaper(shape):
    def shaped(a):
        if a is None:
            return None
        a = a.reshape(shape)
        return a[()] if a.ndim == 0 else a
    return shaped


def _met_unit(met_unit):
    if type(met_unit) is not str:
        raise TypeError('met_unit: use "met" ou "W/m2"')
    return met_unit


_HUMIDITY_NAMES = {code: name for name, code in _termalis.humidity_measures.items()}


def _humidity(rh, pv, twb):
    given = [(name, value) for name, value in (("rh", rh), ("pv", pv), ("twb", twb)) if value is not None]
    if not given:
        raise ValueError(REFUSALS[4])  # the comfort dialog's own words for no measure
    if len(given) > 1:
        raise ValueError("use só uma de rh, pv e twb")
    name, value = given[0]
    return _termalis.humidity_measures[name], value


def _person(clo, met):
    if clo is None or met is None:
        raise TypeError("informe clo (vestimenta, clo) e met (metabolismo, W/m² ou, com met_unit=\"met\", met)")


def _evaluate(ta, tr, va, rh, clo, met, pv, twb, models, reasons, threads, met_unit, limits, occupant_control):
    if limits is not None or occupant_control is not None:
        raise TypeError("limits= e occupant_control= valem só com standard=")
    _person(clo, met)
    measure, humidity = _humidity(rh, pv, twb)
    shape, n, flat = _rows(("ta", "tr", "va", _HUMIDITY_NAMES[measure], "clo", "met"),
                           (ta, tr, va, humidity, clo, met))
    out = _termalis.evaluate_comfort(n, flat, measure, models, bool(reasons), _threads(threads), _met_unit(met_unit))
    if out[5]:
        _warn_met()
    shaped = _shaper(shape)
    pmv, ppd, set_, set_ppd, _ = (shaped(a) for a in out[:5])
    reason = shaped(_REASONS[out[4]]) if reasons else None
    return pandas_labels(ta, tr, va, humidity, clo, met), pmv, ppd, set_, set_ppd, reason


def _standard_call(standard, figures, ta, tr, va, rh, clo, met, pv, twb, met_unit, limits, occupant_control,
                   reasons, threads):
    _standard_key(standard)
    if rh is None or pv is not None or twb is not None:
        raise ValueError("com standard=, dê a umidade relativa (rh), não pv nem twb")
    _person(clo, met)
    limits = _flag("limits", True if limits is None else limits)
    occupant_control = _flag("occupant_control", True if occupant_control is None else occupant_control)
    shape, n, flat = _rows(("ta", "tr", "va", "rh", "met", "clo"), (ta, tr, va, rh, met, clo))
    out = _termalis.evaluate_standard(standard, n, flat, _met_unit(met_unit), figures, limits, occupant_control,
                                      bool(reasons), _threads(threads))
    if out[9]:
        _warn_met()
    shaped = _shaper(shape)
    texts = _np.array(out[8], dtype=object)

    def text(codes, kind):
        if codes is None:
            return None
        a = shaped(texts[codes].astype(kind))
        return str(a) if isinstance(a, (str, _np.str_)) else a

    figures_of = dict(pmv=shaped(out[0]), ppd=shaped(out[1]), set=shaped(out[2]), cooling_effect=shaped(out[3]),
                      compliant=shaped(out[4]), category=text(out[5], str), en16798_category=text(out[6], str),
                      reason=text(out[7], object))
    return pandas_labels(ta, tr, va, rh, met, clo), figures_of


def _standard_key(standard):
    if type(standard) is not str:
        raise TypeError("standard: use o nome de uma norma, " + " ou ".join(f'"{s}"' for s in STANDARDS))
    return standard


def _flag(name, value):
    if not isinstance(value, (bool, _np.bool_)):
        raise TypeError(f"{name}: use True ou False")
    return bool(value)


# --- the documentation's shared parts ----------------------------------------

_PERSON_PARAMETERS = """\
ta : float ou array_like
    Temperatura do ar [°C].
    Air temperature [°C].
tr : float ou array_like
    Temperatura radiante média [°C].
    Mean radiant temperature [°C].
va : float ou array_like
    Velocidade do ar [m/s]: nos modelos do programa, a relativa (0 vale
    0,000001, ar parado, como no diálogo); com standard=, a média do
    ambiente (ASHRAE 55 deriva dela a relativa).
    Air speed [m/s]: the relative speed in the program's models (0 counts
    as 0.000001, still air, as in the dialog); with standard=, the room's
    average speed (ASHRAE 55 derives the relative speed from it).
rh : float ou array_like, opcional
    Umidade relativa [%], acima de 0 e até 100; ou, em seu lugar (sem
    standard=), pv ou twb.
    Relative humidity [%], above 0 and up to 100; or, in its place
    (without standard=), pv or twb.
clo : float ou array_like
    Isolamento das roupas [clo], até 16,1 clo (2,5 m²·K/W) nos modelos do
    programa.
    Clothing insulation [clo], up to 16.1 clo (2.5 m²·K/W) in the program's
    models.
met : float ou array_like
    Metabolismo, em W/m² (de 40 a 200 nos modelos do programa) ou, com
    met_unit="met", em met (1 met = 58,15 W/m²).
    Metabolic rate, in W/m² (40 to 200 in the program's models) or, with
    met_unit="met", in met (1 met = 58.15 W/m²).
    Note a ordem clo, met (pythermalcomfort dá met, clo): com clo= e met=
    não há engano.
    Mind the order clo, met (pythermalcomfort has met, clo): with clo= and
    met= there is no mistake.
pv : float ou array_like, opcional
    Pressão de vapor [Pa], acima de 0 e até 2500 (sem standard=).
    Vapour pressure [Pa], above 0 and up to 2500 (without standard=).
twb : float ou array_like, opcional
    Temperatura de bulbo úmido [°C], acima de 0 e até 40 (sem standard=).
    Wet-bulb temperature [°C], above 0 and up to 40 (without standard=).
met_unit : {"W/m2", "met"}, opcional
    A unidade de met; "W/m2" (ou "wm2") por omissão, em toda função e com
    qualquer norma: uma chamada lê-se igual com ou sem standard=. Se todos
    os metabolismos dados ficam abaixo de 10 W/m² (o engano de quem os dá
    em met), um TermalisWarning diz a unidade.
    The unit of met; "W/m2" (or "wm2") by default, in every function and
    with either standard: a call reads the same with or without standard=.
    When every rate given is below 10 W/m² (the mistake of giving them in
    met), a TermalisWarning names the unit.
standard : {None, "iso7730-2005", "ashrae55-2023"}, opcional
    None (por omissão): os modelos do programa, com os números de
    termalis-cli comfort. Uma norma: seu PMV e PPD (ASHRAE 55 com o efeito
    de resfriamento com a velocidade relativa acima de 0,1 m/s e a
    vestimenta dinâmica), sua
    categoria e seu veredito.
    None (default): the program's models, with the figures of termalis-cli
    comfort. A standard: its PMV and PPD (ASHRAE 55 with the cooling effect
    where the relative air speed is above 0.1 m/s, and the dynamic clothing),
    its category and verdict.
limits : bool, opcional
    Só com standard=: True (por omissão, como limit_inputs de
    pythermalcomfort) dá NaN no PMV e no PPD das linhas fora das faixas da
    norma; False os calcula assim mesmo (a razão diz as faixas).
    Only with standard=: True (the default, as pythermalcomfort's
    limit_inputs) gives NaN for the PMV and PPD of rows outside the
    standard's ranges; False computes them anyway (the reason names the
    ranges).
occupant_control : bool, opcional
    Só com standard="ashrae55-2023": se os ocupantes controlam a velocidade
    do ar (True por omissão); sem controle, o limite da seção 5.3.3 vale.
    Only with standard="ashrae55-2023": whether the occupants control the
    air speed (True by default); without it, section 5.3.3's limit applies.
reasons : bool, opcional
    Se True, o resultado traz "reason": por que a linha é NaN (a recusa) ou
    está fora das faixas da norma; "" para as demais.
    When True, the result holds "reason": why the row is NaN (the refusal)
    or outside the standard's ranges; "" for the others.
threads : int, opcional
    Linhas de execução; None (por omissão) usa tantas quantas compensam,
    até as CPUs do processo (taskset -c 3 dá uma). Os números não mudam.
    Threads; None (the default) uses as many as pay for themselves, up to
    the process's CPUs (taskset -c 3 gives one). The figures do not change.
"""

_ARRAYS_NOTES = """\
Cada argumento é um número, um array ou uma coluna do pandas; os arrays se
combinam como nas funções do numpy, e um Series (ou DataFrame) devolve cada
resultado com o seu índice. Uma linha que o modelo recusa dá NaN, nunca uma
exceção. Ctrl-C interrompe uma chamada longa (KeyboardInterrupt).

Each argument is a number, an array or a pandas column; arrays broadcast as
in numpy's functions, and a Series (or DataFrame) gives each result back
with its index. A row the model refuses gives NaN, never an exception.
Ctrl-C interrupts a long call (KeyboardInterrupt).
"""

_RAISES = """\
Raises
------
TypeError
    Um argumento que não é número nem array de números, clo ou met
    ausente, ou limits=/occupant_control= sem standard=.
    An argument that is neither a number nor an array of numbers, clo or
    met missing, or limits=/occupant_control= without standard=.
ValueError
    Arrays que não se combinam, nenhuma ou mais de uma medida de umidade,
    uma norma ou unidade desconhecida, threads abaixo de 1.
    Arrays that do not broadcast, no or more than one humidity measure, an
    unknown standard or unit, threads below 1.
"""


def _doc(summary, returns, examples):
    return (summary + "\n" + _ARRAYS_NOTES + "\nParameters\n----------\n" + _PERSON_PARAMETERS + "\nReturns\n-------\n"
            + returns + "\n" + _RAISES + "\nExamples\n--------\n" + examples)


# --- the public functions ----------------------------------------------------

def _fast(ta, tr, va, rh, clo, met):
    return (type(ta) in _PLAIN and type(tr) in _PLAIN and type(va) in _PLAIN and type(rh) in _PLAIN
            and type(clo) in _PLAIN and type(met) in _PLAIN)


def pmv_ppd(ta, tr, va, rh=None, clo=None, met=None, *, pv=None, twb=None, met_unit="W/m2", standard=None,
            limits=None, occupant_control=None, reasons=False, threads=None):
    if pv is None and twb is None and threads is None and _fast(ta, tr, va, rh, clo, met):
        try:
            if standard is None and limits is None and occupant_control is None:
                pmv, ppd, _, _, code, looks = _termalis.comfort_row(ta, tr, va, rh, clo, met, _RH, "pmv", met_unit)
                reason = REFUSALS[code]
            else:
                pmv, ppd, _, _, _, _, _, reason, looks = _termalis.standard_row(
                    _standard_key(standard), ta, tr, va, rh, met, clo, met_unit, "pmv",
                    _flag("limits", True if limits is None else limits),
                    _flag("occupant_control", True if occupant_control is None else occupant_control))
        except TypeError:  # an argument of the wrong kind or an int no double holds: the long way says which
            pass
        else:
            if looks:
                _warn_met()
            if reasons:
                return Result(pmv=pmv, ppd=ppd, reason=reason)
            return Result(pmv=pmv, ppd=ppd)
    return _pmv_ppd(ta, tr, va, rh, clo, met, pv, twb, met_unit, standard, limits, occupant_control, reasons,
                    threads)


def _pmv_ppd(ta, tr, va, rh, clo, met, pv, twb, met_unit, standard, limits, occupant_control, reasons, threads):
    if standard is None:
        axes, pmv, ppd, _, _, reason = _evaluate(ta, tr, va, rh, clo, met, pv, twb, "pmv", reasons, threads,
                                                 met_unit, limits, occupant_control)
    else:
        axes, f = _standard_call(standard, "pmv", ta, tr, va, rh, clo, met, pv, twb, met_unit, limits,
                                 occupant_control, reasons, threads)
        pmv, ppd, reason = f["pmv"], f["ppd"], f["reason"]
    if reasons:
        return _result(axes, pmv=pmv, ppd=ppd, reason=reason)
    return _result(axes, pmv=pmv, ppd=ppd)


pmv_ppd.__doc__ = _doc("""PMV e PPD: de Fanger como o programa os calcula, ou de uma norma.

PMV and PPD: Fanger's as the program computes them, or a standard's.

Sem standard=, o PMV de Fanger sem trabalho externo, recusado fora de -3 a 3
("Valor de PMV fora da faixa"), como no programa. Com standard=, o de ISO
7730:2005 (Anexo D) ou o de ASHRAE 55-2023 (seção 5.3).

Without standard=, Fanger's PMV without external work, refused outside -3
to 3, as in the program. With standard=, that of ISO 7730:2005 (Annex D) or
of ASHRAE 55-2023 (section 5.3).
""", """\
Result
    "pmv" (voto médio estimado / predicted mean vote), "ppd" (porcentagem
    estimada de insatisfeitos / predicted percentage dissatisfied [%]) e,
    com reasons=True, "reason".
""", """\
>>> import termalis
>>> r = termalis.pmv_ppd(25, 25, 0.1, 50, clo=0.5, met=70)
>>> round(float(r.pmv), 2), round(float(r.ppd), 1)
(0.08, 5.1)
>>> r = termalis.pmv_ppd(22, 22, 0.1, 60, 0.5, 1.2, met_unit="met", standard="iso7730-2005")
>>> round(float(r.pmv), 2)
-0.75
""")


def set_ppd(ta, tr, va, rh=None, clo=None, met=None, *, pv=None, twb=None, met_unit="W/m2", standard=None,
            limits=None, occupant_control=None, reasons=False, threads=None):
    if (standard is None and limits is None and occupant_control is None and pv is None and twb is None
            and threads is None and _fast(ta, tr, va, rh, clo, met)):
        try:
            _, _, set_, ppd, code, looks = _termalis.comfort_row(ta, tr, va, rh, clo, met, _RH, "set", met_unit)
        except TypeError:  # the long way says what is wrong
            pass
        else:
            if looks:
                _warn_met()
            if reasons:
                return Result(set=set_, ppd=ppd, reason=REFUSALS[code])
            return Result(set=set_, ppd=ppd)
    if standard is None:
        axes, _, _, set_, ppd, reason = _evaluate(ta, tr, va, rh, clo, met, pv, twb, "set", reasons, threads,
                                                  met_unit, limits, occupant_control)
    else:
        axes, f = _standard_call(standard, "set", ta, tr, va, rh, clo, met, pv, twb, met_unit, limits,
                                 occupant_control, reasons, threads)
        set_, ppd, reason = f["set"], f["ppd"], f["reason"]
    if reasons:
        return _result(axes, set=set_, ppd=ppd, reason=reason)
    return _result(axes, set=set_, ppd=ppd)


set_ppd.__doc__ = _doc("""Temperatura efetiva padrão (SET) e uma porcentagem de insatisfeitos.

Standard effective temperature (SET) and a percentage dissatisfied.

Sem standard=, o SET do programa (modelo de dois nós após uma hora) e a
porcentagem de insatisfeitos do SET. Com standard=, o SET do apêndice
normativo de ASHRAE 55-2023 (o mesmo para as duas normas, que não definem
porcentagem do SET) e o PPD do PMV da norma.

Without standard=, the program's SET (two-node model after an hour) and the
SET's percentage dissatisfied. With standard=, the SET of ASHRAE 55-2023's
normative appendix (the same for both standards, which define no
percentage of the SET) and the PPD of the standard's PMV.
""", """\
Result
    "set" [°C], "ppd" [%] e, com reasons=True, "reason".
""", """\
>>> import termalis
>>> r = termalis.set_ppd(25, 25, 0.1, 50, clo=0.5, met=70)
>>> 22 < float(r.set) < 26
True
""")


def comfort(ta, tr, va, rh=None, clo=None, met=None, *, pv=None, twb=None, met_unit="W/m2", standard=None,
            limits=None, occupant_control=None, reasons=False, threads=None):
    if standard is None:
        if (limits is None and occupant_control is None and pv is None and twb is None and threads is None
                and _fast(ta, tr, va, rh, clo, met)):
            try:
                pmv, ppd, set_, set_ppd_, code, looks = _termalis.comfort_row(ta, tr, va, rh, clo, met, _RH, "both",
                                                                              met_unit)
            except TypeError:  # the long way says what is wrong
                pass
            else:
                if looks:
                    _warn_met()
                result = Result(pmv=pmv, ppd=ppd, set=set_, set_ppd=set_ppd_)
                if reasons:
                    result["reason"] = REFUSALS[code]
                return result
        axes, pmv, ppd, set_, set_ppd_, reason = _evaluate(ta, tr, va, rh, clo, met, pv, twb, "both", reasons,
                                                           threads, met_unit, limits, occupant_control)
        if reasons:
            return _result(axes, pmv=pmv, ppd=ppd, set=set_, set_ppd=set_ppd_, reason=reason)
        return _result(axes, pmv=pmv, ppd=ppd, set=set_, set_ppd=set_ppd_)
    axes, f = _standard_call(standard, "all", ta, tr, va, rh, clo, met, pv, twb, met_unit, limits,
                             occupant_control, reasons, threads)
    keys = ["pmv", "ppd", "set", "cooling_effect", "category", "compliant"]
    if standard == "iso7730-2005":
        keys.insert(5, "en16798_category")
    if reasons:
        keys.append("reason")
    return _result(axes, **{key: f[key] for key in keys})


comfort.__doc__ = _doc("""A avaliação completa do conforto: a do programa ou a de uma norma.

The whole comfort assessment: the program's or a standard's.

Sem standard=, a do botão Cálculo e de termalis-cli comfort: PMV, PPD, SET e
a porcentagem do SET, com as recusas do programa, na sua ordem (uma linha
que uma das partes recusa fica NaN em todas). Com standard=, a da norma:
PMV, PPD, o SET de ASHRAE 55, o efeito de resfriamento (só ASHRAE 55), a
categoria e se a linha atende à norma.

Without standard=, that of the button Cálculo and termalis-cli comfort: PMV,
PPD, SET and the SET's percentage, with the program's refusals in its order
(a row that one part refuses is NaN in all). With standard=, the standard's:
PMV, PPD, ASHRAE 55's SET, the cooling effect (ASHRAE 55 only), the
category and whether the row complies.
""", """\
Result
    Sem standard= / without standard=: "pmv", "ppd" [%], "set" [°C] e
    "set_ppd" [%].
    Com standard= / with standard=: "pmv", "ppd" [%], "set" [°C],
    "cooling_effect" [K] (NaN para ISO 7730 / for ISO 7730), "category"
    (array de str / str array: ISO "A", "B", "C", "fora de C"; ASHRAE "80 %"
    ou "fora"), "en16798_category" (só ISO / ISO only: "I" a "IV", "fora de
    IV") e "compliant" (array de bool: conforto geral dentro da categoria B
    ou da faixa de ASHRAE, nas faixas da norma / general comfort within
    category B or ASHRAE's range, inside the standard's ranges).
    Com reasons=True / with reasons=True: "reason".
""", """\
>>> import termalis
>>> r = termalis.comfort(28, 28, 0.8, 50, 0.5, 1.1, met_unit="met", standard="ashrae55-2023")
>>> str(r.category), bool(r.compliant), 1 < float(r.cooling_effect) < 5
('80 %', True, True)
""")


def cooling_effect(ta, tr, va, rh, clo, met, *, met_unit="W/m2", threads=None):
    """Efeito de resfriamento de ASHRAE 55-2023 (seção 5.3.3) [K].

    Cooling effect of ASHRAE 55-2023 (section 5.3.3) [K].

    A redução das temperaturas do ar e radiante que, em ar parado (0,1 m/s),
    dá o mesmo SET que a velocidade va; 0 enquanto a velocidade relativa
    (va + 0,3 (met - 1) acima de 1 met) não passa de 0,1 m/s. A mesma de
    comfort(..., standard="ashrae55-2023").

    The drop in air and radiant temperature that, in still air (0.1 m/s),
    gives the same SET as the speed va; 0 while the relative air speed
    (va + 0.3 (met - 1) above 1 met) is at most 0.1 m/s. The same as
    comfort(..., standard="ashrae55-2023") gives.

    Parameters
    ----------
    ta, tr : float ou array_like
        Temperaturas do ar e radiante média [°C].
        Air and mean radiant temperature [°C].
    va : float ou array_like
        Velocidade média do ar [m/s].
        Average air speed [m/s].
    rh : float ou array_like
        Umidade relativa [%].
        Relative humidity [%].
    clo : float ou array_like
        Isolamento das roupas [clo].
        Clothing insulation [clo].
    met : float ou array_like
        Metabolismo, em W/m² ou, com met_unit="met", em met.
        Metabolic rate, in W/m² or, with met_unit="met", in met.
    met_unit : {"W/m2", "met"}, opcional
        A unidade de met ("W/m2" por omissão).
        The unit of met ("W/m2" by default).
    threads : int, opcional
        Linhas de execução (None: automático).
        Threads (None: automatic).

    Returns
    -------
    float, ndarray ou Series
        O efeito [K], NaN numa linha recusada; um Series com o índice de um
        Series dado.
        The effect [K], NaN for a refused row; a Series on the index of a
        Series given.

    Raises
    ------
    TypeError
        Um argumento que não é número nem array de números.
        An argument that is neither a number nor an array of numbers.
    ValueError
        Arrays que não se combinam, uma unidade desconhecida.
        Arrays that do not broadcast, an unknown unit.

    Examples
    --------
    >>> import termalis
    >>> ce = termalis.cooling_effect([28, 28], 28, [0.1, 0.8], 50, 0.5, 1.1, met_unit="met")
    >>> float(ce[0]), 1 < float(ce[1]) < 5
    (0.0, True)
    """
    axes, f = _standard_call("ashrae55-2023", "ce", ta, tr, va, rh, clo, met, None, None, met_unit, False, None,
                             False, threads)
    return with_labels(axes, f["cooling_effect"], "cooling_effect")


# --- local discomfort --------------------------------------------------------

_LOCAL_RETURNS = """\
    Returns
    -------
    Result
        "{pd}" [%]; "category" ("A", "B", "C" ou "fora de C", ISO 7730 Tabela
        A.1 / Table A.1{ankle}); "acceptable" (bool: dentro do limite das
        normas, a categoria B de ISO 7730 e ASHRAE 55 5.3.4 / within the
        standards' limit, ISO 7730 category B and ASHRAE 55 5.3.4);
        "outside_range" (bool: fora da faixa da fórmula / outside the
        formula's range). Series com o índice de um Series dado / Series on
        the index of a Series given.

    Raises
    ------
    TypeError
        Um argumento que não é número nem array de números.
        An argument that is neither a number nor an array of numbers.
    ValueError
        Arrays que não se combinam.
        Arrays that do not broadcast.
"""


def _local(kind, names, values, key, met_unit="met"):
    shape, n, flat = _rows(names, values)
    pd, category, acceptable, outside, texts = _termalis.local_discomfort(kind, n, list(flat), met_unit)
    shaped = _shaper(shape)
    category = shaped(_np.array(texts)[category])
    if isinstance(category, _np.str_):
        category = str(category)
    return _result(pandas_labels(*values), **{key: shaped(pd), "category": category, "acceptable": shaped(acceptable),
                                          "outside_range": shaped(outside)})


def draught_rate(ta, va, tu=40.0):
    return _local("draught", ("ta", "va", "tu"), (ta, va, tu), "dr")


draught_rate.__doc__ = """Taxa de corrente de ar DR (ISO 7730:2005, 6.2, equação 6) [%].

    Draught rate DR (ISO 7730:2005, 6.2, equation 6) [%].

    DR = (34 - ta)(va - 0,05)^0,62 (0,37 va tu + 3,14), com va abaixo de
    0,05 m/s tomado como 0,05 e DR limitada a 0..100 %.

    DR = (34 - ta)(va - 0.05)^0.62 (0.37 va tu + 3.14), va below 0.05 m/s
    taken as 0.05 and DR kept within 0..100 %.

    Parameters
    ----------
    ta : float ou array_like
        Temperatura local do ar [°C] (faixa: 20 a 26).
        Local air temperature [°C] (range: 20 to 26).
    va : float ou array_like
        Velocidade média local do ar [m/s] (faixa: abaixo de 0,5).
        Local mean air speed [m/s] (range: below 0.5).
    tu : float ou array_like, opcional
        Intensidade de turbulência [%] (40 onde não se mediu; faixa: 10 a 60).
        Turbulence intensity [%] (40 where not measured; range: 10 to 60).

""" + _LOCAL_RETURNS.format(pd="dr", ankle="") + """
    Examples
    --------
    >>> import termalis
    >>> r = termalis.draught_rate(23.5, 0.15, 40)
    >>> round(float(r.dr), 2), r.category, bool(r.acceptable)
    (13.5, 'B', True)
    """


def vertical_difference_pd(delta):
    return _local("vertical_difference", ("delta",), (delta,), "pd")


vertical_difference_pd.__doc__ = """Insatisfeitos pela diferença vertical de temperatura (ISO 7730:2005, 6.3, equação 7) [%].

    Percentage dissatisfied by the vertical air temperature difference
    (ISO 7730:2005, 6.3, equation 7) [%].

    PD = 100 / (1 + e^(5,76 - 0,856 delta)).

    Parameters
    ----------
    delta : float ou array_like
        Diferença de temperatura do ar entre a cabeça e os tornozelos (1,1 e
        0,1 m, sentado) [K] (faixa: abaixo de 8).
        Air temperature difference between head and ankles (1.1 and 0.1 m,
        seated) [K] (range: below 8).

""" + _LOCAL_RETURNS.format(pd="pd", ankle="") + """
    Examples
    --------
    >>> import termalis
    >>> round(float(termalis.vertical_difference_pd(3).pd), 2)
    3.95
    """


def floor_temperature_pd(tf):
    return _local("floor", ("tf",), (tf,), "pd")


floor_temperature_pd.__doc__ = """Insatisfeitos pela temperatura do piso (ISO 7730:2005, 6.4, equação 8) [%].

    Percentage dissatisfied by the floor temperature (ISO 7730:2005, 6.4,
    equation 8) [%].

    PD = 100 - 94 e^(-1,387 + 0,118 tf - 0,0025 tf²).

    Parameters
    ----------
    tf : float ou array_like
        Temperatura do piso [°C].
        Floor temperature [°C].

""" + _LOCAL_RETURNS.format(pd="pd", ankle="") + """
    Examples
    --------
    >>> import termalis
    >>> round(float(termalis.floor_temperature_pd(24).pd), 2)
    5.53
    """

_ASYMMETRIES = ("warm_ceiling", "cool_wall", "cool_ceiling", "warm_wall")


def radiant_asymmetry_pd(delta, kind):
    if type(kind) is not str:
        raise TypeError("kind: use " + ", ".join(f'"{k}"' for k in _ASYMMETRIES))
    if kind not in _ASYMMETRIES:
        raise ValueError(f'tipo de assimetria radiante desconhecido "{kind}": use '
                         + ", ".join(f'"{k}"' for k in _ASYMMETRIES))
    return _local(kind, ("delta",), (delta,), "pd")


radiant_asymmetry_pd.__doc__ = """Insatisfeitos pela assimetria radiante (ISO 7730:2005, 6.5, equações 9 a 12) [%].

    Percentage dissatisfied by the radiant temperature asymmetry
    (ISO 7730:2005, 6.5, equations 9 to 12) [%].

    Teto quente 100/(1 + e^(2,84 - 0,174 delta)) - 5,5 (abaixo de 23 K);
    parede fria 100/(1 + e^(6,61 - 0,345 delta)) (abaixo de 15 K); teto frio
    100/(1 + e^(9,93 - 0,50 delta)) (abaixo de 15 K); parede quente
    100/(1 + e^(3,72 - 0,052 delta)) - 3,5 (abaixo de 35 K); nunca abaixo
    de 0 %.

    Warm ceiling, cool wall, cool ceiling and warm wall by the same
    equations and ranges; never below 0 %.

    Parameters
    ----------
    delta : float ou array_like
        A assimetria da temperatura radiante [K].
        The radiant temperature asymmetry [K].
    kind : {"warm_ceiling", "cool_wall", "cool_ceiling", "warm_wall"}
        A superfície: teto quente, parede fria, teto frio, parede quente.
        The surface: warm ceiling, cool wall, cool ceiling, warm wall.

""" + _LOCAL_RETURNS.format(pd="pd", ankle="") + """
    Examples
    --------
    >>> import termalis
    >>> round(float(termalis.radiant_asymmetry_pd(14, "cool_wall").pd), 2)
    14.43
    """


def ankle_draft(v_ankle, pmv, *, va=None, met=None, met_unit="W/m2"):
    if (va is None) != (met is None):
        raise TypeError("informe va e met juntos (a velocidade relativa do ambiente), ou nenhum")
    if va is None:
        # No room given: its relative speed is taken as still air.
        return _local("ankle_draft", ("v_ankle", "pmv", "va", "met"), (v_ankle, pmv, 0.0, 1.0), "pd", "met")
    return _local("ankle_draft", ("v_ankle", "pmv", "va", "met"), (v_ankle, pmv, va, met), "pd",
                  _met_unit(met_unit))


ankle_draft.__doc__ = """Insatisfeitos pela corrente de ar nos tornozelos (ASHRAE 55-2023, 5.3.4) [%].

    Percentage dissatisfied by ankle draft (ASHRAE 55-2023, 5.3.4) [%].

    PPD_AD = 100 e^x / (1 + e^x), x = -2,58 + 3,05 v_ankle - 1,06 PMV;
    aceitável abaixo de 20 %.

    PPD_AD = 100 e^x / (1 + e^x), x = -2.58 + 3.05 v_ankle - 1.06 PMV;
    acceptable below 20 %.

    Parameters
    ----------
    v_ankle : float ou array_like
        Velocidade do ar a 0,1 m do piso [m/s].
        Air speed 0.1 m above the floor [m/s].
    pmv : float ou array_like
        O PMV do corpo inteiro.
        The whole body's PMV.
    va, met : float ou array_like, opcional
        A velocidade média do ambiente [m/s] e o metabolismo (met_unit), os
        dois ou nenhum: a fórmula vale para velocidades relativas abaixo de
        0,2 m/s; sem eles, outside_range é False.
        The room's average air speed [m/s] and the metabolic rate
        (met_unit), both or neither: the formula holds for relative speeds
        below 0.2 m/s; without them, outside_range is False.
    met_unit : {"W/m2", "met"}, opcional
        A unidade de met.
        The unit of met.

""" + _LOCAL_RETURNS.format(pd="pd", ankle='; a corrente nos tornozelos não tem categoria, "" / ankle draft has none, ""') + """
    Examples
    --------
    >>> import termalis
    >>> r = termalis.ankle_draft(0.2, -0.5)
    >>> round(float(r.pd), 2), bool(r.acceptable)
    (19.15, True)
    """


# --- the design's comfort zone -----------------------------------------------

def _grid_axes():
    # The humidity ratios of the rows as the grid reaches them, one step at a time.
    w, ratios = 0.0005, []
    for _ in range(30):
        ratios.append(w)
        w += 0.001
    return _np.arange(50.0), _np.array(ratios)


_GRID_T, _GRID_W = _grid_axes()


def comfort_grid(clo, met, va, pmv_limit, p=101325.0, *, met_unit="W/m2"):
    """A zona de conforto da carta psicrométrica, como o botão Zona de Conforto
    e termalis-cli zone a calculam.

    The comfort zone of the psychrometric chart, as the button Zona de
    Conforto and termalis-cli zone compute it.

    As células de 0 a 49 °C e de 0,5 a 29,5 g/kg em que |PMV| <= pmv_limit,
    com a temperatura radiante igual à do ar e o ar não acima da saturação.

    The cells from 0 to 49 °C and from 0.5 to 29.5 g/kg where |PMV| <=
    pmv_limit, with the radiant temperature equal to the air's and the air
    not above saturation.

    Parameters
    ----------
    clo : float
        Resistência térmica das roupas [clo], até 2 clo (0,31 m²·K/W).
        Clothing insulation [clo], up to 2 clo (0.31 m²·K/W).
    met : float
        Metabolismo, de 40 a 200 W/m² (em met com met_unit="met").
        Metabolic rate, 40 to 200 W/m² (in met with met_unit="met").
    va : float
        Velocidade do ar [m/s], de 0 a 1 (0 fica 0).
        Air speed [m/s], 0 to 1 (0 stays 0).
    pmv_limit : float
        O limite do PMV, de 0 a 3.
        The PMV limit, 0 to 3.
    p : float, opcional
        Pressão atmosférica [Pa], de 50 000 a 200 000.
        Atmospheric pressure [Pa], 50 000 to 200 000.
    met_unit : {"W/m2", "met"}, opcional
        A unidade de met ("W/m2" por omissão; um metabolismo abaixo de
        10 W/m² dá um TermalisWarning).
        The unit of met ("W/m2" by default; a rate below 10 W/m² gives a
        TermalisWarning).

    Returns
    -------
    Result
        "inside" (array de bool de 30 linhas por 50 colunas: inside[j, i] é
        a célula da razão de umidade w[j] e da temperatura t[i] / bool array
        of 30 rows by 50 columns: inside[j, i] is the cell of humidity ratio
        w[j] and temperature t[i]), "t" [°C], "w" [kg/kg], "count" (as
        células dentro / the cells inside) e "p".

    Raises
    ------
    TypeError
        Um argumento que não é um número.
        An argument that is not a number.
    ValueError
        Um valor fora da faixa, com a mensagem do programa.
        A value out of range, with the program's message.

    Examples
    --------
    >>> import termalis
    >>> zone = termalis.comfort_grid(1, 70, 0.1, 0.5)
    >>> zone.inside.shape, zone.count > 0
    ((30, 50), True)
    """
    values = []
    for name, value in (("clo", clo), ("met", met), ("va", va), ("pmv_limit", pmv_limit), ("p", p)):
        if isinstance(value, bool) or not isinstance(value, (int, float, _np.integer, _np.floating)):
            raise TypeError(f"{name}: use um número")
        values.append(float(value))
    if _termalis.looks_like_met(values[1], _met_unit(met_unit)):
        _warn_met()
    inside = _termalis.comfort_grid(*values, met_unit)
    return Result(inside=inside, t=_GRID_T.copy(), w=_GRID_W.copy(), count=int(inside.sum()), p=values[4])
