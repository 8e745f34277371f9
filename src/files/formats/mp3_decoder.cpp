/*
 * Decodes MPEG audio through mpg123 into 16-bit samples, pulling its input from a ByteReader over
 * memory or a file. Open prepares the handle, connects the reader and accepts only mono or stereo
 * 16-bit output; Read then hands out whole frames and Rewind returns to the start.
 * DecodeMp3ToWaveImage runs the same path over a memory block until it is used up, then wraps the
 * samples as a wave image.
 */
#include "files/formats/mp3_decoder.h"

#include "files/formats/wave_image.h"

#include <mpg123.h>

#include <cstring>
#include <mutex>

namespace {

mpg123_handle* H(void* h) { return static_cast<mpg123_handle*>(h); }

// mpg123 passes back as `reader` the pointer that Open gave to mpg123_open_handle.
ssize_t ReadBytes(void* reader, void* to, size_t n) { return static_cast<ByteReader*>(reader)->Read(to, n); }

off_t SeekBytes(void* reader, off_t offset, int whence) {
    return off_t(static_cast<ByteReader*>(reader)->Seek(int64_t(offset), whence));
}

// Only 16-bit signed output, at any rate mpg123 knows, mono or stereo.
void AllowSigned16(mpg123_handle* h) {
    // A new handle accepts many formats, so the list is emptied before the wanted ones are added.
    mpg123_format_none(h);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i) mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
}

} // namespace

long MemoryBytes::Read(void* to, size_t n) {
    // Cannot wrap, because m_at never passes m_size. With 10 bytes and the position at 7, a
    // request for 8 is cut to 3.
    const size_t left = m_size - m_at;
    if (n > left) n = left;
    if (n) std::memcpy(to, m_bytes + m_at, n);
    m_at += n;
    return long(n);
}

int64_t MemoryBytes::Seek(int64_t offset, int whence) {
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(m_at) : int64_t(m_size);
    const int64_t to = base + offset;
    // The position just past the last byte is allowed, and a read there gives 0. A refused seek
    // leaves the position where it was.
    if (to < 0 || to > int64_t(m_size)) return -1;
    m_at = size_t(to);
    return to;
}

long FileBytes::Read(void* to, size_t n) {
    const size_t got = std::fread(to, 1, n, m_file);
    // Bytes that arrived before an error are still returned; -1 is given only when nothing came
    // and the stream's error flag is set.
    return got == 0 && std::ferror(m_file) ? -1 : long(got);
}

int64_t FileBytes::Seek(int64_t offset, int whence) {
    if (fseeko(m_file, off_t(offset), whence) != 0) return -1;
    return int64_t(ftello(m_file));
}

std::unique_ptr<Mp3Decoder> Mp3Decoder::Open(std::unique_ptr<ByteReader> in) {
    static std::once_flag initialised;
    // The library is set up once, before the first handle, even when several threads open decoders
    // together.
    std::call_once(initialised, [] { mpg123_init(); });
    if (!in) return nullptr;
    int error = 0;
    mpg123_handle* h = mpg123_new(nullptr, &error);
    if (!h) return nullptr;
    std::unique_ptr<Mp3Decoder> d(new Mp3Decoder);
    // From here the decoder owns the handle, so each early return below closes and deletes it
    // through the destructor.
    d->m_handle = h;
    d->m_in = std::move(in);
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    AllowSigned16(h);
    if (mpg123_replace_reader_handle(h, &ReadBytes, &SeekBytes, nullptr) != MPG123_OK ||
        mpg123_open_handle(h, d->m_in.get()) != MPG123_OK)
        return nullptr;
    long rate = 0;
    int channels = 0, encoding = 0;
    // mpg123 has to find the first audio frame to answer this, so input without any is turned down
    // here.
    if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK || encoding != MPG123_ENC_SIGNED_16 ||
        rate <= 0 || (channels != 1 && channels != 2))
        return nullptr;
    d->m_rate = int(rate);
    d->m_channels = channels;
    return d;
}

Mp3Decoder::~Mp3Decoder() {
    if (!m_handle) return;
    // This runs before the members are destroyed, so m_in still exists while mpg123 closes.
    mpg123_close(H(m_handle));
    mpg123_delete(H(m_handle));
}

size_t Mp3Decoder::Read(int16_t* out, size_t frames) {
    const size_t frameBytes = size_t(m_channels) * sizeof(int16_t);
    unsigned char* to = reinterpret_cast<unsigned char*>(out);
    size_t have = 0, want = frames * frameBytes;
    while (have < want && !m_failed) {
        size_t got = 0;
        const int r = mpg123_read(H(m_handle), to + have, want - have, &got);
        // Counted before the result is examined, because bytes can arrive together with a status
        // other than MPG123_OK.
        have += got;
        if (r == MPG123_DONE) break;
        if (r == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(H(m_handle), &rate, &channels, &encoding);
            // A change of format in mid-file is not followed: the sound
            // ends there.
            if (rate != m_rate || channels != m_channels) m_failed = true;
            continue;
        }
        // A good status with no bytes also ends the loop, which could otherwise spin without
        // progress.
        if (r != MPG123_OK) m_failed = true;
        else if (got == 0) break;
    }
    // Bytes back to frames: a stereo frame takes 4, so 4096 bytes are 1024 frames.
    return have / frameBytes;
}

bool Mp3Decoder::Rewind() {
    // m_failed is never cleared, so a decoder that has failed cannot be restarted.
    if (m_failed) return false;
    return mpg123_seek(H(m_handle), 0, SEEK_SET) >= 0;
}

std::optional<std::vector<uint8_t>> DecodeMp3ToWaveImage(const uint8_t* bytes, size_t size) {
    std::unique_ptr<Mp3Decoder> d = Mp3Decoder::Open(std::make_unique<MemoryBytes>(bytes, size));
    if (!d) return std::nullopt;
    std::vector<int16_t> samples;
    std::vector<int16_t> chunk(4096 * size_t(d->Channels()));
    while (size_t frames = d->Read(chunk.data(), 4096))
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + ptrdiff_t(frames * size_t(d->Channels())));
    // Samples decoded before a failure are discarded rather than returned as a shortened sound.
    if (samples.empty() || d->Failed()) return std::nullopt;
    return MakePcmWaveImage(reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(int16_t),
                            uint32_t(d->Rate()), uint16_t(d->Channels()), 16);
}
