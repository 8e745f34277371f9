#pragma once
// The sound manager as start-up and the music fades reach it: start-up makes
// and destroys it over the machine's OpenAL output; the fades move the music
// through MusicStream.
#include "app/sound/sound_files.h"
#include "platform/audio/openal_audio.h"
#include "shell/mode_screen_neighbours.h"
#include "shell/music_stream.h"
#include "shell/startup_neighbours.h"

class ClientSound final : public ISoundSystem, public IMusicVolume {
public:
    bool CreateSoundMgr() override;
    // The manager goes only once no stream call is under way; calls that
    // come later find no manager.
    void DestroySoundMgr() override;

    // The music stream for the fades: null while there is no manager. The
    // object lives for the whole process, so a fade thread that outlives the
    // manager only finds it empty.
    IMusicStream* MusicStream();
    // The same stream for the whole run: while there is no manager its
    // volume is 0 and the other calls do nothing, as with no stream.
    IMusicStream& FadeStream();
    // The configured music volume a fade-in moves the stream to; 0 without
    // a manager.
    int GetMusicVolume() override;

private:
    platform::OpenAlOpener m_audio;
    ResSoundFiles m_files;
};
