/*
 * Looks up waves through the resource manager and music paths through the file manager.
 */
#include "shell/sound/sound_files.h"

#include "files/file_mgr.h"
#include "files/formats/wave_res.h"
#include "files/res_mgr.h"

const CWave* ResSoundFiles::GetWave(const char* name) {
    CResMgr* mgr = GetResMgr();
    // A resource of another type also gives null, so callers must check.
    return mgr ? dynamic_cast<CWave*>(mgr->Get(name)) : nullptr;
}

std::string ResSoundFiles::MusicPath(const std::string& name) {
    return GetFileMgr().HostPath(name, files::LooseScope::InsideBase);
}
