"""The comfort models over numbers and numpy arrays."""

import numpy as _np

from . import _termalis
from ._common import REFUSALS, Result, _threads

_REASONS = _np.array(REFUSALS, dtype=object)


def _humidity(rh, pv, twb):
    given = [(name, value) for name, value in (("rh", rh), ("pv", pv), ("twb", twb)) if value is not None]
    if not given:
        raise ValueError(REFUSALS[4])  # the comfort dialog's own words for no measure
    if len(given) > 1:
        raise ValueError("use só uma de rh, pv e twb")
    name, value = given[0]
    return _termalis.humidity_measures[name], value


def _evaluate(ta, tr, va, rh, clo, met, pv, twb, models, reasons, threads):
    if clo is None or met is None:
        raise TypeError("informe clo (vestimenta, clo) e met (metabolismo, W/m²)")
    measure, humidity = _humidity(rh, pv, twb)
    arrays = [_np.asarray(a, dtype=_np.float64) for a in (ta, tr, va, humidity, clo, met)]
    shape = _np.broadcast_shapes(*(a.shape for a in arrays))
    # One value serves every row as it is; an array of the whole shape is
    # read in place; only one broadcast along some of the axes is copied.
    flat = [a.reshape(1) if a.size == 1 else
            _np.ascontiguousarray(a if a.shape == shape else _np.broadcast_to(a, shape)).reshape(-1)
            for a in arrays]
    n = 1
    for length in shape:
        n *= length
    out = _termalis.evaluate_comfort(n, tuple(flat), measure, models, reasons, _threads(threads))

    def shaped(a):
        if a is None:
            return None
        a = a.reshape(shape)
        return a[()] if a.ndim == 0 else a

    pmv, ppd, set_, set_ppd, code = (shaped(a) for a in out)
    reason = shaped(_REASONS[out[4]]) if reasons else None
    return pmv, ppd, set_, set_ppd, reason


_COMFORT_ARGUMENTS = """
    ta   temperatura do ar [°C]
    tr   temperatura radiante média [°C]
    va   velocidade relativa do ar [m/s]; 0 vale 0,000001 (ar parado), como no diálogo
    rh   umidade relativa [%], acima de 0 e até 100; ou, em seu lugar,
    pv   pressão de vapor [Pa], acima de 0 e até 2500, ou
    twb  temperatura de bulbo úmido [°C], acima de 0 e até 40
    clo  resistência térmica das roupas [clo], até 16,1 clo (2,5 m²·K/W)
    met  metabolismo [W/m²], de 40 a 200 (1 met = 58,15 W/m²)

Cada argumento é um número ou um array; os arrays se combinam como nas funções
do numpy. Uma linha que o modelo recusa (um valor fora da faixa, um cálculo
que não converge) dá NaN no seu lugar, nunca uma exceção; com reasons=True o
resultado traz também "reason", a mensagem do programa para cada linha (""
para as calculadas).

A partir de uns dez mil linhas (umas centenas quando se pede o SET)
o cálculo se divide entre linhas de execução, tantas quantas as CPUs em que o
processo pode rodar (taskset -c 3 dá uma), sem o GIL; threads=N fixa o
número delas (threads=1: nenhuma além da que chama). Os números são os
mesmos com qualquer número de linhas de execução.
"""


def pmv_ppd(ta, tr, va, rh=None, clo=None, met=None, *, pv=None, twb=None, reasons=False, threads=None):
    ret = _evaluate(ta, tr, va, rh, clo, met, pv, twb, "pmv", reasons, threads)
    result = Result(pmv=ret[0], ppd=ret[1])
    if reasons:
        result["reason"] = ret[4]
    return result


pmv_ppd.__doc__ = """PMV e PPD de Fanger (sem trabalho externo).

Devolve um Result com "pmv" (voto médio estimado) e "ppd" (porcentagem
estimada de insatisfeitos [%]). Um PMV fora de -3 a 3 é recusado, como no
programa ("Valor de PMV fora da faixa").
""" + _COMFORT_ARGUMENTS


def set_ppd(ta, tr, va, rh=None, clo=None, met=None, *, pv=None, twb=None, reasons=False, threads=None):
    ret = _evaluate(ta, tr, va, rh, clo, met, pv, twb, "set", reasons, threads)
    result = Result(set=ret[2], ppd=ret[3])
    if reasons:
        result["reason"] = ret[4]
    return result


set_ppd.__doc__ = """Temperatura efetiva padrão (SET, modelo de dois nós após uma hora) e sua
porcentagem de insatisfeitos.

Devolve um Result com "set" [°C] e "ppd" [%].
""" + _COMFORT_ARGUMENTS


def comfort(ta, tr, va, rh=None, clo=None, met=None, *, pv=None, twb=None, reasons=False, threads=None):
    ret = _evaluate(ta, tr, va, rh, clo, met, pv, twb, "both", reasons, threads)
    result = Result(pmv=ret[0], ppd=ret[1], set=ret[2], set_ppd=ret[3])
    if reasons:
        result["reason"] = ret[4]
    return result


comfort.__doc__ = """A avaliação completa do botão Cálculo e de termalis-cli comfort: PMV, PPD,
SET e a porcentagem do SET, com as recusas do programa, na sua ordem: uma linha
que uma das partes recusa fica NaN em todas.

Devolve um Result com "pmv", "ppd" [%], "set" [°C] e "set_ppd" [%].
""" + _COMFORT_ARGUMENTS


def _grid_axes():
    # The humidity ratios of the rows as the grid reaches them, one step at a time.
    w, ratios = 0.0005, []
    for _ in range(30):
        ratios.append(w)
        w += 0.001
    return _np.arange(50.0), _np.array(ratios)


_GRID_T, _GRID_W = _grid_axes()


def comfort_grid(clo, met, va, pmv_limit, p=101325.0):
    """A zona de conforto da carta psicrométrica, como o botão Zona de Conforto
    e termalis-cli zone a calculam: as células de 0 a 49 °C e de 0,5 a 29,5 g/kg
    em que |PMV| <= pmv_limit, com a temperatura radiante igual à do ar e o ar
    não acima da saturação.

    clo        resistência térmica das roupas [clo], até 2 clo (0,31 m²·K/W)
    met        metabolismo [W/m²], de 40 a 200
    va         velocidade do ar [m/s], de 0 a 1 (0 fica 0)
    pmv_limit  o limite do PMV, de 0 a 3
    p          pressão atmosférica [Pa], de 50 000 a 200 000

    Devolve um Result com "inside" (array de bool de 30 linhas por 50 colunas:
    inside[j, i] é a célula da razão de umidade w[j] e da temperatura t[i]),
    "t" [°C], "w" [kg/kg], "count" (as células dentro) e "p". Um valor fora da
    faixa dá ValueError com a mensagem do programa.
    """
    values = []
    for name, value in (("clo", clo), ("met", met), ("va", va), ("pmv_limit", pmv_limit), ("p", p)):
        if isinstance(value, bool) or not isinstance(value, (int, float, _np.integer, _np.floating)):
            raise TypeError(f"{name}: use um número")
        values.append(float(value))
    inside = _termalis.comfort_grid(*values)
    return Result(inside=inside, t=_GRID_T.copy(), w=_GRID_W.copy(), count=int(inside.sum()), p=values[4])


