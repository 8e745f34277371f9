// Refresh notifications and the notifying setters: each change of a shown
// session value stores the value and pokes the window (or windows) that
// show it, through the session's window interface.
#include "session/session.h"
#include "session/session_windows.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

// Setters store a session value first and notify afterwards, so a window that reads the session on
// the notice finds the new value. Most go through a small store helper that takes the member by
// reference and ends in the refresh for its group of windows. HP, SP, homunculus and mercenary
// refreshes need game mode, while plain window messages need just a window interface; without one
// the values are still stored. A few functions here clear or store state and send no notice.
bool CSession::InGameMode() const { return Windows() && Windows()->IsGameMode(); }

// Both pairs are tested together, so SP above its maximum holds back the HP display as well. With
// HP 140 arriving before a maximum raised from 100 to 150, the first setter draws nothing and the
// second one refreshes both.
void CSession::RefreshHpSpDisplay()
{
    if (!InGameMode())
        return;
    // HP or SP above its maximum is a passing state while packets arrive.
    if (m_hp > m_maxHp || m_sp > m_maxSp)
        return;
    Windows()->InvalidateWindow(window_ids::kBasicInfoWnd);
    Windows()->RefreshGameHpDisplay(m_aid);
}

void CSession::InvalidateHomunInfoWnd()
{
    if (InGameMode())
        Windows()->InvalidateWindow(window_ids::kHomunInfoWnd);
}

void CSession::InvalidateMerInfoWnd()
{
    if (InGameMode())
        Windows()->InvalidateWindow(window_ids::kMercenaryInfoWnd);
}

// The last two message arguments are sent as 0, so the receiver gets just the message id. Game
// mode is not required here, unlike in the two functions above.
void CSession::SendToWindow(int windowId, int message)
{
    if (Windows())
        Windows()->SendWindowMessage(windowId, message, 0, 0);
}

void CSession::RefreshMerchantItemWnd() { SendToWindow(window_ids::kCartWnd, window_msg::kReread); }
void CSession::RefreshItemStoreWnd() { SendToWindow(window_ids::kStorageWnd, window_msg::kReread); }
void CSession::RefreshPartyListWnd() { SendToWindow(window_ids::kMessengerGroupWnd, window_msg::kReread); }
// Friends and party share one window, so the party refresh serves both.
void CSession::RefreshFriendListWnd() { RefreshPartyListWnd(); }

void CSession::SetCartType(int32_t type)
{
    m_cartType = type;
    SendToWindow(window_ids::kEquipWnd, window_msg::kRefresh);
}

// The tree is rebuilt before the message goes out, so the skill window does not refresh from the
// old job's tree.
void CSession::UpdateSkillTreeForJob()
{
    InitSkillTree();
    SendToWindow(window_ids::kSkillTreeWnd, window_msg::kRefresh);
    if (Windows())
        Windows()->ApplyBasicInfoLayout();
}

// Picks one of two settings for the current aiming state. The result is a copy, so a later change
// of either setting shows after the next call.
void CSession::UpdateMonsterSnap(bool aimingSkill)
{
    m_isMonsterSnapOn = aimingSkill ? m_monsterSnapOn_Skill : m_monsterSnapOn_NoSkill;
}

// Writes the members directly, so no window is redrawn, unlike a change through SetPlayerInfo.
void CSession::ClearStatBonus()
{
    for (int32_t& bonus : m_statBonus)
        bonus = 0;
}

// Results, page numbers and cursors are reset together, so none of them refers to a list that is
// gone.
void CSession::ClearStoreSearchResults()
{
    m_storeSearchResults.clear();
    m_storeSearchPage = m_storeSearchPageCount = 0;
    m_storeSearchMorePages = 0;
    for (int32_t& cursor : m_storeSearchCursor)
        cursor = -1;
}

// An id whose flag is false keeps its value: (true, false, false) sets m_statusLookIds[0] to -1
// and leaves the other two.
void CSession::ClearStatusLookIds(bool kind2, bool kind1, bool kind0)
{
    const bool clear[3] = {kind2, kind1, kind0};  // the ids are held kind 2 first
    for (int i = 0; i < 3; ++i)
        if (clear[i])
            m_statusLookIds[i] = -1;
}

void CSession::ClearHomunCommand()
{
    for (int32_t& word : m_homunCommand)
        word = 0;
}

int CSession::ClearMerCommand()
{
    for (int32_t& word : m_merCommand)
        word = 0;
    return 0;
}

void CSession::SetPlayerPos(int32_t x, int32_t y, int32_t dir)
{
    m_playerX = x;
    m_playerY = y;
    m_playerDir = dir;
}

// --- Notifying setters ------------------------------------------------------

void CSession::StoreHpSp(int32_t& field, int32_t value)
{
    // A repeated value causes no redraw. A refresh held back by a passing state comes later, when
    // the value that ends that state is stored.
    if (field == value)
        return;
    field = value;
    RefreshHpSpDisplay();
}

void CSession::SetHp(int32_t value) { StoreHpSp(m_hp, value); }
void CSession::SetMaxHp(int32_t value) { StoreHpSp(m_maxHp, value); }
void CSession::SetSp(int32_t value) { StoreHpSp(m_sp, value); }
void CSession::SetMaxSp(int32_t value) { StoreHpSp(m_maxSp, value); }

// No test for an unchanged value here: a repeated one still invalidates the window.
void CSession::StoreHomunValue(int32_t& field, int32_t value)
{
    field = value;
    InvalidateHomunInfoWnd();
}

void CSession::SetHomunHp(int32_t value) { StoreHomunValue(m_homunHp, value); }
void CSession::SetHomunMaxHp(int32_t value) { StoreHomunValue(m_homunMaxHp, value); }
void CSession::SetHomunSp(int32_t value) { StoreHomunValue(m_homunSp, value); }
void CSession::SetHomunMaxSp(int32_t value) { StoreHomunValue(m_homunMaxSp, value); }

// Words outside 2 to 4 are dropped, not stored, which also keeps the index within the values used
// here.
void CSession::SetHomunValue(int word, int32_t value)
{
    // Only the third, fourth and fifth words are shown.
    if (word >= 2 && word <= 4)
        StoreHomunValue(m_homunValues[word], value);
}

void CSession::StoreMerValue(int32_t& field, int32_t value)
{
    field = value;
    InvalidateMerInfoWnd();
}

void CSession::SetMerHp(int32_t value) { StoreMerValue(m_merHp, value); }
void CSession::SetMerMaxHp(int32_t value) { StoreMerValue(m_merMaxHp, value); }
void CSession::SetMerSp(int32_t value) { StoreMerValue(m_merSp, value); }
void CSession::SetMerMaxSp(int32_t value) { StoreMerValue(m_merMaxSp, value); }

// The job is stored first, so the redraw and the skill tree rebuild both run with the new job in
// place.
void CSession::SetJob(int32_t job)
{
    m_job = job;
    RedrawPlayerInfoWnds();
    UpdateSkillTreeForJob();
}

void CSession::StorePlayerInfo(int32_t& field, int32_t value)
{
    field = value;
    RedrawPlayerInfoWnds();
}

// Turns a kind into the address of its member, or null when there is none. The index means 0 to 5
// for the three stat arrays and a variable number for StatusVariable; other kinds ignore it.
int32_t* CSession::PlayerInfoField(PlayerInfo which, int index)
{
    const bool inSix = index >= 0 && index < 6;
    switch (which) {
    case PlayerInfo::Money: return &m_money;
    case PlayerInfo::Sv0: return &m_sv0;
    case PlayerInfo::Sv3: return &m_sv3;
    case PlayerInfo::Sv4: return &m_sv4;
    case PlayerInfo::Exp: return &m_exp;
    case PlayerInfo::Level: return &m_level;
    case PlayerInfo::StatusPoint: return &m_statusPoint;
    case PlayerInfo::ExpNext: return &m_expNext;
    case PlayerInfo::JobLevel: return &m_jobLevel;
    case PlayerInfo::SkillPoint: return &m_skillPoint;
    case PlayerInfo::GuildActionFlag: return &m_guildActionFlag;
    case PlayerInfo::HomunSkillPoint: return &m_homunSkillPoint;
    case PlayerInfo::StatBonus: return inSix ? &m_statBonus[index] : nullptr;
    case PlayerInfo::Stat: return inSix ? &m_stat[index] : nullptr;
    case PlayerInfo::StatRaiseValue: return inSix ? &m_statRaiseValue[index] : nullptr;
    case PlayerInfo::AttackDelay: return &m_attackDelay;
    case PlayerInfo::JobExpNext: return &m_jobExpNext;
    case PlayerInfo::JobExp: return &m_jobExp;
    // The one listed kind that leaves this switch without returning; its index is looked up below.
    case PlayerInfo::StatusVariable: break;
    }
    switch (index) {  // the status variables 41 to 54 shown in the windows
    case 41: return &m_sv41;
    case 42: return &m_sv42;
    case 43: return &m_sv43;
    case 44: return &m_sv44;
    case 45: return &m_sv45;
    case 46: return &m_sv46;
    case 47: return &m_sv47;
    case 48: return &m_sv48;
    case 49: return &m_sv49;
    case 50: return &m_sv50;
    case 51: return &m_sv51;
    case 52: return &m_sv52;
    // Number 53 has no member here and ends in the default.
    case 54: return &m_sv54;
    default: return nullptr;
    }
}

// An unknown variable number or a stat index such as 6 yields null, so nothing is stored and no
// window is redrawn.
void CSession::SetPlayerInfo(PlayerInfo which, int32_t value, int index)
{
    if (int32_t* field = PlayerInfoField(which, index))
        StorePlayerInfo(*field, value);
}
