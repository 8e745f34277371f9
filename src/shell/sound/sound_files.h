#pragma once
// What the sound manager reads: sound effects by name (wave resources) and
// the disk path of a music file. The client answers through the resource
// manager and the data folder (ResSoundFiles); tests answer from memory.
#include <string>

class CWave;

class ISoundFiles {
public:
    virtual ~ISoundFiles() = default;
    // The loaded wave of that name, or null.
    virtual const CWave* GetWave(const char* name) = 0;
    // The host path of a music file; empty when the name is refused.
    virtual std::string MusicPath(const std::string& name) = 0;
};

class ResSoundFiles final : public ISoundFiles {
public:
    const CWave* GetWave(const char* name) override;
    // Music names are data names: they stay inside the program's folder.
    std::string MusicPath(const std::string& name) override;
};
