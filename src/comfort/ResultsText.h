#pragma once

#include <array>
#include <string>

#include "comfort/ComfortCalculation.h"

namespace termalis {

// The twelve texts of the results dialog, statics 3001 to 3012 in order:
// PMV, PPD, SET, PPD from SET, air temperature, mean radiant temperature,
// air velocity, humidity value, humidity unit, metabolic rate, clothing,
// humidity name.
using ResultsTransfer = std::array<std::string, 12>;

// PMV with one truncated decimal; a vote between -1 and 0 keeps its sign ("-0.4").
std::string PmvText(double pmv);

// The results dialog's texts for a computed evaluation and the entries it came from.
ResultsTransfer BuildResultsTransfer(const ComfortEvaluation& evaluation,
                                     const ComfortEntries& entries, const ComfortValues& shared);

}  // namespace termalis
