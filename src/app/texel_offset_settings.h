#pragma once
// The texel offset measured on this machine's display, kept in the settings
// store under the program's key: one display (the last measured) is kept.
#include <string>

#include "render/texel_offset_memory.h"

namespace platform {
class SettingsStore;
}

class TexelOffsetSettings final : public ITexelOffsetMemory {
public:
    TexelOffsetSettings(platform::SettingsStore& store, std::string key) : m_store(store), m_key(std::move(key)) {}
    bool Recall(const std::string& display, int& candidate) override;
    // Saved at once; a failure to save only means measuring again next time.
    void Remember(const std::string& display, int candidate) override;

private:
    platform::SettingsStore& m_store;
    std::string m_key;
};
