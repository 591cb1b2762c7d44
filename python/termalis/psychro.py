"""Propriedades do ar úmido, vetorizadas como as funções do numpy.

Temperaturas em °C, pressões em Pa, razão de umidade em kg de vapor por kg
de ar seco, umidade relativa em % (0 a 100) em todas as funções. A pressão
total p vale por padrão a atmosfera padrão, 101325 Pa (STANDARD_PRESSURE).
Cada argumento é um número, uma lista, um array do numpy, uma Series ou um
DataFrame do pandas; os arrays se combinam como nas funções do numpy
(broadcasting), e uma Series (ou um DataFrame) dá o resultado como Series
(ou DataFrame) com o mesmo índice. Um valor ausente (NaN) dá NaN.

Moist-air properties, vectorised as numpy's functions are. Temperatures in
°C, pressures in Pa, humidity ratio in kg of vapour per kg of dry air,
relative humidity in % (0 to 100) in every function. The total pressure p
defaults to the standard atmosphere, 101325 Pa (STANDARD_PRESSURE). Each
argument is a number, a list, a numpy array, a pandas Series or DataFrame;
arrays broadcast as in numpy's functions, and a Series (or DataFrame) gives
its result as a Series (or DataFrame) with the same index. A missing value
(NaN) gives NaN.

Examples
--------
>>> from termalis import psychro
>>> round(psychro.saturation_pressure(20), 2)
2336.56
>>> psychro.dew_point_from_humidity_ratio(0.010, 101325, 25)
14.2
"""

from __future__ import annotations

from . import _termalis
from ._common import as_floats, broadcast_shape, pandas_labels, with_labels

# Not typing's: importing typing would add some milliseconds to every import
# of the package. Type checkers take the name for True.
TYPE_CHECKING = False
if TYPE_CHECKING:
    from numpy.typing import ArrayLike

_core = _termalis.psychro

#: A atmosfera padrão [Pa], a pressão que a carta e as análises usam.
#: The standard atmosphere [Pa], the pressure of the chart and the analyses.
STANDARD_PRESSURE = 101325.0

__all__ = [
    "STANDARD_PRESSURE", "saturation_pressure", "vapour_pressure_from_wet_bulb", "vapour_pressure_from_rel_humidity",
    "rel_humidity_from_vapour_pressure", "rel_humidity_from_wet_bulb", "saturation_humidity_ratio",
    "humidity_ratio_from_wet_bulb", "humidity_ratio_from_rel_humidity", "dew_point_from_humidity_ratio",
    "vapour_pressure_from_humidity_ratio", "rel_humidity_from_humidity_ratio", "wet_bulb_from_humidity_ratio",
    "enthalpy_from_humidity_ratio",
]


def _call(routine, names, *values):
    # Plain numbers have no labels or shapes: straight to the routine, which
    # gives a float (an int a double holds: 2**1000 does, 10**400 not).
    if all(type(value) is float or (type(value) is int and value.bit_length() < 1000) for value in values):
        return routine(*values)
    labels = pandas_labels(*values)
    arrays = [as_floats(name, value) for name, value in zip(names, values)]
    broadcast_shape(names, arrays)
    return with_labels(labels, routine(*arrays))


# The texts the functions' documentation shares, Portuguese then English.
_P = """p : array_like, opcional / optional
        Pressão total [Pa]; padrão 101325 (a atmosfera padrão). Uma pressão que
        não é positiva e finita, ou que não está acima da pressão de vapor do ar,
        dá ValueError; NaN dá NaN.
        Total pressure [Pa]; default 101325 (the standard atmosphere). A
        pressure that is not positive and finite, or not above the air's vapour
        pressure, raises ValueError; NaN gives NaN."""
_T = """t : array_like
        Temperatura de bulbo seco [°C].
        Dry-bulb temperature [°C]."""
_TWB = """twb : array_like
        Temperatura de bulbo úmido [°C].
        Wet-bulb temperature [°C]."""
_RH = """rh : array_like
        Umidade relativa [%], de 0 a 100.
        Relative humidity [%], 0 to 100."""
_W = """w : array_like
        Razão de umidade [kg/kg de ar seco].
        Humidity ratio [kg/kg of dry air]."""
_RAISES = """Raises
    ------
    ValueError
        Uma pressão recusada (veja p) ou formas que não se combinam.
        A refused pressure (see p) or shapes that do not broadcast.
    TypeError
        Um argumento que não é número.
        An argument that is not a number."""
_SHAPE = ("Um número para números; senão um array (uma Series ou um DataFrame com o índice\n"
          "        dos argumentos). / A float for numbers; else an array (a Series or a\n"
          "        DataFrame with the arguments' index).")


def _document(function, summary, parameters, returns, examples, notes=None, raises=_RAISES):
    text = f"""{summary}

    Parameters
    ----------
    {parameters}

    Returns
    -------
    {returns}
        {_SHAPE}

    {raises}
"""
    if notes:
        text += f"""
    Notes
    -----
    {notes}
"""
    text += f"""
    Examples
    --------
    {examples}
    """
    function.__doc__ = text


def saturation_pressure(t: ArrayLike) -> ArrayLike:
    return _call(_core.saturation_pressure, ("t",), t)


_document(saturation_pressure,
          """Pressão de saturação do vapor [Pa] à temperatura t: sobre a água de 0 °C para cima,
    sobre o gelo abaixo.
    Saturation vapour pressure [Pa] at temperature t: over water from 0 °C up, over ice
    below.""",
          """t : array_like
        Temperatura [°C]. / Temperature [°C].""",
          """ps : float ou/or ndarray
        Pressão de saturação [Pa]. / Saturation pressure [Pa].""",
          """>>> from termalis import psychro
    >>> psychro.saturation_pressure([0, 20, 50]).round(2)
    array([  610.8 ,  2336.56, 12335.27])""",
          raises="""Raises
    ------
    TypeError
        Um argumento que não é número. / An argument that is not a number.""")


def vapour_pressure_from_wet_bulb(t: ArrayLike, twb: ArrayLike, p: ArrayLike = STANDARD_PRESSURE) -> ArrayLike:
    return _call(_core.vapour_pressure_from_wet_bulb, ("t", "twb", "p"), t, twb, p)


_document(vapour_pressure_from_wet_bulb,
          """Pressão de vapor [Pa] do ar de bulbo seco t e bulbo úmido twb à pressão p.
    Vapour pressure [Pa] of air of dry bulb t and wet bulb twb at pressure p.""",
          f"{_T}\n    {_TWB}\n    {_P}",
          """pv : float ou/or ndarray
        Pressão de vapor [Pa]. / Vapour pressure [Pa].""",
          """>>> from termalis import psychro
    >>> round(psychro.vapour_pressure_from_wet_bulb(25, 20), 1)
    2011.4""")


def vapour_pressure_from_rel_humidity(t: ArrayLike, rh: ArrayLike, p: ArrayLike = STANDARD_PRESSURE) -> ArrayLike:
    return _call(_core.vapour_pressure_from_rel_humidity, ("t", "rh", "p"), t, rh, p)


_document(vapour_pressure_from_rel_humidity,
          """Pressão de vapor [Pa] da umidade relativa rh à temperatura t; p não entra na conta,
    só é verificada.
    Vapour pressure [Pa] from relative humidity rh at temperature t; p does not enter
    the sum, it is only checked.""",
          f"{_T}\n    {_RH}\n    {_P}",
          """pv : float ou/or ndarray
        Pressão de vapor [Pa]. / Vapour pressure [Pa].""",
          """>>> from termalis import psychro
    >>> round(psychro.vapour_pressure_from_rel_humidity(20, 50), 2)
    1168.28""")


def rel_humidity_from_vapour_pressure(pv: ArrayLike, t: ArrayLike) -> ArrayLike:
    return _call(_core.rel_humidity_from_vapour_pressure, ("pv", "t"), pv, t)


_document(rel_humidity_from_vapour_pressure,
          """Umidade relativa [%] da pressão de vapor pv à temperatura t.
    Relative humidity [%] from vapour pressure pv at temperature t.""",
          f"""pv : array_like
        Pressão de vapor [Pa]. / Vapour pressure [Pa].
    {_T}""",
          """rh : float ou/or ndarray
        Umidade relativa [%]. / Relative humidity [%].""",
          """>>> from termalis import psychro
    >>> round(psychro.rel_humidity_from_vapour_pressure(1168.28, 20), 2)
    50.0""",
          raises="""Raises
    ------
    ValueError
        Formas que não se combinam. / Shapes that do not broadcast.""")


def rel_humidity_from_wet_bulb(t: ArrayLike, twb: ArrayLike, p: ArrayLike = STANDARD_PRESSURE) -> ArrayLike:
    return _call(_core.rel_humidity_from_wet_bulb, ("t", "twb", "p"), t, twb, p)


_document(rel_humidity_from_wet_bulb,
          """Umidade relativa [%] do ar de bulbo seco t e bulbo úmido twb à pressão p.
    Relative humidity [%] of air of dry bulb t and wet bulb twb at pressure p.""",
          f"{_T}\n    {_TWB}\n    {_P}",
          """rh : float ou/or ndarray
        Umidade relativa [%]. / Relative humidity [%].""",
          """>>> from termalis import psychro
    >>> round(psychro.rel_humidity_from_wet_bulb(40, 20), 1)
    14.1""")


def saturation_humidity_ratio(t: ArrayLike, p: ArrayLike = STANDARD_PRESSURE) -> ArrayLike:
    return _call(_core.saturation_humidity_ratio, ("t", "p"), t, p)


_document(saturation_humidity_ratio,
          """Razão de umidade do ar saturado [kg/kg] à temperatura t e pressão p.
    Humidity ratio of saturated air [kg/kg] at temperature t and pressure p.""",
          f"{_T}\n    {_P}",
          """ws : float ou/or ndarray
        Razão de umidade de saturação [kg/kg]. / Saturation humidity ratio [kg/kg].""",
          """>>> from termalis import psychro
    >>> round(psychro.saturation_humidity_ratio(20), 5)
    0.01468
    >>> round(psychro.saturation_humidity_ratio(20, p=90000), 5)
    0.01658""")


def humidity_ratio_from_wet_bulb(t: ArrayLike, twb: ArrayLike, p: ArrayLike = STANDARD_PRESSURE) -> ArrayLike:
    return _call(_core.humidity_ratio_from_wet_bulb, ("t", "twb", "p"), t, twb, p)


_document(humidity_ratio_from_wet_bulb,
          """Razão de umidade [kg/kg] do ar de bulbo seco t e bulbo úmido twb à pressão p, como a
    carta marca as horas de um arquivo climático.
    Humidity ratio [kg/kg] of air of dry bulb t and wet bulb twb at pressure p, as the
    chart plots the hours of a climate file.""",
          f"{_T}\n    {_TWB}\n    {_P}",
          """w : float ou/or ndarray
        Razão de umidade [kg/kg]. / Humidity ratio [kg/kg].""",
          """>>> from termalis import psychro
    >>> round(psychro.humidity_ratio_from_wet_bulb(40, 20), 5)
    0.00643""")


def humidity_ratio_from_rel_humidity(t: ArrayLike, rh: ArrayLike, p: ArrayLike = STANDARD_PRESSURE) -> ArrayLike:
    return _call(_core.humidity_ratio_from_rel_humidity, ("t", "rh", "p"), t, rh, p)


_document(humidity_ratio_from_rel_humidity,
          """Razão de umidade [kg/kg] da umidade relativa rh à temperatura t e pressão p.
    Humidity ratio [kg/kg] from relative humidity rh at temperature t and pressure p.""",
          f"{_T}\n    {_RH}\n    {_P}",
          """w : float ou/or ndarray
        Razão de umidade [kg/kg]. / Humidity ratio [kg/kg].""",
          """>>> from termalis import psychro
    >>> round(psychro.humidity_ratio_from_rel_humidity(25, 50), 5)
    0.00987
    >>> psychro.humidity_ratio_from_rel_humidity(25, 50, 1000)
    Traceback (most recent call last):
    ValueError: p = 1000 Pa não está acima da pressão de vapor do ar, 1583,0 Pa: a pressão total deve ser maior que ela""")


def dew_point_from_humidity_ratio(w: ArrayLike, p: ArrayLike = STANDARD_PRESSURE,
                                  t_start: ArrayLike | None = None) -> ArrayLike:
    if t_start is None:
        return _call(_core.dew_point_from_humidity_ratio_on_chart, ("w", "p"), w, p)
    return _call(_core.dew_point_from_humidity_ratio, ("w", "p", "t_start"), w, p, t_start)


_document(dew_point_from_humidity_ratio,
          """Ponto de orvalho [°C] do ar de razão de umidade w, como o programa o acha: na grade
    de 0,3 K abaixo de t_start, a temperatura cuja pressão de saturação é a mais próxima
    da pressão de vapor do ar.
    Dew point [°C] of air of humidity ratio w, as the program finds it: on the grid of
    0.3 K steps below t_start, the temperature whose saturation pressure is nearest the
    air's vapour pressure.""",
          f"""{_W}
    {_P}
    t_start : array_like, opcional / optional
        Onde a busca começa [°C]; o resultado é t_start - 0,3 k (k >= 1). Padrão: onde a
        carta começa a sua, 10 + 1,5 (1000 w - 1) °C ao décimo (10,0 para 1 g/kg, 11,5
        para 2 g/kg, ...), sempre acima do ponto de orvalho. O programa parte do bulbo
        seco do ar ao mostrar as propriedades de um ponto.
        Where the search starts [°C]; the result is t_start - 0.3 k (k >= 1). Default:
        where the chart starts its own, 10 + 1.5 (1000 w - 1) °C to the tenth (10.0 for
        1 g/kg, 11.5 for 2 g/kg, ...), always above the dew point. The program starts
        from the air's dry bulb when it shows a point's properties.""",
          """tdp : float ou/or ndarray
        Ponto de orvalho [°C], o decimal da grade (com as casas de t_start, uma pelo
        menos: 14.2, não 14.199999999999974); NaN quando a busca não pode terminar
        (w <= 0, w ou t_start que não é número).
        Dew point [°C], the grid's decimal (with t_start's decimals, one at least:
        14.2, not 14.199999999999974); NaN when the search cannot end (w <= 0, w or
        t_start not a number).""",
          """>>> from termalis import psychro
    >>> psychro.dew_point_from_humidity_ratio(0.010, 101325, 25)
    14.2
    >>> psychro.dew_point_from_humidity_ratio([0.004, 0.010, 0.0125])
    array([ 0.7, 14.2, 17.6])""")


def vapour_pressure_from_humidity_ratio(w: ArrayLike, p: ArrayLike = STANDARD_PRESSURE) -> ArrayLike:
    return _call(_core.vapour_pressure_from_humidity_ratio, ("w", "p"), w, p)


_document(vapour_pressure_from_humidity_ratio,
          """Pressão de vapor [Pa] do ar de razão de umidade w à pressão p.
    Vapour pressure [Pa] of air of humidity ratio w at pressure p.""",
          f"{_W}\n    {_P}",
          """pv : float ou/or ndarray
        Pressão de vapor [Pa]. / Vapour pressure [Pa].""",
          """>>> from termalis import psychro
    >>> round(psychro.vapour_pressure_from_humidity_ratio(0.010), 1)
    1603.3""")


def rel_humidity_from_humidity_ratio(t: ArrayLike, w: ArrayLike, p: ArrayLike = STANDARD_PRESSURE) -> ArrayLike:
    return _call(_core.rel_humidity_from_humidity_ratio, ("t", "w", "p"), t, w, p)


_document(rel_humidity_from_humidity_ratio,
          """Umidade relativa [%] do ar de bulbo seco t e razão de umidade w à pressão p (o ar
    saturado dá 100).
    Relative humidity [%] of air of dry bulb t and humidity ratio w at pressure p
    (saturated air gives 100).""",
          f"{_T}\n    {_W}\n    {_P}",
          """rh : float ou/or ndarray
        Umidade relativa [%]. / Relative humidity [%].""",
          """>>> from termalis import psychro
    >>> round(psychro.rel_humidity_from_humidity_ratio(20, psychro.saturation_humidity_ratio(20)), 9)
    100.0""",
          notes="""Em %, como as outras funções. Versões anteriores davam uma fração (1,0 para o ar
    saturado): um código escrito para elas não deve mais multiplicar por 100.
    In %, as the other functions. Earlier versions gave a fraction (1.0 for saturated
    air): code written for them should no longer multiply by 100.""")


def wet_bulb_from_humidity_ratio(t: ArrayLike, w: ArrayLike, p: ArrayLike = STANDARD_PRESSURE) -> ArrayLike:
    return _call(_core.wet_bulb_from_humidity_ratio, ("t", "w", "p"), t, w, p)


_document(wet_bulb_from_humidity_ratio,
          """Bulbo úmido [°C] do ar de bulbo seco t e razão de umidade w à pressão p: o bulbo
    úmido que humidity_ratio_from_wet_bulb leva de volta a w, a 1e-6 K. NaN acima da
    saturação, abaixo do ar mais seco de [t - 60, t] ou para w que não é número.
    Wet bulb [°C] of air of dry bulb t and humidity ratio w at pressure p: the wet bulb
    that humidity_ratio_from_wet_bulb turns back into w, to 1e-6 K. NaN above
    saturation, below the driest air of [t - 60, t] or for w not a number.""",
          f"{_T}\n    {_W}\n    {_P}",
          """twb : float ou/or ndarray
        Bulbo úmido [°C]. / Wet bulb [°C].""",
          """>>> from termalis import psychro
    >>> round(psychro.wet_bulb_from_humidity_ratio(40, psychro.humidity_ratio_from_wet_bulb(40, 20)), 4)
    20.0""")


def enthalpy_from_humidity_ratio(t: ArrayLike, w: ArrayLike) -> ArrayLike:
    return _call(_core.enthalpy_from_humidity_ratio, ("t", "w"), t, w)


_document(enthalpy_from_humidity_ratio,
          """Entalpia específica [kJ/kg de ar seco]: 1,006 t + w (2501 + 1,86 t).
    Specific enthalpy [kJ/kg of dry air]: 1.006 t + w (2501 + 1.86 t).""",
          f"{_T}\n    {_W}",
          """h : float ou/or ndarray
        Entalpia [kJ/kg]. / Enthalpy [kJ/kg].""",
          """>>> from termalis import psychro
    >>> round(psychro.enthalpy_from_humidity_ratio(25, 0.010), 3)
    50.625""",
          raises="""Raises
    ------
    ValueError
        Formas que não se combinam. / Shapes that do not broadcast.""")
