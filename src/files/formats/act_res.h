#pragma once
// Action files ("act" files in "sprite\"): the actions that animate a
// sprite. Users pick an action by index and a motion of it, and draw the
// motion's layers with the sprite's images.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/formats/act_records.h"
#include "files/formats/act_sprite_images.h"
#include "files/res.h"

class CActRes : public CRes {
public:
    static constexpr uint16_t kNewestVersion = 0x205;
    static constexpr uint32_t kMaxLayers = 1000; // per motion
    static constexpr float kDefaultInterval = 4.0f;

    // `images` gives the sizes of the sprite's images while a file loads;
    // clones share it.
    explicit CActRes(IActSpriteImages& images) : m_images(images) {}

    CRes* Clone() override;
    bool Load(const char* path) override;
    // Empties the actions and the event names.
    void Reset() override;

    // Reads a whole action file held in memory; `path` names it in messages
    // and gives the sprite's name. Shows what went wrong and returns false.
    bool ReadFrom(const uint8_t* bytes, size_t size, const std::string& path);

    // The action, or a shared empty action when the index is out of range.
    const CActAction& GetAction(int32_t action) const;
    // The motion; the action's first motion when the motion index is out of
    // range; a shared empty motion when the action has none.
    const CActMotion& GetMotion(int32_t action, int32_t motion) const;
    // The number of motions of the action, and 1 when it has fewer than 2.
    int32_t GetMotionCount(int32_t action) const;

    // Turns a layer's stored image centre into the image's top-left corner,
    // divided by the scale. The sizes are those the sprite holds; a half
    // flag doubles its size back. An axis whose scale is 0 or not finite, or
    // whose result does not fit, keeps its value.
    static void AdjustLayerOrigin(CActLayer& layer, int32_t width, int32_t height, bool halfWidth,
                                  bool halfHeight);

    size_t GetActionCount() const { return m_actions.size(); }
    const std::vector<std::string>& GetEventNames() const { return m_eventNames; }
    // Per action: the number of 24-millisecond ticks each motion is shown.
    const std::vector<float>& GetIntervals() const { return m_intervals; }
    uint32_t GetMaxLayerCount() const { return m_maxLayerCount; }
    // The file's name without its folders.
    const std::string& GetFileName() const { return m_fileName; }

private:
    class Parser;

    IActSpriteImages& m_images;
    std::vector<CActAction> m_actions;
    std::vector<std::string> m_eventNames;
    std::vector<float> m_intervals;
    uint32_t m_maxLayerCount = 0;
    std::string m_fileName;
};
