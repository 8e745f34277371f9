// The helpers of the character windows: plain-ASCII names, map display
// names, headgear motions kept in step with the head, headgear resources
// named by a word, and whether a job can be drawn at all.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/tables/ui_resource_mgr.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "files/res_mgr.h"
#include "session/map_table_key.h"
#include "session/session.h"
#include "session/session_windows.h"
#include "text/msg_str.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

// Answers how characters, maps and quests are shown: it turns job, sex, view and map ids into
// text, resource names or loaded resources, and holds small lists of actor motions and quests.
// Name getters reach CUIResourceMgr through ResourceName, and the accessory loaders hand their
// names to LoadNamed, so a missing manager or file comes out as an empty string or null. Quest
// data sits in m_questList, and windows are told of changes through Windows(), which may be null.
constexpr int kUnknownMapMsg = 187;
constexpr int kActFile = 0, kSprFile = 1;
// Turns elapsed milliseconds into animation ticks. With a delay of 4 ticks, one motion lasts 96
// ms.
constexpr double kMsPerTick = 24.0;
constexpr int kDefaultDelay = 4;
// Message 23's first value to the quest window: its in-progress list and
// its information panel read the changed quest list.
constexpr intptr_t kQuestListChanged = 1;

// A file name the resource names build; empty before they are loaded.
template <class F>
std::string ResourceName(F build) {
    const CUIResourceMgr* names = CUIResourceMgr::GetInstance();
    return names ? build(*names) : std::string();
}



template <class Res>
Res* LoadNamed(const std::string& name) {
    CResMgr* resources = GetResMgr();
    // Existence is tested before Get, so an empty name or an absent file gives null without a load
    // being asked for.
    if (name.empty() || !resources || !resources->Exists(name.c_str())) return nullptr;
    // The cast gives null when the name leads to a resource of another type, so callers need only
    // the one null check.
    return dynamic_cast<Res*>(resources->Get(name.c_str()));
}

} // namespace

bool CSession::IsAsciiText(const std::string& text) {
    // The cast avoids depending on whether char is signed. Bytes 0x80 to 0xFF fail the test, and
    // an empty text counts as ASCII.
    return std::none_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
}

std::string CSession::GetMapDisplayName(const std::string& mapFile) const {
    const std::string key = MapTableKey(mapFile);
    // The binary search needs m_mapNameTable sorted ascending by m_key, in the byte order of
    // std::string. It stops at the first key not below the wanted one, so equality still has to be
    // checked.
    const auto found = std::lower_bound(m_mapNameTable.begin(), m_mapNameTable.end(), key,
                                        [](const TEXT_TABLE_ROW& row, const std::string& k) { return row.m_key < k; });
    if (found != m_mapNameTable.end() && found->m_key == key) return found->m_words[0];
    const char* unknown = MsgStr(kUnknownMapMsg);
    // A std::string must not be built from a null pointer, so a missing message becomes an empty
    // name.
    return unknown ? unknown : "";
}

// Each base motion owns a run of m / n overlay motions, and time cycles within that run. With n =
// 3, m = 12, baseMotion 2, delay 4 and 1000 ms elapsed, 41.67 ticks give step 10, 10 % 4 = 2, and
// the result is motion 2 + 2 * 4 = 10.
const CActMotion* CSession::GetOverlayMotion(const CActRes* base, const CActRes* overlay, int action, int baseMotion,
                                             uint32_t start, int* motionOut) const {
    if (!base || !overlay) return nullptr;
    const int n = base->GetMotionCount(action), m = overlay->GetMotionCount(action);
    // The overlay must hold a larger whole multiple of the base's motions. Equal counts also give
    // null, as there is no run to cycle through. Testing n first keeps the modulo from dividing by
    // zero.
    if (n <= 0 || m <= 0 || m <= n || m % n != 0) return nullptr;
    const int runLength = m / n;
    const std::vector<float>& intervals = overlay->GetIntervals();
    int delay = action >= 0 && size_t(action) < intervals.size() ? int(intervals[size_t(action)])
                                                                   : int(CActRes::kDefaultInterval);
    // The interval was cut to a whole number, so 0.5 also arrives here as 0. Dividing by it would
    // give a value that cannot be converted to int.
    if (delay == 0) delay = kDefaultDelay;
    // The unsigned difference stays right when the tick counter wraps between start and now.
    const double ticks = double(uint32_t(NowTick() - start)) / kMsPerTick;
    // The result stays below m only while baseMotion lies in 0 to n - 1, which the caller must
    // ensure.
    const int motion = int(std::floor(ticks / delay)) % runLength + baseMotion * runLength;
    // Written on success only; the null returns above leave the caller's value as it was.
    if (motionOut) *motionOut = motion;
    return &overlay->GetMotion(action, motion);
}

CActRes* CSession::GetAccessoryActRes(int sex, const std::string& word) const {
    const CUIResourceMgr* names = CUIResourceMgr::GetInstance();
    return names ? LoadNamed<CActRes>(names->GetAccessoryNameByWord(kActFile, sex, word)) : nullptr;
}

CSprRes* CSession::GetAccessorySprRes(int sex, const std::string& word) const {
    const CUIResourceMgr* names = CUIResourceMgr::GetInstance();
    return names ? LoadNamed<CSprRes>(names->GetAccessoryNameByWord(kSprFile, sex, word)) : nullptr;
}

bool CSession::IsJobLookMissing(int job, int sex) const {
    const std::string body = GetBodySprName(job, sex);
    // A job without a body name counts as missing before any file is looked up.
    if (body.empty()) return true;
    CResMgr* resources = GetResMgr();
    // Without a resource manager nothing can be checked, and the look is reported as present.
    return resources && !resources->Exists(body.c_str());
}

// --- Robe, weapon and headgear names; name tables; looks by status and actor ---

std::string CSession::GetRobActName(int job, int sex, int robe, int riding) const {
    return ResourceName([&](const CUIResourceMgr& n) { return n.GetRobeName(kActFile, job, sex, robe, riding != 0); });
}
std::string CSession::GetRobSprName(int job, int sex, int robe, int riding) const {
    return ResourceName([&](const CUIResourceMgr& n) { return n.GetRobeName(kSprFile, job, sex, robe, riding != 0); });
}
std::string CSession::GetWeaponActName(int job, int sex, int weaponClass, int itemId) const {
    return ResourceName(
        [&](const CUIResourceMgr& n) { return n.GetWeaponName(kActFile, job, sex, weaponClass, itemId); });
}
std::string CSession::GetWeaponSprName(int job, int sex, int weaponClass, int itemId) const {
    return ResourceName(
        [&](const CUIResourceMgr& n) { return n.GetWeaponName(kSprFile, job, sex, weaponClass, itemId); });
}
std::string CSession::GetWeaponGlowActName(int job, int sex, int weaponClass, int itemId, int glow) const {
    return ResourceName(
        [&](const CUIResourceMgr& n) { return n.GetWeaponGlowName(kActFile, job, sex, weaponClass, itemId, glow); });
}
std::string CSession::GetWeaponGlowSprName(int job, int sex, int weaponClass, int itemId, int glow) const {
    return ResourceName(
        [&](const CUIResourceMgr& n) { return n.GetWeaponGlowName(kSprFile, job, sex, weaponClass, itemId, glow); });
}

std::string CSession::GetBodySpriteNameAt(int index) const { return m_jobSprWords.Get(index); }
std::string CSession::GetSexNameAt(int sex) const { return m_sexWords.Get(sex); }
std::string CSession::GetAccessoryNameAt(int viewId) const { return m_accessoryWords.Get(viewId); }
std::string CSession::GetShieldNameAt(int viewId) const { return m_shieldWords.Get(viewId); }
std::string CSession::GetWeaponNameOf(int viewId) { return WeaponWord(viewId); }

void CSession::SetStatusLookId(int32_t value, int kind) {
    // Kinds outside 0 to 2 are dropped, which keeps the index inside the array.
    if (kind >= 0 && kind <= 2) m_statusLookIds[2 - kind] = value;  // held kind 2 first
}

void CSession::SetMotionByKey(int32_t actorId, int32_t value) {
    // Updating in place keeps one entry per actor, so the first match in GetMotionByKey is the
    // only one.
    for (auto& [id, motion] : m_motionByKeyTable)
        if (id == actorId) {
            motion = value;
            return;
        }
    m_motionByKeyTable.emplace_back(actorId, value);
}

int32_t CSession::GetMotionByKey(int32_t actorId) const {
    for (const auto& [id, motion] : m_motionByKeyTable)
        if (id == actorId) return motion;
    // A stored value of -1 cannot be told apart from an actor with no entry.
    return -1;
}

bool CSession::SetQuestState(const QUEST_STATE_INFO& quest) {
    if (QUEST_STATE_INFO* held = FindQuestState(quest.m_questId)) {
        // For a quest already held only the active flag is taken over; the other incoming fields
        // are ignored and no window is redrawn. False means nothing was added.
        held->m_isActive = quest.m_isActive;
        return false;
    }
    m_questList.push_back(quest);
    if (Windows()) Windows()->InvalidateWindow(window_ids::kQuestDisplayWnd);
    return true;
}

void CSession::ClearQuestStateList() { m_questList.clear(); }

// The pointer leads into m_questList itself, so changes through it are lasting, and it must not be
// used after ClearQuestStateList.
QUEST_STATE_INFO* CSession::FindQuestState(uint32_t questId) {
    for (QUEST_STATE_INFO& held : m_questList)
        if (held.m_questId == questId) return &held;
    return nullptr;
}

void CSession::RefreshQuestWnds() {
    ISessionWindows* windows = Windows();
    if (!windows) return;
    windows->SendWindowMessage(window_ids::kQuestWnd, window_msg::kReread, 0, 0);
    // This window gets a first value that the older quest window does not. The detail window is
    // not reached from here and needs RefreshQuestDetailWnd.
    windows->SendWindowMessage(window_ids::kNewQuestWnd, window_msg::kReread, kQuestListChanged, 0);
    windows->InvalidateWindow(window_ids::kQuestDisplayWnd);
}

void CSession::RefreshQuestDetailWnd() {
    if (ISessionWindows* windows = Windows()) windows->SendWindowMessage(window_ids::kQuestDetailWnd, window_msg::kReread, 0, 0);
}
