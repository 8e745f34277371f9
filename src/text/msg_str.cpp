/*
 * Answers message ids from one table of text pointers and puts the font-escape prefix before a
 * text when that is switched on. The table is made on first use with its ids reading "NO MSG";
 * LoadMsgStringTable then points them at the built-in texts or at the file's tokens, whose memory
 * the reader keeps. MsgStr hands out these pointers directly, or a prefixed copy kept per id.
 */
#include "text/msg_str.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/formats/text_table_reader.h"
#include "text/file_queries.h"
#include "text/language.h"
#include "text/language_globals.h"

namespace {

constexpr const char* kNoMsg = "NO MSG";
constexpr size_t kEscapedTextLimit = 259;

struct MsgTable {
    MsgTable() {
        for (const char*& text : active) text = kNoMsg;
    }
    const char* active[kMsgCount];
    // The reader keeps every file it read, so texts of an earlier load stay valid.
    CTextTableReader reader;
    std::vector<char*> tokens;
    std::unique_ptr<std::string[]> escaped;  // font-escape copies, made on first use
};

MsgTable& Table() {
    static MsgTable s_table;
    return s_table;
}

} // namespace

void LoadMsgStringTable() {
    MsgTable& table = Table();
    if (g_serviceType == 0) {
        for (int id = 0; id < kMsgCount; ++id) table.active[id] = kBuiltinMsgTable[id].text;
        return;
    }
    table.reader.Load(table.tokens, text::LocalizedDataPath("msgStringTable.txt"), CTextTableReader::kFields);
    for (size_t id = 0; id < kMsgCount; ++id) {
        // A file with fewer fields than kMsgCount leaves the remaining ids at "NO MSG".
        table.active[id] = id < table.tokens.size() ? table.tokens[id] : kNoMsg;
    }
}

void ResetMsgStringTable() {
    MsgTable& table = Table();
    for (const char*& text : table.active) text = kNoMsg;
    table.tokens.clear();
    table.escaped.reset();
}

bool g_msgLanguagePrefix = true;

const char* MsgStr(int id) {
    if (id < 0 || id >= kMsgCount) {
        static char s_outOfRange[20];
        std::snprintf(s_outOfRange, sizeof s_outOfRange, "NO MSG : %d", id);
        return s_outOfRange;
    }
    MsgTable& table = Table();
    const char* text = table.active[id];
    if (!g_fontEscapeMode || !g_msgLanguagePrefix) return text;
    if (text[0] == '/' || std::strcmp(text, kNoMsg) == 0) return text;
    if (!table.escaped) table.escaped = std::make_unique<std::string[]>(kMsgCount);
    std::string& copy = table.escaped[id];
    // Service type 19 rebuilds the copy on each call because SetUserLanguage can change the
    // charset that the prefix names.
    if (copy.empty() || g_serviceType == 19) {
        const char* escape = g_language != nullptr ? g_language->GetFontEscape(true) : "";
        copy = escape;
        copy += text;
        // The limit includes the prefix: after "|88", 256 bytes of text remain.
        if (copy.size() > kEscapedTextLimit) copy.resize(kEscapedTextLimit);
    }
    return copy.c_str();
}
