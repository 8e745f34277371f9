#include "sample_map_sounds.h"

#include <cmath>
#include <string>

#include "sound/wav_writer.h"

namespace sampleworld {
namespace {

constexpr uint32_t kRate = 22050;
constexpr double kPi = 3.14159265358979;

// Mono 16-bit samples of `seconds`, each from `at` (seconds, 0..1 of the
// length) and returned in -1..1.
template <class Wave>
std::string Synthesised(double seconds, Wave at) {
    const size_t frames = size_t(seconds * kRate);
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        samples[i] = int16_t(std::lround(32767.0 * 0.6 * at(t, double(i) / double(frames))));
    }
    const std::vector<uint8_t> bytes = sound::WriteMonoWav16(samples, kRate);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::vector<SampleFile> SampleMapSounds() {
    // A wooden groan sliding down from 320 to 170 Hz, swelling and dying.
    const std::string creak = Synthesised(0.7, [](double t, double u) {
        const double phase = 2 * kPi * (320 * t - 107 * t * t / 0.7);
        const double rasp = std::sin(phase) + 0.4 * std::sin(3 * phase) + 0.2 * std::sin(5 * phase);
        return rasp / 1.6 * std::sin(kPi * u);
    });
    // Two short croaks.
    const std::string frogs = Synthesised(1.2, [](double t, double u) {
        const double burst = u < 0.25 ? std::sin(kPi * u / 0.25) : (u > 0.5 && u < 0.75) ? std::sin(kPi * (u - 0.5) / 0.25) : 0;
        return burst * std::sin(2 * kPi * 110 * t) * (0.6 + 0.4 * std::sin(2 * kPi * 30 * t));
    });
    // A bright chime rising from 660 Hz, ringing out.
    const std::string chime = Synthesised(0.5, [](double t, double u) {
        return std::sin(2 * kPi * (660 * t + 220 * t * t)) * (1 - u) * (1 - u);
    });
    const auto path = [](const char* name) {
        std::string rel = std::string("data/wav/") + name;
        for (char& c : rel)
            if (c == '\\') c = '/';
        return rel;
    };
    return {{path(kMillCreakWave), creak}, {path(kPondFrogsWave), frogs}, {path(kHealChimeWave), chime}};
}

}  // namespace sampleworld
