"""The climate files: reading, the bioclimatic and adaptive analyses, the zoning."""

import operator
import os

import numpy as _np

from . import _termalis
from ._common import Result, _pandas, _warn

#: As doze zonas bioclimáticas, na ordem dos seus códigos em read_climate.
ZONES = tuple(_termalis.zones)

def _table(columns, index):
    pandas = _pandas()
    if pandas is None:
        return columns
    frame = pandas.DataFrame(columns)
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
    pandas = _pandas()
    if pandas is not None:
        zone = pandas.Categorical.from_codes(columns["zone"].astype(_np.int64), categories=list(ZONES))
        columns = dict(columns, zone=zone)
        hours = pandas.DataFrame(columns)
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
