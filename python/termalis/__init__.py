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

from . import _termalis
from ._termalis import psychro
from ._common import REFUSALS, Result, TermalisWarning
from ._comfort import comfort, comfort_grid, pmv_ppd, set_ppd
from ._comfort import STANDARDS, ankle_draft, cooling_effect, draught_rate, floor_temperature_pd, radiant_asymmetry_pd, vertical_difference_pd
from ._climate import ZONES, adaptive, analyse, read_climate, zoning

__version__ = _termalis.__version__

#: Os rótulos das zonas no relatório, na mesma ordem de ZONES.
ZONE_LABELS = tuple(_termalis.zone_labels)

__all__ = [
    "pmv_ppd", "set_ppd", "comfort", "comfort_grid", "read_climate", "analyse", "adaptive", "zoning", "psychro",
    "cooling_effect", "draught_rate", "vertical_difference_pd", "floor_temperature_pd", "radiant_asymmetry_pd",
    "ankle_draft", "STANDARDS", "Result", "TermalisWarning", "REFUSALS", "ZONES", "ZONE_LABELS", "__version__",
]
