#pragma once
// The client's log: lines on the standard error stream, in UTF-8. Names and
// texts from the game's data are in its code page (CP949); every line passes
// one door that turns such a line into UTF-8 before it is written, so that
// no caller converts on its own.
#include <string>
#include <string_view>

namespace platform {

// Turns a line in the data's code page into UTF-8.
using LogTextConverter = std::string (*)(std::string_view line);

// Installs the converter the door uses (start-up installs the data code
// page's); null writes lines as they come. Returns the previous one.
LogTextConverter SetLogTextConverter(LogTextConverter converter);

// True when `text` is well-formed UTF-8 (plain ASCII included).
bool IsUtf8(std::string_view text);

// The line as the log writes it: a line that is already UTF-8 as it is,
// any other through the installed converter.
std::string LogText(std::string_view line);

// Writes LogText(line) and a newline to the log (a newline the line ends
// with is dropped). A line that comes again within a few seconds of its last
// coming, as in a loop, is counted rather than written: the count follows
// as "<line> (N more times)" when the line comes again after a pause, when
// it leaves the few dozen lines remembered, and at FlushLogRepeats or the
// end of the program.
void LogLine(std::string_view line);

// Writes the counts of the lines held back so far.
void FlushLogRepeats();

} // namespace platform
