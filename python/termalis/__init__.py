"""Termalis em Python: conforto térmico, ar úmido e climas.

Os modelos de conforto (PMV/PPD de Fanger, SET e sua porcentagem de
insatisfeitos), as rotinas da carta psicrométrica e a análise bioclimática e
adaptativa de um arquivo climático, com os mesmos números do programa e de
termalis-cli. As funções de conforto e de ar úmido recebem números ou arrays
do numpy e os combinam como as funções do próprio numpy (broadcasting).

    >>> import numpy as np, termalis
    >>> r = termalis.pmv_ppd(ta=[22, 27], tr=25, va=0.1, rh=50, clo=0.5, met=70)
    >>> r.pmv, r.ppd

Unidades, como nos campos do diálogo de conforto: temperaturas em °C,
velocidade do ar em m/s, umidade relativa em %, pressão de vapor em Pa,
vestimenta em clo e metabolismo em W/m² (1 met = 58,15 W/m²).
"""

import operator
import os
import warnings as _warnings

import numpy as _np

from . import _termalis
from ._termalis import psychro

try:
    import pandas as _pandas
except ImportError:  # the module works without it, with numpy arrays
    _pandas = None

__version__ = _termalis.__version__

#: As mensagens de recusa, na ordem dos códigos (0: calculado).
REFUSALS = tuple(_termalis.refusals)
#: As doze zonas bioclimáticas, na ordem dos seus códigos em read_climate.
ZONES = tuple(_termalis.zones)
#: Os rótulos das zonas no relatório, na mesma ordem.
ZONE_LABELS = tuple(_termalis.zone_labels)

__all__ = [
    "pmv_ppd", "set_ppd", "comfort", "comfort_grid", "read_climate", "analyse", "adaptive", "zoning", "psychro",
    "Result", "TermalisWarning", "REFUSALS", "ZONES", "ZONE_LABELS", "__version__",
]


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


_REASONS = _np.array(REFUSALS, dtype=object)


def _humidity(rh, pv, twb):
    given = [(name, value) for name, value in (("rh", rh), ("pv", pv), ("twb", twb)) if value is not None]
    if not given:
        raise ValueError(REFUSALS[4])  # the comfort dialog's own words for no measure
    if len(given) > 1:
        raise ValueError("use só uma de rh, pv e twb")
    name, value = given[0]
    return _termalis.humidity_measures[name], value


def _threads(threads):
    if threads is None:
        return 0
    if isinstance(threads, bool):
        raise TypeError("threads: use um número inteiro ou None")
    threads = operator.index(threads)
    if threads < 1:
        raise ValueError("threads deve ser pelo menos 1 (None: automático)")
    return threads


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


def _warn(lines):
    for line in lines:
        _warnings.warn(line, TermalisWarning, stacklevel=3)


def _table(columns, index):
    if _pandas is None:
        return columns
    frame = _pandas.DataFrame(columns)
    return frame.set_index(index) if index else frame


def _year(year):
    if year is None:
        return 0
    if isinstance(year, bool):
        raise TypeError("year: use um ano, como 2020")
    try:
        return operator.index(year)
    except TypeError:
        raise TypeError("year: use um ano, como 2020") from None


def _station(station):
    if station is None:
        return ""
    if not isinstance(station, str) or not station:
        raise TypeError("station: use o código da estação, como \"A701\", ou parte do seu nome")
    return station


def read_climate(path, year=None, station=None):
    """Lê um arquivo climático (ano em colunas fixas *.TRY, EPW, EPW num .zip
    ou arquivo horário de estação automática do INMET) uma vez.

    Devolve um Result com:
      hours    as 8760 horas do ano (DataFrame do pandas quando ele está
               instalado; senão um dicionário de arrays do numpy), colunas
               month, day, hour (1 a 24; a hora 1 termina à 1:00), dry_bulb e
               wet_bulb [°C], humidity_ratio [kg/kg] e relative_humidity [%] a
               101325 Pa como a carta os marca, zone (a zona bioclimática do
               ponto: categoria do pandas, ou o código em ZONES, -1 sem ponto),
               present (a hora tem valores), in_file (o arquivo chega a ela) e
               line (a linha que a deu, 0 nenhuma). Uma hora sem valores fica
               com NaN.
      file, format ("fixed", "epw" ou "station"), place (o local de um EPW
               ou de uma estação, senão None)
      health   o que a leitura achou: contagens por problema, "summary" com as
               linhas em português, "clean".

    year escolhe o ano de um arquivo de estação que traz vários (como
    --year da ferramenta); sem ele, um arquivo de vários anos dá ValueError.
    station escolhe a estação de um .zip de estações do INMET (o código, como
    "A701", ou parte do nome), como --station; sem ele, esse .zip dá ValueError.

    Um caminho que não abre dá FileNotFoundError, PermissionError ou outro
    OSError, com a mensagem do programa; um caminho com um caractere nulo,
    um texto em UTF-16 ou um arquivo sem nenhuma hora que possa ser lida
    (de nenhum dos tipos lidos) dão ValueError; uma leitura que falha, OSError.
    """
    raw = _termalis.read_climate(os.fspath(path), _year(year), _station(station))
    columns = raw.pop("columns")
    if _pandas is not None:
        zone = _pandas.Categorical.from_codes(columns["zone"].astype(_np.int64), categories=list(ZONES))
        columns = dict(columns, zone=zone)
        hours = _pandas.DataFrame(columns)
        hours.index.name = "hour_of_year"
    else:
        hours = columns
    return Result(raw, hours=hours)


def _field(value, name):
    if value is None:
        return ("", "")
    texts = []
    for v in value:
        if v is None:
            texts.append("")
            continue
        if isinstance(v, bool):
            raise TypeError(f"{name}: use números inteiros")
        try:
            number = operator.index(v)
        except TypeError:
            raise TypeError(f"{name}: use números inteiros") from None
        # The dialog's field holds two digits; anything else is no month, day or hour.
        texts.append(str(number) if 0 <= number <= 99 else "0")
    if len(texts) != 2:
        raise ValueError(f"{name}: use um par (inicial, final)")
    return tuple(texts)


def analyse(path, mode=1, months=None, days=None, hours=None, year=None, station=None):
    """A análise bioclimática de termalis-cli analyse: a porcentagem das horas
    escolhidas pelo modo em cada zona.

    Modos: 1 todas as 8760 horas; 2 dias e horas especificados (months, days
    e hours, cada um um par (inicial, final); a hora inicial não entra: hours=
    (8, 18) analisa as horas 9 a 18); 3 máxima e mínima diária dos meses
    (months); 4 médias mensais; 5 máx e mín dos dias 7, 11, 21 e 28 de cada mês.
    Os parâmetros são verificados como nos diálogos (ValueError com a
    mensagem do programa). year: o ano de um arquivo de estação de vários anos;
    station: a estação de um .zip de estações do INMET (veja read_climate).

    Devolve um Result com as chaves do JSON da ferramenta: file, mode,
    modeName, points, monthlyMeans, format, place, counts (pontos por zona),
    percent (as quinze porcentagens, None sem pontos), texts (como o
    relatório as mostra), figureCounts, labels; months e hours (as
    porcentagens de cada mês e de cada hora do dia, DataFrames quando há
    pandas), monthCounts e warnings (os avisos de um arquivo danificado,
    também emitidos como TermalisWarning).
    """
    mode = operator.index(mode)
    if (days is not None or hours is not None) and mode != 2:
        raise ValueError("days e hours valem só com mode=2")
    if months is not None and mode not in (2, 3):
        raise ValueError("months vale só com mode=2 ou mode=3")
    raw = _termalis.analyse(os.fspath(path), mode, _field(months, "months"), _field(days, "days"),
                            _field(hours, "hours"), _year(year), _station(station))
    _warn(raw["warnings"])
    raw["months"] = _table(raw["months"], "month")
    raw["hours"] = _table(raw["hours"], "hour")
    raw["monthCounts"] = _table(raw["monthCounts"], "month")
    return Result(raw)


def zoning(path, year=None, station=None):
    """A zona bioclimática brasileira do clima do arquivo (ABNT NBR 15220-3:2024),
    como termalis-cli zoning: pelos critérios publicados da norma sobre as
    médias anuais do ano do arquivo. É a zona do clima do arquivo, não a zona
    oficial do município (caveat diz isso em palavras).

    Devolve um Result com file, format, place, year (de um arquivo de
    estação), zone ("2M"), number, letter, letterMeaning, placeKnown (sem o
    local, R ou M não pode ser decidido e a zona é dada como M),
    hoursAveraged, dryBulbMean [°C], relativeHumidityMean [%], criteria (os
    valores que decidiram a zona, cada um com seu limite e a distância a ele),
    referenceCity (a cidade de referência da zona mais próxima),
    nbr15575Interval (1, 2 ou 3, da ABNT NBR 15575-1:2021), nbr15575Band (a
    faixa de temperatura operativa do intervalo), percent (as quinze
    porcentagens da carta no ano), caveat e warnings. year e station escolhem
    o ano de um arquivo de estação e a estação de um .zip, como em analyse.
    """
    raw = _termalis.zoning(os.fspath(path), _year(year), _station(station))
    _warn(raw["warnings"])
    return Result(raw)


def adaptive(path, model="ashrae55", days=7, air_speed=0.0, year=None, station=None):
    """O conforto adaptativo de termalis-cli adaptive sobre as horas do ano, a
    temperatura externa de bulbo seco no lugar da operativa.

    model      "ashrae55" (ASHRAE 55) ou "en16798" (EN 16798-1)
    days       ASHRAE 55: dias da média externa predominante, de 7 a 30
    air_speed  ASHRAE 55: 0 (ar parado), 0.6, 0.9 ou 1.2 m/s
    year       o ano de um arquivo de estação que traz vários
    station    a estação de um .zip de estações do INMET

    Devolve um Result com file, format, place, model, modelName, days,
    airSpeed, heading (as linhas do cabeçalho da ferramenta), hours,
    withoutValue, withoutMean, analysed (do ano), table (uma linha por período,
    "year" e os meses "1" a "12", e por faixa, com a porcentagem e as horas de
    cada veredito, como o CSV da ferramenta), days_table (médias diária e
    externa de cada dia) e warnings.
    """
    if isinstance(days, bool) or isinstance(air_speed, bool):
        raise TypeError("days e air_speed são números")
    raw = _termalis.adaptive(os.fspath(path), str(model), operator.index(days), float(air_speed), _year(year),
                             _station(station))
    _warn(raw["warnings"])
    raw["table"] = _table(raw["table"], None)
    daily = {"day": _np.arange(1, 366), "dailyMean": raw.pop("dailyMeans"), "outdoorMean": raw.pop("outdoorMeans")}
    raw["days_table"] = _table(daily, "day")
    return Result(raw)
