/*
 * Places an item on the ground, lets it fall and blink, and makes it pickable. The appear message
 * fills in the position, sprite, ids and label in one go; each step then works out the blink and
 * the fall from the motion ticks, and RegisterPickBox enters the drawn box in the game mode's pick
 * records. m_fallStartY and m_fallSpeed carry the fall from the message to the steps. Without a
 * game mode the ground counts as height 0 and nothing is registered.
 */
#include "actors/ground_item.h"

#include <cstring>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "data/items/item_info.h"
#include "render/renderer.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "world/pick/pick_record.h"

namespace {

constexpr int kMsgItemLabel = 183;  // "<name>: <amount>"
constexpr float kShadowScale = 0.4f;
enum { kPickItem = 1 };
constexpr float kPickDepth = 300.0f;  // both depths: the record's priority
// The smallest pick box on a 640-wide screen, in pixels.
constexpr float kMinPickSize = 34.0f;

int MinimumPickSize()
{
    static const int size = int((g_renderer ? g_renderer->GetXRatio() : 1.0f) * kMinPickSize);
    return size;
}

float GroundHeight(IActorGameMode* gameMode, float x, float z)
{
    return gameMode ? gameMode->GetGroundHeight(x, z) : 0.0f;
}

} // namespace

CItem::CItem()
{
    m_scale = 1.0f;
    m_shadowScale = kShadowScale;  // the item's small shadow
    m_shadowVisible = 1;
    m_pickable = 1;
    m_overrideColor = kBlinkColor;
}

int CItem::SendMsg(CGameObject*, int message, intptr_t par1, intptr_t, intptr_t, intptr_t)
{
    // The first parameter carries the address of the appear record; a null one is ignored.
    if (message == kMsgAppear && par1) Appear(*reinterpret_cast<const ITEM_APPEAR_INFO*>(par1));
    return 0;
}

void CItem::Appear(const ITEM_APPEAR_INFO& info)
{
    // The id text is read within its 32 bytes, terminated or not.
    const std::string idText(info.idText, strnlen(info.idText, sizeof info.idText));
    m_objectId = info.objectId;
    m_label = idText;

    // The sub-cell point: the cell's corner plus sixteenths of a cell.
    IActorGameMode* gameMode = ActorGameMode();
    float x = 0, z = 0, nextX = 0, nextZ = 0;
    if (gameMode) {
        gameMode->CellToWorld(info.cellX, info.cellY, x, z);
        gameMode->CellToWorld(info.cellX + 1, info.cellY + 1, nextX, nextZ);
    }
    const float cell = nextX - x;
    // A sub value of 8 lands on the point CellToWorld returned, and 12 lies 4/16, a quarter of a
    // cell, further on. The cell's size along x serves both axes.
    m_position[0] = x + cell * (float(info.subX) - 8.0f) / 16.0f;
    m_position[2] = z + cell * (float(info.subY) - 8.0f) / 16.0f;
    // The height is looked up at the final x and z, so it has to come after both.
    m_position[1] = GroundHeight(gameMode, m_position[0], m_position[2]);
    m_falling = info.dropped == 1 ? 1 : 0;
    if (m_falling) {
        m_position[1] -= kDropHeight;  // the height axis grows downward
        m_fallSpeed = kFallSpeed;
    }
    // Taken after the raise, because the fall is computed from this height.
    m_fallStartY = m_position[1];

    const std::string sprite = g_session.GetItemSpriteName(idText.c_str(), info.identified != 0);
    SetSprName(sprite + ".spr");
    SetActName(sprite + ".act");

    m_itemId = SaturatingAtoi(idText.c_str());
    m_itemIdShort = int16_t(m_itemId);
    m_extraValue = info.extraValue;
    m_identified = info.identified;

    ITEM_INFO item;
    item.Clear();
    item.m_itemName = idText;
    item.m_isIdentified = info.identified;
    m_label = text::CheckedFormat(MsgStr(kMsgItemLabel), {item.GetDisplayName(), info.amount});
    m_motionStartTime = shell::Need<IActorNeighbours>().NowMs();
}

bool CItem::OnProcess()
{
    const float t = GetMotionTicks();
    // The override colour is on for the last part of each blink period, from kBlinkFrom up to its
    // end.
    m_useOverrideColor = int64_t(t) % kBlinkPeriod >= kBlinkFrom ? 1 : 0;
    if (m_falling) {
        // The height is computed afresh from the start height and the elapsed ticks, not added up
        // step by step, so uneven steps do not change the path.
        m_position[1] = m_fallStartY + t * (m_fallSpeed + t * kFallPull);
        const float ground = GroundHeight(ActorGameMode(), m_position[0], m_position[2]);
        // Heights grow downward, so a smaller ground value means the item has sunk past it; it is
        // set on the ground and the fall ends.
        if (ground < m_position[1]) {
            m_position[1] = ground;
            m_falling = 0;
        }
    }
    return true;
}

void CItem::RegisterPickBox(const int box[4], int screenX, int screenY)
{
    IActorGameMode* gameMode = ActorGameMode();
    if (m_pickable && gameMode) {
        // The drawn box carries no depth: both are the items' bias.
        auto record = NewPickRecord(box, kPickDepth);
        record->id = m_objectId;
        record->job = kPickJob;
        record->kind = kPickItem;
        record->tag = 0;
        // Widened so that an item drawn very small still offers a box of the minimum size to the
        // pointer.
        WidenPickRecord(*record, MinimumPickSize());
        gameMode->InsertPickRecord(std::move(record));
    }
    // Runs even when the item cannot be picked, so its screen position stays current.
    SetScreenPos(float(screenX), float(screenY));
}
