/*
 * Reads the lines of a sample world, looks up what the running client holds and shows, and builds
 * the steps a login walk carries out inside the map. The look-ups go through the global session,
 * mode manager and window manager at the moment they are called, and answer with null, -1, 0 or an
 * empty list when the thing is absent. A step pairs an input action with a condition that tells
 * when it is reached and, mostly, a list of faults that explains a miss. The stall steps build on
 * each other's state: the cart comes, its window opens, the skill opens the set-up, the baskets
 * are laid, the shop opens and sells out.
 */
#include "local_world_steps.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

#include "actors/player.h"
#include "game/game_mode.h"
#include "platform/window/keys.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "ui/controls/ui_chat_edit_ctrl.h"
#include "ui/controls/ui_chat_his_box.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_list_box.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_window.h"
#include "walk_skill_use.h"
#include "windows/hud/equip_wnd.h"
#include "windows/items/vending/my_shop_wnd.h"
#include "windows/items/vending/shop_log_wnd.h"
#include "windows/items/vending/shop_make_wnd.h"
#include "windows/quest/npc_dialogue_wnds.h"
#include "windows/social/chat/new_chat_wnd.h"
#include "world/world.h"

namespace world_steps {

// Joins the path to QV_SOURCE_DIR, or to the working directory when that variable is unset:
// "a/b.txt" then becomes "./a/b.txt".
std::string Source(const std::string& relative) {
    const char* source = std::getenv("QV_SOURCE_DIR");
    return std::string(source ? source : ".") + "/" + relative;
}

// Each world is read once a process and kept by its path text. The returned reference stays valid
// while other worlds are added, since a std::map does not move its entries. A file that cannot be
// opened is kept as an empty list and not tried again.
const std::vector<std::string>& WorldLines(const char* world) {
    static std::map<std::string, std::vector<std::string>> read;
    auto [at, fresh] = read.try_emplace(world);
    if (fresh) {
        std::ifstream in(Source(world));
        // Only a '#' in the very first column makes a line a remark; one after leading spaces is
        // kept as data.
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') at->second.push_back(line);
    }
    return at->second;
}

// The first line in file order that begins with `start`. Searching backwards from position 0 can
// match only at the line's beginning, so this is a prefix test and not a search through the line.
std::optional<std::string> WorldLine(const char* world, const std::string& start) {
    for (const std::string& line : WorldLines(world))
        if (line.rfind(start, 0) == 0) return line;
    return std::nullopt;
}

// The texts between pairs of double quotes, in order: a "b c" d "" gives two entries, b c and an
// empty one. There is no escape for a quote inside a text, and an opening quote without a partner
// ends the reading.
std::vector<std::string> Quoted(const std::string& line) {
    std::vector<std::string> out;
    for (size_t open = line.find('"'); open != std::string::npos; open = line.find('"', open + 1)) {
        const size_t close = line.find('"', open + 1);
        if (close == std::string::npos) break;
        out.push_back(line.substr(open + 1, close - open - 1));
        // Leaves `open` on the closing quote, so that the loop's next search starts behind it and
        // does not take it for an opening one.
        open = close;
    }
    return out;
}

// The number in the blank-separated word that follows `word`: "cell 12 30" with "cell" gives 12.
// Base 0 lets strtol read the prefix, so 0x10 gives 16 and 010 gives 8. A following word that is
// no number gives 0; -1 means that `word` is absent or ends the line.
long NumberAfter(const std::string& line, const std::string& word) {
    std::istringstream words(line);
    for (std::string w; words >> w;)
        if (w == word && words >> w) return std::strtol(w.c_str(), nullptr, 0);
    return -1;
}

// Null whenever the current mode is not the game mode, so callers must check it before they reach
// for the world.
CGameMode* Game() { return dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode()); }

namespace {
// Adds up the amounts of all entries of the item, so stacks of 2 and 3 count as 5. The item's name
// field holds its id as decimal text, which is why it is converted before comparing.
int CountIn(const ITEM_LIST& list, int32_t itemId) {
    int count = 0;
    for (const ITEM_INFO& item : list)
        if (std::atoi(item.m_itemName.c_str()) == itemId) count += item.m_num;
    return count;
}
} // namespace

int ItemCount(int32_t itemId) { return CountIn(g_session.m_inventoryList, itemId); }
int CartCount(int32_t itemId) { return CountIn(g_session.m_cartList, itemId); }
int StorageCount(int32_t itemId) { return CountIn(g_session.m_storageList, itemId); }

// -1 tells a skill missing from the list from one that is listed at level 0.
int SkillLevel(int32_t skillId) {
    for (const SKILL_INFO& skill : g_session.m_skillList)
        if (skill.m_skillId == skillId) return skill.m_level;
    return -1;
}

// Searches the source texts of every tab's box, so a line held by two tabs is returned twice. The
// match is by substring and case counts. Without a chat window the result is empty, the same as
// when nothing matches.
std::vector<std::string> ChatLinesWith(const std::string& text) {
    std::vector<std::string> lines;
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.FindWindowById(UINewChatWnd::kWindowId));
    if (!chat) return lines;
    for (const UIChatHisBox* box : chat->TabBoxes())
        for (const std::string& line : box->m_srcTexts)
            if (line.find(text) != std::string::npos) lines.push_back(line);
    return lines;
}

bool ChatShows(const std::string& text) { return !ChatLinesWith(text).empty(); }

// Looks at the direct children only. A child that is hidden or placed off the screen's left or top
// edge does not end the search: another one with the same id further on may still be the answer.
UIWindow* ShownChild(int windowId, int childId) {
    UIWindow* window = g_windowMgr.FindWindowById(windowId);
    if (!window) return nullptr;
    for (UIWindow* child : window->m_children) {
        if (child->m_id != childId || !child->IsShow()) continue;
        int x = 0, y = 0;
        child->ClientToScreen(&x, &y);
        if (x >= 0 && y >= 0) return child;
    }
    return nullptr;
}

// The cell comes from the first and third parts of the player's position. It is -1, -1 outside the
// game mode or before there is a world and a player.
std::pair<int32_t, int32_t> UserCell() {
    CGameMode* game = Game();
    CPlayer* player = game && game->World() ? game->World()->m_player : nullptr;
    int32_t x = -1, y = -1;
    if (player) game->WorldToCell(player->m_position[0], player->m_position[2], x, y);
    return {x, y};
}

// Accepts the cell and its eight neighbours: for 10, 10 both parts may run from 9 to 11. The -1,
// -1 of a missing player is not near a target whose x or y is 1 or more.
bool Near(std::pair<int32_t, int32_t> cell, int32_t x, int32_t y) {
    return std::abs(cell.first - x) <= 1 && std::abs(cell.second - y) <= 1;
}

// Returns a look-up and not the box itself, so every call finds the chat window as it is then. A
// box with a negative x counts as hidden and gives null.
std::function<UIWindow*()> InBar(bool whisperBox) {
    return [whisperBox]() -> UIWindow* {
        auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.FindWindowById(UINewChatWnd::kWindowId));
        UIWindow* box = !chat        ? nullptr
                        : whisperBox ? static_cast<UIWindow*>(chat->WhisperEdit())
                                     : static_cast<UIWindow*>(chat->Input());
        return box && box->m_x >= 0 ? box : nullptr;
    };
}

// With the bar shown the inputs are two clicks, the text and Enter; with it hidden one more Enter
// goes between the clicks to bring the bar up.
void SayInChat(LoginWalk& walk, const std::string& line) {
    // Enter on a shown bar's empty line would hide it again.
    const bool shown = InBar(false)() != nullptr;
    walk.ClickOn(InBar(false));
    if (!shown) walk.PressKey(platform::keys::kReturn);
    walk.ClickOn(InBar(false));
    walk.TypeText(line);
    walk.PressKey(platform::keys::kReturn);
}

// Gives the window the command its own button would send, without a click. A window that is not
// there is passed over silently, so the step's condition has to notice that nothing happened.
void CommandWindow(LoginWalk& walk, int windowId, int command) {
    walk.Then([windowId, command] {
        if (UIWindow* window = g_windowMgr.FindWindowById(windowId))
            window->SendMsg(nullptr, UIWindow::kMsgCommand, command);
    });
}

// The row is selected first, so that it is already the list's choice when the OK command arrives.
void ChooseMenuRow(LoginWalk& walk, int row) {
    constexpr int kTalkMenuOk = 147;
    walk.Then([row] {
        auto* menu = dynamic_cast<UIChooseWnd*>(g_windowMgr.FindWindowById(window_ids::kNpcChoiceWnd));
        if (menu && menu->m_listBox) menu->m_listBox->SendMsg(menu, UIListBox::kMsgSelect, row);
    });
    CommandWindow(walk, window_ids::kNpcChoiceWnd, kTalkMenuOk);
}

// Turns a point inside the window into a screen point when called, so it follows a window that has
// moved: 56, 33 in a window at 300, 240 gives 356, 273. While the window is missing or hidden it
// returns false and leaves the outputs untouched.
std::function<bool(int&, int&)> InWindow(int windowId, int x, int y) {
    return [windowId, x, y](int& sx, int& sy) {
        UIWindow* window = g_windowMgr.FindWindowById(windowId);
        if (!window || !window->m_show) return false;
        sx = x, sy = y;
        window->ClientToScreen(&sx, &sy);
        return true;
    };
}

// The try counter sits behind a shared pointer because the action's captures are constant, and so
// that copies of the action count together.
WalkStep WalkTo(int32_t x, int32_t y) {
    return {"walk to " + std::to_string(x) + ", " + std::to_string(y),
            [x, y, tries = std::make_shared<int>(0)](LoginWalk& walk) {
                // Again, a cell beside it: the user's own body (or its
                // companion's) may cover the cell's point from where it stopped.
                constexpr int kBeside[] = {0, -1, 1};
                // For x = 50 the tries click 50, 49, 51 and then 50 again. Stopping on a neighbour
                // still completes the step, because Near allows one cell of difference.
                walk.ClickMapCell(x + kBeside[(*tries)++ % 3], y);
            },
            [x, y] { return Near(UserCell(), x, y); },
            [x, y] {
                std::vector<std::string> faults;
                const auto [cx, cy] = UserCell();
                if (!Near({cx, cy}, x, y)) {
                    std::string windows;
                    // The ids of the drawn windows go into the fault, as a window over the map may
                    // have taken the click.
                    for (UIWindow* w : g_windowMgr.m_drawList) windows += " " + std::to_string(w->m_id);
                    faults.push_back("the user stands on " + std::to_string(cx) + ", " + std::to_string(cy) +
                                     "; windows" + windows);
                }
                return faults;
            },
            15000, 2000};
}

// --- a market stall from the cart ---

// The cart comes with the map: the cart look and two baskets in it.
WalkStep TheCartComes(uint32_t waitMs) {
    // There is no action here: the step only waits until the session holds both the cart look and
    // exactly two baskets.
    return {"the cart comes", nullptr, [] { return g_session.m_cartType > 0 && CartCount(kBasket) == 2; }, nullptr,
            waitMs};
}

// The equipment window opened (Alt+Q) and its cart button, in sight once
// the cart came, pressed where it shows: the cart window opens.
WalkStep OpenTheCartFromTheEquipment() {
    return {"the cart from the equipment window",
            [](LoginWalk& walk) {
                walk.Then([] { g_windowMgr.OpenWindowById(window_ids::kEquipWnd); });
                // The button is looked up when the click needs it, since the window is only opened
                // by the entry before.
                walk.ClickOn([]() -> UIWindow* {
                    auto* equip = dynamic_cast<UIEquipWnd*>(g_windowMgr.FindWindowById(window_ids::kEquipWnd));
                    return equip ? equip->m_cartButton : nullptr;
                });
            },
            [] { return g_windowMgr.FindWindowById(window_ids::kCartWnd) != nullptr; },
            nullptr, 15000, 3000};
}

// Market Stall used as the skill tree's double-click uses it: the server
// opens the set-up for three rows, the cart's mirror beside it.
WalkStep UseMarketStall() {
    return {"use Market Stall",
            [](LoginWalk& walk) {
                walk.Then([] { UseSkillAsTheTreeDoes(kMarketStall); });
            },
            [] {
                // Both windows are needed before going on: the next step drags from the mirror to
                // the set-up.
                return g_windowMgr.FindWindowById(window_ids::kVendingMakeWnd) &&
                       g_windowMgr.FindWindowById(window_ids::kVendingMirrorWnd);
            },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "set-up rows", int(g_session.m_shopMakeSlotCount), 3);
                return faults;
            },
            15000, 5000};
}

// The baskets dragged from the mirror's first cell onto the set-up; the
// amount box takes the two, Enter.
WalkStep LayTheBaskets() {
    return {"lay the baskets",
            [](LoginWalk& walk) {
                walk.DragAt(InWindow(window_ids::kVendingMirrorWnd, 56, 33), InWindow(window_ids::kVendingMakeWnd, 120, 60));
                walk.Then([] {
                    // Empties the amount box first; a 1 already standing in it could otherwise
                    // turn the typed 2 into 12.
                    if (UIWindow* box = g_windowMgr.FindWindowById(window_ids::kItemCountWnd))
                        for (UIWindow* child : box->m_children)
                            if (auto* edit = dynamic_cast<UIEditCtrl*>(child)) edit->SetText("");
                });
                walk.TypeText("2");
                walk.PressKey(platform::keys::kReturn);
            },
            [] { return g_session.GetShopMakeItemCount() == 1 && g_session.GetShopMakeAmount(1) == 2; },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "rows", g_session.GetShopMakeItemCount(), 1);
                Expect(faults, "baskets on the row", int(g_session.GetShopMakeAmount(1)), 2);
                return faults;
            },
            15000, 6000};
}

namespace {
// Null while the set-up is closed; the two box look-ups below pass that on, and the price box is
// the one of the first row.
UIMerchantShopMakeWnd* ShopSetUp() {
    return dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.FindWindowById(window_ids::kVendingMakeWnd));
}
UIEditCtrl* PriceBox() { return ShopSetUp() ? ShopSetUp()->m_priceEdit[0] : nullptr; }
UIEditCtrl* TitleBox() { return ShopSetUp() ? ShopSetUp()->m_titleEdit : nullptr; }
} // namespace

// The row's price box and the title box clicked and typed, then OK: the
// server opens the shop, its list the baskets at their price, and the
// set-up closes.
void PriceTitleAndOk(LoginWalk& walk) {
    constexpr int kSetUpOk = 147;
    // The pairs hold the look-up functions, not the boxes, so each box is found when its input
    // runs. The title is spelled as a std::string because both pairs of the braced list must have
    // the same type.
    for (const auto& [box, text] : {std::pair{&PriceBox, std::to_string(kBasketPrice)},
                                    std::pair{&TitleBox, std::string("Mill goods")}}) {
        // The function pointer is copied into the lambda, which may be called after the loop's
        // list is gone.
        walk.ClickOn([box = box] { return static_cast<UIWindow*>(box()); });
        walk.Then([box = box] {
            if (UIEditCtrl* edit = box()) edit->SetText("");
        });
        walk.TypeText(text);
    }
    walk.ClickWindow(window_ids::kVendingMakeWnd, kSetUpOk);
}

WalkStep OpenTheShop() {
    return {"open the shop",
            [](LoginWalk& walk) { PriceTitleAndOk(walk); },
            [] {
                return !g_windowMgr.FindWindowById(window_ids::kVendingMakeWnd) && g_session.GetMyShopItemCount() == 1 &&
                       g_windowMgr.FindWindowById(window_ids::kVendingMyShopWnd);
            },
            [] {
                std::vector<std::string> faults;
                auto* shop = dynamic_cast<UIMerchantItemMyShopWnd*>(g_windowMgr.FindWindowById(window_ids::kVendingMyShopWnd));
                // A missing window or title text is compared as an empty text, so it is reported
                // as a fault and not dereferenced. The window puts "Shop : " before the title,
                // while the session keeps the bare title checked below.
                Expect(faults, "the own shop's title", shop && shop->m_titleText ? shop->m_titleText->m_fullText : "",
                       std::string("Shop : Mill goods"));
                const ITEM_INFO sold = g_session.GetMyShopItemAt(0);
                Expect(faults, "shop item", std::atoi(sold.m_itemName.c_str()), int(kBasket));
                Expect(faults, "baskets for sale", int(sold.m_num), 2);
                Expect(faults, "their price", int(sold.m_price), int(kBasketPrice));
                Expect(faults, "the shop's title", g_session.m_lastShopTitle, std::string("Mill goods"));
                return faults;
            },
            15000};
}

// The owner's shop window shows the shop under its title; the buyer takes
// one basket, then the last: the shop closes itself and the sales log
// stands where the shop window stood, a row a sale.
WalkStep WatchTheShopSellOut(uint32_t waitMs) {
    return {"the shop sells out",
            [](LoginWalk& walk) {
                walk.Then([] {
                    // Moves the shop to a known place, which the log's position is compared with
                    // after the sale.
                    auto* shop = dynamic_cast<UIMerchantItemMyShopWnd*>(g_windowMgr.FindWindowById(window_ids::kVendingMyShopWnd));
                    if (shop) shop->Move(300, 240);
                });
            },
            [] {
                auto* log = dynamic_cast<UIMerchantItemLogWnd*>(g_windowMgr.FindWindowById(window_ids::kVendingLogWnd));
                return !g_windowMgr.FindWindowById(window_ids::kVendingMyShopWnd) && log && log->m_show &&
                       log->m_logList.size() == 2;
            },
            [] {
                std::vector<std::string> faults;
                auto* log = dynamic_cast<UIMerchantItemLogWnd*>(g_windowMgr.FindWindowById(window_ids::kVendingLogWnd));
                // Ends here without a log, as the checks below read its members.
                if (!log) return std::vector<std::string>{"no sales log"};
                Expect(faults, "log rows", int(log->m_logList.size()), 2);
                Expect(faults, "the log's place", std::to_string(log->m_x) + "," + std::to_string(log->m_y),
                       std::string("300,240"));
                // Two sales of one basket are expected, each at the full price of one; a single
                // sale of two would fail the count.
                for (const ITEM_INFO& row : log->m_itemList) {
                    Expect(faults, "a row's count", int(row.m_num), 1);
                    Expect(faults, "a row's price", int(row.m_price), int(kBasketPrice));
                }
                Expect(faults, "the shop list", g_session.GetMyShopItemCount(), 0);
                return faults;
            },
            waitMs};
}

} // namespace world_steps
