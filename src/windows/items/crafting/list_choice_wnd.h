#pragma once
// The list windows that offer the player one item out of a list the server
// sent: what can be made (79), what can be refined (111) and what can be
// repaired (107). A frame with a list box of item names and OK and Cancel;
// the packet handlers fill it line by line, the choice goes to the game
// mode and the window closes.
#include <cstdint>
#include <vector>

#include "replay/tagged_record.h"
#include "ui/window/ui_frame_wnd.h"

class UIListBox;

class UIListChoiceWnd : public UIFrameWnd {
public:
    static constexpr int kOk = 147, kCancel = 148;
    static constexpr int kMsgUp = 18, kMsgDown = 19, kMsgAdd = 31, kMsgRestore = 123;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The selected line, -1 for none.
    int Selection() const;
    int LineCount() const;

    UIListBox* m_listBox = nullptr;
    std::vector<int> m_itemIds;

protected:
    explicit UIListChoiceWnd(int windowId, int titleText) : m_windowId(windowId), m_titleText(titleText) {}
    // Appends the id and the name of an identified, unrefined item of it.
    void AddLine(int itemId);
    void Close();
    void SendModeMsg(int message, intptr_t a, intptr_t b = 0);
    virtual void OnOk() = 0;
    virtual void OnCancel() = 0;

private:
    // Message 6: recorded with the selection, which playback hands back in d.
    void Command(intptr_t button, intptr_t b, intptr_t c, intptr_t playedSelection);

    int m_windowId;
    int m_titleText;
};

// Hands each record of that tag in the snapshot list opened by `open`, when
// it is exactly as wide as a T, to `apply` as a T; other records, and a
// list that is none or runs past its length, give nothing.
template <class T, class Apply>
void RestoreEachValue(intptr_t list, intptr_t length, uint16_t open, uint16_t tag, Apply&& apply) {
    if (!list || length <= 0) return;
    ReadTaggedRecordList(reinterpret_cast<const uint8_t*>(list), static_cast<size_t>(length), open,
                         [&](const TaggedRecord& record) {
                             T value{};
                             if (record.header.tag == tag && record.CopyTo(&value, sizeof value)) apply(value);
                         });
}

// The snapshot list shape these windows share: the opening tag, one record
// per line, the closing tag (the opening one + 1).
std::vector<uint8_t> MakeLineList(uint16_t open, uint16_t line, const std::vector<std::vector<uint8_t>>& lines);
