// A played replay's client events, acted out again within their records.
#include "game/packets/replay_event_packets.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/replay_event_records.h"
#include "game/route_finder.h"
#include "net/net_alerts.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/manager/ui_window_ids.h"

namespace game {

namespace {

constexpr int kMsgCommand = 6;
constexpr int32_t kTamingValue = 10000;
constexpr int32_t kOkButton = 147, kCancelButton = 148;
constexpr int32_t kVendingSetUp = 41, kBuyingSetUp = 174, kMessageBox = 436;
constexpr size_t kCommandLength = 26, kEditTextsAt = 10, kCountLength = 10, kChatRoomHead = 30,
                 kModeMessageLength = 22, kWhisperNameAt = 6, kWhisperNameBytes = 25, kWhisperTextAt = 31,
                 kShopTitleAt = 14, kWindowLength = 10;
constexpr size_t kChatRoomText = 199;

int32_t I32At(const uint8_t* p, size_t at) {
    return int32_t(uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 | uint32_t(p[at + 2]) << 16 | uint32_t(p[at + 3]) << 24);
}

// A text of at most `room` bytes at `at`, up to its first zero.
std::string TextAt(const uint8_t* p, size_t at, size_t room) {
    const auto* text = reinterpret_cast<const char*>(p + at);
    return std::string(text, strnlen(text, room));
}

// The windows a dropped item is for, by the drag's source kind (-1 none).
struct DropRule {
    int windowId;
    int32_t kinds[2];
};
constexpr DropRule kDropRules[] = {
    {8, {6, 9}},    {22, {4, 5}},    {160, {4, 5}}, {23, {3, -1}},  {24, {3, -1}},  {161, {3, -1}},
    {31, {1, -1}},  {33, {1, 9}},    {40, {1, 6}},  {41, {11, -1}}, {42, {10, -1}}, {43, {13, -1}},
    {44, {12, 20}}, {178, {12, 20}}, {175, {19, -1}}, {184, {4, 6}},
};

bool IsDropAllowed(int windowId, int32_t sourceKind) {
    for (const DropRule& rule : kDropRules)
        if (rule.windowId == windowId) return sourceKind >= 0 && (rule.kinds[0] == sourceKind || rule.kinds[1] == sourceKind);
    return false;
}

} // namespace

void ReplayEventPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<ReplayEventPackets> kRoutes[] = {
        {replay_events::kPacketId, &ReplayEventPackets::OnReplayEvent},  // 0x08AE
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// Only a played replay acts its events out: a live server's packet of this
// id is dropped. Every event is held to its record's length, and names a
// window of the window table or is passed over.
void ReplayEventPackets::OnReplayEvent(const uint8_t* p, int length) {
    ModePacketState& state = m_context.state;
    if (!p || length < int(replay_events::kHead) || !shell::Need<IReplayRecorder>().IsPlaying()) return;
    const size_t size = std::min<size_t>(size_t(length), size_t(p[4] | p[5] << 8));
    // A record whose length field does not even cover its head holds nothing.
    if (size < replay_events::kHead) return;
    const int kind = p[2] | p[3] << 8;
    const bool hasWindow = size >= kWindowLength;
    const int windowId = hasWindow ? I32At(p, 6) : -1;
    const bool knownWindow = hasWindow && window_ids::Find(windowId) != nullptr;
    switch (kind) {
    case replay_events::kCommand: {
        // A waiting message box keeps the id of a window never opened by
        // id: playback finds the last box under it.
        if (size < kCommandLength || !(knownWindow || windowId == kMessageBox)) return;
        int32_t value = I32At(p, 10);
        if (value == kOkButton && windowId == kVendingSetUp) value = kCancelButton;
        else if (value == kOkButton && windowId == kBuyingSetUp) return;
        m_context.windows.SendWindowMsg(windowId, kMsgCommand, value, I32At(p, 14), I32At(p, 18), I32At(p, 22));
        return;
    }
    case replay_events::kItemDrop: return ReplayDropOnWindow(p, size);
    case replay_events::kEditTexts:
        if (size >= kEditTextsAt && knownWindow) m_context.windows.RestoreEditTexts(windowId, p + kEditTextsAt, size - kEditTextsAt);
        return;
    case replay_events::kTradeAddCount:
        if (size >= kCountLength) state.m_tradeAddCount = I32At(p, 6);
        return;
    case replay_events::kChatRoom: return ReplayChatRoomEvent(p, size);
    case replay_events::kModeMessage: {
        if (size < kModeMessageLength) return;
        // Only the taming skill's use is replayed; any other message would
        // let a file post requests of its own.
        if (I32At(p, 6) != mode_msg::kSkillOnActor || I32At(p, 10) != kTamingValue) {
            if (state.m_refusedModeEvent.First(0)) NetLog("replay: a recorded mode message other than the taming skill's is skipped");
            return;
        }
        m_context.mode.SendMsg(mode_msg::kSkillOnActor, kTamingValue, I32At(p, 14), I32At(p, 18));
        m_context.mode.SendMsg(mode_msg::kEndAiming);
        return;
    }
    case replay_events::kWhisper:
        if (size < kWhisperTextAt) return;
        state.m_whisperTarget = TextAt(p, kWhisperNameAt, kWhisperNameBytes);
        state.m_lastWhisperText = TextAt(p, kWhisperTextAt, size - kWhisperTextAt);
        return;
    case replay_events::kTextCommand:
        if (size >= kShopTitleAt && knownWindow) RestoreShopTitleFromReplay(std::vector<uint8_t>(p, p + size));
        return;
    case replay_events::kOpenWindow:
        if (knownWindow) m_context.windows.OpenWindow(windowId);
        return;
    case replay_events::kNavigate: return ReplayNavigation(p, size);
    case replay_events::kRouteList:
        // The saved points the navigation window had loaded.
        if (m_context.windows.HasWindow(window_ids::kComboBoxWnd)) m_context.windows.CloseWindow(window_ids::kComboBoxWnd);
        shell::Need<game::IRouteFinder>().LoadResults(p + replay_events::kHead, size - replay_events::kHead);
        return;
    default: return;  // unknown, and 908 (reserved)
    }
}

// A recorded request: the map's 30 bytes up to the first zero, then kind,
// option bits, quiet byte, cell and id.
void ReplayEventPackets::ReplayNavigation(const uint8_t* p, size_t size) {
    constexpr size_t kMapAt = 6, kMapBytes = 30, kKindAt = 36, kOptionsAt = 40, kQuietAt = 41, kXAt = 42, kYAt = 46,
                     kIdAt = 50, kLength = 54;
    if (size < kLength) return;
    NAVI_REQUEST request;
    request.m_mapName = TextAt(p, kMapAt, kMapBytes);
    request.m_type = I32At(p, kKindAt);
    request.m_flags = p[kOptionsAt];
    request.m_flagByte = p[kQuietAt];
    request.m_x = I32At(p, kXAt);
    request.m_y = I32At(p, kYAt);
    request.m_id = I32At(p, kIdAt);
    shell::Need<game::IRouteFinder>().NavigateTo(std::move(request));
}

void ReplayEventPackets::ReplayDropOnWindow(const uint8_t* p, size_t size) {
    ModePacketState& state = m_context.state;
    if (size < replay_events::kDropLength) return;
    const int windowId = I32At(p, 6);
    if (!window_ids::Find(windowId)) return;
    DRAG_INFO drag;
    replay_events::DecodeDrag(p + replay_events::kDragAt, drag);
    state.m_dragInfo = drag;
    // A drag of one piece counts only for the windows that take single
    // items (and only for those item types); otherwise the flag stays.
    const bool single = drag.count == 1;
    const bool singleWindow = windowId == 22 || windowId == 23 || windowId == 44;
    if (!single || (singleWindow && (drag.itemType < 4 || drag.itemType == 7)))
        state.m_dropAllowed = IsDropAllowed(windowId, drag.sourceKind) ? 1 : 0;
    m_context.windows.DropInWindow(windowId, I32At(p, 10), I32At(p, 14), &state.m_dragInfo);
    if (windowId == 36 || windowId == 159) state.m_dropAllowed = 0;
    m_context.mode.SendMsg(mode_msg::kCancelDrag);
}

// The texts are cut to 199 bytes; lengths that pass the record end it.
void ReplayEventPackets::ReplayChatRoomEvent(const uint8_t* p, size_t size) {
    ModePacketState& state = m_context.state;
    if (size < kChatRoomHead) return;
    const uint32_t titleLength = uint32_t(I32At(p, 6)), passwordLength = uint32_t(I32At(p, 10));
    if (titleLength > size - kChatRoomHead || passwordLength > size - kChatRoomHead - titleLength) return;
    const auto* title = reinterpret_cast<const char*>(p + kChatRoomHead);
    state.m_chatRoomTitle.assign(title, strnlen(title, std::min<size_t>(titleLength, kChatRoomText)));
    const char* password = title + titleLength;
    state.m_chatRoomPassword.assign(password, strnlen(password, std::min<size_t>(passwordLength, kChatRoomText)));
    for (size_t i = 0; i < state.m_chatRoomValues.size(); ++i) state.m_chatRoomValues[i] = I32At(p, 14 + 4 * i);
}

void RestoreShopTitleFromReplay(const std::vector<uint8_t>& record) {
    constexpr uint32_t kShopTitleWindows[] = {41, 174};
    constexpr size_t kWindowIdAt = 6, kTitleAt = 14;
    if (record.size() < kWindowIdAt + 4) return;
    const uint32_t window = uint32_t(I32At(record.data(), kWindowIdAt));
    if (std::find(std::begin(kShopTitleWindows), std::end(kShopTitleWindows), window) ==
        std::end(kShopTitleWindows))
        return;
    if (record.size() < kTitleAt) return;
    const auto text = record.begin() + long(kTitleAt);
    g_session.m_lastShopTitle.assign(text, std::find(text, record.end(), uint8_t(0)));
}

} // namespace game
