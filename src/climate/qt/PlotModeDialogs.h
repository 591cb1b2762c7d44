#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "climate/LoadClimate.h"
#include "climate/PlotModes.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace termalis {

class Prompts;
class WaitCursor;

// Transfer records of the three dialogs, reset before every display so that
// no dialog remembers the previous choice.

// One word per radio button 120 to 124; the selected one is 1.
using PlotModeRecord = std::array<std::uint16_t, 5>;
inline constexpr PlotModeRecord FreshPlotModeRecord{1, 0, 0, 0, 0};
// Texts of edits 301 to 306: months, days, hours, initial before final.
using SpecifiedDaysRecord = std::array<QString, 6>;
// Texts of edits 500 and 501: initial and final month.
using MonthRangeRecord = std::array<QString, 2>;

// The mode of the record's selected word (AllHours when none is).
PlotMode PlotModeOfRecord(const PlotModeRecord& record);

// "CLIMA": the five plot modes as one group of radio buttons.
class PlotModeDialog : public QDialog {
  Q_OBJECT
public:
  // Shows the record's selection; OK writes the selection back into it.
  PlotModeDialog(QWidget* owner, PlotModeRecord& record);
  void accept() override;

private:
  PlotModeRecord& record_;
  QButtonGroup* group_;
};

// "ESPECIFIC": the days and hours of mode 2, checked on OK.
class SpecifiedDaysDialog : public QDialog {
  Q_OBJECT
public:
  SpecifiedDaysDialog(QWidget* owner, SpecifiedDaysRecord& record, Prompts& prompts);
  // Closes only when every check passes; otherwise tells the first failure
  // and keeps what was typed.
  void accept() override;

private:
  SpecifiedDaysRecord& record_;
  Prompts& prompts_;
  std::array<QLineEdit*, 6> edits_{};
};

// "MaxMin": the month range of mode 3, checked on OK.
class MonthRangeDialog : public QDialog {
  Q_OBJECT
public:
  MonthRangeDialog(QWidget* owner, MonthRangeRecord& record, Prompts& prompts);
  void accept() override;

private:
  MonthRangeRecord& record_;
  Prompts& prompts_;
  std::array<QLineEdit*, 2> edits_{};
};

// Shows "CLIMA" with "Todas 8760 horas plotadas" selected; the chosen mode,
// or nothing when cancelled.
std::optional<PlotMode> AskPlotMode(QWidget* owner, Prompts& prompts);

// The parameters of modes 2 and 3 from their dialogs, owned by `owner`. The
// busy cursor of the load, when given, gives way to the arrow while a dialog is up.
// Which part of a climate file to analyse, from a list, the first offered:
// "ANO", one of the years of a station file of several, or "ESTACAO", one
// of the EPWs of an archive of several; neither can be read whole as one year.
class ClimatePartDialog : public QDialog {
  Q_OBJECT
public:
  ClimatePartDialog(QWidget* owner, const QString& objectName, const QString& caption, const QString& question,
                    const QStringList& parts);
  // The part chosen in the list.
  QString part() const;

private:
  QComboBox* parts_ = nullptr;
};

class DialogParameterSource : public PlotParameterSource {
public:
  DialogParameterSource(QWidget* owner, Prompts& prompts, WaitCursor* cursor = nullptr);
  std::optional<DayHourWindow> askDayHourWindow() override;
  std::optional<MonthRange> askMonthRange() override;

private:
  QWidget* owner_;
  Prompts& prompts_;
  WaitCursor* cursor_;
};

}  // namespace termalis
