/*
 * Routes each mode message to the handler that answers it. SendMsg offers an id to the base mode,
 * then to the chat, character, skill, item, social, market and administration handlers, and the
 * first to accept it ends the search, so the switch sees only what is left. The request handlers
 * are built anew for each message, so whatever must last between messages lives in the mode's
 * members passed to them. Some cases send further messages through SendMsg, which then take the
 * whole route from the top.
 */
#include "game/game_mode.h"

#include <algorithm>
#include <cstring>

#include "actors/game_object.h"
#include "game/character_request_handler.h"
#include "game/market_requests.h"
#include "game/mode_messages.h"
#include "game/skill_requests.h"
#include "game/social_requests.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "session/session.h"
#include "ui/manager/window_id.h"
#include "world/camera/view.h"

namespace {

// Ids the base mode answers (2 quits, 68 asks for a screenshot).
bool GoesToBase(int msg) {
    // Ids outside 1 to 291 belong to the base mode, so a new message above 291 reaches nothing
    // here until this bound is raised.
    if (msg < 1 || msg > 291) return true;
    if (msg >= 209 && msg <= 245) return true;
    // This test runs before all others, so a handler or a case for one of these ids would not be
    // reached through SendMsg.
    static constexpr int kIds[] = {2, 3, 8, 28, 39, 68, 155, 163, 181, 182, 184, 188, 189,
                                   248, 249, 252, 256, 258, 259, 280, 281, 285};
    return std::find(std::begin(kIds), std::end(kIds), msg) != std::end(kIds);
}

constexpr uint32_t kOtherMarkColour = 0xFFFFA6D2;
constexpr int kMinShakeMs = 650;

// The windows message 40 closes when a dialogue ends, and message 246 when
// another player's shop closes; in this order.
constexpr int kDialogueWindows[] = {window_ids::kNpcDialogueWnd, window_ids::kNpcChoiceWnd,
                                    window_ids::kChooseSellBuyWnd, window_ids::kShopWnd, window_ids::kPurchaseWnd,
                                    window_ids::kSellWnd, window_ids::kVendorShopWnd,
                                    window_ids::kVendorPurchaseWnd, window_ids::kItemInfoWnd,
                                    window_ids::kItemParamWnd, window_ids::kBuyingShopWnd,
                                    window_ids::kBuyingPurchaseWnd, window_ids::kBuyingMirrorSellWnd,
                                    window_ids::kPointShopWnd, window_ids::kPointResultWnd,
                                    window_ids::kPointPurchaseWnd};
// Each of these windows is also in the dialogue list, so ending a dialogue closes them too.
constexpr int kShopWindows[] = {window_ids::kVendorShopWnd, window_ids::kVendorPurchaseWnd,
                                window_ids::kItemInfoWnd, window_ids::kBuyingShopWnd,
                                window_ids::kBuyingPurchaseWnd, window_ids::kBuyingMirrorSellWnd};

// The member's colour from its party record; 0 (the default) for an id
// that is not in the party.
uint32_t PartyMarkColour(int32_t accountId) {
    // Read when a mark message arrives and then stored in the mark: a later change of the member's
    // colour shows only after the next such message.
    for (const MEMBER_INFO& member : g_session.m_partyList)
        if (member.m_aid == accountId) return member.m_colour;
    return 0;
}

// Turns a null argument into an empty text, since neither a std::string assignment nor strstr
// accepts null.
const char* Text(intptr_t a) { return a ? reinterpret_cast<const char*>(a) : ""; }

} // namespace

// Returns 0 for most messages; a few answer with a value or with a pointer cast to an integer.
// Pointers travel in the arguments the same way, so sender and handler must agree on the type
// behind each one. Only the character and skill handlers are given a4.
intptr_t CGameMode::SendMsg(int msg, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
    if (GoesToBase(msg)) return CMode::SendMsg(msg, a1, a2, a3, 0);
    if (OnChatMsg(msg, a1, a2)) return 0;  // chat out and back (game_chat_requests.cpp)
    // NPC, skill, companion and character requests
    if (game::CharacterRequests(m_packets, m_lastEmotionTime).OnMessage(msg, a1, a2, a3, a4) ||
        game::SkillRequests(m_packets, m_lastShoutTime, m_shoutName).OnMessage(msg, a1, a2, a3, a4))
        return 0;
    // An item request may have 0 as its real answer, so it is the optional being filled, not its
    // value, that tells whether the message was taken.
    if (const auto answer = OnItemRequest(msg, a1, a2)) return *answer;  // item requests (game_drags.cpp)
    if (game::SocialRequests(m_packets, m_emblemRequests, m_lastChatJoinTime).OnMessage(msg, a1, a2, a3))
        return 0;  // chat rooms, party, guild, friends
    if (game::MarketRequests(m_packets, m_lastShopViewTime).OnMessage(msg, a1, a2, a3))
        return 0;  // markets, mail and auctions
    if (OnAdminRequest(msg, a1, a2, a3)) return 0;   // administration requests (game_admin_requests.cpp)
    switch (msg) {
    case kMsgLostConnection: OnLostConnection(); return 0;
    // The position arrives as integers, so a mark can be placed at whole coordinates only.
    case mode_msg::kPlacePointerMark: PlacePointerMark(float(a1), float(a2), a3); return 0;  // small services
    case mode_msg::kHidePointerMark: HidePointerMark(a1); return 0;                        // small services
    case kMsgWorldName: return reinterpret_cast<intptr_t>(m_worldName);
    // Assigning by actor id replaces an earlier mark, so an actor has at most one.
    case mode_msg::kMarkActorCell: m_cellMarks[int32_t(a1)] = {int32_t(a2), int32_t(a3)}; return 0;
    case mode_msg::kUnmarkActorCell: m_cellMarks.erase(int32_t(a1)); return 0;
    case mode_msg::kMenuChoice: OnMenuChoice(int(a1)); return 0;
    case mode_msg::kPointerLock:
        m_pointerLock = int32_t(a1);
        // Releasing the lock also forgets the hovered and picked actors, so neither id outlasts
        // it. Setting a lock leaves them alone.
        if (a1 == 0) m_hoverTargetId = m_pickedActorId = 0;
        return 0;
    case mode_msg::kEndDialogue:
        m_actionLocked = 0;
        CloseWindows(kDialogueWindows);
        SetIllustration("", -1);
        return 0;
    case mode_msg::kPartyMark: m_partyMarks[int32_t(a1)] = {int32_t(a2), int32_t(a3), PartyMarkColour(int32_t(a1))}; return 0;
    case mode_msg::kPartyUnmark: m_partyMarks.erase(int32_t(a1)); return 0;
    case mode_msg::kPartyUnmarkAll: m_partyMarks.clear(); return 0;
    case mode_msg::kEndAiming:
        m_skillUseMode = m_skillUseId = m_skillUseLevel = 0;
        g_isShiftInvertedTarget = 0;
        return 0;
    case mode_msg::kSkillUseMode: return m_skillUseMode;
    case mode_msg::kSkillUseLevel: return m_skillUseLevel;
    case mode_msg::kIllustration: SetIllustration(Text(a1), int32_t(a2)); return 0;
    case mode_msg::kMenuTarget:
        m_menuTargetName = Text(a1);
        // Both kinds work from the stored name, which is all this message supplies; m_menuTargetId
        // keeps its former value.
        m_menuItems = {11, 21};
        return 0;
    // --- chat bans ---
    case mode_msg::kChatBan: RequestChatBan(int32_t(a1), int(a2), int(a3)); return 0;
    case mode_msg::kTakeBackChatBan: TakeBackChatBan(int(a1)); return 0;
    case mode_msg::kGiveChatBan: GiveChatBan(int(a1)); return 0;
    // --- end of chat bans ---
    case mode_msg::kShake: StartShake(int32_t(a1)); return 0;
    case mode_msg::kShakeStrength:
        // The strengths come as pointers to floats, because an integer argument would lose their
        // fractions. All three must be given, or nothing changes.
        if (m_view && a1 && a2 && a3)
            m_view->SetShakeAmplitude(*reinterpret_cast<const float*>(a1), *reinterpret_cast<const float*>(a2),
                                      *reinterpret_cast<const float*>(a3));
        return 0;
    case kMsgToLogin: LeaveForLogin(); return 0;
    case mode_msg::kQuitGame: return SendMsg(mode_msg::kLeaveGame);  // the leave request
    // Has the same layout as a party mark but one fixed colour. DrawMinimap skips it while the
    // same id has a party mark.
    case mode_msg::kOtherMark: m_otherMarks[int32_t(a1)] = {int32_t(a2), int32_t(a3), kOtherMarkColour}; return 0;
    case mode_msg::kOtherUnmark: m_otherMarks.erase(int32_t(a1)); return 0;
    case mode_msg::kOtherUnmarkAll: m_otherMarks.clear(); return 0;
    case mode_msg::kCloseViewedShop:
        m_actionLocked = 0;
        CloseWindows(kShopWindows);
        return 0;
    // --- The gauge, aiming, music and the replay ---
    case kMsgToggleGauge: TogglePlayerGauge(); return 0;
    // The second argument is a pointer to the skill's record and may be null.
    case kMsgAimSkill: AimSkill(int32_t(a1), reinterpret_cast<const SKILL_INFO*>(a2), int32_t(a3)); return 0;
    case kMsgMusic: ToggleMusic(); return 0;
    case kMsgAimLevelUp: StepAimLevel(int32_t(a1)); return 0;
    case kMsgAimLevelDown: StepAimLevel(-int32_t(a1)); return 0;
    case kMsgStartRecording: case kMsgStopRecording: case kMsgPlayPlayback: case kMsgPausePlayback:
    case kMsgLeavePlayback: case kMsgSpeedUp: case kMsgSpeedDown: case kMsgEndPlayback:
        // Hands back the replay's own answer instead of the usual 0.
        return OnReplayMsg(msg);
    // --- end of the gauge, aiming, music and the replay ---
    // --- movement and the user's own character ---
    case kMsgAction: case kMsgWalk: case kMsgTurn: return SendMoveRequest(msg, a1, a2);
    // --- end of movement ---
    // Ids that ask for nothing.
    case 36: case 85: case 98: case 160: case 161: case 167: case 290: return 0;
    default:
        // A request not built yet: logged once, nothing is sent.
        m_pendingMessages.Reach(msg);
        return 0;
    }
}

// The state, the time and the disconnect all come before the box, so they are settled by the time
// the user answers. Any answer but kAnswerKeepState goes on to the login.
void CGameMode::OnLostConnection() {
    m_mapLeavePending = 1;
    m_mapLeaveTime = m_clock.NowMs();
    m_connection.Disconnect();
    if (m_windows.MessageBox(m_client.MsgStr(2), game::kBoxOk) != game::kAnswerKeepState) SendMsg(kMsgToLogin);
}

void CGameMode::LeaveForLogin() {
    g_session.m_isGreetingPending = 0;
    // Set before the mode changes, so that the start state is in place when the login mode begins.
    m_client.SetLoginStartState(3);
    m_client.ChangeMode(0, "login.rsw");
}

// 1 is the short shake; others last their value, at least 650 ms.
void CGameMode::StartShake(int32_t value) {
    if (!m_view) return;
    // A value of 200 lasts 650 ms and 900 lasts 900; zero and negative values also rise to 650.
    const int duration = value == 1 ? 1 : std::max(value, kMinShakeMs);
    m_view->StartShake(1, duration, 1.0f, 0.24f, 0.2f);
}

// The name must not be null. It gets \".bmp\" unless it already contains that ending in all lower
// or all upper case: \"face\" becomes \"face.bmp\", while \"FACE.BMP\" stays.
void CGameMode::SetIllustration(const char* name, int32_t position) {
    m_illustPos = position;
    m_illustName = name;
    if (!std::strstr(name, ".bmp") && !std::strstr(name, ".BMP")) m_illustName += ".bmp";
}

// The actor menu's entry: the menu closes; with the storage open nothing
// happens.
void CGameMode::OnMenuChoice(int index) {
    if (m_windows.HasWindow(window_ids::kMenuWnd)) m_windows.CloseWindow(window_ids::kMenuWnd);
    if (m_windows.HasWindow(window_ids::kStorageWnd)) return;
    // The negative test must come before the cast, which would turn -1 into a huge number. With
    // the entries {11, 21}, index 1 runs kind 21 and index 2 does nothing.
    if (index < 0 || size_t(index) >= m_menuItems.size()) return;
    RunMenuKind(m_menuItems[size_t(index)]);
}

// Taking the array by reference lets the compiler supply its length, so the lists above can grow
// without a count to maintain.
template <size_t N> void CGameMode::CloseWindows(const int (&ids)[N]) {
    for (int id : ids) m_windows.CloseWindow(id);
}
