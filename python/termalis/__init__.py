"""Termalis em Python: conforto térmico, ar úmido e climas, com os mesmos números do
programa e de termalis-cli.

Termalis in Python: thermal comfort, moist air and climates, with the same figures
as the program and termalis-cli (English below).

Por tarefa
----------
Conforto de uma pessoa
    pmv_ppd (PMV e PPD de Fanger), set_ppd (SET e sua porcentagem de
    insatisfeitos), comfort (tudo, com as recusas do programa), comfort_grid
    (a zona de conforto da carta). Números ou arrays do numpy, combinados como
    nas funções do numpy (broadcasting); uma linha recusada dá NaN.
Ar úmido
    termalis.psychro: pressão de saturação e de vapor, razão de umidade,
    umidade relativa, bulbo úmido, ponto de orvalho e entalpia; números,
    arrays, Series ou DataFrames do pandas (o índice volta no resultado).
Clima de um lugar
    read_climate (as 8760 horas de um TRY, EPW ou arquivo de estação do INMET),
    analyse (as zonas bioclimáticas da carta, como termalis-cli analyse),
    zoning (a zona da ABNT NBR 15220-3:2024), adaptive (conforto adaptativo,
    ASHRAE 55 ou EN 16798-1).

Unidades, como nos campos do diálogo de conforto: temperaturas em °C,
velocidade do ar em m/s, umidade relativa em %, pressões em Pa, razão de
umidade em kg/kg, vestimenta em clo e metabolismo em W/m² (1 met = 58,15 W/m²).
Os erros são exceções do Python (ValueError, TypeError, OSError) com a
mensagem em português; help(termalis.read_climate) e as outras dão o resto.

By task
-------
A person's comfort
    pmv_ppd (Fanger's PMV and PPD), set_ppd (SET and its percentage of
    dissatisfied), comfort (all of them, with the program's refusals),
    comfort_grid (the chart's comfort zone). Numbers or numpy arrays, broadcast
    as numpy's functions do; a refused row gives NaN.
Moist air
    termalis.psychro: saturation and vapour pressure, humidity ratio, relative
    humidity, wet bulb, dew point and enthalpy; numbers, arrays, pandas Series or
    DataFrames (their index comes back on the result).
A place's climate
    read_climate (the 8760 hours of a TRY, EPW or INMET station file), analyse
    (the chart's bioclimatic zones, as termalis-cli analyse), zoning (the zone of
    ABNT NBR 15220-3:2024), adaptive (adaptive comfort, ASHRAE 55 or EN 16798-1).

Units, as in the comfort dialog's fields: temperatures in °C, air speed in m/s,
relative humidity in %, pressures in Pa, humidity ratio in kg/kg, clothing in clo
and metabolic rate in W/m² (1 met = 58.15 W/m²). Errors are Python exceptions
(ValueError, TypeError, OSError) with a Portuguese message; help() on each function
gives the rest.

Exemplos / Examples
-------------------
>>> import termalis
>>> r = termalis.pmv_ppd(ta=[22, 27], tr=25, va=0.1, rh=50, clo=0.5, met=70)
>>> r.pmv.round(2), r.ppd.round(1)
(array([-0.41,  0.41]), array([8.4, 8.5]))
>>> termalis.comfort_grid(clo=0.5, met=70, va=0.1, pmv_limit=0.5).count
66
>>> w = termalis.psychro.humidity_ratio_from_rel_humidity(25, 60)
>>> termalis.psychro.dew_point_from_humidity_ratio(w)
16.7
>>> year = termalis.read_climate("data/epw/MANAUS.epw", index="datetime")
>>> year.hours.dry_bulb.groupby(year.hours.index.month).mean().round(1).iloc[:3].tolist()
[25.6, 26.1, 25.8]
>>> round(termalis.analyse("data/epw/MANAUS.epw").percent["comfort"], 1)
5.6
>>> termalis.zoning("data/epw/MANAUS.epw").zone
'5A'
"""

from . import _termalis
from . import psychro
from ._common import REFUSALS, Result, TermalisWarning
from ._comfort import comfort, comfort_grid, pmv_ppd, set_ppd
from ._comfort import (STANDARDS, ankle_draft, cooling_effect, draught_rate, floor_temperature_pd,
                       radiant_asymmetry_pd, vertical_difference_pd)
from ._climate import TYPICAL_YEAR, ZONES, adaptive, analyse, read_climate, zoning

__version__ = _termalis.__version__

#: Os rótulos das zonas no relatório, na mesma ordem de ZONES.
#: The zones' labels in the report, in the order of ZONES.
ZONE_LABELS = tuple(_termalis.zone_labels)

__all__ = [
    "pmv_ppd", "set_ppd", "comfort", "comfort_grid", "read_climate", "analyse", "adaptive", "zoning", "psychro",
    "cooling_effect", "draught_rate", "vertical_difference_pd", "floor_temperature_pd", "radiant_asymmetry_pd",
    "ankle_draft", "STANDARDS", "Result", "TermalisWarning", "REFUSALS", "ZONES", "ZONE_LABELS", "TYPICAL_YEAR",
    "__version__",
]
