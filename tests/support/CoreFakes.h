#pragma once

#include <optional>

#include "climate/LoadClimate.h"
#include "comfort/ComfortCalculation.h"

namespace termalis::test {

// Answers the parameter questions of plot modes 2 and 3 with the values it
// holds; an empty one is the user cancelling (the default: modes that ask
// nothing). Counts the questions asked.
class FixedPlotParameters : public PlotParameterSource {
public:
  FixedPlotParameters() = default;
  FixedPlotParameters(std::optional<DayHourWindow> window, std::optional<MonthRange> months)
      : window(window), months(months) {}

  std::optional<DayHourWindow> askDayHourWindow() override {
    ++questions;
    return window;
  }
  std::optional<MonthRange> askMonthRange() override {
    ++questions;
    return months;
  }

  std::optional<DayHourWindow> window;
  std::optional<MonthRange> months;
  int questions = 0;
};

// Answers the clothing question ("Vestimentas não foram especificadas,
// Continuar?") with Yes or No as told, and counts the times it was asked.
class ClothingAnswer : public ComfortQuestions {
public:
  explicit ClothingAnswer(bool yes) : yes(yes) {}
  bool continueWithoutClothing() override {
    ++asked;
    return yes;
  }

  bool yes;
  int asked = 0;
};

// Resident memory of this process [bytes], from the second field of
// /proc/self/statm (pages) and the system's page size; -1 when unreadable.
long long ResidentBytes();

}  // namespace termalis::test
