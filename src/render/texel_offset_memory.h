#pragma once
// Remembers the texel offset measured on a display, so that later starts on
// the same driver, size and pixel format take it instead of measuring it
// again (measuring draws 65536 quads and reads the screen back).
#include <string>

class ITexelOffsetMemory {
public:
    virtual ~ITexelOffsetMemory() = default;
    // The candidate (v * 256 + u, in 256ths of a texel) measured before on
    // `display`; false when none was.
    virtual bool Recall(const std::string& display, int& candidate) = 0;
    virtual void Remember(const std::string& display, int candidate) = 0;
};
