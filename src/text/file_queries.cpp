#include "text/file_queries.h"

#include "files/data_path.h"
#include "files/res_mgr.h"

namespace text {

bool DataFileExists(const char* name) { return FileExists(name); }

bool ResourceExists(const char* name) { return GetResMgr()->Exists(name); }

} // namespace text
