#pragma once
// Sound effects ("wav" files in "wav\"), held in memory as a whole wave file
// image for the sound manager. Plain PCM files are kept as read; ADPCM waves
// and MP3 (inside a wave or bare) are decoded once at load into a 16-bit
// PCM wave image.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "files/formats/wave_image.h"
#include "files/res.h"

// What a file holds, judged from its bytes.
enum class WaveFileType {
    Plain,       // anything else: kept as read
    Adpcm,       // a wave of Microsoft or IMA ADPCM
    Compressed,  // MPEG audio: a wave of it, or a bare MP3 file
    Damaged,     // says it is a wave, but its header does not hold
};

WaveFileType ClassifyWaveFile(const uint8_t* bytes, size_t size);

class CWave : public CRes {
public:
    CRes* Clone() override;
    // Reads the file (through CFile); a missing file says so in an error box
    // and fails. A damaged wave header or a decoder failure is logged and
    // fails the load.
    bool Load(const char* path) override;
    void Reset() override;

    // Takes a file image as Load would, named `name` in messages.
    bool LoadImage(std::vector<uint8_t> image, const std::string& name);

    // The wave image (the file as read, or the decoded PCM image).
    const std::vector<uint8_t>& Data() const { return m_data; }
    // True when Data is the decoder's output rather than the file.
    bool IsDecoded() const { return m_decoded; }

    // The samples to play; false when the image is not playable PCM, which
    // is logged the first time it is asked.
    bool PlayablePcm(WaveHeader* header) const;

private:
    std::vector<uint8_t> m_data;
    std::string m_fileName;  // for messages
    bool m_decoded = false;
    mutable std::atomic<bool> m_unplayableLogged{false};
};
