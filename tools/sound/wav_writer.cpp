/*
 * Builds wave files in memory and sends compressed formats through libsndfile. The tone functions
 * make interleaved samples. 16-bit ones pass through Bytes16 into WavData, which WriteWav nests as
 * chunks inside one RIFF body. Float tones go to WriteEncodedFile, which writes straight to disk.
 */
#include "sound/wav_writer.h"

#include <sndfile.h>

#include <cmath>

namespace sound {

namespace {

constexpr double kTau = 6.283185307179586;

// Low byte first whatever the host's byte order; bits above 16 are dropped, which lets Put32 pass
// its halves.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// A negative `size` means the body's true length; any other value is written as given, while the
// body itself stays whole. An odd body gets a zero pad byte that the size leaves out: 5 bytes are
// written as size 5 and take 6.
void PutChunk(std::vector<uint8_t>& out, const std::string& id, const std::vector<uint8_t>& body, int64_t size) {
    out.insert(out.end(), id.begin(), id.end());
    Put32(out, uint32_t(size >= 0 ? size : int64_t(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1) out.push_back(0);
}

} // namespace

std::vector<uint8_t> WriteWav(const WavData& wav) {
    std::vector<uint8_t> format;
    // Bits are rounded up to whole bytes per sample: 12 bits in stereo give 2 * 2 = 4.
    const uint16_t blockAlign = uint16_t(wav.channels * ((wav.bits + 7) / 8));
    Put16(format, wav.formatTag);
    Put16(format, wav.channels);
    Put32(format, wav.rate);
    Put32(format, wav.rate * blockAlign);
    Put16(format, blockAlign);
    Put16(format, wav.bits);
    std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
    PutChunk(body, "fmt ", format, -1);
    for (const WavChunk& c : wav.chunksBefore) PutChunk(body, c.id, c.body, -1);
    PutChunk(body, "data", wav.samples, wav.dataSizeOverride);
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    // The true size counts "WAVE" and the chunks but not these first 8 bytes: 100 mono 16-bit
    // samples give 4 + 24 + 208 = 236.
    Put32(out, uint32_t(wav.riffSizeOverride >= 0 ? wav.riffSizeOverride : int64_t(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<int16_t> Tone16(double hz, uint32_t rate, size_t frames, double amplitude, int channels) {
    std::vector<int16_t> out;
    for (size_t i = 0; i < frames; ++i) {
        // Full scale is 32767, so an amplitude up to 1 stays within int16_t on both sides.
        const double v = amplitude * 32767.0 * std::sin(kTau * hz * double(i) / double(rate));
        for (int c = 0; c < channels; ++c) out.push_back(int16_t(std::lround(v)));
    }
    return out;
}

std::vector<uint8_t> Tone8(double hz, uint32_t rate, size_t frames, double amplitude, int channels) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < frames; ++i) {
        // 8-bit wave samples are unsigned with silence at 128; amplitude 1 spans 1 to 255.
        const double v = 128.0 + amplitude * 127.0 * std::sin(kTau * hz * double(i) / double(rate));
        for (int c = 0; c < channels; ++c) out.push_back(uint8_t(std::lround(v)));
    }
    return out;
}

std::vector<uint8_t> WriteMonoWav16(const std::vector<int16_t>& samples, uint32_t rate) {
    WavData wav;
    wav.rate = rate;
    wav.samples = Bytes16(samples);
    return WriteWav(wav);
}

std::vector<uint8_t> Bytes16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out;
    for (int16_t s : samples) Put16(out, uint16_t(s));
    return out;
}

std::vector<float> ToneFloat(double hz, uint32_t rate, size_t frames, double amplitude, int channels) {
    std::vector<float> out;
    for (size_t i = 0; i < frames; ++i) {
        const float v = float(amplitude * std::sin(kTau * hz * double(i) / double(rate)));
        for (int c = 0; c < channels; ++c) out.push_back(v);
    }
    return out;
}

bool WriteEncodedFile(const std::string& path, const std::vector<float>& samples, int rate, int channels,
                      Encoding encoding, std::string* error) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = encoding == Encoding::Mp3           ? SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III
                  : encoding == Encoding::ImaAdpcmWav ? SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM
                                                      : SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        if (error) *error = sf_strerror(nullptr);
        return false;
    }
    // `channels` must not be zero. Samples that do not fill a last frame are left out: 5 samples
    // in stereo give 2 frames.
    const sf_count_t frames = sf_count_t(samples.size()) / channels;
    const bool ok = sf_writef_float(file, samples.data(), frames) == frames;
    // Read the message before sf_close, which frees the handle it belongs to.
    if (!ok && error) *error = sf_strerror(file);
    sf_close(file);
    return ok;
}

} // namespace sound
