/*
 * Lets libsndfile read a wave file held in memory through a table of callbacks, and rebuilds the
 * decoded sound as a 16-bit PCM wave image. The callbacks share one Image through their user
 * pointer, so a read continues where the last read or seek left off. Samples are gathered block by
 * block, and a wave image is built only when some arrived and the handle reports no error.
 */
#include "files/formats/adpcm_decoder.h"

#include "files/formats/mp3_decoder.h"
#include "files/formats/wave_image.h"

#include <sndfile.h>

namespace {

struct Image {
    MemoryBytes bytes;
    sf_count_t size;
};

sf_count_t Length(void* image) { return static_cast<Image*>(image)->size; }
sf_count_t Seek(sf_count_t offset, int whence, void* image) { return static_cast<Image*>(image)->bytes.Seek(offset, whence); }
sf_count_t Read(void* to, sf_count_t n, void* image) { return static_cast<Image*>(image)->bytes.Read(to, size_t(n)); }
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* image) { return static_cast<Image*>(image)->bytes.Seek(0, SEEK_CUR); }

} // namespace

std::optional<std::vector<uint8_t>> DecodeAdpcmToWaveImage(const uint8_t* bytes, size_t size) {
    Image image{MemoryBytes(bytes, size), sf_count_t(size)};
    SF_VIRTUAL_IO io{&Length, &Seek, &Read, &Write, &Tell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &image);
    if (!file) return std::nullopt;
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    // A file libsndfile opens but that is not ADPCM in a WAV container skips the reading, leaves
    // `samples` empty and so returns nothing.
    const bool adpcm = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV &&
                       (subtype == SF_FORMAT_MS_ADPCM || subtype == SF_FORMAT_IMA_ADPCM);
    std::vector<int16_t> samples;
    if (adpcm && info.samplerate > 0 && uint32_t(info.samplerate) <= kMaxPlayableRate &&
        (info.channels == 1 || info.channels == 2)) {
        // sf_readf_short counts frames, not samples: 4096 stereo frames need 8192 entries.
        std::vector<int16_t> chunk(4096 * size_t(info.channels));
        while (sf_count_t frames = sf_readf_short(file, chunk.data(), 4096))
            samples.insert(samples.end(), chunk.begin(), chunk.begin() + ptrdiff_t(frames * info.channels));
    }
    // Must be asked before sf_close, which frees the handle.
    const bool failed = sf_error(file) != SF_ERR_NO_ERROR;
    sf_close(file);
    if (samples.empty() || failed) return std::nullopt;
    return MakePcmWaveImage(reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(int16_t),
                            uint32_t(info.samplerate), uint16_t(info.channels), 16);
}
