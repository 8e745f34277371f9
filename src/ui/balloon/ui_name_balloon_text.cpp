/*
 * Builds actor name tags as lines of text, measures them and draws them outlined, as rows or, in
 * the vertical class, as columns. BuildLines is shared by both forms and fills m_lines and
 * m_textWidth; the vertical form then sizes itself by m_textExtent instead. The text setters size
 * the tag without room for an icon, and SetIcon adds that room on top, so the icon belongs after
 * the text. OnDraw repeats the same line step that the sizes were built from.
 */
#include "ui/balloon/ui_name_balloon_text.h"

#include <algorithm>
#include <cstdio>

#include "text/language_globals.h"
#include "ui/balloon/balloon_pictures.h"
#include "ui/balloon/name_balloon_style.h"

namespace {

constexpr int kMinTextWidth = 32, kTextPad = 8, kLineGap = 2, kBorder = 6;
constexpr int kTextX = 4, kTextXWithIcon = 32, kTextY = 4, kIconTextGap = 25;

std::string Format(const char* format, const std::string& a, const std::string& b) {
    char buffer[512];
    // Longer results are cut to 511 bytes and stay terminated.
    std::snprintf(buffer, sizeof buffer, format, a.c_str(), b.c_str());
    return buffer;
}

} // namespace

// Any setting other than 13 counts as 12, so sizes and drawing can rely on one of the two heights.
int NameFontHeight() { return g_nameBalloonFontSize == 13 ? 13 : 12; }
bool NameTitleLineStyle() { return g_nameBalloonExtraLines != 0; }
bool NameBoldStyle() { return g_nameBalloonBold != 0; }

int UINameBalloonText::NameWidth(const std::string& text) {
    return GetTextWidth(text.c_str(), 0, 0, NameFontHeight(), NameBoldStyle());
}

bool UINameBalloonText::HasIcon() { return !m_iconName.empty() && BalloonPictures().Exists(m_iconName); }

void UINameBalloonText::SetIcon(const char* name) {
    if (!name) return;
    m_iconName.clear();
    if (!BalloonPictures().Exists(name)) return;
    m_iconName = name;
    // The width starts from m_textWidth, not m_w, so setting an icon again does not widen the tag
    // twice. Text 60 wide gives 85 each time.
    Resize(m_textWidth + kIconTextGap, std::max(m_h, kIconSize));
    Invalidate();
}

void UINameBalloonText::BuildLines(const ActorNameInfo& info, bool cut, bool plain) {
    m_lines.clear();
    std::string name = info.name;
    // Without a '#', find gives npos and substr keeps the whole name; "Ann#12" becomes "Ann".
    if (cut) name = name.substr(0, name.find('#'));
    const bool defaultService = !plain && g_serviceType == 0;
    // In this style the guild position goes on a line above the name, and the party and guild
    // names are left out.
    if (NameTitleLineStyle() && !plain) {
        m_textWidth = 0;
        if (!info.guildPosition.empty()) {
            m_lines.push_back(info.guildPosition);
            m_textWidth = std::max(kMinTextWidth, NameWidth(info.guildPosition) + kTextPad);
        }
        m_lines.push_back(name);
        m_textWidth = std::max(m_textWidth, NameWidth(name) + kTextPad);
        return;
    }
    // The plain formats give lines such as "Ann (Party)" and "Guild [Master]".
    const char* partyFormat = defaultService ? "%s\xa1\xba%s\xa1\xbb" : "%s (%s)";
    const char* guildFormat = defaultService ? "%s\xa1\xba%s\xa1\xbb" : "%s [%s]";
    m_lines.push_back(info.partyName.empty() ? name : Format(partyFormat, name, info.partyName));
    // Measured after formatting, so the party part counts in the width; short lines are raised to
    // 32.
    m_textWidth = std::max(kMinTextWidth, NameWidth(m_lines.back()) + kTextPad);
    if (!info.guildName.empty()) {
        m_lines.push_back(Format(guildFormat, info.guildName, info.guildPosition));
        m_textWidth = std::max(m_textWidth, NameWidth(m_lines.back()) + kTextPad);
    }
}

void UINameBalloonText::SetNameInfo(const ActorNameInfo& info, bool cut) {
    BuildLines(info, cut, false);
    // Two lines at font height 12 give 2 * 14 + 6 = 34.
    Resize(m_textWidth, int(m_lines.size()) * (NameFontHeight() + kLineGap) + kBorder);
    Invalidate();
}

void UINameBalloonText::SetSingleLine(const char* text) {
    // The same text again returns before the resize, which keeps the room SetIcon has added and
    // spares a redraw when this is called repeatedly.
    if (!text || (!m_lines.empty() && m_lines.front() == text)) return;
    m_lines.assign(1, text);
    m_textWidth = std::max(kMinTextWidth, NameWidth(text) + kTextPad);
    Resize(m_textWidth, NameFontHeight() + kTextPad);
    Invalidate();
}

void UINameBalloonText::OnDraw() {
    ClearDC(kColorKey);
    int x = kTextX;
    if (HasIcon()) {
        if (CBitmapRes* icon = BalloonPictures().Picture(m_iconName)) DrawBitmap(4, (m_h - kIconSize) / 2, icon, true);
        // The 24-pixel icon starts at x 4 and ends at 28, which leaves 4 pixels before the text at
        // 32.
        x = kTextXWithIcon;
    }
    for (size_t i = 0; i < m_lines.size(); ++i) {
        TextOutWithOutline(x, kTextY + int(i) * (NameFontHeight() + kLineGap), m_lines[i].c_str(), 0, m_textColor,
                           m_outlineColor, 0, NameFontHeight(), NameBoldStyle());
    }
}

// The longest column decides the height of the tag, as the widest line decides the width of the
// horizontal form.
int UIVerticalNameBalloonText::ColumnExtent() {
    int extent = 0;
    for (const std::string& line : m_lines) {
        extent = std::max(extent, GetTextHeightVertical(line.c_str(), 0, 0, NameFontHeight(), NameBoldStyle()));
    }
    return extent;
}

void UIVerticalNameBalloonText::SetNameInfo(const ActorNameInfo& info, bool cut) {
    // Passing `plain` skips both the service's formats and the title line style, so columns use
    // the bracketed forms whatever the service.
    BuildLines(info, cut, true);
    m_textExtent = ColumnExtent();
    // The axes swap: the number of lines gives the width, 34 for two lines at font height 12, and
    // the column length gives the height.
    Resize(int(m_lines.size()) * (NameFontHeight() + kLineGap) + kBorder, m_textExtent);
    Invalidate();
}

void UIVerticalNameBalloonText::SetSingleLine(const char* text) {
    if (!text || (!m_lines.empty() && m_lines.front() == text)) return;
    m_lines.assign(1, text);
    m_textExtent = ColumnExtent();
    Resize(NameFontHeight() + kTextPad, m_textExtent);
    Invalidate();
}

void UIVerticalNameBalloonText::SetIcon(const char* name) {
    if (!name) return;
    m_iconName.clear();
    if (!BalloonPictures().Exists(name)) return;
    m_iconName = name;
    // The icon sits above the columns, so its room is added to the height. Starting from
    // m_textExtent keeps repeated calls from adding it twice.
    Resize(std::max(m_w, kIconSize), m_textExtent + kIconTextGap);
    Invalidate();
}

void UIVerticalNameBalloonText::OnDraw() {
    ClearDC(kColorKey);
    int y = kTextY;
    if (HasIcon()) {
        if (CBitmapRes* icon = BalloonPictures().Picture(m_iconName)) DrawBitmap((m_w - kIconSize) / 2, 0, icon, true);
        // The icon is drawn from y 0 to 24 here, so the text starts 4 pixels below it.
        y = kTextXWithIcon - kTextY;  // 28
    }
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // Columns run from left to right: at font height 12 the first is at x 4 and the second at
        // 18.
        TextOutOutlineShifted(kTextX + int(i) * (NameFontHeight() + kLineGap), y, m_lines[i].c_str(), 0,
                              m_textColor, m_outlineColor, 0, NameFontHeight(), NameBoldStyle());
    }
}
