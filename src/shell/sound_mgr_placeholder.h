#pragma once
// Stands in for the sound manager until it is built: the client runs
// silently. Creation always succeeds.
#include "shell/startup_neighbours.h"

class SoundMgrPlaceholder final : public ISoundSystem {
public:
    bool CreateSoundMgr() override;
    void DestroySoundMgr() override;

private:
    bool m_created = false;
};
