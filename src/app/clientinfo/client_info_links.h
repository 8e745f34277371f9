#pragma once
// What the client-information reader asks of its neighbours (the file layer,
// the resource manager, the table reader, the text helpers), in one place.
#include <string>
#include <vector>

namespace clientinfo {

// The whole data file (archives allowed); false when it is found nowhere.
bool ReadDataFile(const std::string& name, std::vector<char>& out);
// A data file exists in an archive or in the data folder.
bool DataFileExists(const std::string& name);
// The resource manager knows the resource (cached, or its file exists).
bool ResourceExists(const std::string& name);
// Opens the event archive, searched before the others from now on.
void AddEventArchive();
// Loose files of the data folder win over archive entries from now on.
void SetLooseFilesFirst();
// The '#'-ended fields of a text table (mode 0); false when it cannot be read.
bool LoadTextTable(const std::string& name, std::vector<std::string>& tokens);
// ASCII capitals become small; double-byte characters are kept whole.
void ToLowerText(std::string& text);
// The window manager's home page, opened in the browser when the main
// window is destroyed (not the quit page of service type 11).
void SetHomePage(const std::string& url);
// The word no character name may hold (the client information's
// "reservednameword"; the maker's name when it gives none).
void SetReservedNameWord(const std::string& word);
const std::string& ReservedNameWord();
// The hand-over tag of the command line (bounded to its field).
std::string HandoverTag();

} // namespace clientinfo
