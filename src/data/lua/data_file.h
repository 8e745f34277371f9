#pragma once
// Reading game files for the Lua bridge through the file layer. Names are
// the game's own ("LuaFiles514\Lua Files\x.lub"). With useDataPath the name
// is put under the data folder; unless looseOnly is set the opened archives
// are searched before the loose files.
#include <string>
#include <vector>

bool DataFileExists(const std::string& name, bool useDataPath, bool looseOnly);

// The whole file; false when it is found nowhere.
bool ReadDataFile(const std::string& name, bool useDataPath, bool looseOnly,
                  std::vector<char>& out);
