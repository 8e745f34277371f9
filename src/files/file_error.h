#pragma once
// How the file layer and the resources report a failure to the player. The
// shell installs its error box at start-up; until then (and in tests) the
// text goes to the standard error stream.
#include <string>

using FileErrorHandler = void (*)(const std::string& text);

// Installs `handler` (null restores the default) and returns the previous one.
FileErrorHandler SetFileErrorHandler(FileErrorHandler handler);
void ShowFileError(const std::string& text);
