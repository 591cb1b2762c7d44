/*
 * Leads from the comfort dialog's button to the opened chart in two stages: the dialog's own
 * values are checked first, and only then is the region asked for. Every failure returns early, so
 * the region reaches the shared values only after all checks have passed.
 */
#include "comfortzone/qt/ComfortZoneButton.h"

#include <QDialog>

#include "comfort/qt/ComfortDialog.h"
#include "comfortzone/ComfortZoneChecks.h"
#include "comfortzone/qt/ComfortRegionDialog.h"
#include "platform/Prompts.h"

namespace termalis {

void RunComfortZoneButton(ComfortDialog& dialog, MainWindowLink mainWindow, ComfortValues& values,
                          Prompts& prompts) {
  dialog.clearEnvironmentValues();
  PromptedQuestions questions(&dialog, prompts);
  // Has to precede CheckComfortZoneButton(), which would store a malformed text as 0, a velocity
  // within the range.
  if (const auto malformed = MalformedZoneTextRefusal(dialog.airVelocityText())) {
    dialog.refuse(*malformed);
    return;
  }
  const ComfortZoneButtonCheck checked = CheckComfortZoneButton(dialog.airVelocityText(), values, questions);
  if (checked.outcome == ButtonOutcome::Refused) {
    dialog.refuse(checked.message);
    return;
  }
  // The user has just answered No, so no message follows.
  if (checked.outcome == ButtonOutcome::Declined) return;

  ComfortRegionDialog region(&dialog);
  if (prompts.runDialog(region) != QDialog::Accepted) return;
  const std::string limitText = region.pmvLimitText().toStdString();
  const std::string pressureText = region.pressureText().toStdString();
  const ComfortRegionCheck accepted = CheckComfortRegion(limitText, pressureText);
  std::optional<std::string> refusal = MalformedRegionRefusal(limitText, pressureText);
  if (!refusal) refusal = accepted.refusal;
  if (refusal) {
    dialog.refuse(*refusal);
    return;
  }
  // The chart takes its region from the comfort values when it is created, so both must be stored
  // before the message is sent.
  values.ComfortRegionPmvLimit = accepted.region.pmvLimit;
  values.ComfortRegionPressure = accepted.region.pressureKPa;
  dialog.repaint();
  mainWindow.setTitle(QStringLiteral("Termalis 1.5 - [Zona de Conforto - PMV]"));
  // The main window replaces the dialog by the chart: nothing of it is used after.
  mainWindow.send(UM_OPEN_COMFORT_ZONE_CHART);
}

void ConnectComfortZoneButton(ComfortDialog& dialog, MainWindowLink mainWindow, ComfortValues& values,
                              Prompts& prompts) {
  // The link is captured by copy, the other three by reference: they must outlive the button's
  // action.
  dialog.setChartButton([&dialog, mainWindow, &values, &prompts] {
    RunComfortZoneButton(dialog, mainWindow, values, prompts);
  });
}

}  // namespace termalis
