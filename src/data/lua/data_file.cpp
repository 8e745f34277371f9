/*
 * Chooses between the data-folder lookup and the file manager's own, to test for a file or copy
 * its bytes.
 */
#include "data/lua/data_file.h"

#include "files/data_path.h"
#include "files/file.h"
#include "files/file_mgr.h"

bool DataFileExists(const std::string& name, bool useDataPath, bool looseOnly)
{
    if (useDataPath)
        return FileExists(name, looseOnly);
    return GetFileMgr().Exists(name, looseOnly);
}

bool ReadDataFile(const std::string& name, bool useDataPath, bool looseOnly,
                  std::vector<char>& out)
{
    CFile file;
    if (!file.Open(name, CFile::kRead, useDataPath, looseOnly))
        return false;
    const auto* data = reinterpret_cast<const char*>(file.GetData());
    // Copied so the bytes outlive the local CFile; a failed open leaves out untouched.
    out.assign(data, data + file.GetSize());
    return true;
}
