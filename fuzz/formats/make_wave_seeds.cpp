// Writes the seed inputs of the wave and music fuzzers with the project's
// own writers: PCM waves of both sample sizes, ADPCM waves of both kinds,
// MP3 files bare and inside a wave.
// Usage: make_wave_seeds <folder>; the seeds go into <folder>/wav.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/fs.h"
#include "sound/wav_writer.h"

namespace {

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!platform::WriteFile(path, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "make_wave_seeds: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool Encode(const std::string& path, int channels, sound::Encoding encoding) {
    std::string error;
    if (sound::WriteEncodedFile(path, sound::ToneFloat(500, 8000, 1200, 0.6, channels), 8000, channels, encoding,
                                &error))
        return true;
    std::fprintf(stderr, "make_wave_seeds: %s: %s\n", path.c_str(), error.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_wave_seeds <folder>\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/wav";
    if (!platform::CreateDirectories(dir)) return 1;

    sound::WavData pcm16;
    pcm16.channels = 2;
    pcm16.samples = sound::Bytes16(sound::Tone16(700, 22050, 300, 0.5, 2));
    pcm16.chunksBefore = {{"LIST", {'I', 'N', 'F', 'O', 'x'}}};
    sound::WavData pcm8;
    pcm8.bits = 8;
    pcm8.samples = sound::Tone8(700, 22050, 300, 0.5, 1);
    bool ok = Save(dir + "/pcm16.wav", sound::WriteWav(pcm16)) && Save(dir + "/pcm8.wav", sound::WriteWav(pcm8));

    ok &= Encode(dir + "/ima.wav", 1, sound::Encoding::ImaAdpcmWav);
    ok &= Encode(dir + "/ms.wav", 2, sound::Encoding::MsAdpcmWav);
    ok &= Encode(dir + "/tone.mp3", 1, sound::Encoding::Mp3);
    if (auto mp3 = platform::ReadFile(dir + "/tone.mp3")) {
        sound::WavData wrapped;
        wrapped.formatTag = 0x55;
        wrapped.rate = 8000;
        wrapped.bits = 0;
        wrapped.samples = *mp3;
        ok &= Save(dir + "/mp3.wav", sound::WriteWav(wrapped));
    }
    return ok ? 0 : 1;
}
