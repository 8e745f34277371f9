#pragma once
// What the sound manager reads: the samples of a sound effect by name and
// the music files it streams. The client answers through the resource
// manager and the data folder (app/sound/sound_files.h); tests answer from
// memory.
#include "platform/audio/audio.h"

#include <memory>
#include <string>

class ISoundFiles {
public:
    virtual ~ISoundFiles() = default;
    // The samples of the sound effect of that name; false when there is no
    // such wave or it holds no playable PCM. The samples stay where they are
    // while the wave is held.
    virtual bool EffectPcm(const char* name, platform::PcmView& out) = 0;
    // The music file of that name played `loops` times (0 = for ever); null
    // when the name is refused, the file cannot be opened or it holds no
    // music that can be played.
    virtual std::unique_ptr<platform::PcmSource> OpenMusic(const std::string& name, int loops) = 0;
};
