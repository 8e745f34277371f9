/*
 * Loads the guild tips and cuts tip text into tips and lines. LoadGuildTips picks a reader by
 * service type and hands the text to ParseTipText; GetGuildTips triggers that on first use. A file
 * that cannot be read travels as nullopt, which keeps it apart from an empty one.
 */
#include "text/tip_list.h"

#include <optional>

#include "files/file.h"
#include "files/data_path.h"
#include "files/file_mgr.h"
#include "platform/core/fs.h"
#include "text/language.h"
#include "text/language_globals.h"

CTipList g_guildTips;

namespace {

constexpr const char* kGuildTipFile = "GuildTip.txt";

// A file of the program's folder read as a text file: each carriage return
// and line feed pair becomes a line feed.
std::optional<std::string> ReadProgramTextFile(const char* name) {
    const std::string& base = GetFileMgr().GetBaseFolder();
    auto bytes = platform::ReadFile(base.empty() ? std::string(name) : base + "/" + name);
    if (!bytes) return std::nullopt;
    std::string text;
    text.reserve(bytes->size());
    for (size_t i = 0; i < bytes->size(); ++i) {
        // Only a carriage return directly before a line feed is dropped; a lone one is kept.
        if ((*bytes)[i] == '\r' && i + 1 < bytes->size() && (*bytes)[i + 1] == '\n') continue;
        text.push_back(static_cast<char>((*bytes)[i]));
    }
    return text;
}

std::optional<std::string> ReadDataFile(const char* name) {
    // Replaced before the existence check, so that the check and the opening use the same path.
    if (g_language != nullptr) name = g_language->LocalizePath(name);
    if (!FileExists(name)) return std::nullopt;
    CFile file;
    if (!file.Open(name, CFile::kRead, true, false)) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
}

} // namespace

// "a\nb#c" gives one tip with the lines "a" and "b"; the "c" is dropped. A line feed right after a
// '#' makes an empty first line in the next tip.
std::vector<Tip> ParseTipText(const char* text, size_t size) {
    std::vector<Tip> tips;
    Tip current;
    std::string line;
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '\n' || c == '#') {
            current.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is cleared before reuse.
            line.clear();
            if (c == '#') {
                tips.push_back(std::move(current));
                current.clear();
            }
        } else {
            line.push_back(c);
        }
    }
    return tips;
}

int CTipList::LoadGuildTips() {
    // Only GetGuildTips looks at this flag: a direct call reads again, and a failed read keeps the
    // tips already held.
    m_loaded = true;
    const std::optional<std::string> text =
        g_serviceType == 0 ? ReadProgramTextFile(kGuildTipFile) : ReadDataFile(kGuildTipFile);
    if (!text) return 0;
    m_tips = ParseTipText(text->data(), text->size());
    return 1;
}

std::vector<Tip> CTipList::GetGuildTips() {
    if (!m_loaded) LoadGuildTips();
    return m_tips;
}
