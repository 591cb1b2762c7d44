/*
 * Turns JSON values into text for the tool's output; WriteJson goes through JsonText, so both
 * treat bad bytes alike.
 */
#include "JsonText.h"

#include <ostream>

namespace termalis::cli {

std::string JsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

void WriteJson(const Json& value, std::ostream& out) { out << JsonText(value) << "\n"; }

}  // namespace termalis::cli
