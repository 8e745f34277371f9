/*
 * Keeps one measured number in the settings store beside the display text it belongs to, and hands
 * it back only while that text still matches.
 */
#include "app/texel_offset_settings.h"

#include "platform/core/settings.h"

namespace {

constexpr const char* kDisplay = "TexelOffsetDisplay";
constexpr const char* kCandidate = "TexelOffset";

} // namespace

bool TexelOffsetSettings::Recall(const std::string& display, int& candidate) {
    const auto stored = m_store.GetString(m_key, kDisplay);
    const auto value = m_store.GetNumber(m_key, kCandidate);
    // A negative candidate is stored as a huge unsigned number (-1 as 4294967295), so the bound
    // rejects it too.
    if (!stored || *stored != display || !value || *value > 0xFFFF) return false;
    candidate = static_cast<int>(*value);
    return true;
}

void TexelOffsetSettings::Remember(const std::string& display, int candidate) {
    m_store.SetString(m_key, kDisplay, display);
    m_store.SetNumber(m_key, kCandidate, static_cast<uint32_t>(candidate));
    m_store.Save();
}
