#pragma once
// An item lying on the ground: the item table's sprite at a sub-cell of the
// map, falling onto the ground when it was just dropped, blinking now and
// then, with a small shadow and a pick box the user can click. The packet
// handlers create it with message 4 and remove it by id; its step never
// ends it.
#include <cstdint>
#include <string>

#include "actors/render_object.h"

// The message-4 record the item-appear handlers fill (cleared to zero
// first).
struct ITEM_APPEAR_INFO {
    char idText[32];  // the item id in decimal, zero-terminated within the 32 bytes
    int32_t objectId;
    int32_t cellX, cellY;
    int32_t subX, subY;  // sixteenths of the cell
    int32_t dropped;     // 1: just dropped, it falls
    int32_t amount;
    uint8_t identified;
    int16_t extraValue;
};

class CItem : public CRenderObject {
public:
    static constexpr int kMsgAppear = 4;
    // The pick record's job that marks a ground item.
    static constexpr int32_t kPickJob = 25018;
    static constexpr uint32_t kBlinkColor = 0xFFFFFF00u;
    static constexpr float kDropHeight = 15.0f, kFallSpeed = -0.6f, kFallPull = 0.083f;
    static constexpr int kBlinkPeriod = 92, kBlinkFrom = 90;  // ticks 90 and 91 of every 92

    CItem();

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;
    void RegisterPickBox(const int box[4], int screenX, int screenY) override;

    std::string m_label;  // the shown name and amount, over the item under the pointer
    int16_t m_itemIdShort = 0;
    uint8_t m_identified = 0;
    int32_t m_itemId = 0;
    int32_t m_objectId = 0;
    int32_t m_falling = 0;
    float m_fallSpeed = kFallSpeed;
    float m_fallStartY = 0;
    int16_t m_extraValue = 0;

private:
    void Appear(const ITEM_APPEAR_INFO& info);
};
