/*
 * Looks up a month's short name by its number; outside 1 to 12 it gives an empty string, not null.
 */
#include "bioclimatic/MonthlyBreakdown.h"

namespace termalis {

const char* MonthAbbreviation(int month) {
  static const char* const names[] = {"",    "Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                      "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
  return month >= 1 && month <= 12 ? names[month] : "";
}

}  // namespace termalis
