#pragma once
// Companions of the storage window: a category window (146..152, one per
// category of the storage's strip) lists the stored items of that category,
// the find window (153) those whose shown names hold a search text. Both are
// one-column lists with a capacity line, their own grip and scroll bar and
// the storage's drags, drops and right clicks; they hold nothing of their
// own and rebuild from the session's storage whenever the storage window
// tells them to.
#include <cstdint>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "windows/items/item_base_wnd.h"

class UIStaticText;
struct LayoutRect;

namespace item_store_sub {

constexpr int kMsgCommand = 6, kMsgResize = 14, kMsgRefill = window_msg::kReread, kMsgLayout = 34, kMsgFinishDrop = 38,
              kMsgCapacity = 55, kMsgBack = 209, kMsgSort = 327, kMsgSearch = 328;
constexpr int kCloseButton = 164;
constexpr int kMinWidth = 140, kMaxWidth = 320, kMinHeight = 145, kMaxHeight = 336;
constexpr int kMaxSearchBytes = 64;

// A resize request fitted to whole cells: widths 140 + 32 k up to 300,
// heights 145 + 32 k up to 305.
int FitWidth(int proposed);
int FitHeight(int proposed);

} // namespace item_store_sub

// What the category and find windows share.
class UIItemStoreListWnd : public UIItemBaseWnd {
public:
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The entry whose icon lies under the point, or an empty record.
    ITEM_INFO ItemAt(int x, int y);

    UIStaticText* m_titleText = nullptr;
    std::string m_statusText;
    std::string m_searchText;  // empty: every entry the window shows
    LayoutRect* m_layout = nullptr;
    int m_category = -1;       // -1: the find window
    bool m_sorted = false;

protected:
    UIItemStoreListWnd();
    virtual void ResetLayout(LayoutRect& record) = 0;
    virtual int TitleText() const = 0;
    // Places what only one of the two windows has after a resize.
    virtual void PlaceExtras() {}

private:
    void Rebuild();
    void ResizeTo(intptr_t width, intptr_t height);
    void TakeLayout(LayoutRect* record);
    void TakeSearch(intptr_t text);
};

class UIItemStoreSubWnd final : public UIItemStoreListWnd {
public:
    explicit UIItemStoreSubWnd(int category);

private:
    void ResetLayout(LayoutRect& record) override;
    int TitleText() const override;
};

class UIItemStoreFindWnd final : public UIItemStoreListWnd {
public:
    static constexpr int kWindowId = window_ids::kItemStoreFindWnd;

    UIItemStoreFindWnd();
    void OnCreate(int cx, int cy) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIBitmapButton* m_closeButton = nullptr;

private:
    void ResetLayout(LayoutRect& record) override;
    int TitleText() const override;
    void PlaceExtras() override;
};

// Windows 146..152 and 153.
void RegisterItemStoreSubWnds();
void UnregisterItemStoreSubWnds();
