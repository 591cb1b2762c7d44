"""The climate files: reading, the bioclimatic and adaptive analyses, the zoning."""

from __future__ import annotations

import operator
import os
import numpy as _np

from . import _termalis
from ._common import Result, _pandas, _warn

# Not typing's, which would add some milliseconds to every import of the
# package. Type checkers take the name for True.
TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Literal, Union

    PathLike = Union[str, bytes, os.PathLike]

#: As doze zonas bioclimáticas, na ordem dos seus códigos em read_climate.
#: The twelve bioclimatic zones, in the order of their codes in read_climate.
ZONES = tuple(_termalis.zones)

#: O ano do calendário de um ano típico (TRY, EPW) no índice "datetime": um
#: ano não bissexto, que só dá os dias da semana e o calendário.
#: The calendar year of a typical year (TRY, EPW) in the "datetime" index: a
#: non-leap year, which only lends its weekdays and calendar.
TYPICAL_YEAR = 2001

_INDEXES = ("hour_of_year", "datetime")


def _table(columns, index):
    pandas = _pandas()
    if pandas is None:
        return columns
    frame = pandas.DataFrame(columns)
    return frame.set_index(index) if index else frame


def _path(path):
    try:
        return os.fsdecode(os.fspath(path))
    except TypeError:
        raise TypeError("path: use o caminho do arquivo (um texto ou um pathlib.Path)") from None


_INT = range(-2**31, 2**31)


def _whole(value, name, example, refusal):
    """A whole-number argument as the compiled half takes it (a C int); one
    beyond it is refused with the message the value's own check gives."""
    if isinstance(value, bool):
        raise TypeError(f"{name}: use um número inteiro, como {example}")
    try:
        value = operator.index(value)
    except TypeError:
        raise TypeError(f"{name}: use um número inteiro, como {example}") from None
    if value not in _INT:
        raise ValueError(refusal(str(value)))
    return value


def _year(year):
    if year is None:
        return 0
    return _whole(year, "year", 2020, _termalis.invalid_year_message)


def _station(station):
    if station is None:
        return ""
    if not isinstance(station, str) or not station:
        raise TypeError("station: use o código da estação, como \"A701\", ou parte do seu nome")
    return station


def _hour_starts(columns, year):
    """The start of each hour, in the file's local standard time: the hour 1
    of a day (0:00 to 1:00) at 0:00. From the month and day, so that a leap
    year's 29 February, which no year of 8760 hours has, is left out."""
    months = _np.array([f"{year:04d}-{m:02d}-01" for m in range(1, 13)], dtype="datetime64[h]")
    month = columns["month"].astype(_np.int64)
    offset = (columns["day"].astype(_np.int64) - 1) * 24 + columns["hour"].astype(_np.int64) - 1
    return (months[month - 1] + offset).astype("datetime64[ns]")


def read_climate(path: PathLike, year: int | None = None, station: str | None = None,
                 index: Literal["hour_of_year", "datetime"] = "hour_of_year") -> Result:
    """Lê um arquivo climático uma vez: as 8760 horas do ano como a carta as marca.
    Reads a climate file once: the 8760 hours of the year as the chart plots them.

    Lê o ano em colunas fixas (*.TRY), o EPW, o EPW num .zip e o arquivo
    horário de estação automática do INMET (ou um .zip deles).
    Reads the fixed-column year (*.TRY), the EPW, the EPW in a .zip and the
    INMET automatic station's hourly file (or a .zip of them).

    Parameters
    ----------
    path : str ou/or os.PathLike
        O arquivo. / The file.
    year : int, opcional / optional
        O ano a ler de um arquivo de estação que traz vários (como --year da
        ferramenta); sem ele, um arquivo de vários anos dá ValueError.
        The year to read from a station file that holds several (as the
        tool's --year); without it, a file of several years raises ValueError.
    station : str, opcional / optional
        A estação de um .zip de estações do INMET (o código, como "A701", ou
        parte do nome), como --station; sem ela, esse .zip dá ValueError.
        The station of a .zip of INMET stations (the code, as "A701", or part
        of its name), as --station; without it, such a .zip raises ValueError.
    index : {"hour_of_year", "datetime"}, opcional / optional
        "hour_of_year" (o padrão): as horas numeradas de 0 a 8759.
        "datetime": o início de cada hora, na hora local padrão do arquivo,
        sem fuso (a hora 1 de 1/1, de 0:00 a 1:00, é 00:00 de 1/1), no ano do
        arquivo (o de uma estação, o de um EPW de um só ano); um ano típico
        (TRY, EPW de meses de vários anos) não tem ano, e o índice usa
        TYPICAL_YEAR (2001, não bissexto). Num ano bissexto o 29/2, que um
        ano de 8760 horas não tem, fica de fora.
        "hour_of_year" (the default): the hours numbered 0 to 8759.
        "datetime": the start of each hour, in the file's local standard time,
        without a time zone (hour 1 of 1 Jan, 0:00 to 1:00, is 1 Jan 00:00),
        in the file's year (a station's, an EPW's of one year); a typical year
        (TRY, EPW of months from several years) has no year, and the index
        uses TYPICAL_YEAR (2001, not a leap year). In a leap year,
        29 Feb, which a year of 8760 hours has not, is left out.

    Returns
    -------
    Result
        hours
            As 8760 horas (um DataFrame do pandas quando ele está instalado;
            senão um dicionário de arrays do numpy, com a coluna "datetime"
            de datetime64 quando index="datetime"): month, day, hour (1 a 24;
            a hora 1 termina à 1:00), dry_bulb e wet_bulb [°C],
            humidity_ratio [kg/kg] e relative_humidity [%] a 101325 Pa como a
            carta os marca, zone (a zona bioclimática: categoria do pandas,
            ou o código em ZONES, -1 sem ponto), present (a hora tem valores),
            in_file (o arquivo chega a ela) e line (a linha que a deu, 0
            nenhuma); e o que o próprio arquivo diz da hora, NaN onde ele não
            diz (um *.TRY não diz nada disso): file_dew_point [°C],
            file_relative_humidity [%], station_pressure [Pa], wind_speed
            [m/s], wind_direction [graus], global_horizontal [Wh/m²]. Uma
            hora sem valores fica com NaN.
            The 8760 hours (a pandas DataFrame when pandas is installed;
            otherwise a dict of numpy arrays, with a "datetime" column of
            datetime64 when index="datetime"): month, day, hour (1 to 24;
            hour 1 ends at 1:00), dry_bulb and wet_bulb [°C], humidity_ratio
            [kg/kg] and relative_humidity [%] at 101325 Pa as the chart plots
            them, zone (the bioclimatic zone: a pandas category, or the code
            in ZONES, -1 without a point), present (the hour has values),
            in_file (the file reaches it) and line (the line that gave it, 0
            none); and what the file itself says of the hour, NaN where it
            does not (a *.TRY says none of it): file_dew_point [°C],
            file_relative_humidity [%], station_pressure [Pa], wind_speed
            [m/s], wind_direction [degrees], global_horizontal [Wh/m²]. An
            hour without values holds NaN.
        file, format, place, year
            O arquivo; "fixed", "epw" ou "station"; o local de um EPW ou de
            uma estação (senão None); o ano de um arquivo de estação, ou de
            um EPW cujas linhas são todas de um ano (senão None: um ano
            típico, de meses de vários anos).
            The file; "fixed", "epw" or "station"; the place of an EPW or a
            station (else None); the year of a station file, or of an EPW
            whose rows are all of one year (else None: a typical year, of
            months from several years).
        health
            O que a leitura achou: contagens por problema, "summary" com as
            linhas em português, "clean".
            What the reading found: counts by problem, "summary" with the
            Portuguese lines, "clean".

    Raises
    ------
    FileNotFoundError, PermissionError, OSError
        Um caminho que não abre (com a mensagem do programa), uma leitura que
        falha. / A path that does not open (with the program's message), a
        read that fails.
    ValueError
        Um caminho com um caractere nulo, um texto em UTF-16, um arquivo sem
        nenhuma hora que possa ser lida, um arquivo de vários anos sem year,
        um .zip de estações sem station, um index desconhecido.
        A path with a NUL character, a UTF-16 text, a file without any hour
        that can be read, a file of several years without year, a .zip of
        stations without station, an unknown index.

    Examples
    --------
    >>> import termalis
    >>> year = termalis.read_climate("data/SAO_PAULO.TRY", index="datetime")
    >>> year.format, len(year.hours)
    ('fixed', 8760)
    >>> year.hours.index[0], year.hours.index[-1]
    (Timestamp('2001-01-01 00:00:00'), Timestamp('2001-12-31 23:00:00'))
    >>> round(year.hours.dry_bulb["2001-02"].mean(), 2)
    23.37
    >>> year.hours.zone.value_counts().idxmax()
    'Comfort'
    """
    if index not in _INDEXES:
        raise ValueError(f"index: use \"hour_of_year\" (o padrão) ou \"datetime\", não {index!r}")
    raw = _termalis.read_climate(_path(path), _year(year), _station(station))
    columns = raw.pop("columns")
    stamps = _hour_starts(columns, raw["year"] or TYPICAL_YEAR) if index == "datetime" else None
    pandas = _pandas()
    if pandas is not None:
        zone = pandas.Categorical.from_codes(columns["zone"].astype(_np.int64), categories=list(ZONES))
        columns = dict(columns, zone=zone)
        if stamps is None:
            hours = pandas.DataFrame(columns)
            hours.index.name = "hour_of_year"
        else:
            hours = pandas.DataFrame(columns, index=pandas.DatetimeIndex(stamps, name="datetime"))
    else:
        hours = columns if stamps is None else dict(datetime=stamps, **columns)
    return Result(raw, hours=hours)


def _field(value, name):
    if value is None:
        return ("", "")
    try:
        values = list(value)
    except TypeError:
        raise TypeError(f"{name}: use um par (inicial, final)") from None
    texts = []
    for v in values:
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


def analyse(path: PathLike, mode: int = 1, months: tuple[int, int] | None = None,
            days: tuple[int, int] | None = None, hours: tuple[int, int] | None = None, year: int | None = None,
            station: str | None = None) -> Result:
    """A análise bioclimática de termalis-cli analyse: a porcentagem das horas
    escolhidas pelo modo em cada zona da carta.
    The bioclimatic analysis of termalis-cli analyse: the share of the hours the
    mode chooses in each zone of the chart.

    Parameters
    ----------
    path : str ou/or os.PathLike
        O arquivo climático, de qualquer tipo que read_climate lê.
        The climate file, of any kind read_climate reads.
    mode : int, opcional / optional
        1 todas as 8760 horas (o padrão); 2 dias e horas especificados (months,
        days e hours); 3 máxima e mínima diária dos meses (months); 4 médias
        mensais; 5 máx e mín dos dias 7, 11, 21 e 28 de cada mês.
        1 all 8760 hours (the default); 2 given days and hours (months, days
        and hours); 3 daily maximum and minimum of the months (months); 4
        monthly means; 5 max and min of days 7, 11, 21 and 28 of each month.
    months, days, hours : (int, int), opcional / optional
        Pares (inicial, final), verificados como nos diálogos. A hora inicial
        não entra: hours=(8, 18) analisa as horas 9 a 18.
        (first, last) pairs, checked as the dialogs check them. The first hour
        is left out: hours=(8, 18) analyses hours 9 to 18.
    year, station : opcional / optional
        O ano de um arquivo de estação de vários anos e a estação de um .zip
        de estações do INMET, como em read_climate.
        The year of a station file of several years and the station of a .zip
        of INMET stations, as in read_climate.

    Returns
    -------
    Result
        As chaves do JSON da ferramenta: file, mode, modeName, points,
        monthlyMeans, format, place, counts (pontos por zona), percent (as
        quinze porcentagens, None sem pontos), texts (como o relatório as
        mostra), figureCounts, labels; months e hours (as porcentagens de
        cada mês e de cada hora do dia, DataFrames quando há pandas),
        monthCounts e warnings (os avisos de um arquivo danificado, também
        emitidos como TermalisWarning).
        The keys of the tool's JSON: file, mode, modeName, points,
        monthlyMeans, format, place, counts (points by zone), percent (the
        fifteen percentages, None without points), texts (as the report shows
        them), figureCounts, labels; months and hours (the percentages of
        each month and each hour of the day, DataFrames with pandas),
        monthCounts and warnings (the warnings of a damaged file, also issued
        as TermalisWarning).

    Raises
    ------
    ValueError
        Parâmetros que o diálogo recusa (com a sua mensagem), um arquivo sem
        hora utilizável. / Parameters the dialog refuses (with its message), a
        file without a usable hour.
    TypeError
        Um parâmetro que não é número inteiro. / A parameter that is no whole
        number.
    FileNotFoundError, OSError
        Como em read_climate. / As in read_climate.

    Examples
    --------
    >>> import termalis
    >>> a = termalis.analyse("data/SAO_PAULO.TRY", mode=2, months=(1, 3), days=(1, 31), hours=(8, 18))
    >>> a.points, a.texts[0]
    (900, '65.5')
    >>> a.months.loc[2, "points"]
    280
    """
    mode = _whole(mode, "mode", 1, _termalis.invalid_mode_message)
    if (days is not None or hours is not None) and mode != 2:
        raise ValueError("days e hours valem só com mode=2")
    if months is not None and mode not in (2, 3):
        raise ValueError("months vale só com mode=2 ou mode=3")
    raw = _termalis.analyse(_path(path), mode, _field(months, "months"), _field(days, "days"),
                            _field(hours, "hours"), _year(year), _station(station))
    _warn(raw["warnings"])
    raw["months"] = _table(raw["months"], "month")
    raw["hours"] = _table(raw["hours"], "hour")
    raw["monthCounts"] = _table(raw["monthCounts"], "month")
    return Result(raw)


def zoning(path: PathLike, year: int | None = None, station: str | None = None) -> Result:
    """A zona bioclimática brasileira do clima do arquivo (ABNT NBR 15220-3:2024),
    como termalis-cli zoning: pelos critérios publicados da norma sobre as médias
    anuais do ano do arquivo. É a zona do clima do arquivo, não a zona oficial do
    município (caveat diz isso em palavras).
    The Brazilian bioclimatic zone of the file's climate (ABNT NBR 15220-3:2024), as
    termalis-cli zoning: by the standard's published criteria on the annual means of
    the file's year. It is the zone of the file's climate, not the municipality's
    official zone (caveat says so in words).

    Parameters
    ----------
    path : str ou/or os.PathLike
        O arquivo climático. / The climate file.
    year, station : opcional / optional
        Como em read_climate. / As in read_climate.

    Returns
    -------
    Result
        file, format, place, year (de um arquivo de estação), zone ("2M"),
        number, letter, letterMeaning, placeKnown (sem o local, R ou M não
        pode ser decidido e a zona é dada como M), hoursAveraged, dryBulbMean
        [°C], relativeHumidityMean [%], criteria (os valores que decidiram a
        zona, cada um com seu limite e a distância a ele), referenceCity (a
        cidade de referência da zona mais próxima), nbr15575Interval (1, 2 ou
        3, da ABNT NBR 15575-1:2021), nbr15575Band (a faixa de temperatura
        operativa do intervalo), percent (as quinze porcentagens da carta no
        ano), caveat e warnings.
        file, format, place, year (of a station file), zone ("2M"), number,
        letter, letterMeaning, placeKnown (without the place, R or M cannot be
        decided and the zone is given as M), hoursAveraged, dryBulbMean [°C],
        relativeHumidityMean [%], criteria (the values that decided the zone,
        each with its limit and the distance to it), referenceCity (the
        nearest reference city of the zone), nbr15575Interval (1, 2 or 3, of
        ABNT NBR 15575-1:2021), nbr15575Band (the interval's operative
        temperature band), percent (the chart's fifteen percentages of the
        year), caveat and warnings.

    Raises
    ------
    ValueError, FileNotFoundError, OSError
        Como em read_climate. / As in read_climate.

    Examples
    --------
    >>> import termalis
    >>> z = termalis.zoning("data/SAO_PAULO.TRY")
    >>> z.zone, round(z.dryBulbMean, 1)
    ('2M', 20.3)
    """
    raw = _termalis.zoning(_path(path), _year(year), _station(station))
    _warn(raw["warnings"])
    return Result(raw)


def _speed(air_speed):
    if isinstance(air_speed, bool):
        raise TypeError("air_speed: use um número [m/s], como 0.6")
    try:
        return float(air_speed)
    except (TypeError, ValueError):
        raise TypeError("air_speed: use um número [m/s], como 0.6") from None


def adaptive(path: PathLike, model: Literal["ashrae55", "en16798"] = "ashrae55", days: int = 7,
             air_speed: float = 0.0, year: int | None = None, station: str | None = None) -> Result:
    """O conforto adaptativo de termalis-cli adaptive sobre as horas do ano, a
    temperatura externa de bulbo seco no lugar da operativa.
    The adaptive comfort of termalis-cli adaptive over the hours of the year, the
    outdoor dry bulb in place of the operative temperature.

    Parameters
    ----------
    path : str ou/or os.PathLike
        O arquivo climático. / The climate file.
    model : {"ashrae55", "en16798"}, opcional / optional
        ASHRAE 55 (o padrão) ou EN 16798-1. / ASHRAE 55 (the default) or EN 16798-1.
    days : int, opcional / optional
        ASHRAE 55: dias da média externa predominante, de 7 (o padrão) a 30.
        ASHRAE 55: days of the prevailing mean outdoor temperature, 7 (the
        default) to 30.
    air_speed : float, opcional / optional
        ASHRAE 55: 0 (ar parado, o padrão), 0.6, 0.9 ou 1.2 m/s.
        ASHRAE 55: 0 (still air, the default), 0.6, 0.9 or 1.2 m/s.
    year, station : opcional / optional
        Como em read_climate. / As in read_climate.

    Returns
    -------
    Result
        file, format, place, model, modelName, days, airSpeed, heading (as
        linhas do cabeçalho da ferramenta), hours, withoutValue, withoutMean,
        analysed (do ano), table (uma linha por período, "year" e os meses "1"
        a "12", e por faixa, com a porcentagem e as horas de cada veredito,
        como o CSV da ferramenta), days_table (médias diária e externa de cada
        dia) e warnings.
        file, format, place, model, modelName, days, airSpeed, heading (the
        lines of the tool's heading), hours, withoutValue, withoutMean,
        analysed (of the year), table (a row per period, "year" and the months
        "1" to "12", and per band, with each verdict's share and hours, as the
        tool's CSV), days_table (daily and outdoor means of each day) and
        warnings.

    Raises
    ------
    ValueError
        Um modelo, dias ou velocidade que a ferramenta recusa (com a sua
        mensagem); como em read_climate.
        A model, days or speed the tool refuses (with its message); as in
        read_climate.
    TypeError
        days que não é número inteiro, air_speed que não é número.
        days that is no whole number, air_speed that is no number.

    Examples
    --------
    >>> import termalis
    >>> d = termalis.adaptive("data/SAO_PAULO.TRY", model="en16798")
    >>> d.analysed
    8760
    >>> d.table.set_index(["period", "band"]).loc[("year", "I"), "withinHours"]
    1739
    """
    days = _whole(days, "days", 7, _termalis.invalid_days_message)
    raw = _termalis.adaptive(_path(path), str(model), days, _speed(air_speed), _year(year), _station(station))
    _warn(raw["warnings"])
    raw["table"] = _table(raw["table"], None)
    daily = {"day": _np.arange(1, 366), "dailyMean": raw.pop("dailyMeans"), "outdoorMean": raw.pop("outdoorMeans")}
    raw["days_table"] = _table(daily, "day")
    return Result(raw)
