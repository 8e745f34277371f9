#pragma once
// The two combo box controls. UIComboBoxDefWnd holds a label, a drop button
// and a coloured drop-down list that it shows below itself by growing; the
// owner learns of a choice through message 39 and reads it with GetText.
// UINewComboBoxCtrl keeps its own entries and shows them in the shared
// drop-down window 26, which reports the choice back with message 39.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/window/ui_window.h"

class UIBitmapButton;
class UIComboBoxEx;
class UIStaticText;

// What a combo control asks of the shared drop-down window: it answers the
// control that opened it.
class IDropDownOwnerSlot {
public:
    virtual ~IDropDownOwnerSlot() = default;
    virtual void SetOwner(UIWindow* control) = 0;
    // A control that goes while its list is open: the choice has nowhere to go.
    virtual void ForgetOwner(const UIWindow* control) = 0;
};

class UIComboBoxDefWnd : public UIWindow {
public:
    static constexpr int kDropButtonId = 236, kDropDownWndId = window_ids::kComboBoxWnd;
    static constexpr int kMsgChoice = 39, kMsgSetChoice = 57, kMsgLayoutChanged = 23, kMsgAddLine = 31,
                         kMsgSelect = 40;
    static constexpr int kReplayClicksKind = 3;
    static constexpr const char* kNoSelection = "(NO SELECT)";

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    // A click anywhere opens or closes the list.
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    void AddItem(const char* text, int32_t color);
    // Selects in the list and labels that entry (made empty when missing).
    void SetCurSel(int index);
    // Empties the list; the label keeps its text.
    void ResetContent();
    // The entry chosen or set last, "(NO SELECT)" before any.
    std::string GetText() const;

    UIBitmapButton* m_dropButton = nullptr;
    UIComboBoxEx* m_list = nullptr;
    UIStaticText* m_label = nullptr;
    uint8_t m_flat = 0;
    uint8_t m_dropped = 0;
    int m_fillRed = 255, m_fillGreen = 255, m_fillBlue = 255;
    int m_borderRed = 0, m_borderGreen = 0, m_borderBlue = 0;
    int m_dropHeight = 40;

private:
    void ToggleList();
    void ShowEntry(int index);
};

class UINewComboBoxCtrl : public UIWindow {
public:
    static constexpr int kDropButtonId = 236, kDropDownWndId = window_ids::kComboBoxWnd;
    static constexpr int kMsgChoice = 39, kMsgAddLine = 31, kMsgSelect = 40, kMsgDoubleClick = 124;
    static constexpr int kLineHeight = 16;
    static constexpr const char* kNoSelection = "(No Select)";

    ~UINewComboBoxCtrl() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    // Tells the parent message 124 with the chosen index.
    void OnLBtnDblClk(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // Closes the drop-down state and reports the index to the parent; the
    // label shows it when it names an entry.
    void Select(int index);
    void AddEntry(const char* text);
    void ClearEntries();
    void SetEntry(int index, const char* text);

    UIBitmapButton* m_dropButton = nullptr;
    UIStaticText* m_label = nullptr;
    uint8_t m_flat = 0;
    uint8_t m_dropped = 0;
    int m_fillRed = 255, m_fillGreen = 255, m_fillBlue = 255;
    int m_borderRed = 0, m_borderGreen = 0, m_borderBlue = 0;
    int m_selected = 0;
    std::vector<std::string> m_entries;

private:
    void ToggleDropDown();
    void InvalidateAround();
};
