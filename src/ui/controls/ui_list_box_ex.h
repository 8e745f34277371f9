#pragma once
// Lists whose lines each carry their own colour: the plain coloured list and
// the coloured drop-down list of the combo box control. The entries live in
// a map from the line index (0, 1, 2 ... in the order they came); the list
// base keeps their texts, in that order, for its scrolling and hit tests.
#include <cstdint>
#include <map>
#include <string>

#include "ui/controls/ui_list_box.h"
#include "ui/controls/ui_list_box_forms.h"

struct UIListEntry {
    std::string text;
    int32_t color = 0;  // 0x00BBGGRR
};

// The entries of a coloured list.
class UIListEntries {
public:
    // Keyed by the number of entries before it.
    void Add(const char* text, int32_t color);
    // The entry of that index, made empty when missing (as a map subscript).
    UIListEntry& Get(int index) { return m_map[index]; }
    uint32_t ColorOf(int index) const;
    void Clear() { m_map.clear(); }
    // The texts in index order, as the list base holds them.
    void CopyTexts(std::vector<std::string>& lines) const;

    std::map<int, UIListEntry> m_map;
};

class UIListBoxEx : public UIListBox {
public:
    // The first visible line is kept.
    void Resize(int cx, int cy) override;
    // 7, 9 and 10 also redraw the top-level window.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    void AddItem(const char* text) override { AddItem(text, 0); }
    void AddItem(const char* text, int32_t color);
    // Leaves the scroll bars as they were until the next entry comes.
    void ResetContent() override;
    UIListEntry& GetEntry(int index);

    UIListEntries m_entries;

protected:
    // Each line starts in its entry's colour.
    void DrawLineText(int index, int x, int y, uint32_t* color) override;
};

// The drop-down list of UIComboBoxDefWnd: the combo list with coloured lines.
// Message 31 takes the text in a and its colour in b.
class UIComboBoxEx : public UIComboBox {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    // Also redraws the top-level window.
    void UpdateScrollBar() override;
    void AddItem(const char* text) override { AddItem(text, 0); }
    void AddItem(const char* text, int32_t color);
    void ResetContent() override;
    UIListEntry& GetEntry(int index);

    UIListEntries m_entries;

protected:
    uint32_t LineColor(int index) const override { return m_entries.ColorOf(index); }
};
