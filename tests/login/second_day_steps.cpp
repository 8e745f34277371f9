// The steps of the second day through the local world (second_day_steps.h).
#include "second_day_steps.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/guild_info.h"
#include "data/tables/party_booking_mgr.h"
#include "actors/game_actor.h"
#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "loopback_run.h"
#include "navigation/navi_route.h"
#include "world/world.h"
#include "session/session.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_chat_edit_ctrl.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_list_box.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_window.h"
#include "platform/window/keys.h"
#include "windows/hud/basic_info_wnd.h"
#include "windows/hud/buttons_of_basic_wnd.h"
#include "windows/items/mail/mail_list_wnd.h"
#include "windows/items/shops/bank_wnd.h"
#include "windows/items/vending/shop_log_wnd.h"
#include "windows/quest/entry_queue_list.h"
#include "windows/social/chat/whisper_wnd.h"
#include "windows/social/party/seek_party_list_wnd.h"
#include "windows/quest/entry_queue_mgr.h"
#include "windows/quest/npc_dialogue_wnds.h"

namespace second_day {

using namespace world_steps;

namespace {


using namespace world_steps;

constexpr int32_t kKeeper = 110002, kPostBox = 110050, kStorageKeeper = 110051, kBanker = 110070, kBoard = 110080;
constexpr int32_t kTart = 7001, kOil = 7011, kIronRing = 7301, kFlint = 994, kReed = 1000, kTorch = 7103;
constexpr int32_t kFrogQuest = 7001, kFrog = 1002;
constexpr int32_t kSword = 7101;
constexpr int kTartIndex = 2, kSwordIndex = 6;
constexpr int kOk = 147;
constexpr int32_t kStartMoney = 1500, kStartBank = 2500, kDeposit = 100;

// The menu rows of the keeper's talk.
constexpr int kAskAboutFrogs = 0, kMakeATorch = 3, kSeeToMySword = 4, kRefineIt = 0;
// And of the quest board's.
constexpr int kHandIn = 1;

const QUEST_STATE_INFO* Quest(uint32_t questId) {
    for (const QUEST_STATE_INFO& quest : g_session.m_questList)
        if (quest.m_questId == questId) return &quest;
    return nullptr;
}

bool PartyHolds(const std::string& name) {
    return std::any_of(g_session.m_partyList.begin(), g_session.m_partyList.end(),
                       [&name](const MEMBER_INFO& member) { return member.m_name == name; });
}

bool Open(int windowId) { return g_windowMgr.FindWindowById(windowId) != nullptr; }

// The talk menu shows `row` first: the menu the server's answer opened,
// not the one a choice was just made in (it may still stand a frame).
bool MenuStartsWith(const std::string& row) {
    auto* menu = dynamic_cast<UIChooseWnd*>(g_windowMgr.FindWindowById(window_ids::kNpcChoiceWnd));
    return menu && menu->m_listBox && menu->m_listBox->GetItemCount() > 0 && menu->m_listBox->m_items[0] == row;
}

// The windows shown, by id, and the chat's last lines: what a step that
// did not settle met.
std::vector<std::string> WhatShows() {
    std::string windows = "windows";
    for (UIWindow* w : g_windowMgr.m_drawList) windows += " " + std::to_string(w->m_id);
    const auto* box = dynamic_cast<const UIMessageBox*>(g_windowMgr.m_modalWnd);
    std::vector<std::string> out{windows + (g_windowMgr.m_modalWnd ? " under the box " + std::to_string(g_windowMgr.m_modalWnd->m_id) : "") +
                                 (box ? " saying \"" + box->m_text + "\"" : "")};
    const std::vector<std::string> lines = ChatLinesWith("");
    for (size_t i = lines.size() > 4 ? lines.size() - 4 : 0; i < lines.size(); ++i) out.push_back("chat: " + lines[i]);
    return out;
}

// The mode message `msg` with a text argument, as the windows send it.
void SendText(int msg, const std::string& text) {
    static std::string kept;  // the mode may read it after the call
    kept = text;
    if (CGameMode* game = Game()) game->SendMsg(msg, reinterpret_cast<intptr_t>(kept.c_str()));
}

// Row `row` of the list window `windowId` chosen and its OK pressed.
void ChooseListRow(LoginWalk& walk, int windowId, int row) {
    walk.Then([windowId, row] {
        UIWindow* window = g_windowMgr.FindWindowById(windowId);
        if (!window) return;
        for (UIWindow* child : window->m_children)
            if (auto* list = dynamic_cast<UIListBox*>(child)) list->SendMsg(window, UIListBox::kMsgSelect, row);
    });
    CommandWindow(walk, windowId, kOk);
}

// --- talking to the townsfolk ---

// A click on an actor opens what it keeps: `opened` holds once it shows.
WalkStep ClickOn(const std::string& name, int32_t actorId, std::function<bool()> opened) {
    return {"click " + name, [actorId](LoginWalk& walk) { walk.ClickActor(actorId); }, std::move(opened), nullptr,
            15000, 3000};
}

// The talk's page button pressed until its menu shows.
WalkStep NextToTheMenu() {
    return {"next to the menu",
            [](LoginWalk& walk) { CommandWindow(walk, UISayDialogWnd::kWindowId, UISayDialogWnd::kPageButtonId); },
            [] { return Open(window_ids::kNpcChoiceWnd); },
            [] { return Open(window_ids::kNpcChoiceWnd) ? std::vector<std::string>{} : WhatShows(); }, 10000, 1200};
}

// A row of the talk's menu chosen; `done` holds once its answer came.
WalkStep Choose(const std::string& name, int row, std::function<bool()> done) {
    return {name, [row](LoginWalk& walk) { ChooseMenuRow(walk, row); }, std::move(done), nullptr, 10000, 3000};
}

// The talk's last page closed with its button.
WalkStep EndTheTalk() {
    return {"end the talk",
            [](LoginWalk& walk) { CommandWindow(walk, UISayDialogWnd::kWindowId, UISayDialogWnd::kPageButtonId); },
            [] { return !Open(UISayDialogWnd::kWindowId) && !Open(window_ids::kNpcChoiceWnd); }, nullptr, 10000, 1500};
}

// Twenty seconds in the list to identify opens over the meadow: Cancel
// closes it.
WalkStep CancelTheIdentifyList() {
    constexpr int kCancel = 148;
    return {"the list to identify, cancelled",
            [](LoginWalk& walk) {
                if (Open(window_ids::kIdentifyWnd)) CommandWindow(walk, window_ids::kIdentifyWnd, kCancel);
            },
            [] { return !Open(window_ids::kIdentifyWnd); }, nullptr, 10000, 2000};
}

// --- the post box ---

// The post box's mail list: Corwen's, Wenna's and the council's letters;
// closed with its button.
WalkStep ReadTheMailList() {
    return {"the mail list",
            [](LoginWalk& walk) { walk.ClickWindow(window_ids::kMailListWnd, UIMailListWnd::kClose); },
            [] { return !Open(window_ids::kMailListWnd); },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "letters", int(g_session.m_mailList.size()), 3);
                if (!faults.empty())
                    for (const std::string& line : WhatShows()) faults.push_back(line);
                return faults;
            }};
}

// --- the bank ---

UIBankWnd* Bank() { return dynamic_cast<UIBankWnd*>(g_windowMgr.FindWindowById(UIBankWnd::kWindowId)); }

// Typed beside the deposit button and pressed: the Coin move from the
// purse into the account.
WalkStep Deposit() {
    return {"deposit " + std::to_string(kDeposit),
            [](LoginWalk& walk) {
                walk.ClickOn([]() -> UIWindow* { return Bank() ? Bank()->m_depositEdit : nullptr; });
                walk.Then([] {
                    if (Bank()) Bank()->m_depositEdit->SetText("");
                });
                walk.TypeText(std::to_string(kDeposit));
                walk.ClickWindow(UIBankWnd::kWindowId, UIBankWnd::kDeposit);
            },
            [] { return g_session.m_bankBalance == kStartBank + kDeposit; },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "bank", g_session.m_bankBalance, int64_t(kStartBank + kDeposit));
                Expect(faults, "purse", g_session.m_money, kStartMoney - kDeposit);
                return faults;
            },
            15000, 5000};
}

WalkStep CloseTheBank() {
    return {"close the bank", [](LoginWalk& walk) { CommandWindow(walk, UIBankWnd::kWindowId, UIBankWnd::kOk); },
            [] { return !Bank(); }, nullptr, 10000, 3000};
}

// --- the keeper's quest, torch and sword ---

std::vector<std::string> QuestFaults() {
    const QUEST_STATE_INFO* quest = Quest(kFrogQuest);
    if (!quest) return {"no frog quest in the quest list"};
    std::vector<std::string> faults;
    Expect(faults, "hunts", int(quest->m_huntKinds), 1);
    Expect(faults, "hunted monster", int(quest->m_huntMobId[0]), int(kFrog));
    Expect(faults, "frogs needed", int(quest->m_huntNeeded[0]), 3);
    Expect(faults, "hunted name", std::string(quest->m_huntMobName[0]), std::string("Pond Frog"));
    return faults;
}

// The torch's list chosen, then its materials laid in as the material
// window's OK sends them: the torch joins the bag.
WalkStep MakeTheTorch() {
    return {"make the Reed Torch",
            [](LoginWalk& walk) {
                ChooseListRow(walk, window_ids::kMakeTargetListWnd, 0);
                walk.Then([] {
                    static ITEM_INFO materials[3];
                    int laid = 0;
                    for (const ITEM_INFO& item : g_session.m_inventoryList) {
                        const int id = std::atoi(item.m_itemName.c_str());
                        if ((id == kFlint || id == kReed) && laid < 3) materials[laid++] = item;
                    }
                    if (CGameMode* game = Game()) game->SendMsg(130, kTorch, reinterpret_cast<intptr_t>(materials));
                });
            },
            [] { return ItemCount(kTorch) == 1; },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "torches", ItemCount(kTorch), 1);
                if (Open(window_ids::kMakeTargetListWnd)) faults.push_back("the list of what to make is still open");
                return faults;
            },
            15000, 5000};
}

// The sword in the bag: its refine level (-1: not there).
int SwordLevel() {
    const ITEM_INFO sword = g_session.FindInventoryItem(kSwordIndex);
    return std::atoi(sword.m_itemName.c_str()) == kSword ? sword.m_refiningLevel : -1;
}

// The refine list's sword chosen: it comes back a level up, and the chat
// says so.
WalkStep RefineTheSword() {
    return {"refine the sword", [](LoginWalk& walk) { ChooseListRow(walk, window_ids::kRefineWnd, 0); },
            [] { return !Open(window_ids::kRefineWnd) && ChatShows("upgraded") && SwordLevel() == 1; },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "the sword's refine level", SwordLevel(), 1);
                const std::string shown = g_session.FindInventoryItem(kSwordIndex).GetDisplayName();
                if (shown.rfind("+1 Iron Sword", 0) != 0) faults.push_back("the bag shows the sword as \"" + shown + "\"");
                if (!ChatShows("upgraded")) faults.push_back("no chat line says the sword was upgraded");
                if (!ChatShows("The refinement succeeded.")) faults.push_back("no chat line says the refinement succeeded");
                return faults;
            },
            15000, 5000};
}

// The board's hand-in: the quest leaves the list and its Lantern Oil
// joins the bag.
WalkStep HandInTheFrogs() {
    auto oil = std::make_shared<int>(-1);
    return {"hand in the frogs",
            [oil](LoginWalk& walk) {
                *oil = ItemCount(kOil);
                ChooseMenuRow(walk, kHandIn);
            },
            [oil] { return !Quest(kFrogQuest) && ItemCount(kOil) == *oil + 1; },
            [oil] {
                std::vector<std::string> faults;
                if (Quest(kFrogQuest)) faults.push_back("the frog quest is still held");
                Expect(faults, "oil carried", ItemCount(kOil), *oil + 1);
                return faults;
            },
            10000, 3000};
}

// --- the route, the queue, the party and the guild ---

// `/navi tarnwick02 5/6`: the route leads over the meadow's east warp.
WalkStep AskTheRoute() {
    constexpr const char* kAsk = "/navi tarnwick02 5/6";
    return {"the route to the hollow",
            [](LoginWalk& walk) {
                // On a loaded machine the Enter may meet the line before it has
                // the focus back: the line still holds the words, so a person
                // clicks it and presses Enter again rather than typing them twice.
                auto* line = dynamic_cast<UIEditCtrl*>(InBar(false)());
                if (line && std::string(line->GetText()) == kAsk) {
                    walk.ClickOn(InBar(false));
                    walk.PressKey(platform::keys::kReturn);
                } else {
                    SayInChat(walk, kAsk);
                }
            },
            [] { return g_navi.RouteLength() > 0; },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "route links", g_navi.RouteLength(), 1);
                if (!faults.empty()) {
                    for (const std::string& line : WhatShows()) faults.push_back(line);
                    for (const std::string& line : ChatLinesWith("avigation")) faults.push_back("chat: " + line);
                    faults.push_back("guide state " + std::to_string(g_navi.GetGuideState()));
                    auto* line = dynamic_cast<UIEditCtrl*>(InBar(false)());
                    faults.push_back(line ? "the chat line holds \"" + std::string(line->GetText()) + "\""
                                          : std::string("the chat line is hidden"));
                }
                return faults;
            },
            20000, 6000};
}

CEntryQueueMgr* Queue() { return CEntryQueueMgr::GetInstance(); }

// The OK of the message box standing over the screen, or none.
UIWindow* ModalBoxOk() {
    UIWindow* box = g_windowMgr.m_modalWnd;
    if (!box) return nullptr;
    for (UIWindow* child : box->m_children)
        if (child->m_id == UIWindowMgr::kAnswerOk) return child;
    return nullptr;
}

// Applied for alone, as the list's Alone and the question's Yes send it:
// by the name of the battleground the list shows as "Reedmarsh Skirmish".
WalkStep JoinTheQueue() {
    return {"queue for Reedmarsh Skirmish",
            [](LoginWalk& walk) {
                walk.Then([] {
                    if (!Queue()) return;
                    for (const auto& [id, record] : Queue()->List().Records())
                        if (std::string(record->DisplayName()) == "Reedmarsh Skirmish")
                            Queue()->SendApply(entry_queue::kAlone, record->Name());
                });
            },
            [] { return Queue() && Queue()->IsWaiting() && Open(window_ids::kEntryQueueStandByWnd); },
            [] {
                std::vector<std::string> faults;
                if (!Queue()) return std::vector<std::string>{"no queue"};
                Expect(faults, "the battleground waited for", std::string(Queue()->BattleName()), std::string("reedmarsh"));
                return faults;
            },
            15000, 5000};
}

// Left, and the box that says so answered with its OK, as a person does: the
// queue is left once the box is closed. Done again while the box stands,
// only the OK is pressed (the server refuses a second leave).
WalkStep LeaveTheQueue() {
    return {"leave the queue",
            [](LoginWalk& walk) {
                walk.Then([] {
                    if (Queue() && !g_windowMgr.m_modalWnd) Queue()->SendCancel();
                });
                walk.ClickOn(ModalBoxOk);
            },
            [] { return Queue() && !Queue()->IsWaiting() && !g_windowMgr.m_modalWnd; }, nullptr, 15000, 5000};
}

// The party's invite asks for a name: Brannoc Vell takes part.
WalkStep InviteBrannoc() {
    return {"invite Brannoc Vell", [](LoginWalk& walk) { walk.Then([] { SendText(mode_msg::kPartyInvite, "Brannoc Vell"); }); },
            [] { return PartyHolds("Brannoc Vell"); },
            [] {
                std::vector<std::string> faults;
                if (!PartyHolds("Rowan Fieldmarch")) faults.push_back("Rowan is not in her own party");
                Expect(faults, "party", g_session.m_partyName, std::string("Pond Watch"));
                return faults;
            },
            15000, 5000};
}

// The party tab's Leave and its Yes: Rowan stands in no party.
WalkStep LeaveTheParty() {
    return {"leave Pond Watch",
            [](LoginWalk& walk) {
                walk.Then([] {
                    constexpr int kLeaveParty = 61;  // the mode message the tab's Leave posts
                    if (CGameMode* game = Game()) game->SendMsg(kLeaveParty);
                });
            },
            [] { return g_session.m_partyList.empty(); }, nullptr, 15000, 5000};
}

// --- the booking board: a party found, whispered to and joined ---

constexpr int32_t kAilsa = 2000090;
const std::string kAilsaName = "Ailsa Reedmoor";

UISeekPartyListWnd* Bookings() {
    return dynamic_cast<UISeekPartyListWnd*>(g_windowMgr.FindWindowById(UISeekPartyListWnd::kWindowId));
}

// The advertisers the booking list holds, in its order.
std::vector<std::string> Advertisers() {
    std::vector<std::string> names;
    for (const auto& [index, entry] : g_session.m_mapInfo.m_bookingList) names.push_back(entry.m_charName);
    return names;
}

// The whisper window to `partner`, or null.
UIWhisperWnd* WhisperTo(const std::string& partner) {
    const auto found = g_windowMgr.m_whisperWindows.find(partner);
    return found == g_windowMgr.m_whisperWindows.end() ? nullptr : dynamic_cast<UIWhisperWnd*>(found->second);
}

// The menu bar's booking button (the bar shown first by the basic
// information window's button when it is hidden).
WalkStep OpenTheBookingList() {
    return {"open the booking list",
            [](LoginWalk& walk) {
                UIWindow* bar = g_windowMgr.FindWindowById(window_ids::kMenuBarWnd);
                if (!bar || !bar->IsShow()) walk.ClickWindow(UIBasicInfoWnd::kWindowId, UIBasicInfoWnd::kCmdMenuBar);
                walk.ClickWindow(window_ids::kMenuBarWnd, UIButtonsOfBasicWnd::kBooking);
            },
            [] { return Bookings() != nullptr; },
            [] {
                if (Bookings()) return std::vector<std::string>{};
                std::vector<std::string> faults{"no booking list"};
                UIWindow* bar = g_windowMgr.FindWindowById(window_ids::kMenuBarWnd);
                UIWindow* button = bar ? ShownChild(window_ids::kMenuBarWnd, UIButtonsOfBasicWnd::kBooking) : nullptr;
                faults.push_back(!bar ? std::string("no menu bar")
                                      : "the menu bar " + std::string(bar->IsShow() ? "shows" : "is hidden") +
                                            (button ? ", its booking button at " + std::to_string(button->m_x) + ", " +
                                                          std::to_string(button->m_y)
                                                    : ", no booking button on screen"));
                for (const std::string& line : WhatShows()) faults.push_back(line);
                return faults;
            },
            10000, 3000};
}

// Find with no conditions: the three advertisements of the world, by
// index (one arriving later may follow them).
WalkStep FindTheBookings() {
    return {"find the bookings",
            [](LoginWalk& walk) { walk.ClickWindow(UISeekPartyListWnd::kWindowId, UISeekPartyListWnd::kFind); },
            [] { return Advertisers().size() >= 3; },
            [] {
                std::vector<std::string> faults, first = Advertisers();
                first.resize(std::min<size_t>(first.size(), 3));
                const std::vector<std::string> wanted{"Brannoc Vell", kAilsaName, "Hob Fenner"};
                if (first != wanted) faults.push_back("the booking list's first rows are not Brannoc, Ailsa and Hob");
                const auto& list = g_session.m_mapInfo.m_bookingList;
                if (list.size() >= 2) Expect(faults, "Ailsa's wanted jobs", std::next(list.begin())->second.m_jobs.empty(), false);
                return faults;
            },
            15000, 5000};
}

// Ailsa's row (the second) clicked where it stands, then the whisper
// button: a whisper window to her opens.
WalkStep ChooseAilsasRow() {
    return {"Ailsa's row, the whisper button",
            [](LoginWalk& walk) {
                constexpr int kRow = 1;
                walk.ClickAt(InWindow(UISeekPartyListWnd::kWindowId, 150,
                                      UISeekPartyListWnd::kRowsTop + UISeekPartyListWnd::kRowHeight * kRow + 20));
                walk.ClickWindow(UISeekPartyListWnd::kWindowId, UISeekPartyListWnd::kWhisper);
            },
            [] { return WhisperTo(kAilsaName) != nullptr; },
            [] {
                std::vector<std::string> faults;
                if (Bookings()) Expect(faults, "the row chosen", Bookings()->Selected(), 1);
                return faults;
            },
            10000, 3000};
}

// Typed into the whisper window and sent with Enter: she answers, and her
// invitation's prompt asks.
// A line typed into the whisper window to Ailsa and Enter; a line left
// standing is sent again as Enter sends it (the retry of a key that missed).
void WhisperToAilsa(LoginWalk& walk, const std::string& line) {
    UIWhisperWnd* whisper = WhisperTo(kAilsaName);
    if (whisper && !std::string(whisper->Input()->GetText()).empty()) {
        walk.Then([] {
            if (UIWhisperWnd* shown = WhisperTo(kAilsaName))
                shown->SendMsg(nullptr, UIWindow::kMsgCommand, UIWhisperWnd::kCmdSend);
        });
        return;
    }
    walk.ClickOn([]() -> UIWindow* { return WhisperTo(kAilsaName) ? WhisperTo(kAilsaName)->Input() : nullptr; });
    walk.TypeText(line);
    walk.PressKey(platform::keys::kReturn);
}

WalkStep AskAilsaToJoin() {
    return {"ask Ailsa to join",
            [](LoginWalk& walk) { WhisperToAilsa(walk, "May I join the Reed Cutters?"); },
            [] { return Open(window_ids::kJoinPartyWnd); },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "the party invited into", g_session.m_partyName, std::string("Reed Cutters"));
                if (faults.empty()) return faults;
                if (UIWhisperWnd* whisper = WhisperTo(kAilsaName)) {
                    UIWindow* input = whisper->Input();
                    int x = input->m_w / 2, y = input->m_h / 2;
                    input->ClientToScreen(&x, &y);
                    UIWindow* over = g_windowMgr.HitTest(x, y);
                    faults.push_back("the whisper's input at " + std::to_string(x) + ", " + std::to_string(y) +
                                     " under window " + std::to_string(over ? over->m_id : -1) +
                                     (over == input ? " (itself)" : "") + " holds \"" + whisper->Input()->GetText() + "\"");
                }
                for (const std::string& line : WhatShows()) faults.push_back(line);
                return faults;
            },
            15000, 6000};
}

// OK in the invitation's prompt: the party list names Ailsa, who leads,
// Fenna Marsh and Rowan.
WalkStep AcceptAilsasInvitation() {
    return {"Ailsa's invitation",
            [](LoginWalk& walk) { walk.ClickWindow(window_ids::kJoinPartyWnd, kOk); },
            [] { return !Open(window_ids::kJoinPartyWnd) && g_session.m_partyList.size() == 3; },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "party", g_session.m_partyName, std::string("Reed Cutters"));
                for (const char* name : {"Ailsa Reedmoor", "Fenna Marsh", "Rowan Fieldmarch"})
                    if (!PartyHolds(name)) faults.push_back(std::string(name) + " is not in the party");
                Expect(faults, "Ailsa's role", int(g_session.FindPartyMember(kAilsa).m_role), 0);
                Expect(faults, "the user leads", int(g_session.m_isPartyLeader), 0);
                return faults;
            },
            15000, 4000};
}

// OK closes the booking list; the whisper window stays.
WalkStep CloseTheList() {
    return {"close the booking list",
            [](LoginWalk& walk) { walk.ClickWindow(UISeekPartyListWnd::kWindowId, UISeekPartyListWnd::kClose); },
            [] { return !Bookings() && WhisperTo(kAilsaName); }, nullptr, 10000, 3000};
}

// "/q" closes the whisper window.
WalkStep CloseTheWhisper() {
    return {"close the whisper",
            [](LoginWalk& walk) { WhisperToAilsa(walk, "/q"); },
            [] { return !WhisperTo(kAilsaName); }, nullptr, 10000, 3000};
}

// A guild founded under a taken name is refused; the invitation that
// follows is accepted.
WalkStep FoundAGuild() {
    return {"found PondWatch", [](LoginWalk& walk) { walk.Then([] { SendText(112, "PondWatch"); }); },
            [] { return Open(window_ids::kJoinGuildWnd); }, nullptr, 15000};
}

WalkStep JoinLanternwatch() {
    return {"join Lanternwatch",
            [](LoginWalk& walk) {
                // The refusal's box first, then the invitation's OK.
                walk.ClickOn(ModalBoxOk);
                walk.Then([] {
                    if (!g_windowMgr.m_modalWnd)
                        if (UIWindow* prompt = g_windowMgr.FindWindowById(window_ids::kJoinGuildWnd))
                            prompt->SendMsg(nullptr, UIWindow::kMsgCommand, kOk);
                });
            },
            [] {
                return g_guildInfo.m_memberList.size() == 3 && !Open(window_ids::kJoinGuildWnd) && !g_windowMgr.m_modalWnd;
            },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "guild", g_guildInfo.m_guildName, std::string("Lanternwatch"));
                Expect(faults, "guild members", int(g_guildInfo.m_memberList.size()), 3);
                if (Open(window_ids::kJoinGuildWnd)) faults.push_back("the invitation is still open");
                return faults;
            },
            15000, 5000};
}

// --- the cart, its weight and the shop's sales ---

WalkStep WeighTheCart() {
    return {"weigh the cart", nullptr, [] { return g_session.m_cartWeight > 0; },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "the cart's rows", g_session.m_cartItemCount, 1);
                Expect(faults, "baskets in the cart", CartCount(kBasket), 2);
                if (g_session.m_cartMaxWeight < g_session.m_cartWeight)
                    faults.push_back("the cart carries " + std::to_string(g_session.m_cartWeight) + " of " +
                                     std::to_string(g_session.m_cartMaxWeight));
                return faults;
            },
            10000};
}

// --- the storage ---

// A tart laid into the storage and a Lantern Oil taken out, as the drags
// between the bag and the storage send them.
WalkStep TradeWithTheStorage() {
    auto tarts = std::make_shared<int>(-1), oil = std::make_shared<int>(-1);
    return {"storage: a tart in, an oil out",
            [tarts, oil](LoginWalk& walk) {
                walk.Then([tarts, oil] {
                    if (*tarts < 0) *tarts = ItemCount(kTart), *oil = ItemCount(kOil);
                    CGameMode* game = Game();
                    if (!game) return;
                    if (StorageCount(kTart) == 0) game->SendMsg(mode_msg::kInventoryToStorage, kTartIndex, 1);
                    for (const ITEM_INFO& item : g_session.m_storageList)
                        if (std::atoi(item.m_itemName.c_str()) == kOil && ItemCount(kOil) == *oil)
                            game->SendMsg(mode_msg::kStorageToInventory, item.m_itemIndex, 1);
                });
            },
            [oil] { return StorageCount(kTart) == 1 && ItemCount(kOil) == *oil + 1; },
            [tarts, oil] {
                std::vector<std::string> faults;
                Expect(faults, "tarts stored", StorageCount(kTart), 1);
                Expect(faults, "oil stored", StorageCount(kOil), 11);
                Expect(faults, "rings stored", StorageCount(kIronRing), 1);
                Expect(faults, "tarts carried", ItemCount(kTart), *tarts - 1);
                Expect(faults, "oil carried", ItemCount(kOil), *oil + 1);
                return faults;
            },
            15000, 5000};
}

WalkStep CloseTheStorage() {
    return {"close the storage",
            [](LoginWalk& walk) {
                walk.Then([] {
                    if (CGameMode* game = Game()) game->SendMsg(mode_msg::kCloseStorage);
                });
            },
            [] { return !Open(window_ids::kStorageWnd); }, nullptr, 10000, 3000};
}

// The sales log stands where the shop stood, over the cells the walk west
// clicks: a person closes it with its button before walking on.
WalkStep CloseTheSalesLog() {
    const auto log = [] { return g_windowMgr.FindWindowById(window_ids::kVendingLogWnd); };
    return {"close the sales log",
            [log](LoginWalk& walk) {
                walk.ClickAt([log](int& x, int& y) {
                    auto* open = dynamic_cast<UIMerchantItemLogWnd*>(log());
                    if (!open || !open->m_closeButton) return false;
                    x = open->m_closeButton->m_w / 2, y = open->m_closeButton->m_h / 2;
                    open->m_closeButton->ClientToScreen(&x, &y);
                    return true;
                });
            },
            [log] { return !log(); }, nullptr, 10000, 2000};
}

} // namespace

// The steps of the day, in order.
std::vector<WalkStep> SecondDay() {
    std::vector<WalkStep> day;
    day.push_back({"entered", nullptr, [] { return ItemCount(kTart) == 5 && g_session.m_money == kStartMoney; }, nullptr});
    day.push_back({"the list to identify", nullptr, [] { return Open(window_ids::kIdentifyWnd); }, nullptr, 40000});
    day.push_back(CancelTheIdentifyList());
    // The route, asked after the server's own request of the meadow.
    day.push_back(AskTheRoute());
    // The bank.
    day.push_back(ClickOn("Ada Quillon", kBanker, [] { return Open(window_ids::kNpcChoiceWnd); }));
    day.push_back(Choose("the bank", 1, [] { return Bank() && g_session.m_bankBalance == kStartBank; }));
    day.push_back(Deposit());
    day.push_back(CloseTheBank());
    day.push_back(EndTheTalk());
    // The post box beside her.
    // The post is a thin signpost: the click goes for points up its middle.
    day.push_back({"click the post box",
                   [tries = std::make_shared<int>(0)](LoginWalk& walk) {
                       const int above = 6 + 6 * ((*tries)++ % 4);
                       walk.ClickAt([above](int& x, int& y) {
                           CGameMode* game = Game();
                           auto* box = game && game->World()
                                           ? dynamic_cast<CGameActor*>(game->World()->GetGameActorById(kPostBox))
                                           : nullptr;
                           if (box) x = box->m_screenX, y = box->m_screenY - above;
                           return box != nullptr;
                       });
                   },
                   [] { return Open(window_ids::kMailListWnd) && g_session.m_mailList.size() == 3; }, nullptr, 16000,
                   2000});
    day.back().check = [] {
        std::vector<std::string> faults;
        if (Open(window_ids::kMailListWnd)) return faults;
        CGameMode* game = Game();
        CGameObject* box = game && game->World() ? game->World()->GetGameActorById(kPostBox) : nullptr;
        auto* actor = dynamic_cast<CGameActor*>(box);
        UIWindow* over = actor ? g_windowMgr.HitTest(actor->m_screenX, actor->m_screenY - 20) : nullptr;
        faults.push_back(actor ? "the post box stands at " + std::to_string(actor->m_screenX) + ", " +
                                     std::to_string(actor->m_screenY) + " under window " +
                                     std::to_string(over ? over->m_id : -1)
                               : std::string("no post box in sight"));
        for (const std::string& line : WhatShows()) faults.push_back(line);
        return faults;
    };
    day.push_back(ReadTheMailList());
    // The keeper: his quest, a torch and the sword.
    const auto talk = [&day](int row, std::function<bool()> done, const std::string& name) {
        day.push_back(ClickOn("the Lantern Keeper", kKeeper, [] { return Open(UISayDialogWnd::kWindowId); }));
        day.push_back(NextToTheMenu());
        day.push_back(Choose(name, row, std::move(done)));
    };
    // The quest comes first, its hunt's count in a packet after it.
    talk(kAskAboutFrogs, [] { return Quest(kFrogQuest) && Quest(kFrogQuest)->m_huntNeeded[0] != 0; },
         "ask about the frogs");
    day.back().check = QuestFaults;
    day.push_back(EndTheTalk());
    talk(kMakeATorch, [] { return Open(window_ids::kMakeTargetListWnd) && ItemCount(kFlint) == 1 && ItemCount(kReed) == 1; },
         "make a Reed Torch");
    day.push_back(EndTheTalk());
    day.push_back(MakeTheTorch());
    talk(kSeeToMySword, [] { return MenuStartsWith("Refine it") && !Open(window_ids::kRefineWnd); }, "see to my sword");
    day.push_back(Choose("refine it", kRefineIt, [] { return Open(window_ids::kRefineWnd); }));
    day.push_back(EndTheTalk());
    day.push_back(RefineTheSword());
    // The quest board beside the entry takes the hunt back.
    day.push_back(ClickOn("the quest board", kBoard, [] { return Open(UISayDialogWnd::kWindowId); }));
    day.push_back(NextToTheMenu());
    day.push_back(HandInTheFrogs());
    day.push_back(EndTheTalk());
    // The route, the queue, the party and the guild.
    day.push_back(JoinTheQueue());
    day.push_back(LeaveTheQueue());
    day.push_back(InviteBrannoc());
    // Out of her party, and into one found on the booking board.
    for (WalkStep step : {LeaveTheParty(), OpenTheBookingList(), FindTheBookings(), ChooseAilsasRow(), CloseTheList(),
                          AskAilsaToJoin(), AcceptAilsasInvitation(), CloseTheWhisper()})
        day.push_back(std::move(step));
    day.push_back(FoundAGuild());
    day.push_back(JoinLanternwatch());
    // The cart comes a minute in: the shop sells out to Brannoc.
    day.push_back(TheCartComes(90000));
    day.push_back(WeighTheCart());
    for (WalkStep step : {UseMarketStall(), LayTheBaskets(), OpenTheShop(), WatchTheShopSellOut(45000),
                          CloseTheSalesLog()})
        day.push_back(std::move(step));
    // The party tab stands over the middle since the parties changed (its
    // invite button under the way west): a person closes it before walking.
    day.push_back({"close the messenger",
                   [](LoginWalk& walk) {
                       if (g_windowMgr.m_modalWnd) walk.ClickOn(ModalBoxOk);
                       if (Open(window_ids::kMessengerGroupWnd))
                           walk.ClickWindow(window_ids::kMessengerGroupWnd, UIButton::kCloseButtonId);
                   },
                   [] { return !Open(window_ids::kMessengerGroupWnd) && !g_windowMgr.m_modalWnd; }, nullptr, 10000,
                   3000});
    // West through the gap to the storage keeper.
    for (const auto& [x, y] : {std::pair{13, 13}, std::pair{12, 14}, std::pair{5, 13}}) day.push_back(WalkTo(x, y));
    day.push_back(ClickOn("Hobb Larder", kStorageKeeper,
                          [] { return Open(window_ids::kStorageWnd) && StorageCount(kOil) == 12; }));
    day.push_back(TradeWithTheStorage());
    day.push_back(CloseTheStorage());
    return day;
}

LoginWalkPlan SecondDayPlan() {
    LoginWalkPlan plan;
    plan.account = "tarnguest", plan.password = "millpond", plan.fixedStepsBeforeClose = 10;
    plan.giveUpAfterMs = 300000;
    plan.steps = SecondDay();
    return plan;
}

} // namespace second_day
