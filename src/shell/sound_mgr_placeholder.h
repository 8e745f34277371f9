#pragma once
// Stands in for the sound manager until it is built: the client runs
// silently. Creation always succeeds.
#include "shell/mode_screen_neighbours.h"
#include "shell/music_stream.h"
#include "shell/startup_neighbours.h"

class SoundMgrPlaceholder final : public ISoundSystem, public IMusicStream, public IMusicVolume {
public:
    bool CreateSoundMgr() override;
    void DestroySoundMgr() override;

    // The music stream and its volume: without a manager there is no
    // stream, its volume is 0 and the other calls do nothing.
    int GetStreamVolume() override { return 0; }
    void SetStreamVolume(int) override {}
    void PauseStream(int) override {}
    int GetMusicVolume() override { return 0; }

private:
    bool m_created = false;
};
