#pragma once

#include <string>

#include "Command.h"
#include "TableWriter.h"

namespace termalis::cli {

// comfort --input FILE: one evaluation per row of a CSV with the columns ta,
// tr, clo, met, one of rh, pv and twb, and optionally va (a header line names
// them, in any order; ";" between fields allows a decimal comma), read at
// full precision. One row out per row in: the inputs, PMV, PPD, SET and its
// PPD, or the reason a row was refused in the error column (the core's checks
// for every value; a field that is no number, a row short of a column or one
// over 4096 bytes here); a refused row never stops the others. format: Csv,
// CsvPortuguese or Json (records).
int RunComfortBatch(const CommandContext& context, OutputFormat format);

}  // namespace termalis::cli
