#pragma once
// Words of the game data's file names, written here in UTF-8 and used in
// the data's own code page (CP949).
#include <string>
#include <string_view>

std::string ToDataCodePage(std::string_view utf8);
