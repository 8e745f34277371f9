#pragma once
// The OpenAL Soft device. One device is open at a time (its context is the
// process's current one).
#include "platform/audio/audio.h"

#include <cstdint>

namespace platform {

// Opens the machine's default output; a thread of the device keeps its
// streams fed.
class OpenAlOpener final : public AudioOpener {
public:
    std::unique_ptr<AudioDevice> OpenAudio(const AudioRequest& request, std::string* error) override;
};

// A device that renders into memory instead of an output, faster than real
// time and the same every run: stereo, 16-bit, HRTF off. Its streams are fed
// at each Render, in steps short enough never to run dry.
class LoopbackAudio : public AudioDevice {
public:
    virtual void Render(int16_t* stereo, size_t frames) = 0;
};

std::unique_ptr<LoopbackAudio> OpenLoopbackAudio(int rate, std::string* error);

} // namespace platform
