#pragma once
// Loose files on disk. The game names its files Windows-style: backslashes,
// any letter case, names in code page 949. On disk, names are stored in
// UTF-8; a lookup converts the name and matches each element ignoring the
// case of the letters A to Z, as the file systems the data was made on do.
#include <optional>
#include <string>
#include <string_view>

namespace files {

// The name in UTF-8; a name that is not valid CP949 is kept byte for byte.
std::string Cp949ToUtf8(std::string_view name);

enum class LooseScope {
    // Names of data files: the result must stay inside the base folder; "..",
    // leading separators and drive letters that would leave it are refused.
    InsideBase,
    // The program's own paths (option files, logs, "..\licence.txt"): ".."
    // may climb above the base folder and an absolute path is taken as is.
    ProgramPath,
};

// The host path of a Windows-style name under `base` ("" for the current
// folder). Existing elements are found ignoring ASCII case; elements that do
// not exist are kept as written (so a file can be created). Empty when the
// name is refused.
std::optional<std::string> ResolveLoosePath(const std::string& base, std::string_view name,
                                            LooseScope scope);

// ASCII-case-insensitive comparison of two names (bytes from 0x80 compare
// exactly, which keeps UTF-8 sequences intact).
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

// How many times a folder was read to find a name in it: a lookup reads a
// folder only when its entries changed since it was last read.
size_t LooseFolderReads();

// Makes the folder `name` (one plain name) of the working folder spelt just
// so: a folder of that name in other letters' case (an older client made
// "savedata") is renamed to it with its files; when both are there, the
// files only the other holds are moved into it (those of the same name stay
// where they were) and the other goes once empty. Links are never followed
// or moved as folders. A missing folder is made private (0700). True when
// the folder is there afterwards.
bool AdoptFolderSpelling(const std::string& name);

} // namespace files
