// The actor menu: a secondary click released over the user's companion or
// pet, or over another player whose name is known, opens the menu window
// with the entries that apply; choosing one posts mode message 24.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "actors/player.h"
#include "actors/game_actor.h"
#include "game/game_name_services.h"
#include "game/game_mode.h"
#include "game/guild_rights.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "ui/manager/window_id.h"
#include "world/world.h"

namespace {

// Messages to the menu window: one adds an entry, one ends the list, one draws a separator.
constexpr int kUiAddEntry = 31, kUiFinishMenu = 30, kUiSeparator = 72;
// Both ends count as companion jobs, so 46 and 3999 pass while 45 and 4000 do not.
constexpr int kFirstCompanionJob = 46, kLastCompanionJob = 3999;
enum PickKind { kCompanion = 4 };
constexpr int kPetClass = 100;
// Takes the place of an enemy-side actor's name, so the friend and ignore checks of
// PlayerMenuEntries run on this text as well.
constexpr const char* kHiddenName = "??????";
constexpr int kSubTypeWithoutReports = 3;
// Adoption: the user's base level above 69 and no baby job; the child a
// novice, a first job or a super novice.
constexpr int32_t kAdoptionLevel = 69, kFirstBabyJob = 4023, kLastBabyJob = 4045;
// A target job below 7 or equal to 23 passes the adoption check: 6 passes, 7 does not.
constexpr int kFirstSecondJob = 7, kSuperNoviceJob = 23;

// An entry: its kind and its text, or a separator (kind 0).
using Entry = std::pair<int, std::string>;

} // namespace

// Builds the whole entry list before touching any window, so a click that yields no entries leaves
// an open menu as it was. The companion entries come first; only when there are none does
// PlayerMenuEntries get its turn.
void CGameMode::OpenActorMenu(const PICK_RECORD* pick, int r) {
    if (m_input.IsReplayPlaying() || m_mouse.primary == game::kButtonHeld || m_keys.shift || !pick || r != 0 ||
        m_mouse.secondary != game::kButtonReleased || m_windows.HasWindow(window_ids::kStorageWnd))
        return;
    CGameActor* actor = FindActor(pick->id);
    // Passing this test gives no entries yet: the id must also be the user's own companion or pet.
    // Anyone else's leaves the list empty.
    const bool companionJob = (pick->job >= kFirstCompanionJob && pick->job <= kLastCompanionJob) ||
                              CSession::IsHomunOrMerJob(pick->job) || pick->kind == kCompanion;
    std::vector<Entry> entries;
    // The first number is the kind noted in m_menuItems, the second the id of the message text
    // shown.
    const auto add = [&](int kind, int textId) { entries.push_back({kind, m_client.MsgStr(textId)}); };
    if (companionJob && actor) {
        if (g_session.IsMyHomunId(pick->id)) {
            add(37, 1112), add(38, 1113), add(39, 1114);
        } else if (g_session.IsMyMerId(pick->id)) {
            add(40, 1112), add(41, 1114);
        } else if (g_session.IsMyPetId(pick->id) && actor->m_objectClass == kPetClass) {
            add(33, 596), add(29, 592), add(30, 593), add(32, 595), add(31, 594);
        }
    }
    if (entries.empty()) entries = PlayerMenuEntries(actor, pick->id);
    if (entries.empty()) return;

    m_windows.CloseWindow(window_ids::kMenuWnd);
    m_windows.OpenWindow(window_ids::kMenuWnd);
    m_menuItems.clear();
    // The choice comes after this call, when the pick is gone, so the target's id is kept here.
    m_menuTargetId = pick->id;
    for (const Entry& entry : entries) {
        // Separators are drawn but not noted in m_menuItems, so positions there count only entries
        // that can be chosen: 20, 10, separator, 12 is noted as 20, 10, 12.
        if (entry.first == 0) {
            m_windows.SendWindowMsg(window_ids::kMenuWnd, kUiSeparator);
            continue;
        }
        m_menuItems.push_back(entry.first);
        // The pointer leads into `entries`, which ends with this function, so the text is good
        // only during the call.
        m_windows.SendWindowMsg(window_ids::kMenuWnd, kUiAddEntry, reinterpret_cast<intptr_t>(entry.second.c_str()));
    }
    m_windows.SendWindowMsg(window_ids::kMenuWnd, kUiFinishMenu);
    m_windows.MoveWindow(window_ids::kMenuWnd, m_mouse.x + 1, m_mouse.y + 1);
}

// Only when the pointer has not moved since the secondary press.
std::vector<std::pair<int, std::string>> CGameMode::PlayerMenuEntries(CGameActor* actor, int32_t id) {
    std::vector<Entry> entries;
    const bool admin = m_names.IsAdminAid(g_session.m_aid);
    if (!actor || id == g_session.m_aid || !CSession::IsPlayerJob(actor->GetJob())) return entries;
    // An account without a cached name gets no menu, unless the user is an administrator.
    if (!m_actorInfoCache.count(id) && !admin) return entries;
    if (m_mouse.x != m_anchorMouseX || m_mouse.y != m_anchorMouseY) return entries;
    const std::string name = m_names.IsEnemySideActor(*actor) ? kHiddenName : GetActorNameById(id);
    const auto add = [&](int kind, int textId) { entries.push_back({kind, m_client.MsgStr(textId)}); };
    const auto addNamed = [&](int kind, int textId) {
        entries.push_back({kind, text::CheckedFormat(m_client.MsgStr(textId), {name})});
    };
    const auto separator = [&] { entries.push_back({0, {}}); };
    // Service type 3 drops the entries of kinds 10, 23, 24 and 35.
    const bool reports = m_client.ServiceType() != kSubTypeWithoutReports;

    if (admin) addNamed(28, 458);
    // A vending user can neither look at equipment nor trade.
    if (!m_support.IsPlayerVending()) {
        addNamed(42, 1360);
        addNamed(4, 391);
    }
    const game::InputOptions options = m_input.Options();
    // Entry 5 is left out only when the option is on and the name is a friend's; with the option
    // off, friends get it too.
    if (!(options.friendMenu && m_support.IsFriend(name))) addNamed(5, 392);
    const bool babyJob = g_session.m_job >= kFirstBabyJob && g_session.m_job <= kLastBabyJob;
    const int targetJob = actor->GetJob();
    // All conditions must hold together. A user of level 69 fails and one of level 70 passes, and
    // the target must be on the friend list.
    if (g_session.m_level > kAdoptionLevel && !babyJob && options.adoption && m_support.IsFriend(name) &&
        (targetJob < kFirstSecondJob || targetJob == kSuperNoviceJob))
        addNamed(36, 887);
    if (g_guildCanInvite && actor->GetGuildId() == 0) addNamed(22, 382);
    // A target without a guild has id 0, which also differs from a master's nonzero guild id, so
    // these two entries appear for it too.
    if (g_isGuildMaster && actor->GetGuildId() != g_myGuildId) {
        separator();
        add(25, 399);
        add(26, 403);
    }
    separator();
    add(20, 360);
    if (!m_names.IsAdminAid(id) && reports) add(10, 358);
    separator();
    // Exactly one of the kinds 13 and 12 is added, by whether the name is already on the ignore
    // list.
    const auto& blocked = g_session.GetIgnoredWhisperNames();
    if (std::find(blocked.begin(), blocked.end(), name) != blocked.end()) add(13, 316);
    else add(12, 315);
    if (admin) {
        separator();
        add(44, 1590);
        if (reports) {
            add(23, 389);
            add(24, 390);
            entries.push_back({35, text::CheckedFormat(m_client.MsgStr(713), {id})});
        }
        entries.push_back({34, text::CheckedFormat("%s : %d (GID) : %s", {g_session.m_serverName, id, name})});
    }
    separator();
    // Added without a condition, so once the checks at the top are passed the list is never empty.
    entries.push_back({57, "[C-Code] : " + m_support.IdCodeText(id)});
    return entries;
}
