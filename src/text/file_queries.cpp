/*
 * Passes the text layer's lookups on to the file layer and the active language object, holding no
 * state; without a language object, names stay unchanged.
 */
#include "text/file_queries.h"

#include "files/data_path.h"
#include "files/res_mgr.h"
#include "text/language.h"
#include "text/language_globals.h"

namespace text {

bool DataFileExists(const char* name) { return FileExists(name); }

bool ResourceExists(const char* name) { return GetResMgr()->Exists(name); }

const char* LocalizedDataPath(const char* name) {
    return g_language != nullptr ? g_language->LocalizePath(name) : name;
}

} // namespace text
