#pragma once

#include "comfort/ComfortCalculation.h"

namespace termalis::cli {

// Answers the clothing question with Yes, as a batch run cannot ask.
class AlwaysContinue : public ComfortQuestions {
public:
  bool continueWithoutClothing() override { return true; }
};

}  // namespace termalis::cli
