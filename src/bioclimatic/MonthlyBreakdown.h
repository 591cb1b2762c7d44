#pragma once

namespace termalis {

// Short Portuguese month names, "Jan" to "Dez", for month 1 to 12.
const char* MonthAbbreviation(int month);

}  // namespace termalis
