#pragma once

#include <string>

namespace termalis {

// A short Portuguese description of a system error number (errno), for the
// messages that name a file and the reason it could not be used.
std::string SystemErrorText(int errorNumber);

}  // namespace termalis
