/*
 * Finds sound effects through the resource manager and opens music by its path in the data folder.
 */
#include "app/sound/sound_files.h"

#include "files/file_mgr.h"
#include "files/formats/music_source.h"
#include "files/formats/wave_res.h"
#include "files/res_mgr.h"

bool ResSoundFiles::EffectPcm(const char* name, platform::PcmView& out) {
    CResMgr* mgr = GetResMgr();
    // A resource of another kind casts to null, so PlayableWavePcm has to cope with null.
    return mgr && PlayableWavePcm(dynamic_cast<CWave*>(mgr->Get(name)), out);
}

std::unique_ptr<platform::PcmSource> ResSoundFiles::OpenMusic(const std::string& name, int loops) {
    return OpenMusicFile(GetFileMgr().HostPath(name, files::LooseScope::InsideBase), loops);
}
