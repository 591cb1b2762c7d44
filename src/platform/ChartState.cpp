/*
 * Defaulted here, where QPrinter is complete, because the unique_ptr member must delete it.
 */
#include "platform/ChartState.h"

#include <QPrinter>

namespace termalis {

PrintSettings::PrintSettings() = default;
PrintSettings::~PrintSettings() = default;

}  // namespace termalis
