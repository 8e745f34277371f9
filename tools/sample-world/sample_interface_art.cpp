#include "sample_interface_art.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

namespace sampleworld {

namespace {

using Align = PictureLabel::Align;

constexpr int kButtonText = 12;  // the buttons' captions and the labels
constexpr int kKeypadText = 16;  // the PIN keypad's digits
constexpr int kSmallestText = 9;  // the smallest size a caption reads in

// The caption of each button, by its picture's name without the state
// suffix ("_a" hover, "_b" pressed, "_c" and "_dis" disabled; "-a", "-b", "-c" on the
// keypad; "_1", "_2", "_3" on the menu bar; "-1" checked and "-2" unchecked on
// the storage's category boxes).
const std::map<std::string_view, std::string_view>& ButtonCaptions() {
    static const std::map<std::string_view, std::string_view> captions = {
        {"btn_ok", "OK"},
        {"btn_cancel", "Cancel"},
        {"btn_exchange", "Exchange"},
        {"btn_make", "Make"},
        {"btn_del", "Delete"},
        {"btn_del_res", "Delete"},
        // The homunculus's and mercenary's windows.
        {"btn_skill", "Skill"},
        {"btn_feed", "Feed"},
        {"btn_fired", "Dismiss"},
        {"btn_cancel_res", "Keep"},
        {"btn_charge", "Charge"},
        // The NPC dialogue's pages, the shop's choice, the skill tree's.
        {"btn_next", "Next"},
        {"btn_close", "Close"},
        {"btn_view", "View"},  // the quest list window's
        // The icons of players' shop titles: a shop that sells, one that buys.
        {"shop", "Sell"},
        {"buyingshop", "Buy"},
        // The battleground list's buttons and the queue's leave button.
        {"battle_field\\apply_individual", "Alone"},
        {"battle_field\\apply_party", "Party"},
        {"battle_field\\apply_guild", "Guild"},
        {"battle_field\\btn_help", "Help"},
        {"cancel_waiting", "Leave"},
        {"questitem\\shortcut_1", "Go"},  // the quest window's introduction page
        // The guild helper's buttons.
        {"guild_helper\\btn_help", "Tips"},
        {"guild_helper\\create_guild", "Found"},
        {"guild_helper\\btn_ok", "OK"},
        // The guild tabs' buttons.
        {"btn_edit", "Change"},
        {"btn_disBand", "Disband"},
        {"btn_send", "Send"},
        {"btn_use", "Use"},
        {"btn_buy", "Buy"},
        {"btn_sell", "Sell"},
        {"btn_apply", "Apply"},
        {"btn_reset", "Reset"},
        {"btn_sort", "Sort"},
        {"btn_find", "Find"},
        {"btn_back", "Back"},
        {"basic_interface\\lv_up_off", "Lv Up"},
        {"basic_interface\\lv_up_on", "Lv Up"},
        {"basic_interface\\quest_off", "Quest"},
        {"basic_interface\\quest_on", "Quest"},
        {"basic_interface\\NC_CashShop", "Shop"},
        {"basic_interface\\nc_quest_On", "Quest"},
        {"btn_big_used", "PIN"},
        {"btn_big_ok", "OK"},
        {"btn_big_next", "Next"},
        {"btn_big_cancel", "Cancel"},
        {"btn_big_change", "Change"},
        {"login_interface\\btn_connect", "Log in"},
        {"login_interface\\btn_exit", "Exit"},
        {"login_interface\\btn_request", "Sign up"},
        {"login_interface\\btn_intro", "Intro"},
        {"replay_interface\\btn_replay", "Replay"},
        // The replay player's and recording window's buttons.
        {"replay_interface\\replay_start", "Play"},
        {"replay_interface\\replay_pause", "Pause"},
        {"replay_interface\\replay_stop", "Stop"},
        {"replay_interface\\replay_end", "End"},
        {"replay_interface\\replay_speedadd", "Fast"},
        {"replay_interface\\replay_speedmin", "Slow"},
        {"replay_interface\\btn_start", "Rec"},
        {"replay_interface\\btn_stop", "Stop"},
        {"replay_interface\\btn_save", "Opt"},
        {"replay_interface\\btn_setup", "Back"},
        {"replay_interface\\btn_close", "X"},
        {"replay_interface\\btn_selectserver", "Server"},
        {"basic_interface\\0", "0"},
        {"basic_interface\\1", "1"},
        {"basic_interface\\2", "2"},
        {"basic_interface\\3", "3"},
        {"basic_interface\\4", "4"},
        {"basic_interface\\5", "5"},
        {"basic_interface\\6", "6"},
        {"basic_interface\\7", "7"},
        {"basic_interface\\8", "8"},
        {"basic_interface\\9", "9"},
        {"basic_interface\\reset", "Reset"},
        // The equipment window's release and cart buttons.
        {"basic_interface\\btn_off", "Release"},
        {"basic_interface\\btn_items", "Cart"},
        // The quit, restart, rebirth and escape windows' bars ("a", "b", "c").
        {"esc_01", "Character select"},
        {"esc_02", "Cancel"},
        {"esc_03", "Quit"},
        {"esc_04", "Restart"},
        {"esc_05", "Revive here"},
        {"esc_06", "Graphics"},
        {"esc_07", "Sound"},
        {"esc_08", "Hot keys"},
        {"esc_09", "Quit game"},
        {"esc_10", "Restart"},
        // The main menu bar's buttons, by the window each opens.
        {"QO_menu_icon\\equip", "Equip"},
        {"QO_menu_icon\\skill", "Skills"},
        {"QO_menu_icon\\item", "Items"},
        {"QO_menu_icon\\map", "Map"},
        {"QO_menu_icon\\party", "Party"},
        {"QO_menu_icon\\guild", "Guild"},
        {"QO_menu_icon\\quest", "Quest"},
        {"QO_menu_icon\\option", "Menu"},
        {"QO_menu_icon\\booking", "Seek"},
        {"QO_menu_icon\\rec", "Video"},
        {"QO_menu_icon\\battle", "Battle"},
        {"QO_menu_icon\\navigation", "Route"},
        // The navigation window's buttons, face by face.
        {"navigation_interface\\NaviStart_A", "Start"},
        {"navigation_interface\\NaviStart_B", "Start"},
        {"navigation_interface\\NaviStart_C", "Start"},
        {"navigation_interface\\NaviRoute_A", "Route"},
        {"navigation_interface\\NaviRoute_B", "Route"},
        {"navigation_interface\\NaviRoute_C", "Route"},
        {"navigation_interface\\NaviList_A", "List"},
        {"navigation_interface\\NaviList_B", "List"},
        {"navigation_interface\\NaviList_C", "List"},
        {"navigation_interface\\Navisyschange2_A", "View"},
        {"navigation_interface\\Navisyschange2_B", "View"},
        {"navigation_interface\\Navisyschange2_C", "View"},
        {"navigation_interface\\navifolder_A", "File"},
        {"navigation_interface\\navifolder_B", "File"},
        {"navigation_interface\\navifolder_C", "File"},
        {"navigation_interface\\NaviHelp", "?"},
        {"QO_menu_icon\\bank", "Bank"},
        {"QO_menu_icon\\status", "Stats"},
        // The minimap's facility button (its letter is the sign of
        // information) and its world map button, its letters stacked.
        {"map\\map_info", "i"},
        {"map\\map_viewon", "Map"},
        // The guild storage log's close button, the cash shop's refresh,
        // the rename and booking edit button.
        {"basic_interface\\btn_close", "Close"},
        {"btn_refresh", "Refresh"},
        {"btn_rewrite", "Edit"},
        // The bank's and the bargain-sale tool's buttons.
        {"basic_interface\\btn_deposit", "Deposit"},
        {"basic_interface\\btn_withdraw", "Withdraw"},
        {"basic_interface\\btn_ok", "OK"},
        {"btn_search", "Search"},
        {"btn_AddItem", "Add"},
        {"btn_deleteItem", "Delete"},
        // The mail windows' buttons: the Coin box opened and set, send,
        // cancel, return, reply and delete.
        {"basic_interface\\inputzelk", "Coin"},
        {"basic_interface\\setzelk", "Set"},
        {"basic_interface\\send", "Send"},
        {"basic_interface\\cancel2", "Cancel"},
        {"basic_interface\\return", "Return"},
        {"basic_interface\\remail", "Reply"},
        {"basic_interface\\del", "Delete"},
        // The auction window's tabs, its buttons and its row menu's two
        // entries (a bid, the buy-now price); its box's OK and Cancel.
        {"basic_interface\\auction_view", "Browse"},
        {"basic_interface\\auction_add", "Register"},
        {"basic_interface\\auction_sell", "Selling"},
        {"basic_interface\\auction_buy", "Bidding"},
        {"basic_interface\\add", "Add"},
        {"basic_interface\\finish", "End"},
        {"basic_interface\\buy", "Bid"},
        {"basic_interface\\search", "Find"},
        {"basic_interface\\ok", "OK"},
        {"basic_interface\\cancel", "Cancel"},
        {"basic_interface\\auction_menu_0", "Bid"},
        {"basic_interface\\auction_menu_1", "Buy now"},
        // The booking list's whisper button and its row asking for more.
        {"basic_interface\\direct_chat", "Whisper"},
        {"basic_interface\\more_info", "More"},
        // The messenger's ten buttons, by their tooltips: mail, whisper,
        // information, options or settings, delete or expel, unlock, lock,
        // form a party, leave it, invite by name.
        {"basic_interface\\mesbtn_01", "Mail"},
        {"basic_interface\\mesbtn_02", "Talk"},
        {"basic_interface\\mesbtn_03", "Info"},
        {"basic_interface\\mesbtn_04", "Set"},
        {"basic_interface\\mesbtn_05", "Del"},
        {"basic_interface\\mesbtn_06", "Open"},
        {"basic_interface\\mesbtn_07", "Lock"},
        {"basic_interface\\mesbtn_08", "Form"},
        {"basic_interface\\mesbtn_09", "Out"},
        {"basic_interface\\mesbtn_010", "Ask"},
        // The storage's category boxes (named in the client's code page):
        // usable, cash, armour, weapons, shots (arrows and other ammunition),
        // cards, other.
        {"basic_interface\\\xbc\xd2\xba\xf1", "Use"},
        {"basic_interface\\\xc4\xb3\xbd\xc3", "Cash"},
        {"basic_interface\\\xb9\xe6\xbe\xee\xb1\xb8", "Arm"},
        {"basic_interface\\\xb9\xab\xb1\xe2", "Wpn"},
        {"basic_interface\\\xc5\xf5\xbb\xe7\xc3\xbc", "Shot"},
        {"basic_interface\\\xc4\xab\xb5\xe5", "Card"},
        {"basic_interface\\\xb1\xe2\xc5\xb8", "Etc"},
    };
    return captions;
}

// The marks of the small buttons, by the same base names.
const std::map<std::string_view, ButtonMark>& ButtonMarks() {
    using M = ButtonMark;
    static const std::map<std::string_view, ButtonMark> marks = {
        // Scroll bars and their arrows, the dialogue's scroll buttons.
        {"scroll0up", M::kUp}, {"scroll0down", M::kDown}, {"scroll1left", M::kLeft}, {"scroll1right", M::kRight},
        {"basic_interface\\dialscr_up", M::kUp}, {"basic_interface\\dialscr_down", M::kDown},
        // Radio and check boxes, the log-in's save box, the command list's switches.
        {"radiobtn_off", M::kRing}, {"radiobtn_on", M::kDot}, {"checkbox_1", M::kTick},
        {"login_interface\\chk_saveon", M::kTick}, {"basic_interface\\grp_online", M::kDot},
        {"basic_interface\\grp_offline", M::kRing}, {"basic_interface\\grp_stun", M::kRing},
        {"basic_interface\\txtdown_btn_a", M::kMinus}, {"basic_interface\\txtup_btn_a", M::kPlus},
        // The framed windows' system buttons; the chat's size and chat-mode
        // buttons are the base button's picture.
        {"basic_interface\\sys_base", M::kDown}, {"basic_interface\\sys_close", M::kCross},
        {"basic_interface\\sys_mini", M::kMinus},
        // The menu bar's hide and show buttons.
        {"QO_menu_icon\\btn_hide", M::kUp}, {"QO_menu_icon\\btn_show", M::kDown},
        // The status window's raise arrow, the skill tree's use-level arrow,
        // raise buttons and resize grip, the drop-down arrow.
        {"basic_interface\\arw_right", M::kRight}, {"basic_interface\\arw_left", M::kLeft},
        {"basic_interface\\skill_up", M::kPlus}, {"btn_resize", M::kGrip}, {"basic_interface\\txtbox_btn", M::kDown},
        // The minimap's zoom.
        {"map\\map_plus", M::kPlus}, {"map\\map_minus", M::kMinus},
        // The chat window: the whisper list, the title strip's new-tab
        // (collapsed in the tree view), delete-tab (expanded), filter and
        // detach buttons (and a separate window's attach button), and its
        // chat-mode and lock marks.
        {"basic_interface\\dialog_btn", M::kDown}, {"basic_interface\\battle_option", M::kPlus},
        {"basic_interface\\wnd_mini", M::kMinus}, {"basic_interface\\battle_option2", M::kFunnel},
        {"basic_interface\\stickoff", M::kDetach}, {"basic_interface\\stickon", M::kDown},
        {"basic_interface\\chatmode_on", M::kBubble},
        {"basic_interface\\chatmode_off", M::kBubbleOff}, {"basic_interface\\lock_dragwnd", M::kLock},
        {"basic_interface\\unlock_dragwnd", M::kUnlock},
        // The close buttons of the mail, auction and quest detail windows,
        // the quest detail's target list button; the cash shop's page arrows.
        {"basic_interface\\close", M::kCross}, {"basic_interface\\close2", M::kCross},
        {"basic_interface\\que_close", M::kCross}, {"basic_interface\\que_btn", M::kDown},
        {"basic_interface\\NC_FirstPage", M::kLeft},
        {"basic_interface\\NC_PrevPage", M::kLeft}, {"basic_interface\\NC_NextPage", M::kRight},
        {"basic_interface\\NC_LastPage", M::kRight},
        // A chat room title: its pointer to the owner below, the icon of a
        // room open to all and of one behind a password.
        {"sysbox_arr_l", M::kDown}, {"chat_open", M::kBubble}, {"chat_close", M::kLock},
    };
    return marks;
}

// The labels of the windows' backgrounds, placed beside the controls and
// texts the windows put over them.
const std::map<std::string_view, std::vector<PictureLabel>>& WindowLabels() {
    // The select window's twelve info texts stand in two columns of six,
    // 16 pixels apart, from (69, 206) and (213, 206); the map's name at
    // (70, 302).
    static const std::map<std::string_view, std::vector<PictureLabel>> labels = [] {
        std::map<std::string_view, std::vector<PictureLabel>> out;
        // The lantern keeper's illustration carries his name.
        out["Illust\\lantern_keeper.bmp"] = {
            {"Lantern", {0, 112, 120, 18}, Align::kCentre},
            {"Keeper", {0, 132, 120, 18}, Align::kCentre},
        };
        // The auction row's picture menu: a bid over the buy-now price.
        out["basic_interface\\auction_menu.bmp"] = {
            {"Bid", {0, 0, 55, 19}, Align::kCentre},
            {"Buy now", {0, 19, 55, 19}, Align::kCentre},
        };
        out["login_interface\\win_login.bmp"] = {
            {"ID", {8, 30, 80, 16}, Align::kRight},
            {"Password", {8, 62, 80, 16}, Align::kRight},
            {"Save", {246, 31, 34, 16}, Align::kLeft},
        };
        std::vector<PictureLabel>& select = out["login_interface\\win_select2.bmp"];
        const char* const left[] = {"Name", "Job", "Level", "Exp", "HP", "SP"};
        const char* const right[] = {"Str", "Agi", "Vit", "Int", "Dex", "Luk"};
        for (int row = 0; row < 6; ++row) {
            select.push_back({left[row], {6, 206 + 16 * row, 60, 15}, Align::kRight});
            select.push_back({right[row], {160, 206 + 16 * row, 50, 15}, Align::kRight});
        }
        select.push_back({"Map", {6, 302, 60, 15}, Align::kRight});
        // The make window's picture is drawn 17 pixels down: the name box at
        // (40, 142) and the hair bars at y 190 and 230 of the window.
        out["login_interface\\win_make2.bmp"] = {
            {"Name", {0, 142 - 17, 38, 18}, Align::kRight},
            {"Hair style", {10, 190 - 17 - 15, 130, 14}, Align::kLeft},
            {"Hair colour", {10, 230 - 17 - 15, 130, 14}, Align::kLeft},
        };
        // The rename window: its name box at (60, 44).
        out["login_interface\\change_name.bmp"] = {
            {"Rename", {0, 4, 184, 16}, Align::kCentre},
            {"New name", {0, 44, 56, 18}, Align::kRight},
        };
        // The unified-server choice window: the figures stand below y 77.
        // The status window's body, drawn 17 pixels down: the statistics'
        // values from x 38 on rows 5, 21 .. 85; the derived values end at
        // x 192 and 273 on rows 4, 20 .. 84.
        std::vector<PictureLabel>& status = out["basic_interface\\statwin_bg.bmp"];
        const char* const stats[] = {"Str", "Agi", "Vit", "Int", "Dex", "Luk"};
        const char* const values[] = {"Atk", "Matk", "Hit", "Crit", "Points", "Guild"};
        const char* const derived[] = {"Def", "Mdef", "Flee", "Aspd"};
        for (int row = 0; row < 6; ++row) {
            status.push_back({stats[row], {2, 5 + 16 * row, 32, 15}, Align::kLeft});
            status.push_back({values[row], {106, 4 + 16 * row, 40, 15}, Align::kLeft});
            if (row < 4) status.push_back({derived[row], {196, 4 + 16 * row, 34, 15}, Align::kLeft});
        }
        for (const char* name : {"login_interface\\selCharForIntergration.bmp",
                                 "login_interface\\selCharForIntergration2.bmp"})
            out[name] = {{"Check the characters to bring", {0, 30, 540, 16}, Align::kCentre}};
        return out;
    }();
    return labels;
}

template <class Table>
bool Has(const Table& table, const std::string& name) {
    return table.find(std::string_view(name)) != table.end();
}

// The name without ".bmp" and a state suffix, when the caption or mark
// tables know the base that way.
std::string ButtonBase(const std::string& name) {
    std::string base = name.size() > 4 && name.ends_with(".bmp") ? name.substr(0, name.size() - 4) : name;
    const auto known = [](const std::string& b) { return Has(ButtonCaptions(), b) || Has(ButtonMarks(), b); };
    if (known(base)) return base;
    for (std::string_view suffix : {"_a", "_b", "_c", "_dis", "-a", "-b", "-c", "-1", "-2", "_off", "_on", "_1", "_2", "_3", "a",
                                    "b", "c", "0", "1", "2", "3"})
        if (base.ends_with(suffix) && known(base.substr(0, base.size() - suffix.size())))
            return base.substr(0, base.size() - suffix.size());
    return base;
}

// --- Words ---

bitmaps::CaptionStyle Style(int height, uint32_t colour) { return bitmaps::CaptionStyle{height, colour}; }

bool Fits(const bitmaps::CaptionBox& size, int width, int height) {
    return size.width > 0 && size.width <= width && size.height <= height + 2;
}

// One line in the largest size from `largest` down that fits the box.
bool DrawLine(bitmaps::Picture& picture, const PictureLabel& label, int largest, uint32_t colour) {
    for (int height = largest; height >= kSmallestText; --height) {
        const bitmaps::CaptionStyle style = Style(height, colour);
        const bitmaps::CaptionBox size = bitmaps::MeasureCaption(label.text, style);
        if (!Fits(size, label.box.width, label.box.height)) continue;
        int x = label.box.x + (label.box.width - size.width) / 2;
        if (label.align == Align::kLeft) x = label.box.x;
        if (label.align == Align::kRight) x = label.box.x + label.box.width - size.width;
        return bitmaps::DrawCaptionAt(picture, x, label.box.y + (label.box.height - size.height) / 2, label.text,
                                      style);
    }
    return false;
}

// Two lines, broken at the blank nearest the middle, when one line fits
// nowhere: every word whole.
bool DrawTwoLines(bitmaps::Picture& picture, const PictureLabel& label, int largest, uint32_t colour) {
    const std::string& text = label.text;
    size_t best = std::string::npos;
    for (size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
        if (best == std::string::npos ||
            std::abs(int(i) - int(text.size() / 2)) < std::abs(int(best) - int(text.size() / 2)))
            best = i;
    if (best == std::string::npos) return false;
    const std::string lines[2] = {text.substr(0, best), text.substr(best + 1)};
    for (int height = largest; height >= kSmallestText; --height) {
        const bitmaps::CaptionStyle style = Style(height, colour);
        const bitmaps::CaptionBox a = bitmaps::MeasureCaption(lines[0], style), b = bitmaps::MeasureCaption(lines[1], style);
        if (!Fits(a, label.box.width, label.box.height / 2) || !Fits(b, label.box.width, label.box.height / 2)) continue;
        const int top = label.box.y + (label.box.height - a.height - b.height) / 2;
        return bitmaps::DrawCaptionAt(picture, label.box.x + (label.box.width - a.width) / 2, top, lines[0], style) &&
               bitmaps::DrawCaptionAt(picture, label.box.x + (label.box.width - b.width) / 2, top + a.height, lines[1],
                                      style);
    }
    return false;
}

// One letter a row, each centred, for a button taller than it is wide.
bool DrawStacked(bitmaps::Picture& picture, const PictureLabel& label, int largest, uint32_t colour) {
    const int count = int(label.text.size());
    if (count == 0) return false;
    for (int height = largest; height >= kSmallestText; --height) {
        const bitmaps::CaptionStyle style = Style(height, colour);
        int widest = 0, rows = 0;
        for (char c : label.text) {
            const bitmaps::CaptionBox size = bitmaps::MeasureCaption(std::string_view(&c, 1), style);
            widest = std::max(widest, size.width);
            rows = std::max(rows, size.height);
        }
        const int step = rows - 2;
        if (widest == 0 || widest > label.box.width || step * count > label.box.height) continue;
        int y = label.box.y + (label.box.height - step * count) / 2 - 1;
        for (char c : label.text) {
            const std::string_view letter(&c, 1);
            const bitmaps::CaptionBox size = bitmaps::MeasureCaption(letter, style);
            if (!bitmaps::DrawCaptionAt(picture, label.box.x + (label.box.width - size.width) / 2, y, letter, style))
                return false;
            y += step;
        }
        return true;
    }
    return false;
}

// --- Marks ---

class Canvas {
public:
    Canvas(bitmaps::Picture& picture, uint32_t colour) : m_picture(picture), m_colour(colour) {}
    void Dot(int x, int y) {
        if (x >= 0 && y >= 0 && x < m_picture.width && y < m_picture.height)
            m_picture.pixels[size_t(y) * size_t(m_picture.width) + size_t(x)] = m_colour;
    }
    void Line(int x0, int y0, int x1, int y1) {
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            Dot(x0, y0);
            if (x0 == x1 && y0 == y1) return;
            const int e2 = 2 * error;
            if (e2 >= dy) error += dy, x0 += sx;
            if (e2 <= dx) error += dx, y0 += sy;
        }
    }
    void Fill(int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) Dot(x, y);
    }
    void Frame(int x0, int y0, int x1, int y1) {
        Line(x0, y0, x1, y0), Line(x1, y0, x1, y1), Line(x1, y1, x0, y1), Line(x0, y1, x0, y0);
    }
    // A triangle in the box of `size`, its apex toward `dx`, `dy` (one of them 0).
    void Triangle(int left, int top, int size, int dx, int dy) {
        const int rows = (size + 1) / 2, offset = (size - rows) / 2;
        for (int k = 0; k < rows; ++k) {
            const int along = offset + (dy < 0 || dx < 0 ? k : rows - 1 - k);
            for (int j = rows - 1 - k; j <= size - rows + k; ++j) {
                if (dx == 0) Dot(left + j, top + along);
                else Dot(left + along, top + j);
            }
        }
    }
    void Circle(int cx, int cy, int r, bool filled) {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                const int d = x * x + y * y;
                if (d <= r * r + r && (filled || d >= (r - 1) * (r - 1) + (r - 1))) Dot(cx + x, cy + y);
            }
    }

private:
    bitmaps::Picture& m_picture;
    uint32_t m_colour;
};

void DrawMark(bitmaps::Picture& picture, ButtonMark mark, uint32_t colour) {
    Canvas c(picture, colour);
    const int side = std::min(picture.width, picture.height);
    const int inset = side >= 12 ? 3 : 2;
    const int size = side - 2 * inset;
    const int l = (picture.width - size) / 2, t = (picture.height - size) / 2, r = l + size - 1, b = t + size - 1;
    const int mx = l + (size - 1) / 2, my = t + (size - 1) / 2;
    switch (mark) {
    case ButtonMark::kNone: return;
    case ButtonMark::kPlus: c.Line(l, my, r, my), c.Line(mx, t, mx, b); return;
    case ButtonMark::kMinus: c.Line(l, my, r, my); return;
    case ButtonMark::kCross: c.Line(l, t, r, b), c.Line(l, b, r, t); return;
    case ButtonMark::kTick: c.Line(l, my, mx - 1, b), c.Line(mx - 1, b, r, t); return;
    case ButtonMark::kDot: c.Circle(mx, my, std::max(1, size / 3), true); return;
    case ButtonMark::kRing: c.Circle(mx, my, std::max(2, size / 2), false); return;
    case ButtonMark::kUp: c.Triangle(l, t, size, 0, -1); return;
    case ButtonMark::kDown: c.Triangle(l, t, size, 0, 1); return;
    case ButtonMark::kLeft: c.Triangle(l, t, size, -1, 0); return;
    case ButtonMark::kRight: c.Triangle(l, t, size, 1, 0); return;
    case ButtonMark::kGrip:
        for (int k = 0; k < size; k += 3) c.Line(r - k, b, r, b - k);
        return;
    case ButtonMark::kLock:
    case ButtonMark::kUnlock: {
        const int body = t + size / 2;
        c.Fill(l, body, r, b);
        const int shackle = mark == ButtonMark::kLock ? l + 1 : mx;  // open: swung to the right
        c.Frame(shackle, t, std::min(shackle + size - 3, r + (mark == ButtonMark::kLock ? -1 : 2)), body);
        return;
    }
    case ButtonMark::kBubble:
    case ButtonMark::kBubbleOff: {
        const int bottom = b - size / 4;
        if (mark == ButtonMark::kBubble) c.Fill(l, t, r, bottom);
        else c.Frame(l, t, r, bottom);
        c.Line(l + 1, bottom, l + 1, b), c.Line(l + 1, b, l + size / 3, bottom);
        return;
    }
    case ButtonMark::kFunnel:
        for (int y = t; y <= my; ++y) c.Line(l + (y - t), y, r - (y - t), y);
        c.Line(mx, my, mx, b);
        return;
    case ButtonMark::kDetach:
        c.Frame(l, my, mx, b);
        c.Line(mx - 1, my + 1, r, t), c.Line(r - size / 3, t, r, t), c.Line(r, t, r, t + size / 3);
        return;
    }
}

}  // namespace

std::vector<PictureLabel> InterfacePictureLabels(const std::string& name, int width, int height) {
    if (const auto window = WindowLabels().find(name); window != WindowLabels().end()) return window->second;
    const auto caption = ButtonCaptions().find(ButtonBase(name));
    if (caption == ButtonCaptions().end()) return {};
    // A button much taller than wide stacks its letters.
    const Align align = caption->second.size() > 1 && height >= 2 * width ? Align::kStacked : Align::kCentre;
    return {{std::string(caption->second), {0, 0, width, height}, align}};
}

ButtonMark InterfacePictureMark(const std::string& name) {
    if (WindowLabels().contains(name)) return ButtonMark::kNone;
    const auto mark = ButtonMarks().find(ButtonBase(name));
    return mark == ButtonMarks().end() ? ButtonMark::kNone : mark->second;
}

uint32_t CaptionColourOn(uint32_t fill) {
    const int r = fill >> 16 & 255, g = fill >> 8 & 255, b = fill & 255;
    return r * 299 + g * 587 + b * 114 < 140 * 1000 ? 0xFFFFFF : 0x202020;
}

bitmaps::Picture InterfacePicture(const bitmaps::ControlPicture& control, std::vector<std::string>* unfit) {
    bitmaps::Picture picture{control.width, control.height,
                             std::vector<uint32_t>(size_t(control.width) * size_t(control.height), control.colour)};
    const uint32_t colour = CaptionColourOn(control.colour);
    DrawMark(picture, InterfacePictureMark(control.name), colour);
    const bool keypad = control.name.starts_with("basic_interface\\") && control.width >= 50 &&
                        !WindowLabels().contains(control.name);
    const int largest = keypad ? kKeypadText : kButtonText;
    for (const PictureLabel& label : InterfacePictureLabels(control.name, control.width, control.height)) {
        const bool drawn = label.align == Align::kStacked
                               ? DrawStacked(picture, label, largest, colour)
                               : DrawLine(picture, label, largest, colour) ||
                                     (label.align == Align::kCentre && DrawTwoLines(picture, label, largest, colour));
        if (drawn) continue;
        std::fprintf(stderr, "the word \"%s\" does not fit %s\n", label.text.c_str(), control.name.c_str());
        if (unfit) unfit->push_back(control.name + ": " + label.text);
    }
    return picture;
}

std::vector<uint8_t> WriteInterfacePicture(const bitmaps::ControlPicture& picture) {
    return bitmaps::WriteBmp24(InterfacePicture(picture));
}

}  // namespace sampleworld
