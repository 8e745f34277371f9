/*
 * Keeps a colour beside the text of each line for two list controls. Entries sit in an index-keyed
 * map and their texts also in the m_items of the list base, so adding, clearing or making an entry
 * has to change both. Drawing looks the colour up by line index. Scroll messages go to the base
 * first and then redraw the top-level window.
 */
#include "ui/controls/ui_list_box_ex.h"

#include "ui/controls/ui_scroll_bar.h"

namespace {

// Empties a coloured list. The bars keep their range until the next entry.
template <typename List>
void ResetKeepingBars(List& list) {
    list.m_curSel = -1;
    list.m_firstLine = list.m_scrollX = list.m_maxTextWidth = list.m_vertBarOn = list.m_horzBarOn = 0;
    list.m_entries.Clear();
    list.m_items.clear();
}

// The entry of an index; a missing one is made empty and the list's texts
// follow the map again.
template <typename List>
UIListEntry& EntryOf(List& list, int index) {
    const size_t before = list.m_entries.m_map.size();
    UIListEntry& entry = list.m_entries.Get(index);
    if (list.m_entries.m_map.size() != before) list.m_entries.CopyTexts(list.m_items);
    return entry;
}

} // namespace

// --- Entries ---

void UIListEntries::Add(const char* text, int32_t color) {
    UIListEntry& entry = m_map[static_cast<int>(m_map.size())];
    // A null text is stored as an empty one, since a std::string cannot be assigned from null.
    entry.text = text ? text : "";
    entry.color = color;
}

uint32_t UIListEntries::ColorOf(int index) const {
    // Unlike the subscript, find adds nothing, so asking for a line without an entry yields black
    // and leaves the map as it was.
    auto it = m_map.find(index);
    return it == m_map.end() ? 0 : static_cast<uint32_t>(it->second.color);
}

void UIListEntries::CopyTexts(std::vector<std::string>& lines) const {
    lines.clear();
    for (const auto& [index, entry] : m_map) lines.push_back(entry.text);
}

// --- The coloured list ---

void UIListBoxEx::Resize(int cx, int cy) {
    const int first = m_firstLine;
    UIWindow::Resize(cx, cy);
    PlaceBars(cx, cy);
    UpdateScrollBar();
    // Put back last, so that nothing the calls above do to the first line survives.
    m_firstLine = first;
}

void UIListBoxEx::AddItem(const char* text, int32_t color) {
    m_entries.Add(text, color);
    UIListBox::AddItem(text);
}

void UIListBoxEx::ResetContent() { ResetKeepingBars(*this); }

UIListEntry& UIListBoxEx::GetEntry(int index) { return EntryOf(*this, index); }

intptr_t UIListBoxEx::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    const intptr_t result = UIListBox::SendMsg(sender, message, a, b, c, d);
    if (message == kMsgScrollV || message == kMsgPageUp || message == kMsgPageDown) GetTopWindow()->Invalidate();
    return result;
}

// The colour is written before the base draws, so whatever the previous line left in it is
// overwritten.
void UIListBoxEx::DrawLineText(int index, int x, int y, uint32_t* color) {
    *color = m_entries.ColorOf(index);
    UIListBox::DrawLineText(index, x, y, color);
}

// --- The coloured drop-down list ---

void UIComboBoxEx::AddItem(const char* text, int32_t color) {
    m_entries.Add(text, color);
    UIComboBox::AddItem(text);
}

void UIComboBoxEx::ResetContent() { ResetKeepingBars(*this); }

UIListEntry& UIComboBoxEx::GetEntry(int index) { return EntryOf(*this, index); }

void UIComboBoxEx::UpdateScrollBar() {
    UIComboBox::UpdateScrollBar();
    GetTopWindow()->Invalidate();
}

intptr_t UIComboBoxEx::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    // Message 31 ends here without reaching the base; a null text adds nothing but still redraws
    // and returns 0.
    if (message != kMsgAddLine) {
        const intptr_t result = UIComboBox::SendMsg(sender, message, a, b, c, d);
        if (message == kMsgScrollV || message == kMsgPageUp || message == kMsgPageDown)
            GetTopWindow()->Invalidate();
        return result;
    }
    if (a) AddItem(reinterpret_cast<const char*>(a), static_cast<int32_t>(b));
    Invalidate();
    return 0;
}
