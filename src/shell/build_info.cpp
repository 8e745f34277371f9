/*
 * Gives the build's texts, with date and time fixed when this source is compiled.
 */
#include "shell/build_info.h"

#ifndef QV_BUILD_SERIAL
#define QV_BUILD_SERIAL "local"
#endif

namespace shell {

std::string BuildDateText() { return __DATE__; }
std::string BuildTimeText() { return __TIME__; }
std::string BuildSerialText() { return QV_BUILD_SERIAL; }

} // namespace shell
