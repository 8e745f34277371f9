/*
 * Records creation in a flag and reports success without opening any audio.
 */
#include "shell/sound_mgr_placeholder.h"

bool SoundMgrPlaceholder::CreateSoundMgr() {
    m_created = true;
    return true;
}

void SoundMgrPlaceholder::DestroySoundMgr() { m_created = false; }
