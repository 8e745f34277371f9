#pragma once
// Writes action files of versions 0x100 to 0x205. Each version writes the
// fields it holds and leaves out the others: layers below 0x200 carry no
// colour, scale, angle or kind; 0x200 to 0x203 write scaleX as the one
// scale; event ids from 0x200, attach points from 0x203, event names from
// 0x201 and intervals from 0x202.
#include <cstdint>
#include <string>
#include <vector>

namespace sprites {

struct ActLayerData {
    int32_t x = 0, y = 0;
    int32_t imageIndex = 0;
    uint32_t flags = 0;
    uint8_t red = 255, green = 255, blue = 255, alpha = 255;
    float scaleX = 1.0f, scaleY = 1.0f;
    int32_t angle = 0;
    int32_t imageKind = 0;
    int32_t imageWidth = 0, imageHeight = 0; // 0x205 only
};

struct ActAttachPointData {
    int32_t x = 0, y = 0, attribute = 0;
};

struct ActMotionData {
    int32_t rect1[4] = {};
    int32_t rect2[4] = {};
    std::vector<ActLayerData> layers;
    int32_t eventId = -1;
    std::vector<ActAttachPointData> attachPoints;
};

struct ActData {
    uint16_t version = 0x205;
    std::vector<std::vector<ActMotionData>> actions;
    // Written into 40-byte fields: a name of 40 characters or more has no
    // terminating zero, and only its first 40 are written.
    std::vector<std::string> eventNames;
    // One per action; actions past the list are written 4.0.
    std::vector<float> intervals;
};

std::vector<uint8_t> WriteAct(const ActData& act);

} // namespace sprites
