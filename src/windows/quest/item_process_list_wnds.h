#pragma once
// The list windows a skill or an NPC opens to have the player pick one thing
// out of a list the server sent: an item to identify (73), the equipment to
// put a card into (74), a pet egg to hatch (90), the material of an arrow
// making kind of skill (94) or a spell (99). They share one base: a titled
// 200 x 200 window of 32-pixel rows (an icon and a name), a vertical scroll
// bar and OK and Cancel buttons. The packet handlers fill them by UI
// messages; the choice goes to the game mode as a mode message and the
// window closes.
#include <cstdint>
#include <string>
#include <vector>

#include "data/items/item_info.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_frame_wnd.h"

class UIScrollBar;

// What a list window needs to restore its list from a snapshot: the game
// mode's handler of the rebuilt list packet, which refills the window as the
// server's packet would. The client installs it.
class IItemListPacketHandler {
public:
    virtual ~IItemListPacketHandler() = default;
    virtual void HandleListPacket(const uint8_t* packet, int length) = 0;
};

class UIItemIdentifyWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kIdentifyWnd;
    static constexpr int kOk = 147, kCancel = 148;
    // UI messages of the list windows.
    static constexpr int kMsgLine = 7, kMsgPageUp = 9, kMsgPageDown = 10, kMsgListKind = 27, kMsgAdd = 31,
                         kMsgLayout = 34, kMsgListDone = 60, kMsgClear = 75, kMsgCardIndex = 77,
                         kMsgRestore = 123;
    // Geometry of the rows.
    static constexpr int kRowHeight = 32, kListTop = 34;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnUp(int, int) override {}
    void OnWheel(int delta) override;
    void SaveLayout() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    // The entry under (x, y) in window coordinates, -1 for none.
    int HitTestEntry(int x, int y) const;
    // Rows the list needs at m_columns entries a row.
    int RowCount() const;

    UIScrollBar* m_scrollBar = nullptr;
    int m_firstRow = 0;
    int m_selected = -1;
    int m_columns = 1;
    int m_visibleRows = 4;
    int m_canScroll = 0;
    std::vector<ITEM_INFO> m_items;
    std::string m_title;
    // A list's snapshot tags: its opening tag (closing: one more), the tag
    // of its rebuilt packet and that packet's id.
    struct ListSnapshotTags {
        uint16_t open, packet, packetId;
    };

    // The identify and composition windows' layout record (message 34).
    ITEMIDENTIFYWNDINFO* m_layout = nullptr;

protected:
    // The id this window is known by (it closes itself by it).
    int m_listWindowId = kWindowId;
    // Sends a mode message to the current mode and closes the window.
    void AnswerAndClose(int modeMessage, intptr_t a, intptr_t b);
    void Close();
    // Messages 7, 9, 10, 60 and 75, which every list window answers alike;
    // false for another message.
    bool HandleListMsg(int message, intptr_t a, intptr_t& result);
    // Message 31 of the inventory lists: the inventory item of that index,
    // when the inventory holds it.
    void AddInventoryEntry(int32_t inventoryIndex);
    // Message 34: takes the record, resets it when it does not fit the
    // screen, and moves the window there.
    void ApplyLayout(ITEMIDENTIFYWNDINFO* record);
    // Message 6: choose (147) or cancel (148). While a replay plays back the
    // selection comes with the message (b).
    void Command(intptr_t button, intptr_t playedSelection);
    virtual void OnCommand(int button);
    // Moves the first row by `rows`; answers the change.
    int ScrollBy(int rows);
    void UpdateScroll();
    // The title bar, the body and the button bar; then the rows of the base.
    void DrawFrame(bool titleBase);
    void DrawItemRows();
    void DrawSelectionBox(int rowY);
    const ITEM_INFO* SelectedEntry() const;
    // A rebuilt list packet {id, length, u16 inventory index of each entry}
    // between the window's tags, and its restore through the packet handler.
    std::vector<uint8_t> MakeListPacketSnapshot(const ListSnapshotTags& tags) const;
    void RestoreListPacket(const uint8_t* list, size_t size, const ListSnapshotTags& tags);
};

class UIItemCompositionWnd final : public UIItemIdentifyWnd {
public:
    static constexpr int kWindowId = window_ids::kItemCompositionWnd;
    UIItemCompositionWnd() { m_listWindowId = kWindowId; }
    void OnCreate(int cx, int cy) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    int32_t m_cardIndex = 0;  // inventory index of the card being put in

protected:
    void OnCommand(int button) override;
};

class UIPetEggListWnd final : public UIItemIdentifyWnd {
public:
    static constexpr int kWindowId = window_ids::kPetEggListWnd;
    UIPetEggListWnd() { m_listWindowId = kWindowId; }
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

protected:
    void OnCommand(int button) override;
};

class UIMakingArrowListWnd final : public UIItemIdentifyWnd {
public:
    static constexpr int kWindowId = window_ids::kArrowListWnd;
    UIMakingArrowListWnd() { m_listWindowId = kWindowId; }
    // The arrow-making kind; other kinds answer with another mode message.
    static constexpr uint16_t kArrowKind = 2;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    uint16_t m_listKind = 0;

protected:
    void OnCommand(int button) override;
};

class UISpellListWnd final : public UIItemIdentifyWnd {
public:
    static constexpr int kWindowId = window_ids::kSpellListWnd;
    UISpellListWnd() { m_listWindowId = kWindowId; }
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    std::vector<int32_t> m_skillIds;  // one a row
    uint16_t m_listKind = 0;          // 0: the auto-spell list

protected:
    void OnCommand(int button) override;
};

// Registers the five windows' constructors with the window manager.
void RegisterItemProcessListWindows();
void UnregisterItemProcessListWindows();
