// Small services on names and numbers: the admin right, the tests of typed
// names and numbers, the look-alike name test, party member colours, hit
// sounds and the scaling of layout rectangles.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/tables/guild_info.h"
#include "platform/core/project_rand.h"
#include "session/session.h"
#include "session/session_accounts.h"
#include "shell/globals.h"

namespace {

// Names are at most 23 bytes; the look-alike test reads within this size.
constexpr size_t kNameBuffer = 24;

// A null name becomes the empty string, and bytes past the 23rd are cut. The zeroed buffer keeps
// the text terminated.
struct BoundedName {
    char text[kNameBuffer] = {};
    int length = 0;
    explicit BoundedName(const char* name) {
        if (name) std::strncpy(text, name, kNameBuffer - 1);
        length = int(std::strlen(text));
    }
};

bool IsCapitalIOrSmallL(char c) { return c == 'I' || c == 'l'; }

bool LettersMatch(char a, char b) { return a == b || (IsCapitalIOrSmallL(a) && IsCapitalIOrSmallL(b)); }

// b[i] matches a[i + shift] for every i below n.
bool MatchesShifted(const BoundedName& a, const BoundedName& b, int shift, int n) {
    for (int i = 0; i < n; ++i)
        if (!LettersMatch(a.text[i + shift], b.text[i])) return false;
    return true;
}

} // namespace

bool CSession::HasAdminRight(int kind) const {
    constexpr int kAdminKind = 7;
    if (kind != kAdminKind) return false;
    // The tools that read the data run the session without the client
    // information: there no account is an administrator.
    return shell::Has<ISessionAccounts>() && shell::Need<ISessionAccounts>().IsAdminAccount(m_aid);
}

// The empty test must come first, because front() and back() need at least one character. An empty
// text counts as blank-edged.
bool CSession::HasEdgeBlank(const std::string& text) {
    return text.empty() || text.front() == ' ' || text.back() == ' ';
}

// Edits the caller's buffer in place, even when the answer is false. "1,234" becomes "1234 " and
// passes, "-5" fails, and an empty text passes.
bool CSession::StripCommasAndCheckNumber(char* text) {
    if (!text) return false;
    const size_t length = std::strlen(text);
    char* end = std::remove(text, text + length, ',');
    // std::remove leaves old characters behind the new end. Blanks overwrite them so the length
    // stays the same, which is why the test below accepts blanks.
    std::fill(end, text + length, ' ');
    return std::all_of(text, text + length, [](char c) { return (c >= '0' && c <= '9') || c == ' '; });
}

bool CSession::IsPlainTalkChar(int ch) { return ch != '-' && ch != 'h' && ch != 'o'; }

// Returns 0 for look-alikes and 1 otherwise. Argument order matters: only nameA may carry two or
// more letters in front, so "xxBill" against "Bill" gives 0 through shift 2.
int CSession::CompareLookAlikeName(const char* nameA, const char* nameB) {
    const BoundedName a(nameA), b(nameB);
    const int la = a.length, lb = b.length;
    const int n = std::min(la, lb);
    // Letters put in front of the name.
    if (la >= lb + 2 && la <= lb + 4 && MatchesShifted(a, b, 2, n)) return 0;
    // Letters behind the match are ignored here: "xBill12" against "Bill" compares from a[1] and
    // gives 0.
    if (la >= lb + 1 && la <= lb + 4 && MatchesShifted(a, b, 1, n)) return 0;
    if (std::abs(la - lb) > 2) return 1;
    // Up to two letters changed.
    int same = 0;
    for (int i = 0; i < n; ++i)
        if (LettersMatch(a.text[i], b.text[i])) ++same;
    // "Gandalf" against "Gondolf" has 5 of 7 letters in place and passes.
    if (same >= n - 2) return 0;
    // One letter slipped in: at the first miss b waits one step.
    int count = 0;
    // For "Gandxalf" against "Gandalf", n is 7: four letters match, x misses and j stays at 4,
    // then a and l match. The count of 6 equals n - 1, so the result is 0. A second miss is not
    // made up for.
    bool heldBack = false;
    for (int i = 0, j = 0; i < n; ++i, ++j) {
        if (LettersMatch(a.text[i], b.text[j])) {
            ++count;
        } else if (!heldBack) {
            heldBack = true;
            --j;
        }
    }
    return count == n - 1 ? 0 : 1;
}

// The tested name goes in as nameA, so extra leading letters on it are caught. An exact friend
// name matches too.
bool CSession::IsFriendName(const std::string& name) const {
    return std::any_of(m_friendList.begin(), m_friendList.end(), [&](const MEMBER_INFO& entry) {
        return CompareLookAlikeName(name.c_str(), entry.m_name.c_str()) == 0;
    });
}

bool CSession::IsGuildMemberLookAlike(const std::string& name) const {
    const auto& members = g_guildInfo.m_memberList;
    return std::any_of(members.begin(), members.end(), [&](const GUILD_MEMBER_INFO& member) {
        return CompareLookAlikeName(name.c_str(), member.m_charName.c_str()) == 0;
    });
}

// Entries 3 and 15 hold the same colour, so a colour does not identify an index. Indexes outside 0
// to 15 get the fallback.
uint32_t CSession::GetPartyMemberColor(int index) {
    static constexpr uint32_t kColours[] = {
        0xFF0A3278, 0xFF007878, 0xFF000000, 0xFF780000, 0xFF007800, 0xFF787800, 0xFF780078, 0xFF783200,
        0xFF787878, 0xFF000078, 0xFF003232, 0xFF320000, 0xFF003200, 0xFF323200, 0xFF320032, 0xFF780000,
    };
    if (index < 0 || index >= int(std::size(kColours))) return 0xFF323232;
    return kColours[index];
}

const char* CSession::GetHitSoundName(int kind) {
    static constexpr const char* kFire[] = {"_enemy_hit_fire1.wav", "_enemy_hit_fire2.wav"};
    static constexpr const char* kWind[] = {"_enemy_hit_wind1.wav", "_enemy_hit_wind2.wav"};
    static constexpr const char* kNormal[] = {"_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav",
                                              "_enemy_hit_normal3.wav", "_enemy_hit_normal4.wav"};
    // The masks 1 and 3 fit lists of two and four names; a list of another length needs another
    // way to pick.
    if (kind == 3) return kFire[qv::Rand() & 1];
    if (kind == 4) return kWind[qv::Rand() & 1];
    return kNormal[qv::Rand() & 3];
}

namespace {

void ScaleWorldMapRect(WORLDMAP_RECT& rect) {
    int32_t corners[4] = {rect.m_left, rect.m_top, rect.m_right, rect.m_bottom};
    CSession::ScaleLayoutRect(corners);
    rect.m_left = corners[0];
    rect.m_top = corners[1];
    rect.m_right = corners[2];
    rect.m_bottom = corners[3];
}

} // namespace

// Scales the stored rectangles in place, so a second call would scale the scaled values again.
int CSession::ScaleWorldMapRects() {
    // The page count is held between 0 and the number of pages stored, so the loop cannot index
    // past them.
    const size_t pages = size_t(std::clamp<int32_t>(m_worldMapPageCount, 0, int32_t(m_worldMapPages.size())));
    for (size_t page = 0; page < pages; ++page)
        for (auto& [name, rect] : m_worldMapPages[page]) ScaleWorldMapRect(rect);
    for (auto& [page, rect] : m_worldMapPageBounds) ScaleWorldMapRect(rect);
    return 1;
}

// Expects four values: left, top, right, bottom. In a 640 by 529 window both factors are 0.5, so
// the point (200, 100) becomes (100, 67): y is scaled to 50, then moved below the 17-pixel band.
void CSession::ScaleLayoutRect(int32_t* rect) {
    if (!rect) return;
    constexpr double kLayoutWidth = 1280, kLayoutHeight = 1024;
    constexpr int32_t kTopBand = 17;
    const double sx = g_windowWidth / kLayoutWidth;
    const double sy = (g_windowHeight - kTopBand) / kLayoutHeight;
    for (int corner = 0; corner < 2; ++corner) {
        rect[corner * 2] = int32_t(std::lround(rect[corner * 2] * sx));
        rect[corner * 2 + 1] = int32_t(std::lround(rect[corner * 2 + 1] * sy)) + kTopBand;
    }
}
