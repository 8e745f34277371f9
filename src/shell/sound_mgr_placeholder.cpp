#include "shell/sound_mgr_placeholder.h"

namespace {
bool g_created = false;
}

bool CreateSoundMgr() {
    g_created = true;
    return true;
}

void DestroySoundMgr() { g_created = false; }
