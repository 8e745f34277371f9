#include "sample_replay.h"

#include <cstddef>

namespace sampleworld {

// Written at build time (sample_replay_bytes.cpp).
extern const unsigned char kEveningReplay[];
extern const std::size_t kEveningReplaySize;

SampleFile SampleEveningReplay() {
    return {kEveningReplayPath, std::string(reinterpret_cast<const char*>(kEveningReplay), kEveningReplaySize)};
}

} // namespace sampleworld
