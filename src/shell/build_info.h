#pragma once
// The texts the program keeps for its build: the date and time it was
// compiled and the build serial, which the build sets (QV_BUILD_SERIAL,
// "local" by default).
#include <string>

namespace shell {

std::string BuildDateText();
std::string BuildTimeText();
std::string BuildSerialText();

} // namespace shell
