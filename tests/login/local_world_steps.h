#pragma once
// What the walks through the local world share: the script lines of the
// world file, the client's state as a step reads it (the bag, the chat
// window's lines, the user's cell), the person's hands for the chat line and
// the talk menus, and the steps of a market stall sold out from the cart.
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "login_walk.h"

class CGameMode;

namespace world_steps {

// A file below the source folder.
std::string Source(const std::string& relative);

// --- the world file's lines ---
// The script lines of a world file (under the source folder), comments and
// blank lines left out.
const std::vector<std::string>& WorldLines(const char* world);
// The first line of the world that starts with `start`.
std::optional<std::string> WorldLine(const char* world, const std::string& start);
// The quoted texts of a script line, in order.
std::vector<std::string> Quoted(const std::string& line);
// The number after word `word` of a script line (-1 without it).
long NumberAfter(const std::string& line, const std::string& word);

// --- the client's state ---
CGameMode* Game();
// The pieces of item `itemId` in the bag.
int ItemCount(int32_t itemId);
// In the cart, in the storage.
int CartCount(int32_t itemId);
int StorageCount(int32_t itemId);
// The level of a learned skill (-1: not learned).
int SkillLevel(int32_t skillId);
// The chat window's lines that hold `text`.
std::vector<std::string> ChatLinesWith(const std::string& text);
bool ChatShows(const std::string& text);
// A child shown on the screen of window `windowId` (a hidden one is parked off it).
UIWindow* ShownChild(int windowId, int childId);
// The cell the user's character stands on (-1, -1 off the map).
std::pair<int32_t, int32_t> UserCell();
// Within a cell of (x, y): a walk may end a cell short.
bool Near(std::pair<int32_t, int32_t> cell, int32_t x, int32_t y);

// A fault line "what: seen, not wanted" when the two differ.
template <class T>
void Expect(std::vector<std::string>& faults, const std::string& what, const T& seen, const T& wanted) {
    if (seen == wanted) return;
    std::ostringstream line;
    line << what << ": " << seen << ", not " << wanted;
    faults.push_back(line.str());
}

// --- the person's hands ---
// A box of the chat window's input bar (the whisper name's, or the line's),
// while the bar shows.
std::function<UIWindow*()> InBar(bool whisperBox);
// Enter shows a hidden bar, then the line is typed into it and Enter.
void SayInChat(LoginWalk& walk, const std::string& line);
// Sends `command` to window `windowId` as a click on that control of it
// does: the retry of a click that missed.
void CommandWindow(LoginWalk& walk, int windowId, int command);
// The talk menu's row `row` highlighted and its OK's command sent. (A click
// by the control id would meet the menu's list, which shares OK's id, on
// whatever row lies under its centre.)
void ChooseMenuRow(LoginWalk& walk, int row);
// A point inside a window (x, y of the window), on the screen.
std::function<bool(int&, int&)> InWindow(int windowId, int x, int y);

// A click on a cell walks the user there (again on a cell beside it while
// she stands short of it).
WalkStep WalkTo(int32_t x, int32_t y);

// --- a market stall from the cart: the cart with two Reed Baskets comes,
// Market Stall opens the set-up, the baskets are laid and priced, the shop
// opens under the title, and a buyer takes both ---
constexpr int32_t kBasket = 7602, kMarketStall = 44;
constexpr uint32_t kBasketPrice = 150;
WalkStep TheCartComes(uint32_t waitMs = 20000);
WalkStep OpenTheCartFromTheEquipment();
WalkStep UseMarketStall();
WalkStep LayTheBaskets();
// The row's price box and the title box clicked and typed, then the set-up's OK.
void PriceTitleAndOk(LoginWalk& walk);
WalkStep OpenTheShop();
WalkStep WatchTheShopSellOut(uint32_t waitMs = 20000);

} // namespace world_steps
