#pragma once
// Data paths: names of data files relative to the data folder "data\".
#include <string>
#include <string_view>

// "data\" + path. A name holding ":" keeps only the text from one character
// before its first ":" on (a full path with a drive letter), and every "//"
// collapses to "/". Backslashes, case and ".." are left as they are.
std::string MakeDataPath(std::string_view path);

// True when the file is in an opened archive (unless looseOnly) or in the
// data folder: MakeDataPath, then CFileMgr::Exists.
bool FileExists(std::string_view path, bool looseOnly = false);

// A name that comes from a data file or a server must stay inside the data
// folder: no ".." element, no leading separator, no drive letter or other
// ":". Empty names are refused too.
bool IsSafeDataName(std::string_view name);
