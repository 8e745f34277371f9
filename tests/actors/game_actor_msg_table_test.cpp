// Every actor message id 0..147, one row each: a handled id shows its
// state, position, effects, windows, sounds and messages; an id the
// handler leaves alone reaches the effect messages unchanged (it does to
// the actor what it does to a bare effect-launching object, and nothing
// else).
#include <algorithm>
#include <functional>

#include "actor_msg_fixture.h"
#include "actors/msg_effect.h"
#include "actors/actor_skill_records.h"
#include "ui/balloon/ui_balloon_text.h"
#include "ui/balloon/ui_title_boxes.h"
#include "ui/gauges/ui_gauges.h"

namespace {

using T = ActorMsgTest;
using A = MsgActor;

// What a message may change; compared before and after an id that is not
// handled.
struct Snapshot {
    int state;
    float x, y, z, rotation;
    uint32_t color, id;
    uint8_t visible, showFlag, shadow, freeze, hold, colorLocked;
    int32_t destX, destY, target, pickTag, missCount, bodyState;
    uint32_t effectState;
    // Lists are compared by length alone, so an entry swapped for another would pass unnoticed; an
    // added or removed one does not.
    size_t attached, delayed, modeMessages, msgEffects, waves, spawned;
    int windows;
    // Compares member by member, floats exactly. A field added to the struct is compared at once,
    // but Take has to fill it too.
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(T& t, const A& a)
{
    // Filled by position, so the order here must follow the struct's. The last values are not the
    // actor's own: they come from the recording mode, the resources and the fixture's global
    // counts, and catch side effects outside the actor.
    return {a.m_state, a.m_position[0], a.m_position[1], a.m_position[2], a.m_rotation, a.m_color, a.m_id,
            a.m_visible, a.m_showFlag, a.m_shadowVisible, a.m_freezeMotion, a.m_holdMotion, a.m_colorLocked,
            a.m_destCellX, a.m_destCellY, a.m_targetId, a.m_pickTag, a.m_missCount, a.m_bodyState,
            a.m_effectState, a.m_attached.size(), a.m_delayedMsgs.size(), t.m_mode.messages.size(),
            t.m_mode.msgEffects.size(), t.m_res.waves.size(), T::Spawned().size(),
            T::WindowCount()};
}

// Plain data with a function, so the table can hold handled and unhandled ids in one list and the
// test can pick the check by whether `run` is null.
struct Row {
    int id;
    // Sends the message (after what it needs) and checks the outcome; null
    // for an id the handler does not handle.
    std::function<void(T&, A&)> run;
};

// Messages carry records as integers. Only the address travels, so the record must stay alive for
// the whole SendMsg call.
intptr_t P(const void* record) { return reinterpret_cast<intptr_t>(record); }
constexpr uint32_t kWhite = 0xFFFFFFFF, kYellow = 0xFFFFFF00;

// A persistent message effect switched on, and off after being on.
Row On(int id, int kind, int slot, int state = -1)
{
    // Captured by value because the row runs long after On has returned. A state of -1 means the
    // row makes no claim about the actor's state.
    return {id, [=](T& t, A& a) {
                a.SendMsg(nullptr, id);
                ASSERT_NE(a.m_attachedFx[slot], nullptr);
                EXPECT_EQ(t.LastMsgEffect()->m_madeKind, kind);
                EXPECT_EQ(t.LastMsgEffect()->m_actor, &a);
                a.SendMsg(nullptr, id);  // the slot is taken: no second one
                EXPECT_EQ(t.MsgEffectCount(), 1u);
                if (state >= 0) EXPECT_EQ(a.m_state, state);
            }};
}
// Needs the matching on message first, or there would be nothing to remove. Two ids may end the
// same effect: 59 and 107 both use 58 to switch it on. The pointer is kept in a local because the
// slot is empty by the time the effect's remove flag is checked.
Row Off(int id, int onId, int slot, int state = -1)
{
    return {id, [=](T& t, A& a) {
                a.SendMsg(nullptr, onId);
                RecordedMsgEffect* effect = t.LastMsgEffect();
                ASSERT_NE(effect, nullptr);
                a.SendMsg(nullptr, id);
                EXPECT_EQ(a.m_attachedFx[slot], nullptr);
                EXPECT_TRUE(effect->m_remove);
                // It leaves the actor's list when the world deletes it.
                t.m_mode.DeleteRemoved();
                EXPECT_TRUE(a.m_attached.empty());
                if (state >= 0) EXPECT_EQ(a.m_state, state);
            }};
}
// The effect goes into the actor's attached list but into none of the slots, which is what lets a
// second one start while the first still runs.
Row OneShot(int id, int kind)
{
    return {id, [=](T& t, A& a) {
                a.SendMsg(nullptr, id);
                ASSERT_EQ(t.MsgEffectCount(), 1u);
                EXPECT_EQ(t.LastMsgEffect()->m_madeKind, kind);
                EXPECT_EQ(a.m_attached.size(), 1u);
                // Twelve nulls mean slots 0 to 11 are all empty; 11 is the highest slot the table
                // uses.
                EXPECT_EQ(std::count(std::begin(a.m_attachedFx), std::end(a.m_attachedFx), nullptr), 12);
            }};
}
// Checks effects the actor launches itself by type number, which are separate from the message
// effects that the mode records.
Row Launches(int id, int effect)
{
    return {id, [=](T&, A& a) {
                a.SendMsg(nullptr, id);
                EXPECT_EQ(T::EffectTypes(a), std::vector<int>{effect});
            }};
}
// A hit of 30 (total 90) from a monster, delivered as `id`.
Row Hit(int id, std::vector<std::tuple<int, uint32_t, int>> numbers, int state, int followUpKind = -1)
{
    return {id, [=](T& t, A& a) {
                // Damage 30 and total 90 differ so that the row shows which one the id displays:
                // 26 shows 30, 129 shows 90, and 111 shows both, the total in yellow.
                DELAYED_ACTOR_MSG hit = MsgRecords::Hit(id, 30, 5001, T::kActorId);
                hit.m_totalDamage = 90;
                a.SendMsg(nullptr, id, P(&hit));
                EXPECT_EQ(t.Numbers(), numbers);
                EXPECT_EQ(a.m_state, state);
                if (followUpKind >= 0) {
                    ASSERT_NE(t.LastMsgEffect(), nullptr);
                    EXPECT_EQ(t.LastMsgEffect()->m_madeKind, followUpKind);
                } else {
                    // Without a follow-up kind the hit must make no message effect at all, so an
                    // unexpected one fails the row.
                    EXPECT_EQ(t.MsgEffectCount(), 0u);
                }
            }};
}
// The hit is stored for later under another id: 27 queues 111, 130 queues 129 and 133 queues 132.
// Those ids have Hit rows of their own, which check what happens on delivery.
Row Queues(int id, int total, int delivered)
{
    return {id, [=](T&, A& a) {
                const DELAYED_ACTOR_MSG hit = MsgRecords::Hit(26, 30, 5001, T::kActorId);
                a.SendMsg(nullptr, id, P(&hit), total);
                ASSERT_EQ(a.m_delayedMsgs.size(), 1u);
                EXPECT_EQ(a.m_delayedMsgs.front().m_messageId, delivered);
                EXPECT_EQ(a.m_delayedMsgs.front().m_totalDamage, total);
                // Still standing: the hit has not landed yet, so the actor must not flinch when it
                // is queued.
                EXPECT_EQ(a.m_state, 0);
            }};
}
// `spawned` lists the aura's effects in order with the sub effect last, because the part with the
// option off expects just the last entry.
Row Aura(int id, std::vector<int> spawned)
{
    return {id, [=](T& t, A& a) {
                a.SendMsg(nullptr, id);
                EXPECT_EQ(T::Spawned(), spawned);
                EXPECT_EQ(a.m_auraShown, 99);
                EXPECT_EQ(a.m_auraWanted, 1);
                a.SendMsg(nullptr, id);  // shown once
                EXPECT_EQ(T::Spawned(), spawned);
                // With the aura display option off only the sub effect shows.
                a.m_auraShown = 0;
                T::ForgetSpawned();
                t.m_session.auraOption = false;
                a.SendMsg(nullptr, id);
                // Put back before the check, since the session is shared with the rows that
                // follow.
                t.m_session.auraOption = true;
                EXPECT_EQ(T::Spawned(), std::vector<int>{spawned.back()});
            }};
}
// A title box shown (`onId`) and removed (`offId`); the off row first
// removes a box that is not there.
template <typename Window, typename Slot>
Row Title(int id, int onId, int offId, Slot CGameActor::*slot)
{
    // Both rows of a pair send the same on and off messages; they differ in the extra off message
    // at the start. `slot` names the member of the actor that holds the box, so one function
    // covers three kinds of title.
    return {id, [=](T&, A& a) {
                CHATROOM_INFO room;
                room.title = "Fernbrook Wares";
                // A chat room title is sent as a CHATROOM_INFO record, the shop titles as a bare
                // string. The record is declared outside the expression so that its address stays
                // valid for the send.
                const intptr_t title = std::is_same_v<Window, UIChatRoomTitle> ? P(&room) : P("Fernbrook Wares");
                // The window manager is global and may hold other windows, so the row checks for
                // one more and not for exactly one.
                const int before = T::WindowCount();
                if (id == offId) {
                    a.SendMsg(nullptr, offId);
                    EXPECT_EQ(a.*slot, nullptr);
                }
                a.SendMsg(nullptr, onId, title);
                ASSERT_NE(dynamic_cast<Window*>(a.*slot), nullptr);
                EXPECT_EQ(T::WindowCount(), before + 1);
                EXPECT_EQ((a.*slot)->m_x, 400 - 70);
                // Heights are given for a 480 line screen and scaled to 600 in whole numbers: 110
                // * 600 / 480 is 137, so the box sits at 300 - 137 = 163.
                EXPECT_EQ((a.*slot)->m_y, 300 - 110 * 600 / 480);
                UIWindow* window = a.*slot;
                a.SendMsg(nullptr, offId);
                EXPECT_EQ(a.*slot, nullptr);
                // The off message only marks the box for deletion; the purge carries it out, so
                // the draw list is checked after it.
                g_windowMgr.PurgeDeletedWindows();
                EXPECT_FALSE(g_windowMgr.IsInDrawList(window));
            }};
}
// An action or skill use of the actor on another one (5001): the record
// `send` builds is sent as `id`, and the target lists the hit it queues.
template <typename Record>
Row Acts(int id, Record record, int hitMessage, int state)
{
    return {id, [=](T& t, A& a) {
                MsgActor target;
                t.Place(target, 5001);
                // The sender finds its target through the mode by id, so the target has to be
                // registered before the message goes out.
                t.m_mode.actors[5001] = &target;
                a.SendMsg(nullptr, id, P(&record));
                // Taken out before the first ASSERT, which may leave the function early; the
                // target is a local and the mode must not keep a pointer to it.
                t.m_mode.actors.erase(5001);
                ASSERT_EQ(target.m_delayedMsgs.size(), 1u);
                EXPECT_EQ(target.m_delayedMsgs.front().m_messageId, hitMessage);
                EXPECT_EQ(target.m_delayedMsgs.front().m_damage, 30);
                EXPECT_EQ(target.m_delayedMsgs.front().m_attackerId, T::kActorId);
                EXPECT_EQ(a.m_targetId, 5001);
                EXPECT_EQ(a.m_state, state);
            }};
}
// Damage 30 and target 5001 are the values Acts checks on the queued hit. The braces zero the
// remaining fields.
ACTOR_ACTION_INFO Attack()
{
    ACTOR_ACTION_INFO info{};
    info.damage = 30;
    info.targetId = 5001;
    info.count = 1;
    info.cellX = info.cellY = -1;
    return info;
}
// Same damage and target as Attack, so both go through the same checks in Acts. The skill is what
// differs: its hit is queued as 39 and leaves the user in state 7, where the plain attack queues
// 26 and gives state 2.
SKILL_ACTION_INFO SkillHit()
{
    SKILL_ACTION_INFO info{};
    info.skillId = 5;
    info.damage = 30;
    info.action = 4;
    info.targetId = 5001;
    info.level = 2;
    info.count = 1;
    info.cellX = info.cellY = -1;
    return info;
}

// A status shown on the actor: status 416 greys it and holds its motion.
Row Status(int id)
{
    return {id, [=](T&, A& a) {
                // The answer is checked as well, because a status message returns a result to its
                // sender.
                EXPECT_EQ(a.SendMsg(nullptr, id, 416, 1), 0);
                EXPECT_EQ(a.m_color, 0xFF404040u);
                EXPECT_EQ(a.m_freezeMotion, 1);
                EXPECT_EQ(a.m_colorLocked, 1);
            }};
}
// The null function sends the id down the comparison branch of the test, where the actor is
// measured against a bare object.
Row Unhandled(int id) { return {id, nullptr}; }

// Entries must follow id order without gaps, as the test requires each row's id to equal its
// index. Every row gets a fresh actor, so a row that needs an earlier message sends it itself.
std::vector<Row> Rows()
{
    using N = std::vector<std::tuple<int, uint32_t, int>>;
    return {
        {0, [](T& t, A& a) {
             // The path starts at the session's server time, so the walk has just begun: the state
             // is walking, but the step is still the first.
             const ACTOR_PATH_INFO path = MsgRecords::Path(t.m_session.serverTime, 10, 10, 13, 10);
             a.SendMsg(nullptr, 0, P(&path));
             EXPECT_EQ(a.m_state, 1);
             EXPECT_EQ(a.m_pathStep, 0);
             EXPECT_EQ(a.m_destCellX, 13);
             EXPECT_EQ(a.m_path.m_steps.back().x, 13);
         }},
        Unhandled(1), Unhandled(2),
        {3, [](T&, A& a) {
             // The record names id 99 while the actor is 41, which shows whether the message takes
             // over the id.
             ACTOR_APPEAR_INFO info = MsgRecords::Appear(99, 1002, 12, 9);
             info.direction = 7;
             info.guildId = 77;
             info.emblemVersion = 0;
             a.SendMsg(nullptr, 3, P(&info));
             EXPECT_EQ(a.m_id, 41u);  // a refresh keeps the id
             // Direction 7 gives 7 * 45 + 180 = 495; the rotation is not brought back below 360.
             EXPECT_EQ(a.m_rotation, 495.0f);
             // The grid's middle is cell 20, a cell is 5 units wide and the half reaches its
             // centre: cell 12 lies at -37.5 and cell 9 at -52.5.
             EXPECT_EQ(a.m_position[0], (12 - 20 + 0.5f) * 5);
             EXPECT_EQ(a.m_position[2], (9 - 20 + 0.5f) * 5);
             EXPECT_EQ(a.m_position[1], -3.0f);
             EXPECT_EQ(a.m_destCellX, 12);
             EXPECT_EQ(a.m_xSize, 3);
             EXPECT_EQ(a.m_objectClass, 5);
             EXPECT_EQ(a.m_guildId, 77);
             // A refresh sets no new look, unlike message 4, which sets one.
             EXPECT_TRUE(a.looks.empty());
         }},
        {4, [](T&, A& a) {
             ACTOR_APPEAR_INFO info = MsgRecords::Appear(55, 1002, 12, 9);
             info.headPalette = 7;
             a.SendMsg(nullptr, 4, P(&info), 1);
             // Here the actor takes the record's id, where message 3 kept its own.
             EXPECT_EQ(a.m_id, 55u);
             ASSERT_EQ(a.looks.size(), 1u);
             EXPECT_EQ(a.looks[0].job, 1002);
             EXPECT_EQ(a.looks[0].third, 0);
             EXPECT_EQ(a.m_moveSpeed, 200);
             EXPECT_EQ(a.m_pickTag, 6);
             EXPECT_EQ(a.m_objectClass, 100);
             EXPECT_EQ(a.marks, std::make_pair(7, 8));
             // The alpha is 0x44, so the actor is still mostly transparent right after it appears.
             EXPECT_EQ(a.m_color, 0x44FFFFFFu);
             EXPECT_EQ(a.m_state, 0);
         }},
        {5, [](T& t, A& a) {
             const ACTOR_APPEAR_MOVE_INFO info = MsgRecords::Move(55, 1002, t.m_session.serverTime, 10, 10, 10, 13);
             a.SendMsg(nullptr, 5, P(&info));
             // Messages 5 and 6 both bring a moving actor. This one keeps the id and passes 1 as
             // the look's third value; 6 takes the new id and passes 0.
             EXPECT_EQ(a.m_id, 41u);
             EXPECT_EQ(a.looks.at(0).third, 1);
             EXPECT_EQ(a.m_state, 1);
             EXPECT_EQ(a.m_destCellY, 13);
             EXPECT_EQ(a.m_pickTag, 4);
         }},
        {6, [](T& t, A& a) {
             ACTOR_APPEAR_MOVE_INFO info = MsgRecords::Move(55, 1002, t.m_session.serverTime, 12, 10, 15, 10);
             info.srcSubX = 12;
             a.SendMsg(nullptr, 6, P(&info));
             EXPECT_EQ(a.m_id, 55u);
             EXPECT_EQ(a.looks.at(0).third, 0);
             // Sub-cell positions count in sixteenths with 8 as the centre: 12 is 4 beyond it, and
             // 4 * 5 / 16 = 1.25 units are added to -37.5, giving -36.25.
             EXPECT_EQ(a.m_position[0], (12 - 20 + 0.5f) * 5 + 4 * 5 / 16.0f);
             EXPECT_EQ(a.m_state, 1);
             EXPECT_EQ(a.m_destCellX, 15);
         }},
        {7, [](T&, A& a) {
             a.SendMsg(nullptr, 7, P("Good morning, Fernbrook"), 0x00FF00);
             auto* balloon = dynamic_cast<UITransBalloonText*>(a.m_chatBalloon);
             ASSERT_NE(balloon, nullptr);
             EXPECT_TRUE(g_windowMgr.IsInDrawList(balloon));
             EXPECT_EQ(balloon->m_textColor, 0x00FF00u);
             EXPECT_EQ(a.m_chatWidth, balloon->m_w);
             // Works out as 163, the same height above the actor as the title boxes.
             EXPECT_EQ(balloon->m_y, 300 - 110 * 600 / 480);
         }},
        Unhandled(8), Unhandled(9), Unhandled(10), Acts(11, Attack(), 26, 2),
        {12, [](T&, A& a) {
             a.SendMsg(nullptr, 12);
             EXPECT_EQ(a.m_state, 3);
         }},
        Unhandled(13), Unhandled(14), Unhandled(15), Unhandled(16), Unhandled(17), Unhandled(18),
        {19, [](T& t, A& a) {
             a.SendMsg(nullptr, 19, 14, 10, 0, 0);
             EXPECT_EQ(a.m_state, 1);
             EXPECT_EQ(a.m_slideMove, 1);
             EXPECT_EQ(a.m_destCellX, 14);
             float x, z;
             t.m_mode.CellToWorld(14, 10, x, z);
             // A slide puts the actor on the destination cell at once, even though the state says
             // it is walking.
             EXPECT_EQ(a.m_position[0], x);
         }},
        Launches(20, 7),
        {21, [](T& t, A& a) {
             a.SendMsg(nullptr, 21, 5);
             ASSERT_EQ(t.MsgEffectCount(), 1u);
             EXPECT_EQ(t.LastMsgEffect()->m_madeKind, RecordedMsgEffect::kEmotion);
             EXPECT_EQ(t.LastMsgEffect()->m_emotion, 5);
             EXPECT_EQ(t.LastMsgEffect()->m_actor, &a);
             // Emotion 5 does not take slot 10, so message 118 has no hold on it; emotion 34 in
             // that row does.
             EXPECT_EQ(a.m_attachedFx[10], nullptr);
         }},
        Unhandled(22), Unhandled(23), Unhandled(24), Unhandled(25),
        Hit(26, N{{30, kWhite, 14}}, 4), Queues(27, 90, 111),
        {28, [](T&, A& a) {
             a.SendMsg(nullptr, 28);
             // The id becomes 100000 - 41 = 99959, so a lookup by the old id no longer matches
             // this dead actor.
             EXPECT_EQ(a.m_id, uint32_t(100000 - 41));
             EXPECT_EQ(a.m_state, 3);
         }},
        Unhandled(29), Unhandled(30), Unhandled(31),
        Title<UIChatRoomTitle>(32, 32, 33, &CGameActor::m_nameBalloon),
        Title<UIChatRoomTitle>(33, 32, 33, &CGameActor::m_nameBalloon),
        Unhandled(34), Unhandled(35), Launches(36, 68), Acts(37, SkillHit(), 39, 7),
        {38, [](T& t, A& a) {
             const CELL_SKILL_INFO earthSpike{484, 0, 12, 10, 1};
             a.SendMsg(nullptr, 38, P(&earthSpike));
             EXPECT_EQ(t.Waves(), std::vector<std::string>{"effect\\wizard_earthspike.wav"});
             // The skill is aimed at a cell and not at an actor, so any target is dropped.
             EXPECT_EQ(a.m_targetId, 0);
             EXPECT_EQ(a.m_state, 7);  // the skill's default state
         }},
        Hit(39, N{{30, kWhite, 14}}, 0),
        Unhandled(40), Unhandled(41), Unhandled(42),
        {43, [](T& t, A& a) {
             // 0x10 is bit 4 alone, and 9 is the value that ends up as the pick tag. Message 101
             // makes the same kind 14 effect in the same slot 0.
             const ACTOR_STATE_WORDS words{0, 0x10, 0, 9};
             a.SendMsg(nullptr, 43, P(&words));
             EXPECT_EQ(a.m_pickTag, 9);
             EXPECT_EQ(a.m_effectState, 0x10u);
             ASSERT_NE(a.m_attachedFx[0], nullptr);  // bit 4: the job effect
             EXPECT_EQ(t.LastMsgEffect()->m_madeKind, 14);
         }},
        Unhandled(44), Unhandled(45), Unhandled(46), Unhandled(47),
        {48, [](T& t, A& a) {
             // Gives slot 2 an effect to lose. Message 48 identifies it by its sender, so the same
             // message sent from null must leave the list alone.
             a.SendMsg(nullptr, 56);
             RecordedMsgEffect* effect = t.LastMsgEffect();
             a.SendMsg(nullptr, 48);  // from no effect: nothing
             EXPECT_EQ(a.m_attached.size(), 1u);
             a.SendMsg(effect, 48);
             EXPECT_EQ(a.m_attachedFx[2], nullptr);
             EXPECT_TRUE(a.m_attached.empty());
         }},
        Unhandled(49), Unhandled(50),
        {51, [](T& t, A& a) {
             // The mark's kind is read from the actor when the message arrives, so it has to be
             // set first.
             a.m_markKind = 2;
             a.SendMsg(nullptr, 51);
             ASSERT_NE(a.m_attachedFx[1], nullptr);
             EXPECT_EQ(t.LastMsgEffect()->m_madeKind, 16);
             EXPECT_EQ(t.LastMsgEffect()->m_shown, 1);
         }},
        Off(52, 51, 1), Unhandled(53),
        Title<UIMerchantShopTitle>(54, 55, 54, &CGameActor::m_nameBalloon2),
        Title<UIMerchantShopTitle>(55, 55, 54, &CGameActor::m_nameBalloon2),
        On(56, 2, 2), Off(57, 56, 2), On(58, 3, 3), Off(59, 58, 3), Unhandled(60),
        {61, [](T& t, A& a) {
             a.SendMsg(nullptr, 61, 3, 4);
             float x, z;
             t.m_mode.CellToWorld(3, 4, x, z);
             EXPECT_EQ(a.m_position[0], x);
             EXPECT_EQ(a.m_position[2], z);
             EXPECT_EQ(a.m_position[1], -3.0f);
             // The destination moves along with the position, so no walk to the old cell is left
             // over.
             EXPECT_EQ(a.m_destCellY, 4);
         }},
        OneShot(62, 4), OneShot(63, 5), Unhandled(64), Unhandled(65), Unhandled(66),
        On(67, 6, 4), Off(68, 67, 4), On(69, 7, 5, 10), Off(70, 69, 5, 0), On(71, 8, 6), Off(72, 71, 6),
        On(73, 9, 7), Off(74, 73, 7), On(75, 10, 8), Off(76, 75, 8), Unhandled(77), On(78, 11, 9), Off(79, 78, 9),
        Unhandled(80),
        {81, [](T&, A& a) {
             a.SendMsg(nullptr, 81, 5001);
             EXPECT_EQ(a.m_targetId, 5001);
         }},
        {82, [](T& t, A& a) {
             a.SendMsg(nullptr, 82, 3000);
             ASSERT_NE(a.m_progressBar, nullptr);
             EXPECT_EQ(a.m_progressBar->m_w, 60);
             EXPECT_EQ(a.m_progressStartTime, t.m_res.now);
             // The end is counted from the resources' clock, in the same units as the message's
             // 3000. A new bar therefore always starts empty.
             EXPECT_EQ(a.m_progressEndTime, t.m_res.now + 3000);
         }},
        {83, [](T& t, A& a) {
             a.SendMsg(nullptr, 82, 3000);
             a.SendMsg(nullptr, 83);
             EXPECT_EQ(a.m_progressBar, nullptr);
             EXPECT_TRUE(t.m_mode.packets.empty());  // not the user's character
         }},
        Unhandled(84), Unhandled(85), Unhandled(86), Unhandled(87),
        {88, [](T& t, A& a) {
             a.SendMsg(nullptr, 88, 1234, intptr_t(kWhite), 14);
             EXPECT_EQ(t.Numbers(), (N{{1234, kWhite, 14}}));
             // One effect is attached per digit, four for 1234; Numbers puts the digits together
             // again.
             EXPECT_EQ(a.m_attached.size(), 4u);
         }},
        {89, [](T& t, A& a) {
             a.SendMsg(nullptr, 89, intptr_t(0xFFFF0000));
             ASSERT_EQ(t.MsgEffectCount(), 1u);
             EXPECT_EQ(t.LastMsgEffect()->m_madeKind, 13);
             EXPECT_EQ(t.LastMsgEffect()->m_color, 0xFFFF0000u);
             EXPECT_EQ(a.m_missCount, 1);
         }},
        Unhandled(90), Unhandled(91), OneShot(92, 12), Hit(93, N{{30, kYellow, 16}}, 4, 12),
        {94, [](T& t, A& a) {
             const DELAYED_ACTOR_MSG hit = MsgRecords::Hit(94, 30, 5001, T::kActorId);
             a.SendMsg(nullptr, 94, P(&hit));
             // The record carries damage 30, yet the id shows the kind 13 effect in place of a
             // number and leaves the actor standing.
             EXPECT_TRUE(t.Numbers().empty());
             ASSERT_EQ(t.MsgEffectCount(), 1u);
             EXPECT_EQ(t.LastMsgEffect()->m_madeKind, 13);
             EXPECT_EQ(a.m_state, 0);
         }},
        OneShot(95, 13), Hit(96, N{{30, kWhite, 14}}, 4), Hit(97, N{{30, kWhite, 14}}, 0),
        {98, [](T& t, A& a) {
             // The actor is killed and made unpickable first, so that both being undone by 98 can
             // be seen.
             a.SendMsg(nullptr, 12);
             a.m_pickable = 0;
             a.SendMsg(nullptr, 98);
             EXPECT_EQ(a.m_state, 0);
             EXPECT_EQ(a.m_pickable, 1);
             EXPECT_FALSE(t.m_mode.itemUsePending);
         }},
        {99, [](T& t, A& a) {
             a.SendMsg(nullptr, 99);
             // The id is given up at once, while the actor itself goes on fading for another 510
             // on the clock.
             EXPECT_EQ(a.m_id, uint32_t(-1));
             EXPECT_EQ(a.m_fadeEndTime, t.m_res.now + 510);
         }},
        Unhandled(100),
        {101, [](T& t, A& a) {
             a.SendMsg(nullptr, 101);
             ASSERT_NE(a.m_attachedFx[0], nullptr);
             EXPECT_EQ(t.LastMsgEffect()->m_madeKind, 14);
             EXPECT_EQ(t.LastMsgEffect()->m_motionDelay, 6.0f);
         }},
        {102, [](T& t, A& a) {
             a.SendMsg(nullptr, 101);
             RecordedMsgEffect* effect = t.LastMsgEffect();
             a.SendMsg(nullptr, 102);
             EXPECT_EQ(a.m_attachedFx[0], nullptr);
             EXPECT_TRUE(effect->m_remove);
             // The effect object lives on until the world deletes it, so it is also hidden
             // straight away.
             EXPECT_EQ(effect->m_drawn, 0);
         }},
        Unhandled(103), Unhandled(104), Unhandled(105), Unhandled(106), Off(107, 58, 3),
        {108, [](T& t, A& a) {
             a.SendMsg(nullptr, 108);
             EXPECT_EQ(a.m_motion, 4);
             EXPECT_EQ(a.m_motionStartTime, t.m_res.now);
             EXPECT_FALSE(t.m_mode.Sent(12).empty());  // registered on its cell
         }},
        Unhandled(109), Status(110), Hit(111, N{{30, kWhite, 21}, {90, kYellow, 22}}, 4),
        Unhandled(112), Unhandled(113), Unhandled(114), Unhandled(115), Unhandled(116), Unhandled(117),
        {118, [](T& t, A& a) {
             // Emotion 34 is kept in slot 10, which is how 118 finds the effect it has to end.
             a.SendMsg(nullptr, 21, 34);
             RecordedMsgEffect* emotion = t.LastMsgEffect();
             EXPECT_EQ(a.m_attachedFx[10], emotion);
             a.SendMsg(nullptr, 118);
             EXPECT_TRUE(emotion->m_remove);
             EXPECT_EQ(a.m_attachedFx[10], nullptr);
             t.m_mode.DeleteRemoved();
             EXPECT_TRUE(a.m_attached.empty());
         }},
        Unhandled(119), Unhandled(120), Unhandled(121),
        {122, [](T& t, A& a) {
             const ACTOR_APPEAR_MOVE_INFO info = MsgRecords::Move(56, 1002, t.m_session.serverTime, 10, 10, 10, 7);
             a.SendMsg(nullptr, 122, P(&info));
             // Takes over the id 56, while 123 below gets the same record and stays 41; both start
             // the walk.
             EXPECT_EQ(a.m_id, 56u);
             EXPECT_EQ(a.m_state, 1);
         }},
        {123, [](T& t, A& a) {
             const ACTOR_APPEAR_MOVE_INFO info = MsgRecords::Move(56, 1002, t.m_session.serverTime, 10, 10, 10, 7);
             a.SendMsg(nullptr, 123, P(&info));
             EXPECT_EQ(a.m_id, 41u);
             EXPECT_EQ(a.m_state, 1);
         }},
        Unhandled(124), Aura(125, {200, 977}), Launches(126, 336),
        {127, [](T&, A& a) {
             a.SendMsg(nullptr, 127, 0x10, 0x20, 0x30);
             // The three arguments are red, green and blue, packed under a full alpha.
             EXPECT_EQ(a.m_color, 0xFF102030u);
             EXPECT_EQ(a.m_colorLocked, 1);
             EXPECT_EQ(a.m_savedColor[0], 0xFF);
             // The array starts with alpha, so index 2 is green, 0x20.
             EXPECT_EQ(a.m_tintColor[2], 0x20);
         }},
        {128, [](T&, A& a) {
             a.SendMsg(nullptr, 127, 0x10, 0x20, 0x30);
             a.SendMsg(nullptr, 128);
             EXPECT_EQ(a.m_savedColor[0], 0);
             EXPECT_EQ(a.m_colorLocked, 0);
             // Ending the tint clears the saved colour and the lock only; the tinted colour stays
             // on the actor until something else sets it.
             EXPECT_EQ(a.m_color, 0xFF102030u);
         }},
        Hit(129, N{{90, kWhite, 22}}, 4, 22), Queues(130, 90, 129), OneShot(131, 22), Hit(132, N{{90, kWhite, 22}}, 4),
        Queues(133, 90, 132), On(134, 31, 11), Off(135, 134, 11), Unhandled(136),
        {137, [](T& t, A& a) {
             // The effect's kind follows the job, 35 for 4056 and 42 for 4098 in the next row, so
             // the job must be set before the message.
             a.m_job = 4056;
             a.SendMsg(nullptr, 137);
             ASSERT_NE(a.m_attachedFx[1], nullptr);
             EXPECT_EQ(t.LastMsgEffect()->m_madeKind, 35);
         }},
        {138, [](T& t, A& a) {
             a.m_job = 4098;
             a.SendMsg(nullptr, 137);
             RecordedMsgEffect* effect = t.LastMsgEffect();
             EXPECT_EQ(effect->m_madeKind, 42);
             a.SendMsg(nullptr, 138);
             EXPECT_EQ(a.m_attachedFx[1], nullptr);
             EXPECT_TRUE(effect->m_remove);
         }},
        Launches(139, 790),
        {140, [](T&, A& a) {
             // Launches effect 790, as the row before checks, so that 140 has something to end.
             a.SendMsg(nullptr, 139);
             a.SendMsg(nullptr, 140);
             EXPECT_TRUE(T::EffectTypes(a).empty());
         }},
        Title<UIMerchantShopTitle>(141, 141, 142, &CGameActor::m_nameBalloon3),
        Title<UIMerchantShopTitle>(142, 141, 142, &CGameActor::m_nameBalloon3),
        Unhandled(143),
        {144, [](T&, A& a) {
             a.SendMsg(nullptr, 144, 14, 10);
             EXPECT_EQ(a.m_state, 1);
             EXPECT_EQ(a.m_destCellX, 14);
             EXPECT_EQ(a.m_motion, 7);
             EXPECT_EQ(a.m_freezeMotion, 1);
             // Four cells at 15 each make 60 in all, and the actor is held on motion 7 meanwhile,
             // so it glides instead of walking.
             EXPECT_EQ(a.m_path.m_steps.back().time - a.m_path.m_steps.front().time, 4u * 15);
         }},
        {145, [](T&, A& a) {
             a.m_gaugeScale = 1;
             a.SendMsg(nullptr, 145, 40, 100, 0);
             ASSERT_NE(a.m_hpGauge, nullptr);
             EXPECT_EQ(a.m_hpGauge->m_w, 100);
             EXPECT_EQ(a.m_hpGauge->m_h, 11);
             EXPECT_EQ(a.m_hpGauge->m_hp, 40);
             EXPECT_EQ(a.m_hpGauge->m_x, 400 - 50);
             // 12 * 600 / 480 is 15, so the gauge hangs 15 below the actor's point; 50 is half its
             // width and centres it.
             EXPECT_EQ(a.m_hpGauge->m_y, 300 + 12 * 600 / 480);
             UIPcGage* gauge = a.m_hpGauge;
             a.SendMsg(nullptr, 145, 30, 100, 0);
             // A second value updates the gauge that is there, and a negative one takes it away.
             // The removal also matters for the size check below, which needs a new gauge.
             EXPECT_EQ(a.m_hpGauge, gauge);
             a.SendMsg(nullptr, 145, -1, 100, 0);
             EXPECT_EQ(a.m_hpGauge, nullptr);
             // A server's largest size step makes a gauge of ten steps.
             a.m_gaugeScale = 255;
             a.SendMsg(nullptr, 145, 40, 100, 0);
             ASSERT_NE(a.m_hpGauge, nullptr);
             // Each step adds 40 to the width and 6 to the height: one step gives 100 by 11 and
             // ten give 460 by 65, so 255 is cut to ten.
             EXPECT_EQ(a.m_hpGauge->m_w, 460);
             EXPECT_EQ(a.m_hpGauge->m_h, 65);
         }},
        Aura(146, {1022, 1023}),
        Aura(147, {978, 979}),
    };
}

TEST_F(ActorMsgTest, EveryIdFrom0To147DoesWhatItsRowSays)
{
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 148u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // An ASSERT, because one missing or doubled row would put all later ones out of step.
        ASSERT_EQ(row.id, int(i));
        SCOPED_TRACE("message " + std::to_string(row.id));
        // The fixture lives through the whole loop, so what one row recorded has to go before the
        // next row counts its own effects and messages.
        m_mode.msgEffects.clear();
        m_mode.messages.clear();
        m_res.waves.clear();
        m_res.ClearWorld();
        ForgetSpawned();
        {
            // The actor dies inside this block, so windows its destructor queues are there for the
            // purge that follows.
            MsgActor actor;
            Place(actor);
            if (row.run) {
                row.run(*this, actor);
            } else {
                // The bare object's answer to the same message is the actor's.
                int query = 7;
                // Message 120 takes the address of an int in its first argument, so it gets a real
                // one; the plain 7 would be used as an address.
                const intptr_t par1 = row.id == 120 ? reinterpret_cast<intptr_t>(&query) : 7;
                CAbleToMakeEffect bare;
                bare.SendMsg(nullptr, row.id, par1, 3, 0, 0);
                // Taken after the bare object's turn, so what that added to the shared records is
                // not blamed on the actor.
                const Snapshot before = Take(*this, actor);
                actor.SendMsg(nullptr, row.id, par1, 3, 0, 0);
                EXPECT_EQ(EffectTypes(actor), EffectTypes(bare));
                EXPECT_EQ(actor.m_beam1 != nullptr, bare.m_beam1 != nullptr);
                Snapshot after = Take(*this, actor);
                // An effect launched by the message may play a sound of its own, which the bare
                // object would do too, so sounds are left out of the comparison.
                after.waves = before.waves;
                EXPECT_TRUE(after == before);
            }
            // The same message 49 the actor's destructor sends to its attached effects. It goes to
            // all recorded ones while the actor still exists, since the mode keeps them longer
            // than the actor lives.
            for (RecordedMsgEffect* effect : m_mode.MsgEffects()) effect->SendMsg(nullptr, 49);
        }
        // Carries out the deletions still queued, so the next row starts without this row's
        // windows in its count.
        g_windowMgr.PurgeDeletedWindows();
    }
}

} // namespace

