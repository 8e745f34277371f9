// The digit overlays of the frame: the rank numbers at the bottom right on
// maps that rank their players, the time display at the top (the server's
// digit timer, and the time the user has held the first rank), and the
// time-attack banner when the first rank has just been won.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/player.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "game/time_font.h"
#include "session/session.h"
#include "world/world.h"

namespace {

// "이팩트\..." in the data's code page.
const std::string kEffectFolder = "\xC0\xCC\xC6\xD1\xC6\xAE\\";
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kDigitStep = 25, kTimeGlyphStep = 40, kTimeFontY = 40;
constexpr int kTimeFontShownMs = 5000, kBannerMs = 3000, kBannerY = 120, kBannerFramesPerPicture = 3;
constexpr int kMostRank = 9999;

// The banner's frame counter: it rises with every banner frame drawn and
// is never reset, so the banner plays once a run.
int g_timeAttackFrames = 0;

} // namespace

namespace game {

std::vector<int> TimeFontGlyphs(uint32_t seconds, bool secondsOnly) {
    uint32_t days = 0, hours = 0, minutes = 0;
    if (!secondsOnly) {
        if (seconds >= 60) minutes = seconds / 60, seconds %= 60;
        if (minutes >= 60) hours = minutes / 60, minutes %= 60;
        if (hours > 23) days = hours / 24, hours %= 24;
    }
    seconds = std::min<uint32_t>(seconds, 9999);
    const uint32_t groups[] = {days, hours, minutes, seconds};
    int first = 3;
    for (int i = 0; i < 3; ++i)
        if (groups[i] != 0) {
            first = i;
            break;
        }
    std::vector<int> glyphs;
    for (int i = first; i < 4; ++i) {
        if (i > first) glyphs.push_back(kTimeFontSeparator);
        glyphs.push_back(int(groups[i] / 10 % 10));
        glyphs.push_back(int(groups[i] % 10));
    }
    return glyphs;
}

std::vector<int> RankDigits(int32_t value) {
    value = std::clamp(value, 0, kMostRank);
    std::vector<int> digits;
    do {
        digits.insert(digits.begin(), value % 10);
        value /= 10;
    } while (value > 0);
    return digits;
}

void ResetTimeAttackBanner() { g_timeAttackFrames = 0; }

} // namespace game

bool CGameMode::IsRankDisplayOn() const {
    return g_session.m_mapProperty17 != 0 || (m_world && m_world->m_mapModeA != 0);
}

// The user's rank over the number of ranked players, in the rank font.
void CGameMode::DrawRankNumbers() {
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player || player->m_pkRank <= 0 || player->m_pkRankTotal <= 0) return;
    CActRes* act = m_names.GetAction(kEffectFolder + "RankFont.act");
    CSprRes* spr = m_names.GetSprite(kEffectFolder + "RankFont.spr");
    if (!act || !spr) return;
    const int W = m_names.ScreenWidth(), H = m_names.ScreenHeight();
    const std::vector<int> total = game::RankDigits(player->m_pkRankTotal);
    const int count = int(total.size());
    for (int i = 0; i < count; ++i)
        DrawSprite(float(W - 80 + kDigitStep * (i + 1)), float(H - 30), act, spr, 0, total[size_t(i)], 1.0f, 0.0f,
                   kWhite);
    DrawSprite(float(W - 80), float(H - 40), act, spr, 0, game::kTimeFontSeparator, 1.0f, 0.0f, kWhite);
    const std::vector<int> rank = game::RankDigits(player->m_pkRank);
    const int digits = int(rank.size());
    for (int i = 0; i < digits; ++i)
        DrawSprite(float(W - 105 - kDigitStep * (digits - 1 - i)), float(H - 50), act, spr, 0, rank[size_t(i)], 1.0f,
                   0.0f, kWhite);
}

void CGameMode::DrawTimeFont(uint32_t value, int kind) {
    const uint32_t now = m_clock.NowMs();
    uint32_t t = 0;
    switch (kind) {
    case 0:
        t = value;
        if (m_timeFontStart == 0) m_timeFontStart = now;
        if (now - m_timeFontStart > uint32_t(kTimeFontShownMs)) {
            m_timeFontStart = 0;
            g_session.m_digitTimerShown = 0;
        }
        break;
    case 1:
        t = now - value;
        if (value == 0) g_session.m_digitTimerShown = 0;
        break;
    case 2:
        t = value - now;
        if (value == now) g_session.m_digitTimerShown = 0;
        break;
    case 3:
        // The count of frames left, lowered by one each call.
        t = g_session.m_digitTimerValue / 30;
        if (g_session.m_digitTimerValue > 0) --g_session.m_digitTimerValue;
        if (t == 0) g_session.m_digitTimerShown = 0;
        break;
    default: return;
    }
    CActRes* act = m_names.GetAction(kEffectFolder + "TimeFont.act");
    CSprRes* spr = m_names.GetSprite(kEffectFolder + "TimeFont.spr");
    if (!act || !spr) return;
    const std::vector<int> glyphs = game::TimeFontGlyphs(kind == 3 ? t : t / 1000, kind == 3);
    const int W = m_names.ScreenWidth();
    const int left = W / 2 - int(glyphs.size()) * (kTimeGlyphStep / 2);
    for (size_t i = 0; i < glyphs.size(); ++i)
        DrawSprite(float(left + kTimeGlyphStep * int(i)), float(kTimeFontY), act, spr, 0, glyphs[i], 1.0f, 0.0f,
                   kWhite);
}

// While the user holds the first rank among several: the time held, and
// for the first three seconds the banner, until its frames are played.
void CGameMode::DrawTimeAttack() {
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player || player->m_pkRank != 1 || player->m_pkRankTotal <= 1) return;
    DrawTimeFont(g_session.m_rankOneSince, 1);
    const uint32_t since = g_session.m_rankOneSince;
    if (since == 0 || m_clock.NowMs() - since >= uint32_t(kBannerMs)) return;
    CActRes* act = m_names.GetAction(kEffectFolder + "TimeAttack.act");
    CSprRes* spr = m_names.GetSprite(kEffectFolder + "TimeAttack.spr");
    if (!act || !spr) return;
    const int frame = g_timeAttackFrames / kBannerFramesPerPicture;
    if (frame >= act->GetMotionCount(0)) return;
    const CSprImage* first = spr->GetImage(CSprRes::kPaletteImage, 0);
    if (!first) first = spr->GetImage(CSprRes::kTrueColourImage, 0);
    const int width = first ? first->DrawWidth() : 0;
    DrawSprite(float(m_names.ScreenWidth() / 2 - width / 2), float(kBannerY), act, spr, 0, frame, 1.0f, 0.0f, kWhite);
    ++g_timeAttackFrames;
}
