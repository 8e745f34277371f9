#pragma once
// The music a stream plays: an MP3 decoded as it is read, or a wave file
// (decoded once when it is ADPCM or MP3), repeated a number of times.
#include "files/formats/mp3_decoder.h"
#include "platform/audio/audio.h"

#include <memory>
#include <string>

class CWave;

// The music file at `hostPath` played `loops` times (0 = for ever); null
// when the file cannot be opened or holds no music that can be played.
std::unique_ptr<platform::PcmSource> OpenMusicFile(const std::string& hostPath, int loops);
// The same from a reader of the file's bytes.
std::unique_ptr<platform::PcmSource> OpenMusic(std::unique_ptr<ByteReader> in, int loops);

// The samples of a wave for the sound device; false for no wave or one that
// holds no playable PCM. The view points into the wave's image.
bool PlayableWavePcm(const CWave* wave, platform::PcmView& out);
