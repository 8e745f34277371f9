#pragma once
// The character select window (id 5, 576 x 358): the account's slots three
// at a time, each character's figure, information and deletion state, and
// the buttons that select, create, delete, reserve or cancel a deletion,
// move a character to another slot and rename it. The character list is the
// login mode's (mode message 8 answers a slot's record).
#include <cstdint>
#include <ctime>
#include <map>
#include <vector>

#include "login/char_preview.h"
#include "login/char_window_neighbours.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

struct CHARACTER_INFO;
class UIBitmapButton;
class UISlotBitmap;
class UIStaticText;

class UISelectCharWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kSelectCharWnd;
    static constexpr int kColumns = 3;
    // Button ids.
    enum : int {
        kOk = 147, kCancel = 148, kMake = 166, kSlotBox = 167, kDelete = 174, kPageNext = 179, kPagePrev = 180,
        kCharge = 247, kCharge2 = 249, kRename = 314, kRenamed = 315, kReserveDelete = 370, kCancelDelete = 371,
        kPinSetUp = 379, kPinEdit = 380, kPinAsk = 381, kMoveFrom = 395, kMoveHere = 396,
    };
    // UI message: a = 1 shows, 0 hides the button b of the bar.
    static constexpr int kMsgButtonShown = 90;

    explicit UISelectCharWnd(login::ICharWindowNeighbours& neighbours);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnProcess() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The selected slot: page x 3 + column.
    int SelectedSlot() const { return m_page * kColumns + m_column; }
    // The record of a slot from the login mode, or null.
    CHARACTER_INFO* CharacterAt(int slot);
    UIBitmapButton* Button(int id) const;

    int m_pageCount = 1;
    int m_page = 0;
    int m_column = 0;
    int m_slotTotal = kColumns;
    int m_charCount = 0;
    std::vector<uint8_t> m_empty;  // 1 until a character is found for the slot
    std::vector<CHAR_PREVIEW_INFO> m_previews;
    std::map<int, uint32_t> m_slotCharIds;
    int m_moveFrom = -1;
    uint8_t m_busy = 0;
    // Set when a character cannot be drawn: the program is quitting.
    bool m_refused = false;

private:
    int SlotLimit(int index) const;  // the paged list header's counts
    void CountPages();
    bool ReadCharacters();
    void BuildChildren();
    void ShowInfo();
    void PlaceButtons();
    // The billing button beside Cancel and the second-password buttons left
    // of it: 381 alone, or 379 to 381 while a new PIN is to be set up.
    void PlaceBarButtons();
    void PlacePinLabel();
    void ShowBarButton(int id, bool shown);
    void SelectColumn(int column, bool menu);
    void Step(int delta);
    void BuildMenu();
    void OnButton(int id, UIWindow* sender, intptr_t value);
    void OnOk();
    void OnMake();
    void OnDelete();
    void OnMoveHere();
    void SendSlotPacket(uint16_t id, uint32_t value);
    bool IsBlocked(const CHARACTER_INFO& info);
    // Drawing.
    void DrawCounters();
    void DrawSlot(int box);
    void DrawSlotMarks(int slot);
    bool IsNotAvailable(int slot) const;
    void DrawDeletionDate(int box, const CHARACTER_INFO& info);

    login::ICharWindowNeighbours& m_n;
    UISlotBitmap* m_boxes[kColumns] = {};
    UIStaticText* m_info[12] = {};
    UIStaticText* m_pinLabel = nullptr;
    std::map<int, UIBitmapButton*> m_buttons;
    CharFigureAnchor m_anchor;
    uint32_t m_startTime = 0;
};
