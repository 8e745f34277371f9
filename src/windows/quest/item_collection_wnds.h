#pragma once
// The item description windows: a right click on an item anywhere shows it
// in window 12 (picture, coloured name, card row, description, the card
// picture and read buttons). Window 82 describes a card slotted in the item
// 12 shows; 251 shows the worn item of the same position beside 12, and 267
// a card of that worn item beside 82. Window 47 shows a card's picture and
// 201 a monster's first standing frame.
#include <cstdint>
#include <string>

#include "data/items/item_info.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIResizer;
class UISpriteButton;
class UITextViewer;
struct LayoutRect;

namespace item_collection {

constexpr int kMinHeight = 120, kCardRowMinHeight = 149, kMaxHeight = 450;
constexpr int kCardRowHeight = 29, kCellWidth = 25;
// The card row's cells: 4 for a card-holding item that is not maker-marked,
// else the item's slot count; none for ids 9000..10999.
int CellCount(const ITEM_INFO& item);
// The cell under (x, y) of a window `height` high, or -1.
int CellAt(int x, int y, int height);
// The height after message 24 for a description of `lines` viewer lines.
int HeightFor(bool cardRow, int lines);
// A monster sprite name the picture window takes: one plain file-name
// component of letters, digits, '_', '-' and '.', no "..", at most 64 bytes.
bool IsSpriteName(const std::string& name);

} // namespace item_collection

class UIItemCollectionWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kItemInfoWnd;
    static constexpr int kMsgResize = 14, kMsgShowItem = 24, kMsgPetLines = 29, kMsgLayout = 34;
    static constexpr int kCloseId = 164, kViewId = 213, kReadId = 250, kReadAloudId = 251;
    static constexpr int kCardWndId = window_ids::kCombinedCardCollectionWnd;
    static constexpr int kCompareWndId = window_ids::kItemInfoCompareWnd;
    static constexpr int kCardCompareWndId = window_ids::kCombinedCardCompareWnd;
    static constexpr int kIllustWndId = window_ids::kCardIllustWnd;
    static constexpr int kBookWndId = window_ids::kBookWnd;

    void Move(int x, int y) override;
    void MoveFromDragOrigin(int dx, int dy) override;
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    bool HasCustomTransBox(UITransBox&) override { return true; }
    void DrawCustomTransBox() override {}

    bool IsComparison() const { return m_ownId == kCompareWndId || m_ownId == kCardCompareWndId; }
    // The comparison window beside this one (251 for 12, 267 for 82), or 0.
    int ComparisonId() const;

    ITEM_INFO m_item;
    std::string m_pictureName;
    UITextViewer* m_textViewer = nullptr;
    UIBitmapButton* m_viewButton = nullptr;
    UISpriteButton* m_bookButtons[2] = {};
    uint32_t m_animStart = 0;
    UIBitmapButton* m_closeButton = nullptr;
    UIResizer* m_resizer = nullptr;
    int m_ownId = kWindowId;
    LayoutRect* m_layout = nullptr;
    bool m_showCardRow = false;
    int16_t m_petLevel = -1, m_petFullness = -1, m_petIntimacy = -1;
    std::string m_petName;
    uint16_t m_petAccessory = 0;
    int m_petNameChanged = 0;
    bool m_shown = false;  // an item was shown

protected:
    void SetHeight(int height);
    void ShowItem(const ITEM_INFO& item, bool fromSlot, bool noComparison);
    void ShowPetLines();
    void PlaceButtons(bool fromSlot);
    void AddLine(const std::string& text, int width);
    void AddDescriptionLines();
    void AddTimeLimitLine();
    void ReadBook(int button);
    void FollowMaster();
    void ApplyLayout(LayoutRect* record);
};

class UICombinedCardItemCollectionWnd : public UIItemCollectionWnd {
public:
    static constexpr int kWindowId = window_ids::kCombinedCardCollectionWnd;
    void OnCreate(int cx, int cy) override;
};

class UIItemCollection_CoparisonWnd : public UIItemCollectionWnd {
public:
    static constexpr int kWindowId = window_ids::kItemInfoCompareWnd;
    void Move(int, int) override {}
    void OnCreate(int cx, int cy) override;
    void OnLBtnDown(int, int) override {}
    void OnLBtnUp(int, int) override {}
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    // Places the window left of its master (window 12).
    void PlaceBeside(UIWindow& master);
};

class UICombinedCardItemCollection_CoparisonWnd : public UIItemCollectionWnd {
public:
    static constexpr int kWindowId = window_ids::kCombinedCardCompareWnd;
    void OnCreate(int cx, int cy) override;
    void OnLBtnDown(int, int) override {}
    void OnLBtnUp(int, int) override {}
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
};

// The two small viewers: a title text (527 at creation), a picture name,
// message 62 to show something and the close button.
class UIPictureViewerWnd : public UIFrameWnd {
public:
    static constexpr int kMsgShow = 62, kCloseId = 164;
    explicit UIPictureViewerWnd(int windowId) : m_windowId(windowId) {}
    void OnCreate(int cx, int cy) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    std::string m_pictureName;
    std::string m_title;
    uint8_t m_identified = 0;

protected:
    // Message 62's values.
    virtual void Show(intptr_t a, intptr_t b) = 0;
    void Close();
    void Refresh();

private:
    int m_windowId;
};

class UICardItemIllustWnd final : public UIPictureViewerWnd {
public:
    static constexpr int kWindowId = window_ids::kCardIllustWnd;
    static constexpr int kMsgShowCard = kMsgShow;
    UICardItemIllustWnd() : UIPictureViewerWnd(kWindowId) {}
    void OnDraw() override;

private:
    // a: the item id text, b: the identified flag.
    void Show(intptr_t a, intptr_t b) override;
};

class UIMonsterDisplayWnd final : public UIPictureViewerWnd {
public:
    static constexpr int kWindowId = window_ids::kMonsterDisplayWnd;
    static constexpr int kMsgShowMonster = kMsgShow;
    static constexpr int kBoxWidth = 75, kBoxHeight = 125;
    UIMonsterDisplayWnd() : UIPictureViewerWnd(kWindowId) {}
    void OnDraw() override;

    bool m_drawn = false;  // the last drawing showed the monster

private:
    // a: the monster's sprite name under "npc\".
    void Show(intptr_t a, intptr_t b) override;
};

void RegisterItemCollectionWnds();
void UnregisterItemCollectionWnds();
