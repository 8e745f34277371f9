// The state-icon tooltip: the icons stand in columns from the screen's
// right edge leftward, 45 pixels apart, with rows 35 pixels apart from
// y = 168. Hovering an icon shows the status's description from the data
// scripts, with its remaining time kept current.
#include <algorithm>

#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "platform/core/clock.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "ui/balloon/ui_balloon_text.h"

namespace {

constexpr int kColumnStep = 45, kRowStep = 35, kIconSize = 31;
constexpr int kTop = 168, kRightMargin = 18;
constexpr int kAmmoStatus = 695;
constexpr int kLineBytes = 35;
constexpr uint32_t kAmmoColour = 0xFABEBE;
constexpr uint32_t kNoLimit = 999999;

std::string LineText(const UITransBalloonText& balloon, size_t index) {
    return index < balloon.Lines().size() ? balloon.Lines()[index] : std::string();
}

// The status of a record as the icons show it.
int ShownStatus(int statusId) { return statusId == 42 ? 12 : statusId; }

} // namespace

void CGameMode::ShowStateIconTooltip(int x, int y) {
    const int W = m_names.ScreenWidth(), H = m_names.ScreenHeight();
    const int n = int(m_names.ActiveStatuses().size());
    // A screen too short for one row still has one, so that no division by
    // zero follows.
    const int rows = std::max(1, (H - kTop - 1) / kRowStep);
    // Rounds up so that a part-filled column counts: on a 600-line screen there are 12 rows, and
    // 25 icons take 3 columns.
    const int columns = n / rows + (n % rows ? 1 : 0);
    const int right = W - kRightMargin;

    // Hidden first on every pass; only the branches further down show it again, so each early
    // return leaves it hidden.
    if (m_stateInfoWnd) m_stateInfoWnd->SetShow(false);
    if (n == 0) return;
    // The 15 pixels cut off the gap beyond the leftmost icons: with 3 columns the largest distance
    // from the right edge is 120, which is 30 into the third column, the last pixel of an icon.
    if (x < right - columns * kColumnStep + 15 || x > right || y < kTop || y > rows * kRowStep + kTop) {
        m_tooltipStateId = -1;
        return;
    }
    const int u = right - x, v = y - kTop;
    if (u % kColumnStep >= kIconSize || v % kRowStep >= kIconSize) return;  // between icons
    // Places run down a column, then on to the next one leftward. At 800 x 600, the point (730,
    // 210) gives u = 52 and v = 42, so column 1, row 1 and place 13.
    const int place = (u / kColumnStep) * rows + v / kRowStep;
    if (place >= n) return;
    const int id = m_names.StateIconId(place);
    if (id == -1) {
        m_tooltipStateId = -1;
        if (m_stateInfoWnd) m_stateInfoWnd->SetText(" ", kLineBytes);
        return;
    }

    int timeFlag = 0, timeLine = -1;
    if (!m_names.GetTimeLimitInfo(id, timeFlag, timeLine)) timeFlag = 0, timeLine = -1;
    int lookUpId = id;
    // May change lookUpId to the id of the record behind the icon, which the script look-ups below
    // then use in place of the icon's id.
    const std::string timeText = timeFlag ? FormatStateRemainingTime(id, lookUpId) : std::string();

    // The same status is only shown again, not rebuilt. The ammunition status is left out because
    // its text holds an item count that can change while it is hovered.
    if (id == m_tooltipStateId && m_stateInfoWnd && id != kAmmoStatus) {
        if (!LineText(*m_stateInfoWnd, 0).empty()) m_stateInfoWnd->SetShow(true);
    } else {
        if (m_stateInfoWnd) {
            m_stateInfoWnd->SetText(" ", kLineBytes);
        } else {
            m_stateInfoWnd = m_names.MakeTransBalloon(50, 50);
            if (!m_stateInfoWnd) return;
            m_stateInfoWnd->SetFontHeight(11);
            m_stateInfoWnd->m_frameColor = 0xC0C0C0;
        }
        std::string special;
        uint32_t specialColour = 0;
        if (GetSpecialStateText(id, special, specialColour)) {
            m_stateInfoWnd->SetColorText(special.c_str(), specialColour);
        } else {
            // Script lines count from 1 and end at the first one that is missing or empty.
            for (int k = 1;; ++k) {
                std::string line;
                int c[3] = {};
                if (!m_names.GetStateIconLine(lookUpId, k, line, c) || line.empty()) break;
                // This line is a format with a place for the time; the others are shown as they
                // stand.
                if (k == timeLine) line = text::CheckedFormat(line, {timeText});
                // The first component goes into the lowest byte: {255, 128, 0} becomes 0x0080FF.
                const uint32_t colour = uint32_t(c[0] & 0xFF) | uint32_t(c[1] & 0xFF) << 8 | uint32_t(c[2] & 0xFF) << 16;
                if (k == 1 || LineText(*m_stateInfoWnd, 0) == " ") m_stateInfoWnd->SetColorText(line.c_str(), colour);
                else m_stateInfoWnd->AddColorText(line.c_str(), colour);
            }
        }
        if (LineText(*m_stateInfoWnd, 0) != " ") {
            m_stateInfoWnd->SetShow(true);
            // Left of the icon's column: place 13 of 12 rows with a balloon 200 wide gives 782 -
            // 45 - 200 - 30 = 507. A balloon that would pass the bottom edge is moved up to end
            // there.
            const int tx = right - (place / rows) * kColumnStep - m_stateInfoWnd->m_w - 30;
            int ty = (place % rows) * kRowStep + kTop + 3;
            if (ty + m_stateInfoWnd->m_h > H) ty = H - m_stateInfoWnd->m_h;
            m_stateInfoWnd->Move(tx, ty);
        }
        m_tooltipStateId = id;
    }

    // The remaining time of the hovered status, kept current every pass.
    if (timeFlag && !timeText.empty() && timeLine != -1 && m_stateInfoWnd) {
        // The format is fetched afresh, since the line on show already has an older time filled
        // in. timeLine counts from 1, the balloon's lines from 0.
        std::string line;
        if (m_names.GetStateIconText(lookUpId, timeLine, line))
            m_stateInfoWnd->ReplaceLine(text::CheckedFormat(line, {timeText}).c_str(), timeLine - 1);
    }
}

// Finds the record by the status its icon shows, so icon 12 also matches a record with id 42, and
// lookUpId then becomes 42. Without a matching record lookUpId stays the icon's id and the text is
// empty.
std::string CGameMode::FormatStateRemainingTime(int statusId, int& lookUpId) const {
    lookUpId = statusId;
    const std::vector<ActiveStatus> records = m_names.ActiveStatuses();
    const auto record = std::find_if(records.begin(), records.end(),
                                     [&](const ActiveStatus& r) { return ShownStatus(r.id) == statusId; });
    if (record == records.end()) return {};
    lookUpId = record->id;
    const uint32_t end = record->endTick;
    if (end == kNoLimit || end == 0) return {};
    // A status whose end has passed has no time left (not a wrapped count).
    int64_t seconds = 0;
    if (shell::Need<IReplayRecorder>().IsPlaying()) {
        const int64_t left = int64_t(end) - int64_t(m_names.ReplayTime());
        seconds = left >= 1000 ? left / 1000 : 0;
    } else {
        // Both times are cut to whole seconds before subtracting, unlike in a replay: an end of
        // 10500 at 9900 gives 1 here, but 0 there.
        seconds = std::max<int64_t>(0, int64_t(end / 1000) - int64_t(m_clock.NowMs() / 1000));
    }
    std::string text;
    const auto piece = [&](const char* format, int64_t count, int unitMsg) {
        // Units with a zero count are left out: 3725 seconds give 1, 2 and 5 of the three units,
        // 3600 only the first. No time left gives an empty text.
        if (count != 0) text += text::CheckedFormat(format, {static_cast<long long>(count), m_client.MsgStr(unitMsg)});
    };
    piece("%d %s", seconds / 3600, 1697);
    piece(" %d %s", seconds % 3600 / 60, 1807);
    piece(" %d %s", seconds % 60, 1808);
    return text;
}

bool CGameMode::GetSpecialStateText(int statusId, std::string& text, uint32_t& colour) const {
    colour = 0;
    if (statusId != kAmmoStatus) return false;
    const int32_t ammo = g_session.m_ammoItemIndex;
    for (const ITEM_INFO& item : g_session.m_inventoryList) {
        if (ammo == 0 || item.m_itemIndex != ammo) continue;
        text = text::CheckedFormat("%s : %d", {item.GetIdentifiedName(), item.m_num});
        colour = kAmmoColour;
        break;
    }
    // True even when no item matches, with the text left empty, so the caller does not turn to the
    // script lines for this status.
    return true;
}

bool CGameMode::HasStatusId(int statusId) const {
    // These two are reported as absent whatever the records hold. The others are compared by the
    // record's own id, not by the one its icon shows.
    if (statusId == 40 || statusId == 42) return false;
    const std::vector<ActiveStatus> records = m_names.ActiveStatuses();
    return std::any_of(records.begin(), records.end(), [&](const ActiveStatus& r) { return r.id == statusId; });
}
