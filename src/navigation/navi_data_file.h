#pragma once
// Files of places that players put into the client's "Navigationdata"
// folder: each line a map name, a cell written x/y and label words. The
// client only reads them; a reader of outside bytes, every piece bounded.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace navi {

// A line is read in pieces of at most this many bytes, each piece a line.
inline constexpr size_t kDataLineBytes = 1023;
// At most this many lines and bytes of a file are read.
inline constexpr size_t kMostDataLines = 1000;
inline constexpr size_t kMostDataFileBytes = 256 * 1024;
// The folder inside the client folder.
inline constexpr char kDataFolder[] = "Navigationdata";

// The lines of a file's bytes, at most kMostDataLines; a last line ending
// in a newline is one line, not two.
std::vector<std::string> SplitDataLines(std::string_view bytes);
// The words of a line: runs of tabs, blanks, commas and line ends part them.
std::vector<std::string> SplitDataWords(std::string_view line);
// The names of the folder's files ending ".txt", sorted; empty when the
// folder cannot be read.
std::vector<std::string> ListDataFiles(const std::string& folder);
// The first kMostDataFileBytes of the file; false when it cannot be opened.
bool ReadDataFileBytes(const std::string& path, std::string& bytes);
// True for a name the folder listing can give: no folder part, not "." or
// "..", ending ".txt".
bool IsDataFileName(const std::string& name);

}  // namespace navi
