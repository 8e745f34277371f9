#pragma once
// Writing the player's saved files ("SaveData\OptionInfo.lua",
// "SaveData\UserKeys.lua", ...) for the data scripts, which have no file
// functions of their own.
#include <string>
#include <string_view>

// True for "SaveData\<file>.lua" (either separator, "SaveData" in any case)
// where the file name is made of letters, digits, '_', '-' and '.', does not
// start with '.' and has at most 64 bytes.
bool IsWritableSavedFileName(std::string_view name);

// Writes the whole file under "SaveData" relative to the working folder,
// creating the folder: through a temporary file renamed over the old one,
// so a reader finds the old or the new content, never a part. False for a
// name that IsWritableSavedFileName refuses, or when writing fails.
bool WriteSavedFile(std::string_view name, std::string_view content);

// The writing itself, for files the client names (never a name from a
// script): `name` is resolved inside the working folder, which it may not
// leave, and the whole file is written through a temporary file renamed
// over the old one. False when the name is refused or writing fails.
bool WriteWorkingFolderFile(std::string_view name, std::string_view content);

// A Lua string literal reading back as `text`: the quote and the backslash
// escaped, control bytes as three-digit decimal escapes, every other byte as
// it is. A saved file is run at the next start, so a text written into it
// must neither end its string early nor add statements of its own.
std::string LuaQuotedString(std::string_view text);
