/*
 * Turns a music file into a PCM stream that repeats. OpenMusic looks at the first bytes and
 * chooses either a wave held wholly in memory or an MP3 decoded as it is read, both behind
 * MusicPass. LoopingSource pulls frames from that pass and rewinds it whenever it comes up short,
 * until the loops are used up. PlayableWavePcm stands apart and describes the samples of an
 * already loaded wave without copying them.
 */
#include "files/formats/music_source.h"

#include "files/formats/wave_res.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// One pass through the music. Read gives fewer frames than asked only at
// the end of the pass.
class MusicPass {
public:
    virtual ~MusicPass() = default;
    virtual int Rate() const = 0;
    virtual int Channels() const = 0;
    virtual size_t Read(int16_t* out, size_t frames) = 0;
    virtual bool Rewind() = 0;
};

class Mp3Pass final : public MusicPass {
public:
    explicit Mp3Pass(std::unique_ptr<Mp3Decoder> d) : m_d(std::move(d)) {}
    int Rate() const override { return m_d->Rate(); }
    int Channels() const override { return m_d->Channels(); }
    size_t Read(int16_t* out, size_t frames) override { return m_d->Read(out, frames); }
    // Returns false once decoding has failed, which makes LoopingSource end rather than repeat a
    // broken file.
    bool Rewind() override { return m_d->Rewind(); }

private:
    std::unique_ptr<Mp3Decoder> m_d;
};

// A playable PCM wave image held in memory; 8-bit samples are widened.
class WavePass final : public MusicPass {
public:
    WavePass(std::vector<uint8_t> image, const WaveHeader& h) : m_image(std::move(image)), m_h(h) {}
    int Rate() const override { return int(m_h.rate); }
    int Channels() const override { return m_h.channels; }
    size_t Read(int16_t* out, size_t frames) override {
        const size_t sampleBytes = m_h.bits / 8;
        const size_t frameBytes = sampleBytes * m_h.channels;
        // Only whole frames count: 10 bytes of 16-bit stereo hold 10 / 4 = 2 frames and the last 2
        // bytes are never played. The header must have at least 8 bits and one channel, or this
        // divides by zero.
        const size_t left = (m_h.dataBytes - m_at) / frameBytes;
        if (frames > left) frames = left;
        const uint8_t* from = m_image.data() + m_h.dataOffset + m_at;
        const size_t samples = frames * m_h.channels;
        // 8-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512. 16-bit samples are put together low byte first.
        for (size_t i = 0; i < samples; ++i)
            out[i] = sampleBytes == 1 ? int16_t((from[i] - 128) * 256) : int16_t(from[2 * i] | from[2 * i + 1] << 8);
        m_at += frames * frameBytes;
        return frames;
    }
    bool Rewind() override {
        m_at = 0;
        return true;
    }

private:
    std::vector<uint8_t> m_image;
    WaveHeader m_h;
    size_t m_at = 0;
};

// Joins passes inside a single Read, so a repeat leaves no gap in the caller's buffer. It returns
// fewer frames than asked only once the music has ended.
class LoopingSource final : public platform::PcmSource {
public:
    LoopingSource(std::unique_ptr<MusicPass> pass, int loops) : m_pass(std::move(pass)), m_loops(loops) {}
    int Rate() const override { return m_pass->Rate(); }
    int Channels() const override { return m_pass->Channels(); }
    size_t Read(int16_t* out, size_t frames) override {
        size_t total = 0;
        while (total < frames && !m_ended) {
            const size_t want = frames - total;
            const size_t n = m_pass->Read(out + total * size_t(Channels()), want);
            total += n;
            m_inPass += n;
            // A full read may have stopped exactly at the end of the pass; the next call then gets
            // 0 frames and handles the end, with m_inPass still counting this pass.
            if (n == want) break;
            // The end of a pass: another one, unless that was the last or a
            // pass gives nothing at all.
            const bool more = (m_loops == 0 || m_played < m_loops) && m_inPass > 0 && m_pass->Rewind();
            if (!more) m_ended = true;
            ++m_played;
            m_inPass = 0;
        }
        return total;
    }

private:
    std::unique_ptr<MusicPass> m_pass;
    int m_loops;
    // Starts at 1 because the first pass is already under way. With m_loops at 2, the first end
    // sees 1 < 2 and rewinds, and the second sees 2 < 2 and stops.
    int m_played = 1;
    // Frames given by the current pass. An empty pass ends the music, since endless looping over
    // it would never return.
    size_t m_inPass = 0;
    bool m_ended = false;
};

std::unique_ptr<MusicPass> OpenWave(ByteReader& in) {
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    long n;
    while ((n = in.Read(chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    if (n < 0) return nullptr;
    CWave wave;
    WaveHeader h;
    if (!wave.LoadImage(std::move(bytes), "music") || !wave.PlayablePcm(&h)) return nullptr;
    // The pass keeps its own image, because `wave` is gone when this function returns.
    return std::make_unique<WavePass>(wave.Data(), h);
}

} // namespace

std::unique_ptr<platform::PcmSource> OpenMusic(std::unique_ptr<ByteReader> in, int loops) {
    if (!in) return nullptr;
    uint8_t head[12] = {};
    const long got = in->Read(head, sizeof head);
    // The peeked bytes must be read again by whichever decoder is chosen, so a reader that cannot
    // go back to the start is refused.
    if (got < 0 || in->Seek(0, SEEK_SET) != 0) return nullptr;
    std::unique_ptr<MusicPass> pass;
    // Input shorter than 12 bytes is tried as MP3, but a RIFF wave that fails to open is not.
    if (got == 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
        pass = OpenWave(*in);
    } else if (auto d = Mp3Decoder::Open(std::move(in))) {
        pass = std::make_unique<Mp3Pass>(std::move(d));
    }
    if (!pass) return nullptr;
    return std::make_unique<LoopingSource>(std::move(pass), loops < 0 ? 0 : loops);
}

std::unique_ptr<platform::PcmSource> OpenMusicFile(const std::string& hostPath, int loops) {
    if (hostPath.empty()) return nullptr;
    std::FILE* file = std::fopen(hostPath.c_str(), "rb");
    if (!file) return nullptr;
    // The reader owns the file from here and closes it on every failure in OpenMusic.
    return OpenMusic(std::make_unique<FileBytes>(file), loops);
}

bool PlayableWavePcm(const CWave* wave, platform::PcmView& out) {
    WaveHeader h;
    if (!wave || !wave->PlayablePcm(&h)) return false;
    out = {wave->Data().data() + h.dataOffset, h.dataBytes, int(h.rate), h.channels, h.bits};
    return true;
}
