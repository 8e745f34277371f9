// Status 416 greys an actor, a dropped ground item blinks yellow and the
// pointer mark shows on the ground, each a writer-made white or red sprite
// on a real OpenGL device seen through a fixed camera.
#include <cstdio>
#include <vector>

#include "actors/ground_item.h"
#include "actors/mouse_pointer.h"
#include "fixed_camera_sprite_test.h"
#include "session/session.h"

namespace {

// `actions` actions of one clip each, the clip's image standing on the foot
// point.
sprites::ActData ClipActions(int actions, int width, int height)
{
    // For a 16 by 16 image the offset is (-8, -16): half the width to the left and the full height
    // up.
    sprites::ActData data = OneClip(-width / 2, -height, 255);
    // Copied out first, because assign must not be given a reference to an element of the vector
    // it refills.
    const std::vector<sprites::ActMotionData> action = data.actions.front();
    data.actions.assign(size_t(actions), action);
    return data;
}

class StatusItemPointerPixelTest : public FixedCameraSpriteTest {};

TEST_F(StatusItemPointerPixelTest, Status416GreysTheActorUntilItEnds)
{
    // All eight actions hold the same clip, so the colour read does not depend on which of them
    // the actor draws.
    m_res.AddAct("body.act", ClipActions(8, 16, 16));
    AddSprite(m_res, "body.spr", SolidSprite(16, 16, 255, 255, 255));
    TestActor actor;
    actor.m_id = 41;
    actor.m_job = 1002;
    actor.SetActName("body.act");
    actor.SetSprName("body.spr");
    EXPECT_TRUE(Near(Middle(actor), 255, 255, 255)) << std::hex << Middle(actor);
    actor.SendMsg(nullptr, 110, 416, 1);
    // A white image shows the tint directly: each channel falls from 255 to 0x40, about a quarter,
    // and ending the status must bring all of it back.
    EXPECT_TRUE(Near(Middle(actor), 0x40, 0x40, 0x40)) << std::hex << Middle(actor);
    actor.SendMsg(nullptr, 110, 416, 0);
    EXPECT_TRUE(Near(Middle(actor), 255, 255, 255)) << std::hex << Middle(actor);
}

TEST_F(StatusItemPointerPixelTest, ADroppedItemLandsAndBlinksYellow)
{
    // The files are registered under the name the session gives for item 512, before an item with
    // that same id appears.
    const std::string sprite = g_session.GetItemSpriteName("512", true);
    m_res.AddAct(sprite + ".act", ClipActions(1, 16, 16));
    AddSprite(m_res, sprite + ".spr", SolidSprite(16, 16, 255, 255, 255));
    ITEM_APPEAR_INFO info{};
    std::snprintf(info.idText, sizeof info.idText, "512");
    info.objectId = 7001;
    info.cellX = m_mode.grid.m_width / 2;  // sub-cell (0, 0) of this cell is the origin
    info.cellY = m_mode.grid.m_height / 2;
    info.dropped = 1;
    info.amount = 1;
    info.identified = 1;
    auto* item = new CItem;
    m_res.AddWorldObject(item);
    item->SendMsg(nullptr, CItem::kMsgAppear, reinterpret_cast<intptr_t>(&info));
    // The later times count from this reading in steps of 24 ms: landed at 720, blinking at 2172,
    // over at 2220. The extra 12 keeps the last two half a step away from a boundary. The clock
    // jumps straight to each time, with a single world step there.
    const uint32_t dropped = m_res.now;

    m_res.now = dropped + 24 * 30;  // landed, not blinking
    m_res.StepWorld();
    ASSERT_EQ(item->m_falling, 0);
    EXPECT_TRUE(Near(Middle(*item), 255, 255, 255)) << std::hex << Middle(*item);
    m_res.now = dropped + 24 * 90 + 12;  // the blink
    m_res.StepWorld();
    EXPECT_TRUE(Near(Middle(*item), 255, 255, 0)) << std::hex << Middle(*item);
    m_res.now = dropped + 24 * 92 + 12;  // over
    m_res.StepWorld();
    EXPECT_TRUE(Near(Middle(*item), 255, 255, 255)) << std::hex << Middle(*item);
}

TEST_F(StatusItemPointerPixelTest, ThePointerMarkShowsWhiteOrRedAndHides)
{
    // Actions count from 0, so it takes kAction + 1 of them to make kAction a valid index.
    m_res.AddAct("cursors.act", ClipActions(CMousePointer::kAction + 1, 16, 16));
    AddSprite(m_res, "cursors.spr", SolidSprite(16, 16, 255, 255, 255));
    auto* pointer = new CMousePointer;
    m_res.AddWorldObject(pointer);
    EXPECT_TRUE(Near(Middle(*pointer), kGrey, kGrey, kGrey)) << std::hex << Middle(*pointer);  // not placed yet

    const float origin[2] = {0, 0};
    pointer->SendMsg(nullptr, CMousePointer::kMsgPlace, reinterpret_cast<intptr_t>(origin), 0);
    m_res.StepWorld();
    EXPECT_TRUE(Near(Middle(*pointer), 255, 255, 255)) << std::hex << Middle(*pointer);
    // The last argument picks the colour, 0 for white and 1 for red. The red must show at the next
    // draw, with no world step in between.
    pointer->SendMsg(nullptr, CMousePointer::kMsgPlace, reinterpret_cast<intptr_t>(origin), 1);
    EXPECT_TRUE(Near(Middle(*pointer), 255, 0, 0)) << std::hex << Middle(*pointer);
    pointer->SendMsg(nullptr, CMousePointer::kMsgHide, 1);
    m_res.StepWorld();
    EXPECT_TRUE(Near(Middle(*pointer), kGrey, kGrey, kGrey)) << std::hex << Middle(*pointer);
}

} // namespace
