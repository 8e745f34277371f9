#pragma once
// MPEG audio (MP3) decoding through mpg123, from bytes in memory or from a
// file read a piece at a time. Output is 16-bit signed interleaved PCM at the
// file's own rate and channel count.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

// Where the decoder's bytes come from.
class ByteReader {
public:
    virtual ~ByteReader() = default;
    // Up to `n` bytes; 0 at the end, -1 on an error.
    virtual long Read(void* to, size_t n) = 0;
    // As lseek: the new position, or -1.
    virtual int64_t Seek(int64_t offset, int whence) = 0;
};

// Bytes the caller keeps alive while the reader is used.
class MemoryBytes final : public ByteReader {
public:
    MemoryBytes(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}
    long Read(void* to, size_t n) override;
    int64_t Seek(int64_t offset, int whence) override;

private:
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_at = 0;
};

// An open file; closed with the reader.
class FileBytes final : public ByteReader {
public:
    explicit FileBytes(std::FILE* file) : m_file(file) {}
    ~FileBytes() override { std::fclose(m_file); }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    long Read(void* to, size_t n) override;
    int64_t Seek(int64_t offset, int whence) override;

private:
    std::FILE* m_file;
};

class Mp3Decoder {
public:
    // Null when the bytes hold no MPEG audio mpg123 can decode.
    static std::unique_ptr<Mp3Decoder> Open(std::unique_ptr<ByteReader> in);
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    int Rate() const { return m_rate; }
    int Channels() const { return m_channels; }
    // Up to `frames` frames; fewer only at the end (or where decoding failed,
    // which Failed then tells).
    size_t Read(int16_t* out, size_t frames);
    // Back to the first frame; false when the bytes cannot be read again.
    bool Rewind();
    bool Failed() const { return m_failed; }

private:
    Mp3Decoder() = default;

    std::unique_ptr<ByteReader> m_in;
    void* m_handle = nullptr;  // mpg123_handle
    int m_rate = 0;
    int m_channels = 0;
    bool m_failed = false;
};

// The whole of an MP3 in memory as a 16-bit PCM wave image; empty when it
// cannot be decoded or holds no samples.
std::optional<std::vector<uint8_t>> DecodeMp3ToWaveImage(const uint8_t* bytes, size_t size);
