// The licence text shown before log-in.
#include <cstdint>

#include "files/file_mgr.h"
#include "app/clientinfo/client_info.h"

std::string GetEulaText()
{
    const std::string name = g_eulaFileName.empty() ? "..\\licence.txt" : g_eulaFileName;
    uint32_t size = 0;
    // A program file beside the client folder, not a data file.
    FileBlock block = GetFileMgr().ReadLooseFile(name, &size, files::LooseScope::ProgramPath);
    if (!block) return "No EULA text file. (licence.txt)";
    return std::string(reinterpret_cast<const char*>(block.get()), size);
}
