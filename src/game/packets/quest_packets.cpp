// The quests the player holds: the list, time limits and hunting entries,
// quests added, removed and switched, and the hunting counts with their
// progress notices. The session keeps the quest list; the quest windows
// read it when told to.
#include <algorithm>
#include <cstring>
#include <string>

#include "data/items/item_tables.h"
#include "game/game_name_services.h"
#include "game/packets/quest_packets.h"

#include "game/game_neighbours.h"
#include "game/packets/received_lines.h"
#include "platform/core/clock.h"
#include "game/packet_reader.h"
#include "game/packets/packet_texts.h"
#include "game/time_scheduler.h"
#include "session/session.h"
#include "session/session_windows.h"
#include "text/checked_format.h"
#include "ui/balloon/ui_balloon_text.h"
#include "ui/manager/window_id.h"

namespace {

using game::PacketReader;

constexpr uint32_t kCyan = 0x00FFFF;
constexpr int kQuestDisplay = 18;
// The added message is shown by its number; the other three are fetched through MsgStr and put
// into a longer text.
constexpr int kAddedMsg = 1374, kRemovedMsg = 1611, kProgressMsg = 1610, kCompletedMsg = 2030;
constexpr int kUiActiveChanged = 136;
// An entry is a 4-byte monster id, a 2-byte count and a 24-byte name, which makes 30.
constexpr int kHuntEntryBytes = 30, kHuntNameBytes = 24, kMaxHuntKinds = 3;
constexpr int kBalloonWrapBytes = 72;
// Milliseconds taken off the balloon's time stamp, so that it counts as 15 seconds older than it
// is.
constexpr uint32_t kBalloonAge = 15000;
constexpr size_t kProgressBytes = 499;

// The entry count at `at` and the hunting entries that follow it. A count
// above three reads three.
void SetHuntEntries(QUEST_STATE_INFO& quest, const PacketReader& r, int at) {
    // Only the low byte of the 16-bit field counts: 0x0102 gives 2 and 5 is held to 3. The cap
    // keeps the loop inside the quest's three slots.
    quest.m_huntKinds = std::min<uint8_t>(uint8_t(r.U16(at) & 0xFF), kMaxHuntKinds);
    for (int j = 0; j < quest.m_huntKinds; ++j) {
        // With the count at 15, the entries start at 17, 47 and 77.
        const int entry = at + 2 + kHuntEntryBytes * j;
        quest.m_huntMobId[j] = r.U32(entry);
        quest.m_huntCount[j] = r.I16(entry + 4);
        const std::string name = r.Text(entry + 6, kHuntNameBytes);
        // Cleared first, so a shorter name leaves no tail of an earlier one.
        std::memset(quest.m_huntMobName[j], 0, sizeof quest.m_huntMobName[j]);
        std::memcpy(quest.m_huntMobName[j], name.data(), name.size());
    }
}

std::string QuestTitle(uint32_t questId) {
    const char* title = GetQuestDisplayInfo(int32_t(questId)).m_text[0];
    // A std::string must not be built from a null pointer, so a quest without a title gives an
    // empty one.
    return title ? title : "";
}

// Counts whole records only; leftover bytes are ignored. A length of 20 with header 8 and size 5
// gives 12 / 5 = 2, and a packet shorter than its header gives 0.
int RecordCount(int length, int header, int size) { return length < header ? 0 : (length - header) / size; }

} // namespace

namespace game {

void SetQuestDate(QUEST_STATE_INFO& quest, uint32_t time) {
    // One calendar is built on the first call and shared by all later ones.
    static SystemCalendar calendar;
    const std::tm local = calendar.Local(int32_t(time));
    quest.m_endYear = int16_t(local.tm_year + 1900);
    quest.m_endMonth = int16_t(local.tm_mon + 1);
    quest.m_endDay = int16_t(local.tm_mday);
    // The local hour of time 0 depends on the time zone, so it is forced to 0. The date fields
    // above are still filled from the converted time.
    quest.m_endHour = time == 0 ? 0 : int16_t(local.tm_hour);
    quest.m_endMinute = time == 0 ? 0 : int16_t(local.tm_min);
}

void QuestPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<QuestPackets> kRoutes[] = {
        {0x02B1, &QuestPackets::OnQuestList},             // 0x02B1
        {0x02B2, &QuestPackets::OnQuestHuntList},         // 0x02B2
        {0x02B3, &QuestPackets::OnQuestAdded},            // 0x02B3
        {0x02B4, &QuestPackets::OnQuestRemoved},          // 0x02B4
        {0x08FE, &QuestPackets::OnHuntCountsAll},         // 0x08FE
        {0x02B5, &QuestPackets::OnHuntCountsFirst},       // 0x02B5
        {0x02B7, &QuestPackets::OnQuestActiveChanged},    // 0x02B7
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void QuestPackets::OnQuestList(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // The packet carries the full list, so the old one goes first; otherwise quests no longer held
    // would remain.
    g_session.ClearQuestStateList();
    // Records of 5 bytes, a 4-byte id and the active byte, follow an 8-byte header. A length of 18
    // holds two, at 8 and 13.
    for (int i = 0, count = RecordCount(n, 8, 5); i < count; ++i) {
        QUEST_STATE_INFO quest;
        quest.m_questId = r.U32(8 + 5 * i);
        quest.m_isActive = r.U8(12 + 5 * i);
        g_session.SetQuestState(quest);
    }
    g_session.RefreshQuestWnds();

}

void QuestPackets::OnQuestHuntList(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // A record has a fixed 104 bytes: 12 up to the entry count, 2 for the count and room for three
    // entries of 30, even when fewer are used.
    for (int i = 0, count = RecordCount(n, 8, 104); i < count; ++i) {
        const int at = 8 + 104 * i;
        QUEST_STATE_INFO* quest = g_session.FindQuestState(r.U32(at));
        // This packet only fills in quests already held, so the list from 0x02B1 has to come
        // before it. An unknown id is skipped and the remaining records are still read.
        if (!quest) continue;
        game::SetQuestDate(*quest, r.U32(at + 8));
        SetHuntEntries(*quest, r, at + 12);
    }

}

void QuestPackets::OnQuestAdded(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // A quest already held is left as it is, with no second entry, window or message.
    if (g_session.FindQuestState(r.U32(2))) return;
    QUEST_STATE_INFO quest;
    quest.m_questId = r.U32(2);
    quest.m_isActive = r.U8(6);
    game::SetQuestDate(quest, r.U32(11));
    SetHuntEntries(quest, r, 15);
    // Stored before the refresh and the opening of the notice window, so that both find the quest
    // in the session.
    g_session.SetQuestState(quest);
    g_session.RefreshQuestWnds();
    m_context.windows.OpenWindow(window_ids::kNotifyQuestWnd);
    m_context.mode.ShowMsgLine(kAddedMsg, kCyan, kQuestDisplay, false);

}

void QuestPackets::OnQuestRemoved(const uint8_t* p, int n) {
    const uint32_t questId = PacketReader(p, n).U32(2);
    const auto held = std::find_if(g_session.m_questList.begin(), g_session.m_questList.end(),
                                   [questId](const QUEST_STATE_INFO& q) { return q.m_questId == questId; });
    // The removal line appears only when the quest was held, while the refresh below runs either
    // way.
    if (held != g_session.m_questList.end()) {
        g_session.m_questList.erase(held);
        // The title comes from the quest table by id, so it can still be fetched after the entry
        // is erased.
        m_context.mode.ShowChatLine(text::CheckedFormat(m_context.client.MsgStr(kRemovedMsg), {QuestTitle(questId)}), kCyan, false,
                     kQuestDisplay);
    }
    g_session.RefreshQuestWnds();

}

// 0x08FE sets every matching entry; 0x02B5 the first of each quest and
// tells the progress.
void QuestPackets::OnHuntCountsAll(const uint8_t* p, int n) {
    // The two packets differ in header size, 4 bytes here and 6 below; their 12-byte records are
    // the same.
    OnHuntCounts(p, n, 4, false);
}

void QuestPackets::OnHuntCountsFirst(const uint8_t* p, int n) {
    OnHuntCounts(p, n, 6, true);
}

void QuestPackets::OnQuestActiveChanged(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // An id not held changes nothing, yet the windows below are still told to redraw.
    if (QUEST_STATE_INFO* quest = g_session.FindQuestState(r.U32(2))) quest->m_isActive = r.U8(6);
    if (ISessionWindows* windows = g_session.Windows()) windows->InvalidateWindow(window_ids::kQuestDisplayWnd);
    if (m_context.windows.HasWindow(window_ids::kNewQuestWnd)) {
        // The window gets the same message twice, with 0 and then 1 as its argument.
        m_context.windows.SendWindowMsg(window_ids::kNewQuestWnd, kUiActiveChanged, 0);
        m_context.windows.SendWindowMsg(window_ids::kNewQuestWnd, kUiActiveChanged, 1);
    }

}


void QuestPackets::OnHuntCounts(const uint8_t* packet, int length, int header, bool notify) {
    const PacketReader r(packet, length);
    // The number of records comes from the length, not from a count in the packet: 30 bytes with
    // header 6 hold two.
    for (int i = 0, count = RecordCount(length, header, 12); i < count; ++i) {
        const int at = header + 12 * i;
        const uint32_t questId = r.U32(at), mobId = r.U32(at + 4);
        // The needed number comes before the killed one in the record.
        const int16_t needed = r.I16(at + 8), killed = r.I16(at + 10);
        for (QUEST_STATE_INFO& quest : g_session.m_questList) {
            if (quest.m_questId != questId) continue;
            for (int j = 0; j < kMaxHuntKinds; ++j) {
                if (quest.m_huntMobId[j] != mobId) continue;
                // Both counts must be stored before ShowHuntProgress, which reads them back from
                // the quest.
                quest.m_huntCount[j] = killed;
                quest.m_huntNeeded[j] = needed;
                // This also jumps over the break at the end of the loop body, which is why the
                // quiet form goes on to further slots with the same monster.
                if (!notify) continue;
                ShowHuntProgress(quest, j);
                // The finished line is cut to 499 bytes, since the title and the format text have
                // no fixed length here.
                m_context.mode.ShowChatLine(game::CutText(text::CheckedFormat(m_context.client.MsgStr(kProgressMsg),
                                                               {QuestTitle(questId), quest.m_huntMobName[j],
                                                                int(killed), int(needed)}),
                                           kProgressBytes),
                             kCyan, false, kQuestDisplay);
                break;
            }
        }
    }
    g_session.RefreshQuestWnds();
    // The detail window is refreshed only for the packet that announces progress.
    if (notify) g_session.RefreshQuestDetailWnd();
}

// "Name [ killed / needed ]", or "Name [ done ]" once all are killed, in
// the notice balloon over the middle of the screen.
void QuestPackets::ShowHuntProgress(const QUEST_STATE_INFO& quest, int entry) {
    const std::string name = quest.m_huntMobName[entry];
    const int killed = quest.m_huntCount[entry], needed = quest.m_huntNeeded[entry];
    // With 10 needed, 3 killed gives "Name [ 3 / 10 ]", and 10 killed gives the completed text in
    // place of the numbers.
    const std::string text = killed == needed ? name + " [ " + m_context.client.MsgStr(kCompletedMsg) + " ]"
                                              : name + " [ " + std::to_string(killed) + " / " +
                                                    std::to_string(needed) + " ]";
    // NoticeBalloon does not stamp the time itself, so it is set here, moved back by kBalloonAge.
    m_context.state.m_noticeBalloonTime = m_context.clock.NowMs() - kBalloonAge;
    UITransBalloonText* balloon = NoticeBalloon(m_context);
    if (!balloon) return;
    balloon->SetText(text.c_str(), kBalloonWrapBytes);
    // Placed after SetText, because centring needs the width of the new text. On a 1024 by 768
    // screen a balloon 200 wide lands at x = 192 + 320 - 100 = 412 and y = 144 + 100 = 244.
    balloon->Move((m_context.names.ScreenWidth() - 640) / 2 + 320 - balloon->m_w / 2, (m_context.names.ScreenHeight() - 480) / 2 + 100);
    balloon->m_textColor = kCyan;
}

} // namespace game
