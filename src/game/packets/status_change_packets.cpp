// Statuses starting and ending on objects: the four timed reports
// (0x043F, 0x0983, 0x08FF, 0x0984), all worked by ApplyStatusChange, and
// the short on/off notice (0x0196). The object's actor hears of it; for the
// user the status icons and their clocks are kept, and the user's and the
// party members' statuses get a chat line and a few looks of their own.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "game/packets/status_change_packets.h"

#include "actors/player.h"
#include "game/game_move_services.h"
#include "game/game_name_services.h"
#include "game/game_neighbours.h"
#include "game/packet_reader.h"
#include "game/packets/status_change_tables.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "world/world.h"

int32_t g_monsterDisguiseView = 0;

namespace {

using game::PacketReader;

constexpr int kActorStatus = 110, kActorRemoveEffect = 109;
constexpr int kActorMsg69 = 69, kActorMsg70 = 70, kActorMsg128 = 128;
constexpr uint32_t kOnColour = 0xFFFF00, kOffColour = 0x0000FF;
constexpr int kOwnChannel = 7, kMemberChannel = 9;
constexpr int kMemberPrefixMsg = 1275;
constexpr int kMinutesLeftMsg = 2031, kShortMinutesMsg = 2471, kHoursMinutesMsg = 2472, kTimedValueMsg = 2462;
constexpr int kRateMsg = 1924;
// A remaining time of 9999 ms means no limit; such an icon ends at 999999.
constexpr uint32_t kUnlimitedRemaining = 9999, kNoEnd = 999999;
constexpr uint32_t kMinuteMs = 60000;
constexpr int kLastEffectId = 60000;
constexpr char kGolemWave[] = "lava_golem_move.wav";
constexpr float kWaveFar = 250, kWaveNear = 40, kWaveVolume = 1.0f;

// The four layouts of a timed report: where each field lies (-1: not
// carried; the on flag then reads 1, the total 0).
struct StatusLayout {
    uint16_t packetId;
    int typeAt, idAt, onAt, remainingAt, valuesAt, totalAt;
    int extended;
};
constexpr StatusLayout kStatusLayouts[] = {
    {0x043F, 2, 4, 8, 9, 13, -1, 0},
    {0x0983, 2, 4, 8, 13, 17, 9, 0},
    {0x08FF, 6, 2, -1, 8, 12, -1, 1},
    {0x0984, 6, 2, -1, 12, 16, 8, 1},
};

game::StatusChangePackets::StatusChange Unpack(const StatusLayout& layout, const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    game::StatusChangePackets::StatusChange s;
    s.id = r.I32(layout.idAt);
    s.on = layout.onAt < 0 ? 1 : r.U8(layout.onAt);
    s.type = r.I16(layout.typeAt);
    s.remaining = r.U32(layout.remainingAt);
    for (int i = 0; i < 3; ++i) s.values[i] = r.I32(layout.valuesAt + 4 * i);
    s.extended = layout.extended;
    s.total = layout.totalAt < 0 ? 0 : r.U32(layout.totalAt);
    return s;
}

// Types whose timed report has an action of its own when it starts or ends.
constexpr int kOnActions[] = {29, 182, 253, 260, 339, 354, 358, 433, 434, 435, 439, 441,
                              451, 452, 453, 621, 651, 665, 673, 675, 676, 710};
constexpr int kOffActions[] = {29, 253, 260, 339, 358, 363, 364, 365, 366, 367, 433, 434, 435, 673};
// Started, these only reach the user's actor and the status display.
constexpr int kActorOnlyTypes[] = {621, 651, 665, 675};
// Started, these reach the user's actor first and then run the whole report.
constexpr int kActorFirstTypes[] = {676, 710};
// Restarted effects: the type's effect goes and comes again.
struct RestartedEffect {
    int type, effect;
};
constexpr RestartedEffect kRestartedEffects[] = {{434, 879}, {439, 865}, {441, 867}, {451, 871}, {452, 873}, {453, 875}};
// The effects status 339 shows one of.
constexpr int kFirstMarkEffect = 758, kLastMarkEffect = 767, kMarkEffectBase = 757;

template <size_t N> bool Holds(const int (&list)[N], int value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// Removes every effect of the id the actor holds (at most as many as it has).
void RemoveEveryEffect(CGameActor& actor, int effect) {
    for (size_t n = actor.m_effects.size(); n > 0 && actor.HasEffect(effect); --n)
        actor.SendMsg(nullptr, kActorRemoveEffect, effect);
}

void RemoveMarkEffects(CGameActor& actor) {
    for (int effect = kFirstMarkEffect; effect <= kLastMarkEffect; ++effect)
        actor.SendMsg(nullptr, kActorRemoveEffect, effect);
}

// An effect whose id comes from a packet's value: nothing outside the ids
// effects have.
void LaunchEffectOf(CGameActor& actor, int64_t effect) {
    if (effect >= 0 && effect <= kLastEffectId) actor.LaunchEffect(int(effect), 0, 0, 0, 0);
}

void PlayGolemWave() { shell::Need<game::IGameMoveServices>().PlayWave(kGolemWave, 0, 0, 0, kWaveFar, kWaveNear, kWaveVolume); }

} // namespace

namespace game {

void StatusChangePackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<StatusChangePackets> kRoutes[] = {
        {0x043F, &StatusChangePackets::OnTimedStatus},       // 0x043F
        {0x0983, &StatusChangePackets::OnTimedStatusTotal},  // 0x0983
        {0x08FF, &StatusChangePackets::OnStatusReport},      // 0x08FF
        {0x0984, &StatusChangePackets::OnStatusReportTotal}, // 0x0984
        {0x0196, &StatusChangePackets::OnStatusOnOff},       // 0x0196
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// The four timed reports differ only in their layout.
void StatusChangePackets::OnTimedStatus(const uint8_t* packet, int length) {
    ApplyStatusChange(Unpack(kStatusLayouts[0], packet, length));
}

void StatusChangePackets::OnTimedStatusTotal(const uint8_t* packet, int length) {
    ApplyStatusChange(Unpack(kStatusLayouts[1], packet, length));
}

void StatusChangePackets::OnStatusReport(const uint8_t* packet, int length) {
    ApplyStatusChange(Unpack(kStatusLayouts[2], packet, length));
}

void StatusChangePackets::OnStatusReportTotal(const uint8_t* packet, int length) {
    ApplyStatusChange(Unpack(kStatusLayouts[3], packet, length));
}

CGameActor* StatusChangePackets::UserActor() const {
    CWorld* world = m_context.mode.World();
    return world ? world->m_player : nullptr;
}

// The first steps both reports share: the object's actor hears of it; then
// only the user and the party members in state 0 go on, a member's line
// starting with the member's name.
bool StatusChangePackets::StartStatusReport(int32_t id, int type, int on, int32_t value1, int32_t value2, std::string& prefix) {
    CWorld* world = m_context.mode.World();
    if (id != g_session.m_aid && world)
        if (CAbleToMakeEffect* actor = world->GetGameActorById(id))
            actor->SendMsg(nullptr, kActorStatus, type, on, value1, value2);
    if (id == g_session.m_aid) return true;
    const MEMBER_INFO member = g_session.FindPartyMember(id);
    if (id == 0 || member.m_aid != id || member.m_state != 0) return false;
    prefix = text::CheckedFormat(m_context.client.MsgStr(kMemberPrefixMsg), {member.m_name});
    return true;
}

// The end both reports share: the status display, the chat line (when the
// text says more than one character) and, for the user, the actor.
void StatusChangePackets::EndStatusReport(int32_t id, int type, int on, int32_t value1, const std::string& prefix,
                                const std::string& line) {
    NotifyStatusChanged(id);
    if (line.size() > 1)
        m_context.mode.ShowChatLine(prefix + line, on ? kOnColour : kOffColour, true, id == g_session.m_aid ? kOwnChannel : kMemberChannel);
    if (id == g_session.m_aid)
        if (CGameActor* user = UserActor()) user->SendMsg(nullptr, kActorStatus, type, on, value1, 0);
}

// The status icons beside the screen's edge belong to the effect on the
// user; a change of the user's statuses asks it to rebuild them.
void StatusChangePackets::NotifyStatusChanged(int32_t id) { m_context.mode.PulsePlayerEffect(id); }

void StatusChangePackets::AddStatusIcon(const StatusChange& s) {
    const uint32_t now = m_context.mode.SkillClockNow();
    const int32_t value1 = s.values[0];
    ActiveStatus icon;
    icon.id = s.type;
    icon.endTick = s.remaining == kUnlimitedRemaining ? kNoEnd : now + s.remaining;
    icon.values = {s.type >= 363 && s.type <= 367 ? (value1 & 3) : s.type == 339 ? value1 : 0, int32_t(s.total),
                   int32_t(s.remaining)};
    m_context.names.RemoveActiveStatuses(s.type);
    m_context.names.RemoveStatusTimer(s.type);
    // The older layouts carry no total: their clock runs over the time left
    // rather than from an offset below zero.
    const uint32_t length = std::max(s.total, s.remaining);
    if (icon.endTick != kNoEnd) m_context.names.SetStatusTimer(s.type, length, now, length - s.remaining);
    m_context.names.AddActiveStatus(icon);
}

// The line of a started status: its text, or its times and values filled in.
std::string StatusChangePackets::TimedStatusOnLine(const StatusChange& s) {
    const int64_t minutes = s.remaining / kMinuteMs;
    const int32_t value1 = s.values[0];
    switch (s.type) {
    case 250:
        return minutes > 0 ? text::CheckedFormat(m_context.client.MsgStr(kMinutesLeftMsg), {minutes, value1}) : "";
    case 252:
        if (minutes <= 0) return "";
        if (minutes < 60) return text::CheckedFormat(m_context.client.MsgStr(kShortMinutesMsg), {minutes, value1});
        return text::CheckedFormat(m_context.client.MsgStr(kHoursMinutesMsg), {minutes / 60, minutes % 60, value1});
    case 312:
        return minutes > 0 ? text::CheckedFormat(m_context.client.MsgStr(kTimedValueMsg), {minutes, value1}) : "";
    case 636: {
        const double rate = value1 / 100.0 + 1.0;
        return text::CheckedFormat(m_context.client.MsgStr(kRateMsg), {s.values[1], rate});
    }
    default: break;
    }
    const game::StatusTextRow* row = game::FindTimedStatusText(s.type);
    return row && row->onText ? m_context.client.MsgStr(row->onText) : "";
}

void StatusChangePackets::ApplyStatusChange(const StatusChange& s) {
    std::string prefix;
    if (!StartStatusReport(s.id, s.type, s.on, s.values[0], s.values[1], prefix)) return;
    const bool own = s.id == g_session.m_aid, on = s.on == 1;
    CGameActor* user = own ? UserActor() : nullptr;
    const game::StatusTextRow* row = game::FindTimedStatusText(s.type);
    std::string line;
    if (on) {
        if (own && (s.type == 46 || s.type == 684)) {
            SKILL_COOLDOWN record;
            record.m_skillId = s.type == 46 ? 577 : 9999;
            record.m_endTime = m_context.mode.SkillClockNow() + s.remaining;
            record.m_duration = s.total;
            g_session.m_skillCooldownList.push_back(record);
        } else if (own) {
            AddStatusIcon(s);
        }
        // Without a text, a filled line, an action or a place among the quiet
        // ones a status is silent.
        if (!(row && row->onText) && !IsFormattedTimedStatus(s.type) && !Holds(kOnActions, s.type) &&
            !game::IsQuietTimedStatus(s.type, true))
            return NotifyStatusChanged(s.id);
        line = TimedStatusOnLine(s);
        if (own && Holds(kActorOnlyTypes, s.type)) {
            if (user) user->SendMsg(nullptr, kActorStatus, s.type, 1, s.values[0], 0);
            return NotifyStatusChanged(s.id);
        }
        if (own) StatusOnAction(s, user);
    } else {
        if (own) m_context.names.RemoveActiveStatuses(s.type);
        if (!(row && row->offText) && !Holds(kOffActions, s.type) && !game::IsQuietTimedStatus(s.type, false))
            return NotifyStatusChanged(s.id);
        if (row && row->offText) line = m_context.client.MsgStr(row->offText);
        if (own) StatusOffAction(s.type, s.values[0], user, false);
    }
    EndStatusReport(s.id, s.type, s.on, s.values[0], prefix, line);
}

bool StatusChangePackets::IsFormattedTimedStatus(int type) { return type == 250 || type == 252 || type == 312 || type == 636; }

void StatusChangePackets::StatusOnAction(const StatusChange& s, CGameActor* user) {
    const int32_t value1 = s.values[0];
    switch (s.type) {
    case 182: PlayGolemWave(); return;
    case 253: m_context.state.m_showBossOnMinimap = 1; return;
    case 260: g_monsterDisguiseView = 1; return;
    case 673: g_session.SetCartType(value1); return;
    default: break;
    }
    if (!user) return;
    if (Holds(kActorFirstTypes, s.type)) {
        user->SendMsg(nullptr, kActorStatus, s.type, 1, value1, 0);
        NotifyStatusChanged(s.id);
        return;
    }
    const auto restarted = std::find_if(std::begin(kRestartedEffects), std::end(kRestartedEffects),
                                        [&](const RestartedEffect& r) { return r.type == s.type; });
    if (restarted != std::end(kRestartedEffects)) {
        user->SendMsg(nullptr, kActorRemoveEffect, restarted->effect);
        user->LaunchEffect(restarted->effect, 0, 0, 0, 0);
        return;
    }
    switch (s.type) {
    case 29:
        user->SetAction(64, 4, 1);
        user->m_freezeMotion = 1;
        break;
    case 339:
        RemoveMarkEffects(*user);
        LaunchEffectOf(*user, int64_t(kMarkEffectBase) + value1);
        break;
    case 354: user->LaunchEffect(729, 0, 0, 0, 0); break;
    case 358: user->LaunchEffect(752, 0, 0, 0, 0); break;
    case 433: user->SendMsg(nullptr, kActorRemoveEffect, 453); break;
    case 435: user->SendMsg(nullptr, kActorMsg69); break;
    default: break;
    }
}

// The actions of an ended status, for the user; the short notice's
// (`shortNotice`) differ from the timed report's for a few types.
void StatusChangePackets::StatusOffAction(int type, int32_t value1, CGameActor* user, bool shortNotice) {
    switch (type) {
    case 253: m_context.state.m_showBossOnMinimap = 0; return;
    case 260: g_monsterDisguiseView = 0; return;
    case 673:
        if (shortNotice) g_session.SetCartType(0);
        return;
    default: break;
    }
    if (!user) return;
    if (type >= 363 && type <= 367 && !shortNotice)
        return (void)user->SendMsg(nullptr, kActorRemoveEffect, 735 + (value1 & 3));
    switch (type) {
    case 29:
        user->SetState(0, 1);
        user->m_freezeMotion = 0;
        break;
    case 339: RemoveMarkEffects(*user); break;
    case 358: RemoveEveryEffect(*user, 752); break;
    case 433: user->SendMsg(nullptr, kActorRemoveEffect, 453); break;
    case 434: user->SendMsg(nullptr, kActorRemoveEffect, 879); break;
    case 435: user->SendMsg(nullptr, kActorMsg70); break;
    default: break;
    }
    if (!shortNotice) return;
    switch (type) {
    case 710: user->SendMsg(nullptr, kActorMsg128); break;
    case 730: RemoveEveryEffect(*user, 1040); break;
    case 755: RemoveEveryEffect(*user, 1061); break;
    default: break;
    }
}

// The short notice: no times or values; its icons have no end.
void StatusChangePackets::OnStatusOnOff(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const int type = r.I16(2);
    const int32_t id = r.I32(4);
    const int flag = r.U8(8);
    std::string prefix;
    if (!StartStatusReport(id, type, flag, 0, 0, prefix)) return;
    const bool own = id == g_session.m_aid;
    CGameActor* user = own ? UserActor() : nullptr;
    const game::StatusTextRow* row = game::FindStatusOnOffText(type);
    std::string line;
    if (flag != 0) {
        if (own) {
            if (type != 40 && type != 42) m_context.names.RemoveActiveStatuses(type);
            ActiveStatus icon;
            icon.id = type;
            icon.endTick = kNoEnd;
            m_context.names.AddActiveStatus(icon);
        }
        if (type > 670 || type < 0) return NotifyStatusChanged(id);
        if (row && row->onText) line = m_context.client.MsgStr(row->onText);
        if (own) {
            switch (type) {
            case 29:
                if (user) {
                    user->SetAction(64, 4, 1);
                    user->m_freezeMotion = 1;
                }
                break;
            case 182: PlayGolemWave(); break;
            case 253: m_context.state.m_showBossOnMinimap = 1; break;
            case 260: g_monsterDisguiseView = 1; break;
            default: break;
            }
        }
    } else {
        if (own) m_context.names.RemoveActiveStatuses(type);
        if (type > 823 || type < 0) return NotifyStatusChanged(id);
        if (row && row->offText) line = m_context.client.MsgStr(row->offText);
        if (own && row && row->offRemovesIcons) m_context.names.RemoveActiveStatuses(type);
        if (own) StatusOffAction(type, 0, user, true);
    }
    EndStatusReport(id, type, flag, 0, prefix, line);
}

} // namespace game
