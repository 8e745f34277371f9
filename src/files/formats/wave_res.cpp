/*
 * Loads a sound file and keeps it as one wave image. Load reads the bytes, LoadImage sorts them
 * with ClassifyWaveFile and either keeps them or replaces them with a decoder's output, and
 * PlayablePcm later checks whether the result can be played. A load that succeeds is therefore no
 * promise of playable samples.
 */
#include "files/formats/wave_res.h"

#include <cstdio>
#include <cstring>

#include "files/file.h"
#include "files/file_error.h"
#include "files/formats/adpcm_decoder.h"
#include "files/formats/mp3_decoder.h"
#include "platform/core/log.h"

namespace {

void LogWave(const std::string& what, const std::string& name) {
    platform::LogLine("Wave :: " + what + " : " + name);
}

// An MPEG audio file: an ID3v2 tag or a frame sync at the start.
bool LooksLikeMp3(const uint8_t* bytes, size_t size) {
    if (size >= 3 && std::memcmp(bytes, "ID3", 3) == 0) return true;
    // A frame sync is eleven set bits: the whole first byte and the top three of the second.
    return size >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

} // namespace

WaveFileType ClassifyWaveFile(const uint8_t* bytes, size_t size) {
    if (!bytes) return WaveFileType::Plain;
    if (size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0) {
        WaveHeader h;
        if (!ReadWaveHeader(bytes, size, &h)) return WaveFileType::Damaged;
        if (h.formatTag == kWaveMsAdpcm || h.formatTag == kWaveImaAdpcm) return WaveFileType::Adpcm;
        if (h.formatTag == kWaveMpegLayer3) return WaveFileType::Compressed;
        return WaveFileType::Plain;
    }
    return LooksLikeMp3(bytes, size) ? WaveFileType::Compressed : WaveFileType::Plain;
}

CRes* CWave::Clone() { return new CWave; }

bool CWave::Load(const char* path) {
    const std::string name = path ? path : "";
    CFile file;
    if (!file.Open(name)) {
        ShowFileError("Wave :: Cannot find File : " + name);
        return false;
    }
    // Copied out before the file is closed, since LoadImage takes ownership of its bytes.
    std::vector<uint8_t> image(file.GetData(), file.GetData() + file.GetSize());
    file.Close();
    return LoadImage(std::move(image), name);
}

bool CWave::LoadImage(std::vector<uint8_t> image, const std::string& name) {
    // Dropping the old sound first means a failed load leaves the object empty, not holding the
    // previous samples.
    Reset();
    m_fileName = name;
    std::optional<std::vector<uint8_t>> decoded;
    switch (ClassifyWaveFile(image.data(), image.size())) {
    case WaveFileType::Plain:
        // Bytes that are neither a wave nor MP3 also end up here and load; PlayablePcm turns them
        // down when asked.
        m_data = std::move(image);
        return true;
    case WaveFileType::Damaged:
        LogWave("Damaged wave header", name);
        return false;
    case WaveFileType::Adpcm:
        decoded = DecodeAdpcmToWaveImage(image.data(), image.size());
        break;
    case WaveFileType::Compressed: {
        WaveHeader h;
        // Inside a wave only the data chunk goes to the decoder; a bare MP3 has no wave header, so
        // all of it does.
        if (ReadWaveHeader(image.data(), image.size(), &h))
            decoded = DecodeMp3ToWaveImage(image.data() + h.dataOffset, h.dataBytes);
        else
            decoded = DecodeMp3ToWaveImage(image.data(), image.size());
        break;
    }
    }
    if (!decoded) {
        LogWave("Cannot decode File", name);
        return false;
    }
    m_data = std::move(*decoded);
    m_decoded = true;
    return true;
}

void CWave::Reset() {
    m_data.clear();
    m_data.shrink_to_fit();
    m_decoded = false;
    // Lets the next sound loaded log its own message.
    m_unplayableLogged = false;
}

bool CWave::PlayablePcm(WaveHeader* header) const {
    if (ReadWaveHeader(m_data.data(), m_data.size(), header) && IsPlayablePcm(*header)) return true;
    // exchange returns the old value, so just one caller logs even when several threads ask at
    // once.
    if (!m_unplayableLogged.exchange(true)) LogWave("Not playable PCM, not played", m_fileName);
    return false;
}
