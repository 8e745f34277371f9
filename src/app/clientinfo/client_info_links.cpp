/*
 * Plain functions through which the client-information code reaches data files, archives, text
 * tables, the window manager and the hand-over tag.
 */
#include "app/clientinfo/client_info_links.h"

#include <cstring>

#include "files/formats/text_table_reader.h"
#include "files/data_path.h"
#include "files/file.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "shell/globals.h"
#include "shell/util.h"
#include "text/file_queries.h"
#include "ui/manager/ui_window_mgr.h"

namespace clientinfo {

bool ReadDataFile(const std::string& name, std::vector<char>& out)
{
    CFile file;
    if (!file.Open(name, CFile::kRead, true)) return false;
    const char* data = reinterpret_cast<const char*>(file.GetData());
    // Copied so that the bytes outlast the local CFile; when opening fails, out keeps its old
    // contents.
    out.assign(data, data + file.GetSize());
    return true;
}

bool DataFileExists(const std::string& name) { return FileExists(name); }

bool ResourceExists(const std::string& name) { return GetResMgr()->Exists(name.c_str()); }

void AddEventArchive() { GetFileMgr().AddPak("event.lmf"); }

void SetLooseFilesFirst() { GetFileMgr().m_looseFirst = true; }

bool LoadTextTable(const std::string& name, std::vector<std::string>& tokens)
{
    CTextTableReader reader;
    std::vector<char*> fields;
    const bool loaded = reader.Load(fields, text::LocalizedDataPath(name.c_str()), CTextTableReader::kFields);
    // The fields are bare pointers, so their texts are copied while the reader still exists. This
    // runs after a failed load too, replacing the old tokens.
    tokens.assign(fields.begin(), fields.end());
    return loaded;
}

void ToLowerText(std::string& text) { ToLowerMbcs(text); }

void SetHomePage(const std::string& url) { g_windowMgr.m_homePage = url; }

namespace {
// Stands until SetReservedNameWord supplies another word.
std::string g_reservedNameWord = "lumetra";
} // namespace
void SetReservedNameWord(const std::string& word) { g_reservedNameWord = word; }
const std::string& ReservedNameWord() { return g_reservedNameWord; }

// The array's size bounds the length, so a tag that fills it without a closing zero is not read
// past its end.
std::string HandoverTag() { return std::string(g_handoverTag, strnlen(g_handoverTag, sizeof g_handoverTag)); }

} // namespace clientinfo
