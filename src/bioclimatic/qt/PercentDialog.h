#pragma once

#include <QDialog>

#include "bioclimatic/ZonePercentages.h"

namespace termalis {

class Prompts;
struct ClimateData;

// "Percent": the fifteen percentages of the report, read only, each in its
// static 4000 to 4014 followed by "%".
class PercentDialog : public QDialog {
  Q_OBJECT
public:
  PercentDialog(QWidget* owner, const PercentTexts& texts);
};

// Command 204 "Porcentagem": counts the loaded points per zone and shows
// their percentages; without a loaded climate it asks for one first.
void ShowPercentageReport(QWidget* mainWindow, const ClimateData& climate, Prompts& prompts);

}  // namespace termalis
