/*
 * Supplies tip texts from two places: a plain file on disk, with its line ends normalised, or a
 * data file looked up through the current language. In both cases an empty optional means the file
 * could not be opened, while an empty file on disk gives an empty string.
 */
#include "app/adapters/text/client_tip_files.h"

#include "files/file.h"
#include "files/file_mgr.h"
#include "app/clientinfo/client_info.h"
#include "text/language.h"
#include "text/language_globals.h"

#include <fstream>
#include <iterator>

int ClientTipFiles::ServiceType() { return g_serviceType; }

std::optional<std::string> ClientTipFiles::ReadDiskText(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
        // Text mode: CR LF becomes LF.
        if (*it == '\n' && !text.empty() && text.back() == '\r') text.pop_back();
        // A CR is dropped only when LF follows it: "a", CR, LF, "b" becomes "a", LF, "b", and a
        // lone CR stays.
        text.push_back(*it);
    }
    return text;
}

std::optional<std::string> ClientTipFiles::ReadLocalized(const std::string& name) {
    // Before a language object exists the name is used unchanged.
    const std::string path = g_language ? g_language->LocalizePath(name.c_str()) : name;
    CFile file;
    if (!file.Open(path)) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
}
