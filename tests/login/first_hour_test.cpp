// The first hour, walked headless against the local world that
// scripts/run.sh serves (tools/testserver/local-world.txt, both zone
// servers): the person logs in, has the conjurer by the entry cell spin by
// an effect said by its number, watches the toad turn as it potters about,
// throws Ember Dart at it and fights it to its death (the combat lines name
// it), picks up its drop, drinks a tonic from the shortcut bar, is greeted
// by the pedlar, buys two tarts and sells him the Ember Card, spends a
// status point and a skill point, whispers, trades with Corwen, accepts his
// invitation back into their party and walks east onto the second map,
// where the weight, the shortcut bar and the equipment are sent again. The
// dart's look is
// read as the primitive records of its effects. After
// each step the walk reads the client's own state (the session's numbers and
// lists, the windows, the chat window's lines, the zone connection) and
// names what is wrong.
//
// A step whose answer the local world does not script is left out of the
// walk and named by the PendingSteps test, which fails, with the line it
// waits for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "actors/ground_item.h"
#include "actors/player.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_owner.h"
#include "game/game_mode.h"
#include "game/game_pointer_rules.h"
#include "button_words.h"
#include "game/mode_messages.h"
#include "local_world_steps.h"
#include "loopback_run.h"
#include "net/qvn_connection.h"
#include "platform/window/keys.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_chat_edit_ctrl.h"
#include "ui/controls/ui_chat_his_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_window.h"
#include "ui/controls/ui_list_box.h"
#include "windows/items/trade/exchange_wnd.h"
#include "windows/quest/npc_dialogue_wnds.h"
#include "windows/social/chat/new_chat_wnd.h"
#include "world/world.h"

namespace {

using namespace world_steps;

constexpr const char* kWorld = "tools/testserver/local-world.txt";
constexpr int32_t kToad = 110001, kPedlar = 110030, kConjurer = 110040;
constexpr int32_t kTart = 7001, kTonic = 501, kOil = 7011, kEmberDart = 40, kEmberCard = 7401;
constexpr int kTartIndex = 2;
constexpr int kTradePromptOk = 147;
constexpr int kFirstRaiseButton = 168;
constexpr int kBuyButton = 187, kSellChoice = 186;
constexpr int kSellButton = 147;
// What the pedlar pays for the Ember Card, and what the purchase leaves.
constexpr int32_t kCardPrice = 250, kMoneyAfterPurchase = 1476;
// Level 8 brings 8 / 5 + 3 status points to the three she enters with.
constexpr int kPointsAfterLevelUp = 3 + 8 / 5 + 3;
// The actor message a click on a ground item sends the user's character.
constexpr int kActorPickUp = 18;


// --- the client's state, as the steps read it ---

uint16_t ZonePort() { return CQvnConnection::Instance().GetAddr().port; }

// The equipment's slots that hold an item.
int WornItems() {
    int worn = 0;
    for (const ITEM_INFO& item : g_session.m_equipment) worn += item.m_itemIndex != 0;
    return worn;
}

// The word buttons (at least 30 x 14) a person sees in the frame that show
// no word: "window W button B (picture)". A button covered by a window
// above its own is not seen.
std::vector<std::string> BlankButtons(const std::vector<uint32_t>& frame, int width) {
    std::vector<std::string> blank;
    const int height = width > 0 ? int(frame.size()) / width : 0;
    const auto overlaps = [](const button_words::Area& a, const UIWindow& w) {
        return a.x < w.m_x + w.m_w && w.m_x < a.x + a.w && a.y < w.m_y + w.m_h && w.m_y < a.y + a.h;
    };
    const auto& windows = g_windowMgr.m_drawList;
    for (auto window = windows.begin(); window != windows.end(); ++window) {
        if (!*window || !(*window)->m_show) continue;
        for (UIWindow* child : (*window)->m_children) {
            auto* button = dynamic_cast<UIBitmapButton*>(child);
            if (!button || !button->IsShow() || button->m_normalBitmap.empty() || button->m_w < 30 || button->m_h < 14)
                continue;
            button_words::Area a{0, 0, button->m_w, button->m_h};
            button->ClientToScreen(&a.x, &a.y);
            const UIWindow& own = **window;
            if (a.x < std::max(0, own.m_x) || a.y < std::max(0, own.m_y) || a.x + a.w > std::min(width, own.m_x + own.m_w) ||
                a.y + a.h > std::min(height, own.m_y + own.m_h))
                continue;
            if (std::any_of(std::next(window), windows.end(),
                            [&](const UIWindow* above) { return above && above->m_show && overlaps(a, *above); }))
                continue;
            if (button_words::CaptionPixels(frame, width, a) < button_words::kCaptionPixels) {
                const std::string& picture = button->m_normalBitmap;
                blank.push_back("window " + std::to_string(own.m_id) + " button " + std::to_string(button->m_id) + " (" +
                                picture.substr(picture.find_last_of('\\') + 1) + ")");
            }
        }
    }
    return blank;
}

// --- the steps ---

// The numbers of the script's "at 0" lines have come in: levels, points,
// money, hit points, the bag, the skill list and the shortcut bar.
WalkStep Entered(uint16_t firstZonePort) {
    return {"entered", nullptr,
            [] {
                return g_session.m_level == 7 && g_session.m_jobLevel == 5 && g_session.m_skillPoint == 1 &&
                       g_session.m_statusPoint == 3 && ItemCount(kTart) == 5 && SkillLevel(kEmberDart) == 1 &&
                       g_session.m_shortcutSlots[1].m_id == uint32_t(kTonic);
            },
            [firstZonePort] {
                std::vector<std::string> faults;
                Expect(faults, "map", std::string(g_session.m_curMap), std::string("tarnwick01"));
                Expect(faults, "zone port", int(ZonePort()), int(firstZonePort));
                Expect(faults, "money", g_session.m_money, 1500);
                Expect(faults, "maximum HP", g_session.m_maxHp, 120);
                Expect(faults, "status points", g_session.m_statusPoint, 3);
                Expect(faults, "skill points", g_session.m_skillPoint, 1);
                Expect(faults, "tonics", ItemCount(kTonic), 0);
                return faults;
            }};
}

// F12 shows the shortcut bar: Ember Dart at level 1 in its first slot, the
// Meadow Tonic in the second.
WalkStep ShortcutBar() {
    return {"shortcut bar", [](LoginWalk& walk) { walk.PressKey(platform::keys::kF1 + 11); },
            [] { return g_windowMgr.FindWindowById(window_ids::kShortcutBarWnd) != nullptr; },
            [] {
                std::vector<std::string> faults;
                const SHORTCUT_SLOT& dart = g_session.m_shortcutSlots[0];
                const SHORTCUT_SLOT& tonic = g_session.m_shortcutSlots[1];
                Expect(faults, "slot 1 kind", int(dart.m_kind), 1);
                Expect(faults, "slot 1 id", int(dart.m_id), kEmberDart);
                Expect(faults, "slot 1 level", int(dart.m_count), 1);
                Expect(faults, "slot 2 kind", int(tonic.m_kind), 0);
                Expect(faults, "slot 2 id", int(tonic.m_id), kTonic);
                return faults;
            }};
}

// F2 drinks one of the toad's tonics: one fewer in the bag, and the hit
// points rise by the tonic's heal (never past the maximum; a bite may come
// between).
WalkStep DrinkFromTheBar() {
    auto hpBefore = std::make_shared<int32_t>(0);
    return {"F2 drinks a tonic",
            [hpBefore](LoginWalk& walk) {
                *hpBefore = g_session.m_hp;
                walk.PressKey(platform::keys::kF1 + 1);
            },
            [] { return ItemCount(kTonic) == 1; },
            [hpBefore] {
                std::vector<std::string> faults;
                Expect(faults, "tonics", ItemCount(kTonic), 1);
                if (g_session.m_hp <= *hpBefore && g_session.m_hp < g_session.m_maxHp)
                    faults.push_back("HP " + std::to_string(g_session.m_hp) + " after the tonic, " +
                                     std::to_string(*hpBefore) + " before");
                return faults;
            },
            15000};
}

// A click on the pedlar: his greeting's page and its menu.
WalkStep TalkToThePedlar() {
    return {"talk to the pedlar", [](LoginWalk& walk) { walk.ClickActor(kPedlar); },
            [] { return g_windowMgr.FindWindowById(window_ids::kNpcChoiceWnd) != nullptr; }, nullptr, 15000, 3000};
}

// The menu's first choice ("Show me your wares") asks buy or sell: its
// row is highlighted and OK's command answers. (A click by the
// control id would meet the menu's list, which shares OK's id, on whatever
// row lies under its centre.)
WalkStep AskForHisWares() {
    return {"ask for his wares",
            [](LoginWalk& walk) { ChooseMenuRow(walk, 0); },
            [] { return g_windowMgr.FindWindowById(window_ids::kChooseSellBuyWnd) != nullptr; },
            [] {
                std::vector<std::string> faults;
                if (auto* menu = dynamic_cast<UIChooseWnd*>(g_windowMgr.FindWindowById(window_ids::kNpcChoiceWnd)))
                    faults.push_back("the greeting's menu is still open: " + std::to_string(menu->m_choiceIndex.size()) +
                                     " choices, row " + std::to_string(menu->m_listBox ? menu->m_listBox->m_curSel : -9) +
                                     " of " + std::to_string(menu->m_listBox ? menu->m_listBox->GetItemCount() : -9));
                return faults;
            },
            10000, 3000};
}

// Buy in the choice box shows his wares at their prices. A click that
// missed the button is followed by the button's own command.
WalkStep ChooseBuy() {
    auto tries = std::make_shared<int>(0);
    return {"choose buy",
            [tries](LoginWalk& walk) {
                if ((*tries)++ == 0) return walk.ClickWindow(window_ids::kChooseSellBuyWnd, kBuyButton);
                CommandWindow(walk, window_ids::kChooseSellBuyWnd, kBuyButton);
            },
            [] { return g_windowMgr.FindWindowById(window_ids::kShopWnd) != nullptr && !g_session.m_shopItemList.empty(); },
            [] {
                std::vector<std::string> faults;
                std::vector<std::pair<int, int>> wares;
                for (const ITEM_INFO& item : g_session.m_shopItemList)
                    wares.emplace_back(std::atoi(item.m_itemName.c_str()), item.m_price);
                if (wares != std::vector<std::pair<int, int>>{{7001, 12}, {7011, 30}, {7311, 450}})
                    faults.push_back("the pedlar's wares differ from his shop line");
                return faults;
            },
            15000, 3000};
}

// Two tarts laid into the purchase list as a drag from the shop lays them,
// then bought and the deal left as the purchase window's Buy does: 24 Coin
// less, two tarts more (seven), the shop closed and the user free to walk.
WalkStep BuyTwoTarts() {
    return {"buy two tarts",
            [](LoginWalk& walk) {
                walk.Then([] {
                    for (const ITEM_INFO& ware : g_session.m_shopItemList)
                        if (std::atoi(ware.m_itemName.c_str()) == kTart) {
                            ITEM_INFO tarts = ware;
                            tarts.m_num = 2;
                            g_session.AddPurchaseItem(tarts);
                        }
                    if (CGameMode* game = Game()) game->SendMsg(mode_msg::kBuy), game->SendMsg(mode_msg::kEndDialogue);
                });
            },
            [] { return ItemCount(kTart) == 7 && g_session.m_money == kMoneyAfterPurchase; },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "tarts", ItemCount(kTart), 7);
                Expect(faults, "money", g_session.m_money, kMoneyAfterPurchase);
                if (g_windowMgr.FindWindowById(window_ids::kShopWnd) || g_windowMgr.FindWindowById(window_ids::kPurchaseWnd))
                    faults.push_back("the shop is still open");
                return faults;
            }};
}

// The toad potters about its cell: as it walks it turns, and it is drawn
// facing its way as the camera sees it (its action's direction), not
// always the first of the eight directions.
WalkStep TheToadTurns() {
    auto directions = std::make_shared<std::set<int>>();
    const auto look = [directions] {
        CGameMode* game = Game();
        auto* toad = game && game->World() ? dynamic_cast<CGameActor*>(game->World()->GetGameActorById(kToad))
                                           : nullptr;
        if (toad) directions->insert(toad->m_action % 8);
        return directions->size() >= 2;
    };
    return {"the toad turns", nullptr, look,
            [directions] {
                std::vector<std::string> faults;
                std::string seen;
                for (int d : *directions) seen += " " + std::to_string(d);
                if (directions->size() < 2) faults.push_back("the toad was drawn facing only" + seen);
                return faults;
            },
            30000};
}

// The menu's Sell in the choice box lists what the pedlar takes from the
// bag: the Ember Card, beside the empty sell window.
WalkStep ChooseSell() {
    return {"choose sell", [](LoginWalk& walk) { walk.ClickWindow(window_ids::kChooseSellBuyWnd, kSellChoice); },
            [] {
                return g_windowMgr.FindWindowById(window_ids::kSellWnd) != nullptr &&
                       std::any_of(g_session.m_shopItemList.begin(), g_session.m_shopItemList.end(),
                                   [](const ITEM_INFO& item) { return std::atoi(item.m_itemName.c_str()) == kEmberCard; });
            },
            [] {
                std::vector<std::string> faults;
                if (!g_windowMgr.FindWindowById(window_ids::kSellWnd)) faults.push_back("no sell window");
                std::string takes;
                for (const ITEM_INFO& item : g_session.m_shopItemList) takes += " " + item.m_itemName;
                Expect(faults, "what he takes", takes, " " + std::to_string(kEmberCard));
                return faults;
            },
            15000, 3000};
}

// The card laid into the sell list as a drag from the shop lays it, then
// the sell window's Sell clicked where it stands: the card leaves the bag,
// its price comes, both windows close.
WalkStep SellTheCard() {
    return {"sell the Ember Card",
            [moved = std::make_shared<bool>(false)](LoginWalk& walk) {
                walk.Then([moved] {
                    if (*moved) return;
                    for (const ITEM_INFO& ware : g_session.m_shopItemList)
                        if (std::atoi(ware.m_itemName.c_str()) == kEmberCard) {
                            ITEM_INFO card = ware;
                            card.m_num = 1;
                            *moved = g_session.MoveShopItemToSellList(card) == 1;
                            break;
                        }
                });
                walk.ClickWindow(window_ids::kSellWnd, kSellButton);
            },
            [] { return ItemCount(kEmberCard) == 0 && g_session.m_money == kMoneyAfterPurchase + kCardPrice; },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "Ember Cards", ItemCount(kEmberCard), 0);
                Expect(faults, "money", g_session.m_money, kMoneyAfterPurchase + kCardPrice);
                if (g_windowMgr.FindWindowById(window_ids::kShopWnd) || g_windowMgr.FindWindowById(window_ids::kSellWnd))
                    faults.push_back("the sell window is still open");
                return faults;
            },
            15000, 3000};
}

// --- the restart question over the list to identify ---
constexpr int kRestartButton = 335;

// Saying "rest" makes the user fall: the escape menu opens in its dead
// form, with Restart.
WalkStep SayRest() {
    return {"say rest",
            [](LoginWalk& walk) {
                SayInChat(walk, "rest");
            },
            [] { return ShownChild(window_ids::kEscOptionWnd, kRestartButton) != nullptr; }, nullptr, 15000};
}

// Sefa Emberly by the entry cell shows an effect said by its number:
// "effect 501" spins her round (her facing moves from where it was).
WalkStep SayEffectSpin() {
    auto start = std::make_shared<float>(-1.0f);
    const auto conjurer = [] {
        CGameMode* game = Game();
        return game && game->World() ? dynamic_cast<CGameActor*>(game->World()->GetGameActorById(kConjurer)) : nullptr;
    };
    return {"say effect 501",
            [start, conjurer](LoginWalk& walk) {
                if (CGameActor* sefa = conjurer()) *start = sefa->m_rotation;
                SayInChat(walk, "effect 501");
            },
            [start, conjurer] {
                const CGameActor* sefa = conjurer();
                return sefa && *start >= 0 && sefa->m_rotation != *start;
            },
            nullptr, 15000};
}

// Restart asks first: its question runs as a modal box.
WalkStep AskToRestart() {
    return {"ask to restart", [](LoginWalk& walk) { walk.ClickOn([] { return ShownChild(window_ids::kEscOptionWnd, kRestartButton); }); },
            [] { return g_windowMgr.m_modalWnd != nullptr; }, nullptr, 15000, 4000};
}

// Twenty seconds in the list to identify opens while the question waits:
// it goes under the question, which keeps the top and its clicks.
WalkStep IdentifyListUnderTheQuestion() {
    return {"the list to identify under the question", nullptr,
            [] { return g_windowMgr.FindWindowById(window_ids::kIdentifyWnd) != nullptr; },
            [] {
                std::vector<std::string> faults;
                if (!g_windowMgr.m_modalWnd) faults.push_back("the question is gone");
                else if (g_windowMgr.m_drawList.empty() || g_windowMgr.m_drawList.back() != g_windowMgr.m_modalWnd)
                    faults.push_back("window " + std::to_string(g_windowMgr.m_drawList.back()->m_id) +
                                     " lies over the question");
                return faults;
            },
            40000};
}

// Yes in the question, where it shows: the user stands again on the entry
// cell with her weight told again.
WalkStep AnswerRestart() {
    return {"restart",
            [](LoginWalk& walk) {
                walk.ClickOn([]() -> UIWindow* {
                    UIWindow* box = g_windowMgr.m_modalWnd;
                    if (!box) return nullptr;
                    for (UIWindow* child : box->m_children)
                        if (child->m_id == UIWindowMgr::kAnswerYes) return child;
                    return nullptr;
                });
            },
            [] {
                return !g_windowMgr.m_modalWnd && !g_windowMgr.FindWindowById(window_ids::kEscOptionWnd) && Game() && Game()->World() &&
                       g_session.m_hp == g_session.m_maxHp && g_session.m_maxWeight > 0;
            },
            [] {
                std::vector<std::string> faults;
                if (g_windowMgr.m_modalWnd) faults.push_back("the question is still open");
                if (g_windowMgr.FindWindowById(window_ids::kEscOptionWnd)) faults.push_back("the escape menu is still open");
                if (g_session.m_maxWeight <= 0) faults.push_back("the weight reads 0 / 0 after the restart");
                return faults;
            },
            20000, 4000};
}
// --- end of the restart question ---

// The status window's raise button of strength spends status points. The
// window is brought above the others first: the identify list the server
// opens twenty seconds in may come over it. A click that still missed is
// followed by the button's own command.
WalkStep RaiseStrength() {
    auto cost = std::make_shared<int32_t>(0);
    return {"raise strength",
            [cost, tries = std::make_shared<int>(0)](LoginWalk& walk) {
                if (*tries == 0) *cost = g_session.m_statRaiseValue[0];
                walk.Then([] {
                    g_windowMgr.OpenWindowById(window_ids::kStatusWnd);
                    if (UIWindow* status = g_windowMgr.FindWindowById(window_ids::kStatusWnd)) g_windowMgr.BringToTop(status);
                });
                if ((*tries)++ == 0)
                    walk.ClickWindow(window_ids::kStatusWnd, kFirstRaiseButton);
                else
                    CommandWindow(walk, window_ids::kStatusWnd, kFirstRaiseButton);
                walk.Then([] { g_windowMgr.CloseWindowById(window_ids::kStatusWnd); });
            },
            [] { return g_session.m_stat[0] == 6; },
            [cost] {
                std::vector<std::string> faults;
                Expect(faults, "strength", g_session.m_stat[0], 6);
                Expect(faults, "status points", g_session.m_statusPoint, kPointsAfterLevelUp - *cost);
                Expect(faults, "base level", g_session.m_level, 8);
                return faults;
            },
            15000, 3000};
}

// The skill point raises Ember Dart, as the skill tree's raise sends it.
WalkStep RaiseEmberDart() {
    return {"raise Ember Dart",
            [](LoginWalk& walk) {
                walk.Then([] { g_windowMgr.OpenWindowById(window_ids::kSkillTreeWnd); });
                walk.Then([] {
                    if (CGameMode* game = Game()) game->SendMsg(mode_msg::kRaiseSkill, kEmberDart, 0);
                });
                walk.Then([] { g_windowMgr.CloseWindowById(window_ids::kSkillTreeWnd); });
            },
            [] { return SkillLevel(kEmberDart) == 2; },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "Ember Dart's level", SkillLevel(kEmberDart), 2);
                Expect(faults, "skill points", g_session.m_skillPoint, 1);
                Expect(faults, "base level", g_session.m_level, 8);
                return faults;
            }};
}

// A whisper typed into the chat window (the name in its whisper box, the
// line in its input, Enter) is answered: the answer is among the chat
// window's lines.
WalkStep Whisper(const std::string& name, const std::string& line, const std::string& reply) {
    return {"whisper " + name,
            [name, line](LoginWalk& walk) {
                // Enter shows a hidden bar; then the name, the line and Enter.
                walk.ClickOn(InBar(false));
                walk.PressKey(platform::keys::kReturn);
                walk.ClickOn(InBar(true));
                walk.TypeText(name);
                walk.ClickOn(InBar(false));
                walk.TypeText(line);
                walk.PressKey(platform::keys::kReturn);
            },
            [reply] { return ChatShows(reply); },
            [reply] {
                std::vector<std::string> faults;
                if (!ChatShows(reply)) faults.push_back("no chat line shows \"" + reply + "\"");
                return faults;
            }};
}

// --- Ember Dart's look as primitive records ---

// One primitive of a classic effect alive in the world: the actor the
// effect follows, the effect's id and the primitive's kind.
struct PrimRecord {
    uint32_t master = 0;
    int effectId = 0, kind = 0;
    auto operator<=>(const PrimRecord&) const = default;
};

// Every record seen while the dart was cast and landed, gathered frame by
// frame (a primitive lives a few hundred milliseconds).
struct PrimWatch {
    std::set<PrimRecord> seen;
    void Look() {
        CGameMode* game = Game();
        if (!game || !game->World()) return;
        for (CGameObject* object : game->World()->m_objects) {
            const auto* prim = dynamic_cast<const CEffectPrim*>(object);
            if (!prim || !prim->m_owner || !prim->m_owner->m_master) continue;
            seen.insert({prim->m_owner->m_master->m_id, prim->m_owner->GetType(), prim->m_kind});
        }
    }
    // The kinds of effect `effectId` on actor `master`.
    std::set<int> Kinds(uint32_t master, int effectId) const {
        std::set<int> kinds;
        for (const PrimRecord& r : seen)
            if (r.master == master && r.effectId == effectId) kinds.insert(r.kind);
        return kinds;
    }
};

std::string KindList(const std::set<int>& kinds) {
    std::string out;
    for (int kind : kinds) out += (out.empty() ? "" : " ") + std::to_string(kind);
    return "{" + out + "}";
}

// Ember Dart as the classic effects show it: while it is cast the burst
// columns of kind 30 stand under Rowan, and as it lands the hit's sprites
// (kinds 5, 6 and 13) and its flash (kind 0) burst on the toad, all of
// kinds of the client's table. The records are
// gathered until all have shown: a loaded machine may take many seconds for
// the bolt's flight.
constexpr int kCastEffect = 12, kHitEffect = 0, kFlashEffect = 1;
const std::set<int> kCastKinds{prim_kind::kBurstColumns},
    kHitKinds{prim_kind::kFlyingSprite, prim_kind::kBouncingSprite, prim_kind::kConeBand},
    kFlashKinds{prim_kind::kScreenSprite};

WalkStep DartAsPrimitives(std::shared_ptr<PrimWatch> watch) {
    const auto whole = [watch] {
        const auto user = uint32_t(g_session.m_aid);
        return watch->Kinds(user, kCastEffect) == kCastKinds && watch->Kinds(kToad, kHitEffect) == kHitKinds &&
               watch->Kinds(kToad, kFlashEffect) == kFlashKinds;
    };
    return {"Ember Dart's cast and bolt as primitive records", nullptr,
            [watch, whole] {
                watch->Look();
                return whole();
            },
            [watch] {
                std::vector<std::string> faults;
                const auto user = uint32_t(g_session.m_aid);
                Expect(faults, "the cast's kinds on the user", KindList(watch->Kinds(user, kCastEffect)),
                       KindList(kCastKinds));
                Expect(faults, "the hit's kinds on the toad", KindList(watch->Kinds(kToad, kHitEffect)),
                       KindList(kHitKinds));
                Expect(faults, "the flash's kinds on the toad", KindList(watch->Kinds(kToad, kFlashEffect)),
                       KindList(kFlashKinds));
                // The cast's columns and the bolt's kinds are kinds that draw.
                for (const std::set<int>* kinds : {&kCastKinds, &kHitKinds, &kFlashKinds})
                    for (int kind : *kinds)
                        if (const PrimKindRow* row = FindPrimKind(kind); !row || !row->render)
                            faults.push_back("the dart's kind " + std::to_string(kind) + " draws nothing");
                return faults;
            },
            30000};
}
// --- end of Ember Dart's look ---

// F1 aims Ember Dart and a click on the toad throws it: the server answers
// with the skill's delay.
WalkStep ThrowEmberDart(std::shared_ptr<PrimWatch> watch) {
    return {"F1 throws Ember Dart at the toad",
            [](LoginWalk& walk) {
                walk.PressKey(platform::keys::kF1);
                walk.ClickActor(kToad);
            },
            [watch] {
                watch->Look();
                return std::any_of(g_session.m_skillCooldownList.begin(), g_session.m_skillCooldownList.end(),
                                   [](const SKILL_COOLDOWN& c) { return c.m_skillId == kEmberDart; });
            },
            nullptr, 8000};
}

// Clicked, the toad is attacked until its hit points are gone: it dies
// (0x0080 reason 1) where it stood, and its experience takes Rowan to level
// 8 with the level's status points and a second skill point.
WalkStep FightTheToad() {
    return {"fight the toad",
            [](LoginWalk& walk) { walk.ClickActor(kToad); },
            [] {
                CGameMode* game = Game();
                auto* toad = game && game->World() ? dynamic_cast<CGameActor*>(game->World()->GetGameActorById(kToad))
                                                   : nullptr;
                return !game::IsAlive(toad) && g_session.m_level == 8;
            },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "base level", g_session.m_level, 8);
                Expect(faults, "status points", g_session.m_statusPoint, kPointsAfterLevelUp);
                Expect(faults, "skill points", g_session.m_skillPoint, 2);
                // The user's combat lines name the toad she picked as the
                // server names it ("Someone" stands only for an actor whose
                // name was never asked, as one that bites before it is
                // pointed at).
                if (!ChatShows("You hit Mossback Toad for ")) faults.push_back("no combat line \"You hit Mossback Toad for ...\"");
                for (const std::string& line : ChatLinesWith("You hit Someone"))
                    faults.push_back("a combat line names \"Someone\": " + line);
                return faults;
            },
            120000, 5000};
}

// The toad's drop lies on the ground; clicked, it is picked up and joins the bag.
WalkStep PickUpTheDrop(int32_t itemId, int count) {
    auto before = std::make_shared<int>(-1);
    // The drop's object on the ground (null while none lies there).
    const auto drop = [itemId]() -> const CItem* {
        CGameMode* game = Game();
        if (!game || !game->World()) return nullptr;
        for (const CItem* item : game->World()->m_items)
            if (item->m_itemId == itemId) return item;
        return nullptr;
    };
    return {"pick up the drop",
            [before, itemId, drop](LoginWalk& walk) {
                if (*before < 0) {
                    *before = ItemCount(itemId);
                    walk.ClickAt([drop](int& x, int& y) {
                        const CItem* item = drop();
                        if (item) x = item->m_screenX, y = item->m_screenY;
                        return item != nullptr;
                    });
                    return;
                }
                // The click met the user's own body over the drop: what a
                // click on the drop tells her character (walk up to it and
                // ask for it).
                walk.Then([drop] {
                    const CItem* item = drop();
                    CPlayer* player = Game() && Game()->World() ? Game()->World()->m_player : nullptr;
                    if (item && player) player->SendMsg(nullptr, kActorPickUp, item->m_objectId);
                });
            },
            [before, itemId, count] { return ItemCount(itemId) == *before + count; },
            [before, itemId, count] {
                std::vector<std::string> faults;
                Expect(faults, "items of the drop", ItemCount(itemId), *before + count);
                if (!faults.empty() && Game() && Game()->World())
                    for (const CItem* item : Game()->World()->m_items)
                        faults.push_back("on the ground: item " + std::to_string(item->m_itemId) + " at " +
                                         std::to_string(item->m_screenX) + ", " + std::to_string(item->m_screenY));
                return faults;
            },
            60000, 3000};
}

// --- the trade with Corwen ---

UIExchangeWnd* TradeWindow() {
    return dynamic_cast<UIExchangeWnd*>(g_windowMgr.FindWindowById(UIExchangeWnd::kWindowId));
}

// What is wrong with one side's offer in the trade window: it should hold
// one piece of `itemId` and nothing else.
std::vector<std::string> OfferFaults(const std::string& whose, std::vector<ITEM_INFO> UIExchangeWnd::*side,
                                     int32_t itemId) {
    const UIExchangeWnd* trade = TradeWindow();
    if (!trade) return {"no trade window"};
    const std::vector<ITEM_INFO>& offer = trade->*side;
    std::vector<std::string> faults;
    Expect(faults, whose + " offer's items", int(offer.size()), 1);
    if (!offer.empty()) {
        Expect(faults, whose + " item", std::atoi(offer[0].m_itemName.c_str()), int(itemId));
        Expect(faults, whose + " item's count", int(offer[0].m_num), 1);
    }
    return faults;
}

constexpr int32_t kCorwen = 2000010;
// Corwen leaves the party a minute after the entry and joins it again a
// quarter of a minute later, saying so. The trade waits for his return: a
// walk quick enough to trade before it would see the rejoin land on the
// party his invitation formed anew, as a member of it.
WalkStep CorwenIsBack() {
    return {"Corwen back in the party", [](LoginWalk&) {},
            [] {
                return ChatShows("Count me back in.") && g_session.m_partyList.size() == 2 &&
                       g_session.FindPartyMember(kCorwen).m_name == "Corwen Ashby";
            },
            [] {
                std::vector<std::string> faults;
                if (!ChatShows("Count me back in.")) faults.push_back("no line of his return in the chat");
                Expect(faults, "party members", int(g_session.m_partyList.size()), 2);
                return faults;
            },
            120000};
}

// Within four cells of Corwen the user is asked to trade (prompt 32); a
// click toward him brings her there when the pedlar's cell did not.
WalkStep CorwenAsks(int32_t x, int32_t y) {
    return {"Corwen asks to trade",
            [x, y](LoginWalk& walk) {
                if (!g_windowMgr.FindWindowById(window_ids::kTradeRequestWnd)) walk.ClickMapCell(x, y);
            },
            [] { return g_windowMgr.FindWindowById(window_ids::kTradeRequestWnd) != nullptr; }, nullptr, 20000, 4000};
}

// OK in the prompt opens the trade window with his offer: a Lantern Oil.
WalkStep AcceptTheTrade() {
    return {"accept Corwen's trade", [](LoginWalk& walk) { walk.ClickWindow(window_ids::kTradeRequestWnd, kTradePromptOk); },
            [] {
                const UIExchangeWnd* trade = TradeWindow();
                return trade && !trade->m_partnerItems.empty();
            },
            [] {
                std::vector<std::string> faults = OfferFaults("his", &UIExchangeWnd::m_partnerItems, kOil);
                if (g_windowMgr.FindWindowById(window_ids::kTradeRequestWnd)) faults.push_back("the trade prompt is still open");
                return faults;
            },
            10000, 3000};
}

// One tart of the stack laid on the table, as the trade window's amount box
// lays a dragged stack's count.
WalkStep GiveATart() {
    return {"give a tart",
            [](LoginWalk& walk) {
                walk.Then([] {
                    if (CGameMode* game = Game()) game->SendMsg(UIExchangeWnd::kModeAddToOffer, kTartIndex, 1);
                });
            },
            [] {
                const UIExchangeWnd* trade = TradeWindow();
                return trade && !trade->m_myItems.empty();
            },
            [] {
                return OfferFaults("my", &UIExchangeWnd::m_myItems, kTart);
            },
            10000};
}

// OK locks the user's side; Corwen locks his.
WalkStep LockTheTrade() {
    return {"lock the trade",
            [tries = std::make_shared<int>(0)](LoginWalk& walk) {
                if ((*tries)++ == 0) return walk.ClickWindow(UIExchangeWnd::kWindowId, UIExchangeWnd::kOk);
                CommandWindow(walk, UIExchangeWnd::kWindowId, UIExchangeWnd::kOk);
            },
            [] {
                const UIExchangeWnd* trade = TradeWindow();
                return trade && trade->m_myLocked && trade->m_partnerLocked;
            },
            nullptr, 10000, 3000};
}

// The exchange button confirms: the tart leaves the bag, his oil and his 40
// Coin come, the window closes.
WalkStep ConfirmTheTrade() {
    return {"confirm the trade",
            [tries = std::make_shared<int>(0)](LoginWalk& walk) {
                if ((*tries)++ == 0) return walk.ClickWindow(UIExchangeWnd::kWindowId, UIExchangeWnd::kExchange);
                CommandWindow(walk, UIExchangeWnd::kWindowId, UIExchangeWnd::kExchange);
            },
            [] { return !TradeWindow() && ItemCount(kOil) == 1; },
            [] {
                std::vector<std::string> faults;
                if (const UIExchangeWnd* trade = TradeWindow())
                    faults.push_back("the trade window is still open (confirm sent " +
                                     std::to_string(trade->m_tradeSent) + ")");
                Expect(faults, "tarts", ItemCount(kTart), 6);
                Expect(faults, "lantern oil", ItemCount(kOil), 1);
                Expect(faults, "money", g_session.m_money, kMoneyAfterPurchase + kCardPrice + 40);
                return faults;
            },
            10000, 3000};
}

// Confirming the trade, Corwen breaks up the Mill Wardens and invites Rowan
// into them again: OK in the invitation's prompt (window 35) answers yes,
// and the whole party is back, Corwen leading.
constexpr int kInvitationOk = 147;
WalkStep AcceptCorwensInvitation() {
    return {"Corwen's party invitation",
            [tries = std::make_shared<int>(0)](LoginWalk& walk) {
                if (!g_windowMgr.FindWindowById(window_ids::kJoinPartyWnd)) return;
                if ((*tries)++ == 0) return walk.ClickWindow(window_ids::kJoinPartyWnd, kInvitationOk);
                CommandWindow(walk, window_ids::kJoinPartyWnd, kInvitationOk);
            },
            [] {
                return !g_windowMgr.FindWindowById(window_ids::kJoinPartyWnd) && g_session.m_partyList.size() == 2 &&
                       g_session.FindPartyMember(kCorwen).m_name == "Corwen Ashby";
            },
            [] {
                std::vector<std::string> faults;
                if (g_windowMgr.FindWindowById(window_ids::kJoinPartyWnd)) faults.push_back("the invitation's prompt is still open");
                Expect(faults, "party", g_session.m_partyName, std::string("Mill Wardens"));
                Expect(faults, "party members", int(g_session.m_partyList.size()), 2);
                Expect(faults, "Corwen's role", int(g_session.FindPartyMember(kCorwen).m_role), 0);
                Expect(faults, "the user leads", int(g_session.m_isPartyLeader), 0);
                if (!ChatShows("Will you ward the mill with me again?")) faults.push_back("no line of his invitation in the chat");
                return faults;
            },
            10000, 1500};
}

// Walking onto the east edge crosses to the second map on the second zone
// server: its name, and the zone connection on that server's port.
WalkStep WalkEast(uint16_t secondZonePort) {
    return {"walk east", [](LoginWalk& walk) { walk.ClickMapCell(23, 10); },
            [] {
                CGameMode* game = Game();
                return game && game->World() && std::string(g_session.m_curMap) == "tarnwick02" &&
                       g_session.m_maxWeight > 0 && WornItems() > 0 && g_session.m_shortcutSlots[0].m_id != 0;
            },
            [secondZonePort] {
                std::vector<std::string> faults;
                Expect(faults, "map", std::string(g_session.m_curMap), std::string("tarnwick02"));
                Expect(faults, "zone port", int(ZonePort()), int(secondZonePort));
                // The new server's answers to the map's loading: the weight
                // (not "0 / 0"), the shortcut bar and the equipment.
                if (g_session.m_maxWeight <= 0) faults.push_back("the weight reads 0 / 0");
                Expect(faults, "shortcut slot 1", int(g_session.m_shortcutSlots[0].m_id), kEmberDart);
                if (WornItems() == 0) faults.push_back("nothing worn");
                if (ItemCount(kTart) == 0) faults.push_back("no tarts in the bag");
                return faults;
            },
            20000, 4000};
}

} // namespace

namespace {

// A step of the first hour, or why it waits: the script line (or the window
// or packet) the local world or the client does not have yet.
struct PlannedStep {
    WalkStep step;
    std::string waitsFor;  // empty: the step is walked
};

// The steps with the ports of the two zone servers.
std::vector<PlannedStep> FirstHour(uint16_t firstZonePort, uint16_t secondZonePort) {
    std::vector<PlannedStep> plan;
    const auto needLine = [](const std::string& start) {
        return WorldLine(kWorld, start) ? std::string() : "a line \"" + start + " ...\" in " + kWorld;
    };
    plan.push_back({Entered(firstZonePort), {}});
    // Fallen and asked to restart before the list to identify comes.
    for (WalkStep step : {SayRest(), AskToRestart(), IdentifyListUnderTheQuestion(), AnswerRestart()})
        plan.push_back({std::move(step), needLine("on-say \"rest\"")});
    plan.push_back({ShortcutBar(), {}});
    plan.push_back({SayEffectSpin(), needLine("on-say-effect " + std::to_string(kConjurer))});
    plan.push_back({TheToadTurns(), needLine("wander " + std::to_string(kToad))});
    // The toad: Ember Dart, the fight to its death and its drop. Once the
    // dart or an attack has picked the toad, a click on the ground walks no
    // more while it lives; its death ends that.
    const std::string fightLine = "fight " + std::to_string(kToad) + " ";
    const auto fight = WorldLine(kWorld, fightLine);
    const auto dartLook = std::make_shared<PrimWatch>();
    plan.push_back({ThrowEmberDart(dartLook), needLine(fightLine)});
    plan.push_back({DartAsPrimitives(dartLook), needLine(fightLine)});
    plan.push_back({FightTheToad(), needLine(fightLine)});
    // "drop <item id> <count>"
    const long dropItem = fight ? NumberAfter(*fight, "drop") : 0;
    const long dropCount = fight ? NumberAfter(*fight, std::to_string(dropItem)) : 0;
    plan.push_back({PickUpTheDrop(int32_t(dropItem), int(dropCount)), needLine(fightLine)});
    plan.push_back({DrinkFromTheBar(), needLine("heal " + std::to_string(kTonic))});
    // To the pedlar by the mill, the path finder's way through the gap in
    // the ridge (the clicks keep off the Lantern Keeper beside it: a click
    // on him would start his conversation, which holds the user; and off
    // the pond's shore, which the waves move).
    plan.push_back({WalkTo(13, 13), {}});
    plan.push_back({WalkTo(12, 14), {}});
    plan.push_back({TalkToThePedlar(), needLine("talk " + std::to_string(kPedlar))});
    plan.push_back({AskForHisWares(), needLine("talk " + std::to_string(kPedlar))});
    plan.push_back({ChooseBuy(), {}});
    plan.push_back({BuyTwoTarts(), {}});
    // Back to him, and the Ember Card sold.
    const std::string buysLine = "buys " + std::to_string(kPedlar) + " " + std::to_string(kEmberCard);
    plan.push_back({TalkToThePedlar(), needLine(buysLine)});
    plan.push_back({AskForHisWares(), needLine(buysLine)});
    plan.push_back({ChooseSell(), needLine(buysLine)});
    plan.push_back({SellTheCard(), needLine(buysLine)});
    plan.push_back({RaiseStrength(), {}});
    plan.push_back({RaiseEmberDart(), {}});
    // Whispers with a scripted answer.
    for (const char* name : {"Lantern Keeper", "Corwen Ashby"}) {
        std::optional<std::string> reply;
        for (const char* word : {"whisper-reply", "whisperer"})
            if (!reply) reply = WorldLine(kWorld, std::string(word) + " \"" + name + "\"");
        const std::vector<std::string> texts = reply ? Quoted(*reply) : std::vector<std::string>{};
        plan.push_back({Whisper(name, "Is the lantern oil in yet?", texts.size() == 2 ? texts[1] : ""),
                        texts.size() == 2 ? ""
                                          : "a line \"whisper-reply \"" + std::string(name) + "\" ...\" (or \"whisperer\") in " +
                                                kWorld});
    }
    // Corwen by the mill: his trade, a tart given for his oil and Coin.
    const std::string traderLine = "trader 2000010";
    plan.push_back({CorwenIsBack(), needLine("at 75000 party-join")});
    for (WalkStep step : {CorwenAsks(7, 14), AcceptTheTrade(), GiveATart(), LockTheTrade(), ConfirmTheTrade()})
        plan.push_back({std::move(step), needLine(traderLine)});
    // The trade's confirmation breaks the party up and brings his invitation.
    plan.push_back({AcceptCorwensInvitation(), needLine("on 0xef invite " + std::to_string(kCorwen))});
    // Back east through the gap.
    plan.push_back({WalkTo(13, 13), {}});
    plan.push_back({WalkTo(19, 10), {}});
    // Not walked headless: what they need comes with the work named.
    plan.push_back({WalkEast(secondZonePort), {}});
    return plan;
}

TEST(FirstHour, TheWalkFromTheLogInToTheSecondMap) {
    LoopbackRun run({.name = "first-hour", .world = kWorld});
    ASSERT_TRUE(run.Prepare());
    ASSERT_NE(run.SecondZone(), nullptr);
    LoginWalkPlan plan;
    plan.account = "tarnguest", plan.password = "millpond", plan.fixedStepsBeforeClose = 10;
    plan.giveUpAfterMs = 420000;  // a busy machine (copies of the walk at once) stretches every step
    // At each step every word button a person sees says what it does.
    std::set<std::string> blank;
    plan.onShot = [&blank](const std::string& step, UIWindow*, const std::vector<uint32_t>& frame, int width) {
        for (const std::string& button : BlankButtons(frame, width)) blank.insert(step + ": " + button);
    };
    for (PlannedStep& planned : FirstHour(run.Zone().Port(), run.SecondZone()->Port()))
        if (planned.waitsFor.empty()) plan.steps.push_back(std::move(planned.step));
    const size_t walked = plan.steps.size();
    const int code = run.RunClient(plan);
    const LoginWalk& walk = run.Walk();
    EXPECT_FALSE(walk.GaveUp()) << walk.Trace();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(walk.map, "tarnwick01");
    ASSERT_EQ(walk.StepResults().size(), walked) << walk.Trace();
    bool right = true;
    for (const WalkStepResult& step : walk.StepResults())
        for (const std::string& fault : step.faults) {
            ADD_FAILURE() << step.name << ": " << fault;
            right = false;
        }
    EXPECT_TRUE(right) << walk.Trace();


    for (const LoginWalkStep& step : walk.Steps())
        for (const std::string& fault : step.pixelFaults) ADD_FAILURE() << step.name << ": " << fault;
    for (const std::string& button : blank) ADD_FAILURE() << button << " shows no word";
}

// Every step of the plan is walked: none waits for a line the local world
// lost or never had.
TEST(FirstHour, PendingSteps) {
    std::string waiting;
    for (const PlannedStep& planned : FirstHour(0, 0))
        if (!planned.waitsFor.empty()) waiting += "\n  " + planned.step.name + ": waits for " + planned.waitsFor;
    EXPECT_TRUE(waiting.empty()) << "steps not walked:" << waiting;
}

} // namespace
