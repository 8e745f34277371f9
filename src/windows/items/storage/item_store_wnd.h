#pragma once
// The storage window (33): the account's storage while the player stands at
// a storage keeper. One column of items (icon, count, name) filtered by the
// category strip on the left, sortable and searchable by name, with the
// capacity text at the bottom. Items move between storage, inventory and
// cart by drag and drop or Alt + right-click; every move is a mode message
// the game mode turns into a request, the list itself is the session's.
// The seven category boxes open the category sub-windows (146..152) and the
// find button the find window (153).
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "windows/items/item_base_wnd.h"

class UICheckBox;
class UIEditCtrl;
class UIStaticText;
class UITab;
struct ITEMSTOREWNDINFO;

namespace item_store {

constexpr int kCategoryCount = 7;
constexpr int kFirstSubWnd = window_ids::kItemStoreSub1Wnd, kFindWnd = window_ids::kItemStoreFindWnd;
constexpr int kFirstCategoryBox = 126, kSearchCommand = 133;
constexpr int kCloseButton = 164, kSortButton = 327, kFindButton = 328, kBackButton = 209;
constexpr int kMsgCommand = 6, kMsgResize = 14, kMsgCategory = 22, kMsgRefill = window_msg::kReread, kMsgLayout = 34,
              kMsgFinishDrop = 38, kMsgCapacity = 55, kMsgRestore = 123;
constexpr int kResizeKind = 3;
constexpr int kDefaultWidth = 280, kDefaultHeight = 330, kMaxWidth = 320;
// Source kinds of a drag.
constexpr int kFromInventory = 1, kFromStorage = 6, kFromCart = 9;
constexpr uint16_t kSnapOpen = 20900, kSnapInner = 20901;

// True when an item of that kind shows under the category with the
// sub-filters (the layout message sets them so that every kind shows).
bool CategoryShows(int category, int kind, const int subFilters[4]);
// A resize request fitted to the window: the width to 248, 280 or 312, the
// height 330 + 32 k, at most 7/10 of the screen.
int FitWidth(int proposed);
int FitHeight(int proposed, int screenHeight);
// The list ordered by shown name (refine and card words included).
void SortByShownName(std::list<ITEM_INFO>& list);
// Keeps only the entries whose shown names hold the text.
void KeepNamesContaining(std::list<ITEM_INFO>& list, const std::string& text);
// What the storage and its companions share for a shown entry: a press
// drags the storage's record of it, a right click shows it or (with Alt)
// moves the stack to the open inventory or cart; a drop from the inventory
// or the cart asks to store it (one piece at once, more through the amount
// box).
void StartStorageDrag(const ITEM_INFO& shown);
void RightClickStored(UIWindow& window, const ITEM_INFO& shown);
void DropOntoStorage(UIItemBaseWnd& window, int x, int y, const DRAG_INFO* drag);
// Ends a drop onto the storage or one of its companions: the dragged
// stack, cut to what its source holds and to one stack, is asked to move
// into the storage; the drag ends in every case.
void FinishDropIntoStorage();

} // namespace item_store

class UIItemStoreWnd final : public UIItemBaseWnd {
public:
    static constexpr int kWindowId = window_ids::kStorageWnd;

    UIItemStoreWnd();
    ~UIItemStoreWnd() override;

    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    // The entry whose icon lies under the point, or an empty record.
    ITEM_INFO ItemAt(int x, int y);

    UIEditCtrl* m_searchEdit = nullptr;
    UICheckBox* m_categoryChecks[item_store::kCategoryCount] = {};
    UIWindow* m_subWnds[item_store::kCategoryCount] = {};
    UIWindow* m_findWnd = nullptr;
    std::string m_statusText;
    UIStaticText* m_titleText = nullptr;
    ITEMSTOREWNDINFO* m_layout = nullptr;
    UITab* m_tab = nullptr;
    int m_subFilters[4] = {0, 0, 0, 0};  // categories 0, 2, 3 and 4
    int m_curTab = 0;
    bool m_sorted = false;

private:
    void OnCommand(int control, intptr_t state);
    void Rebuild(intptr_t reason);
    void SortByName();
    void Sort();
    void Back();
    void Find();
    void SearchOnly();
    void Close();
    void CategoryChanged(int k, bool checked);
    void ResizeTo(intptr_t width, intptr_t height);
    void ApplyLayout(ITEMSTOREWNDINFO* record);
    void PlaceSortOrBack();
    void TellSubWindows(int message, intptr_t a = 0);
    void FinishDrop();
};

void RegisterItemStoreWnd();
void UnregisterItemStoreWnd();
