#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QPlainTextEdit;

namespace termalis {

class Prompts;
struct ClimateData;
struct ClimateYear;

// "Zoneamento Bioclimático": the Brazilian bioclimatic zone of the loaded
// climate's year (NBR 15220-3:2024), as termalis-cli zoning gives it: the
// zone, what decided it and how far from its limits, the reference city,
// the NBR 15575 interval and the year's strategy shares, with what the zone
// is not. "Copiar" puts the text on the clipboard.
class ZoningDialog : public QDialog {
  Q_OBJECT
public:
  ZoningDialog(QWidget* owner, const std::string& file, const std::vector<std::string>& lines);

  // The text shown, line by line.
  QString text() const;

private:
  QPlainTextEdit* text_ = nullptr;
};

// Command "Zoneamento Bioclimático...": the zone of the year the chart's
// points came from; without a loaded climate it asks for one first, as
// "Porcentagem" does.
void ShowZoning(QWidget* mainWindow, const ClimateData& climate, const ClimateYear* year, const std::string& file,
                Prompts& prompts);

}  // namespace termalis
