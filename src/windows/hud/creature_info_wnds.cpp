/*
 * Shows a monster's data and the player's three companions: pet, homunculus and mercenary. The
 * monster window draws from a record sent to it, while the companion windows read g_session at
 * each draw and give their bars addresses inside it. The companions share a base class that
 * handles the layout record, the one-time renaming and the yes/no questions. Commands go out as
 * mode messages, and dismissing a companion also resets its session state here.
 * RegisterCreatureInfoWnds has to run first, as it supplies both the window constructors and the
 * callback that names the monster.
 */
#include "windows/hud/creature_info_wnds.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "data/items/item_info.h"
#include "data/tables/session_data_tables.h"
#include "files/formats/bitmap_res.h"
#include "game/mode_messages.h"
#include "platform/core/log.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_bar_graph.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

using namespace creature_info;

// The text colours keep red in the low byte, which is why 0x0000FF is a red and not a blue.
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kNameGreen = 0x00FF00, kNameShadow = 0x1E1E1E,
                   kMerName = 0x646464, kContractRed = 0x0000FF, kCommandFill = 0xFAE6E6;
constexpr int kFontHeight = 12;
// Moving a control to (-100, -100) hides it without destroying it: the name edit of 80 by 16 then
// ends at (-20, -84), outside the window.
constexpr int kParked = -100;
constexpr size_t kNameField = 24;  // the rename request's field: 23 bytes and the zero
constexpr char kMessageCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";
constexpr char kMonsterFolder[] = "\xB8\xF3\xBD\xBA\xC5\xCD\\";
constexpr char kHomunBackground[] = QV_BASIC_INTERFACE "homuninfo_bg.bmp";
constexpr char kCornerLeft[] = QV_UI_FOLDER "sysboxs_ld.bmp";
constexpr char kCornerRight[] = QV_UI_FOLDER "sysboxs_rd.bmp";

// Message ids of the texts the windows show.
enum : int {
    // Several ids are bases for a run of messages. Element kinds 0 to 9 use 414 to 423, and the
    // nine resistances start one later at 415, so each is labelled with the name of its element.
    kTextMonsterTitle = 406, kTextName = 407, kTextLevel = 408, kTextHp = 409, kTextSize = 410, kTextRace = 411,
    kTextMdef = 412, kTextElement = 413, kTextFirstElement = 414, kTextFirstResist = 415, kTextDef = 270,
    kTextPetTitle = 584, kTextFullness = 585, kTextIntimacy = 586, kTextPetCommand0 = 592, kTextAccessory = 597,
    kTextAccessoryWorn = 598, kTextNoAccessory = 600, kTextFeedQuestion = 601, kTextPetTooLong = 682,
    kTextPetRename = 683, kTextHomunTitle = 936, kTextHomunTooLong = 938, kTextHomunRename = 939,
    kTextHomunDelete = 955, kTextHomunExp = 1019, kTextMerContract = 1184, kTextMerFaith = 1185,
    kTextMerCalls = 1186, kTextMerKills = 1187, kTextMerTimeFormat = 1260, kTextMerDismiss = 1370,
};
constexpr int kModePetRename = 145, kModeHomunRename = 186;
// The position in this array is the choice number that Choose receives, so the order must match
// its cases. The last two are swapped against the ids: rows 0 to 3 show 592, 593, 595 and 594.
constexpr int kPetCommandTexts[] = {kTextPetCommand0, kTextPetCommand0 + 1, kTextPetCommand0 + 3,
                                    kTextPetCommand0 + 2};
constexpr int kComboAddRow = 31, kComboSelect = 40, kComboReportTo = 83;

IWindowServices* Services() { return GetWindowServices(); }

// Pointers passed in `a` may refer to a caller's local text, as in Rename, so they hold only for
// the length of the call. Without window services the message is dropped.
void SendModeMsg(int message, intptr_t a, intptr_t b = 0) {
    if (IWindowServices* services = Services()) services->SendModeMsg(message, a, b);
}

void CloseWindow(int id) {
    if (IWindowServices* services = Services()) services->CloseWindowById(id);
}

// Without window services the screen counts as 640 by 480, which keeps the layout check usable.
int ScreenWidth() { return Services() ? Services()->GetScreenWidth() : 640; }
int ScreenHeight() { return Services() ? Services()->GetScreenHeight() : 480; }

std::string Number(long long value) { return std::to_string(value); }

std::string Pair(long long value, long long maximum) { return Number(value) + " / " + Number(maximum); }

// Filled at registration and emptied again when the windows are unregistered. A callback in it can
// be empty, so it is tested before use.
creature_info::Neighbours g_neighbours;

// The layout records of the run, one per companion window.
creature_info::Rect g_petRecord, g_homunRecord, g_merRecord;

// Takes the button's size from its bitmap, and at least 1 by 1 when no size is known. The button
// is returned so that a caller can still adjust it, as the pet window does to align its arrow.
UIBitmapButton* AddButton(UIWindow& parent, const std::string& normal, const std::string& hover,
                          const std::string& pressed, int id, int x, int y) {
    auto* button = new UIBitmapButton;
    button->SetBitmapName(normal.c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName(hover.c_str(), UIBitmapButton::kHover);
    button->SetBitmapName(pressed.c_str(), UIBitmapButton::kPressed);
    button->Create(button->m_bitmapWidth > 0 ? button->m_bitmapWidth : 1,
                   button->m_bitmapHeight > 0 ? button->m_bitmapHeight : 1);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

// The hit- and spell-point bars of the homunculus and mercenary windows.
void AddPointBars(UIWindow& parent, const int* hp, const int* maxHp, const int* sp, const int* maxSp) {
    auto* hpBar = new UIBarGraphPlayerHp;
    auto* spBar = new UIBarGraphPlayerSp;
    // The casts give both bars one common type, which the braced list needs for the loop to
    // compile.
    for (UIPlayerBarGraph* bar : {static_cast<UIPlayerBarGraph*>(hpBar), static_cast<UIPlayerBarGraph*>(spBar)}) {
        bar->Create(85, 9);
        parent.AddChild(bar);
    }
    hpBar->Move(117, 73);
    // The bar is given addresses, not values, so these must outlive it; both callers pass fields
    // of g_session.
    hpBar->SetValuePtrs(hp, maxHp);
    spBar->Move(117, 88);
    spBar->SetValuePtrs(sp, maxSp);
}

// Accepts a name as a single part of a file path: not empty, at most 64 bytes, without "..",
// separators, a colon or control characters. Names from the data tables pass through here before
// they are joined to a folder.
bool IsPlainComponent(const std::string& name) {
    if (name.empty() || name.size() > 64 || name.find("..") != std::string::npos) return false;
    // Read as unsigned so that the bytes of non-ASCII names, 0x80 and up, do not turn negative and
    // fail the test against 0x20.
    for (unsigned char ch : name)
        if (ch < 0x20 || ch == '/' || ch == '\\' || ch == ':' || ch == 0x7F) return false;
    return true;
}

} // namespace

namespace creature_info {

const char* RaceName(int race) {
    static const char* const kNames[] = {"Unknown", "Undead", "Animal", "Plant", "Insect",
                                         "Marine",  "Devil",  "Human",  "Angel", "Dragon"};
    return race >= 0 && race < 10 ? kNames[race] : "";
}

// Sizes 0, 1 and 2 give messages 443, 444 and 445. The 0 for other sizes means no message, and the
// caller then leaves the value blank.
int SizeMessage(int size) { return size >= 0 && size <= 2 ? 443 + size : 0; }

// The remainder by 20 is the element kind: 43 gives kind 3 and message 417, while 35 gives 15,
// which has no message and yields 0. A negative value keeps its sign in the remainder and also
// yields 0.
int ElementMessage(int element) {
    const int kind = element % 20;
    return kind >= 0 && kind <= 9 ? kTextFirstElement + kind : 0;
}

// Each limit belongs to the band below it: 25 gives 668 and 26 gives 669. Values outside 0 to 100
// share message 676.
int PetFullnessMessage(int fullness) {
    if (fullness < 0) return 676;
    if (fullness <= 10) return 667;
    if (fullness <= 25) return 668;
    if (fullness <= 75) return 669;
    if (fullness <= 90) return 670;
    if (fullness <= 100) return 671;
    return 676;
}

// The bands work as for fullness, but over 0 to 1000.
int PetIntimacyMessage(int intimacy, int displayJob) {
    if (intimacy < 0) return 676;
    if (intimacy <= 100) {
        // For display jobs 4050 to 4052 the lowest band is split in three: 0 to 20 gives 1022, 21
        // to 40 gives 1021, and 41 to 100 gives the usual 672.
        if (displayJob >= 4050 && displayJob <= 4052) return intimacy < 21 ? 1022 : intimacy < 41 ? 1021 : 672;
        return 672;
    }
    if (intimacy <= 250) return 673;
    if (intimacy <= 750) return 669;
    if (intimacy <= 900) return 674;
    if (intimacy <= 1000) return 675;
    return 676;
}

// Keep this apart from the pet's bands. The low end is split for every job at 3 and 10, and one
// upper limit is 910 instead of 900, so 905 gives 674 here but 675 for a pet.
int HomunIntimacyMessage(int intimacy) {
    if (intimacy < 0) return 676;
    if (intimacy <= 3) return 1022;
    if (intimacy <= 10) return 1021;
    if (intimacy <= 100) return 672;
    if (intimacy <= 250) return 673;
    if (intimacy <= 750) return 669;
    if (intimacy <= 910) return 674;
    if (intimacy <= 1000) return 675;
    return 676;
}

// A shorter delay gives a higher figure: 500 shows as 150, 2000 as 0, and longer delays go below
// zero. The 64-bit subtraction cannot overflow, even for the most negative delay.
int AttackSpeedShown(int attackDelay) { return int((2000 - int64_t(attackDelay)) / 10); }

// Three blocks of ten jobs have their own titles, and they are not in the order of the message
// ids: 6027 to 6036 gives 1183, while 6037 to 6046 gives 1182. Other jobs get 1367.
int MercenaryTitleMessage(int job) {
    if (job >= 6017 && job <= 6026) return 1181;
    if (job >= 6037 && job <= 6046) return 1182;
    if (job >= 6027 && job <= 6036) return 1183;
    return 1367;
}

std::string MonsterSpriteName(int monsterClass) {
    // The negative test has to come first, since the cast to size_t would turn -1 into a huge
    // number.
    if (monsterClass < 0 || size_t(monsterClass) >= SessionDataTables::kJobNameCount) return {};
    const std::string name = g_session.GetJobName(monsterClass);
    return IsPlainComponent(name) ? name : std::string();
}

// Shortens a name to 23 bytes without splitting a two-byte character. With 22 single bytes
// followed by a two-byte character, the next step would reach 24, so the result stops at 22.
std::string CutName(const std::string& name) {
    const size_t limit = kNameField - 1;
    if (name.size() <= limit) return name;
    size_t end = 0;
    while (end < name.size()) {
        // A byte from 0x81 up starts a two-byte character, unless it is the last byte of the name
        // and has no partner.
        const size_t step = static_cast<unsigned char>(name[end]) >= 0x81 && end + 1 < name.size() ? 2 : 1;
        if (end + step > limit) break;
        end += step;
    }
    return name.substr(0, end);
}

// Accepts a rectangle that has a size and lies wholly on the screen; touching the right or bottom
// edge is allowed. The sums are made in 64 bits so that a damaged record with huge numbers cannot
// wrap round and pass.
bool IsValidRecord(const Rect& r, int sw, int sh) {
    return r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && int64_t(r.x) + r.w <= sw && int64_t(r.y) + r.h <= sh;
}

} // namespace creature_info

// --- The monster window ---

UIMonsterInfoWnd::UIMonsterInfoWnd() { m_id = kWindowId; }

void UIMonsterInfoWnd::OnCreate(int cx, int cy) {
    AddPictureButton(*this, "btn_ok", kOkId, cx - 46, cy - 24);
    m_defaultId = kOkId;
}

intptr_t UIMonsterInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgRecord) {
        // Copies as many bytes as m_record holds, so the sender must supply at least that many. A
        // null pointer keeps the old record and just redraws it.
        if (a) std::memcpy(m_record, reinterpret_cast<const uint8_t*>(a), sizeof m_record);
        Invalidate();
        return 0;
    }
    if (message == kMsgCommand && a == kOkId) {
        // Queued, because this method of the window is still running.
        if (IWindowServices* services = Services()) services->QueueWindowDelete(this);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// Reads the record by byte offset: class at 2, level at 4, size at 6, HP in four bytes at 8, then
// defence, race, magic defence and element from 12 on, and nine single-byte resistances from 20.
// The text is drawn first, so a monster without picture files still shows its data.
void UIMonsterInfoWnd::OnDraw() {
    // Joins the bytes low one first, whatever the alignment: 0x34 followed by 0x12 reads as
    // 0x1234.
    const auto u16 = [this](int at) { return int(m_record[at] | m_record[at + 1] << 8); };
    // Each byte is widened to unsigned before the shift, so a high byte of 0x80 or more does not
    // run into a sign bit.
    const auto u32 = [this](int at) {
        return uint32_t(m_record[at]) | uint32_t(m_record[at + 1]) << 8 | uint32_t(m_record[at + 2]) << 16 |
               uint32_t(m_record[at + 3]) << 24;
    };
    ClearDC(OpaqueColorChip(2, 2));
    const int bar = DrawTitleBar(false, "");
    DrawBodyBox(bar);
    DrawButtonBar(2, 0, 1);
    TextOutWithColor(17, 3, MsgStr(kTextMonsterTitle), 0, 0, kFontHeight, kWhite, false);
    TextOutWithColor(16, 2, MsgStr(kTextMonsterTitle), 0, 0, kFontHeight, kBlack, false);
    // Draws a label and its value 40 pixels to the right; an empty value leaves the label standing
    // alone.
    const auto row = [this](int labelX, int y, int label, const std::string& value) {
        TextOutWithColor(labelX, y, MsgStr(label), 0, 0, kFontHeight, kBlack, false);
        if (!value.empty()) TextOutWithColor(labelX + 40, y, value.c_str(), 0, 0, kFontHeight, kBlack, false);
    };
    // The name is not in the record: it is looked up for the session's current target, and stays
    // empty when no callback was given.
    std::string name = g_neighbours.actorName ? g_neighbours.actorName(g_session.m_skill93Target) : std::string();
    // Shows the part before the first '#', so "Guard#2" appears as "Guard".
    if (const size_t hash = name.find('#'); hash != std::string::npos) name.resize(hash);
    row(120, 30, kTextName, name);
    row(120, 50, kTextLevel, Number(u16(4)));
    row(120, 70, kTextHp, Number(u32(8)));
    row(120, 90, kTextDef, Number(u16(12)));
    const int size = SizeMessage(u16(6));
    row(260, 30, kTextSize, size ? MsgStr(size) : "");
    row(260, 50, kTextRace, RaceName(u16(14)));
    row(260, 70, kTextMdef, Number(u16(16)));
    const int element = ElementMessage(u16(18));
    row(260, 90, kTextElement, element ? MsgStr(element) : "");
    // The resistances to elements 1..9 in three columns of three.
    const uint32_t outer = OpaqueColorChip(22, 2), inner = OpaqueColorChip(2, 2);
    const uint32_t chip = outer & 0xFFFFFF;
    const uint32_t textColour = ((chip >> 8) & 0xFF) << 16 | ((chip >> 16) & 0xFF) << 8 | (chip & 0xFF);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            // The index runs down each column before moving right. Column 1, row 2 is index 5: it
            // sits at (200, 146), reads byte 25 and takes its label from message 420.
            const int x = 120 + 80 * c, y = 110 + 18 * r, index = 3 * c + r;
            // The inner box is one pixel smaller on each side, which leaves the outer colour as a
            // frame.
            FillBox(x, y, 70, 16, outer);
            FillBox(x + 1, y + 1, 68, 14, inner);
            char text[96];
            std::snprintf(text, sizeof text, "%s:%d", MsgStr(kTextFirstResist + index), int(m_record[20 + index]));
            const int width = GetTextWidth(text, 0, 0, kFontHeight, false);
            // Centres the text in the 70-pixel cell: a text 40 wide starts 15 pixels in.
            TextOutWithColor(x + (70 - width) / 2, y + 2, text, 0, 0, kFontHeight, textColour, false);
        }
    // The monster's still picture, when both of its files are there.
    m_spritePath.clear();
    const std::string sprite = MonsterSpriteName(u16(2));
    IWindowServices* services = Services();
    if (sprite.empty() || !services) return;
    const std::string base = kMonsterFolder + sprite;
    // The picture file is asked for only once the action file is found, as one is of no use
    // without the other.
    CActRes* action = services->GetAction((base + ".act").c_str());
    CSprRes* pictures = action ? services->GetSprite((base + ".spr").c_str()) : nullptr;
    if (!action || !pictures) return;
    m_spritePath = base;
    DrawActMotion({.sprite = pictures, .action = action, .x = 2, .y = 19, .boxWidth = 116, .boxHeight = 152,
                   .periodMs = 0, .fit = true});
}

// --- What the companion windows share ---

UICompanionInfoWnd::UICompanionInfoWnd(int id, creature_info::Rect defaults) : m_defaults(defaults) { m_id = id; }

// Points the window at its layout record, the sender's or else its own for the run, and moves it
// there. Only the position is applied; the stored size just takes part in the validity check. The
// pointer is kept and SaveLayout writes through it, so a sender's record must stay alive as long
// as the window may save.
void UICompanionInfoWnd::TakeLayout(intptr_t record) {
    creature_info::Rect* own = m_id == window_ids::kPetInfoWnd     ? &g_petRecord
                               : m_id == window_ids::kHomunInfoWnd ? &g_homunRecord
                                                                   : &g_merRecord;
    m_layoutInfo = record ? reinterpret_cast<creature_info::Rect*>(record) : own;
    // Repairs the record itself, not a copy, so its holder sees the defaults as well.
    if (!IsValidRecord(*m_layoutInfo, ScreenWidth(), ScreenHeight())) *m_layoutInfo = m_defaults;
    Move(m_layoutInfo->x, m_layoutInfo->y);
}

// Tells the caller whether the message has been dealt with. Enter is swallowed here, so it does
// not go on to the frame's handling.
bool UICompanionInfoWnd::TakeShared(int message, intptr_t a) {
    if (message == kMsgEnter) return true;
    if (message != kMsgLayoutRecord) return false;
    TakeLayout(a);
    return true;
}

// Closes the window if it is found, otherwise opens it, so one button serves both ways.
void UICompanionInfoWnd::ToggleWindow(int id) {
    IWindowServices* services = Services();
    if (!services) return;
    if (services->FindWindowById(id)) services->CloseWindowById(id);
    else services->OpenWindowById(id);
}

void UICompanionInfoWnd::SaveLayout() {
    // Until a layout message has arrived there is no record to write to.
    if (!m_layoutInfo) return;
    *m_layoutInfo = {m_x, m_y, m_w, m_h};
}

// Makes the name edit and its button, and remembers their places so that PlaceRenameControls can
// bring them back after parking.
void UICompanionInfoWnd::AddRenameControls(int editX, int editY, int buttonX, const char* buttonName) {
    m_editX = editX, m_editY = editY, m_buttonX = buttonX;
    m_nameEdit = new UIEditCtrl2;
    m_nameEdit->Create(80, 16);
    // Longer than the 23 bytes a name may have, so Rename can meet a name that is too long and
    // answers it with a message.
    m_nameEdit->SetMaxLength(50);
    m_nameEdit->SetBackColor(232, 232, 232);
    m_nameEdit->Move(editX, editY);
    AddChild(m_nameEdit);
    const std::string base = std::string(QV_UI_FOLDER) + buttonName;
    m_renameButton = AddButton(*this, base + ".bmp", base + "_a.bmp", base + "_b.bmp", kRenameId, buttonX, 21);
}

// Shows the controls only for a companion that exists and has no name of its own yet; otherwise
// both are parked outside the window.
void UICompanionInfoWnd::PlaceRenameControls(bool nameSet, bool noCompanion, const char* name, int job) {
    if (!m_nameEdit || !m_renameButton) return;
    if (noCompanion || nameSet) {
        m_nameEdit->Move(kParked, kParked);
        m_renameButton->Move(kParked, kParked);
        return;
    }
    m_nameEdit->Move(m_editX, m_editY);
    m_renameButton->Move(m_buttonX, 21);
    // A null or empty name is replaced by the job's name. The temporary string behind c_str()
    // lives until SetText returns.
    m_nameEdit->SetText(name && *name ? name : g_session.GetJobName(job).c_str());
}

// Puts a question and waits for its answer; anything but a Yes counts as no. A name, when given,
// replaces the "%s" by plain text joining, and a message without "%s" is shown unchanged.
bool UICompanionInfoWnd::AskYes(int message, const std::string& name) {
    std::string text = MsgStr(message);
    if (!name.empty()) {
        // The question's one "%s" takes the new name; the text is never a format.
        const size_t at = text.find("%s");
        if (at != std::string::npos) text = text.substr(0, at) + name + text.substr(at + 2);
    }
    return g_windowMgr.ErrorMsg(text.c_str(), 2, 1, 0, 0, kMessageCaption, 280, 120) == UIWindowMgr::kAnswerYes;
}

void UICompanionInfoWnd::ShowOkBox(int message) {
    g_windowMgr.ErrorMsg(MsgStr(message), 0, 1, 0, 0, kMessageCaption, 280, 120);
}

// Until the name is set it is left out, because the edit control occupies that spot. The level is
// drawn either way.
void UICompanionInfoWnd::DrawNameAndLevel(bool nameSet, const char* name, int level, int nameX, int levelY,
                                          uint32_t nameColour, uint32_t shadow) {
    if (nameSet) {
        TextOutWithColor(nameX, 24, name, 0, 0, kFontHeight, nameColour, false);
        TextOutWithColor(nameX + 1, 24, name, 0, 0, kFontHeight, shadow, false);
    }
    TextOutWithColor(135, levelY, Number(level).c_str(), 0, 0, kFontHeight, kBlack, false);
}

// Checks the length, asks, sends the name, stores it and hides the controls, in that order. It
// returns true only after sending, and the caller then marks the companion as named. A name that
// is too long stays in the edit for correction, while a No puts the stored name back.
bool UICompanionInfoWnd::Rename(int question, int tooLong, int modeMessage, char (&stored)[32]) {
    if (!m_nameEdit) return false;
    const std::string name = m_nameEdit->GetText();
    // 23 bytes pass and 24 are refused, since the field also needs its closing zero.
    if (name.size() >= kNameField) {
        ShowOkBox(tooLong);
        return false;
    }
    // Only a Yes renames: a box refused because another one is up asks nothing.
    if (!AskYes(question, name)) {
        m_nameEdit->SetText(stored);
        return false;
    }
    const std::string sent = CutName(name);
    SendModeMsg(modeMessage, reinterpret_cast<intptr_t>(sent.c_str()));
    // Keeps the local copy in step with what was sent, so the next draw shows the new name.
    std::snprintf(stored, sizeof stored, "%s", sent.c_str());
    // Parked directly, because the flag that PlaceRenameControls goes by is set by the caller
    // after this returns.
    m_nameEdit->Move(kParked, kParked);
    m_renameButton->Move(kParked, kParked);
    Invalidate();
    return true;
}

// --- The pet window ---

UIPetInfoWnd::UIPetInfoWnd() : UICompanionInfoWnd(kWindowId, {150, 100, 280, 200}) {}

void UIPetInfoWnd::OnCreate(int, int) {
    AddCloseButton("");
    m_defaultId = kCloseId;
    AddRenameControls(135, 24, 230, "btn_rewrite");
    // The command list opens from the whole box and from its arrow.
    auto* box = new UIBitmapButton;
    // The box has no pictures of its own and carries the same id as the arrow, so both lead to the
    // same command.
    box->Create(120, 18);
    box->Move(150, 44);
    box->m_id = kCommandId;
    AddChild(box);
    const std::string arrow = QV_BASIC_INTERFACE "txtbox_btn_";
    UIBitmapButton* button = AddButton(*this, arrow + "a.bmp", arrow + "b.bmp", arrow + "c.bmp", kCommandId, 0, 44);
    // Aligned by its right edge at x = 270, where the drawn command box ends, whatever the width
    // of its picture.
    button->Move(270 - button->m_w, 44);
    button->SetToolTip("Pet Command");
    PlaceRenameControls(g_session.m_petNameFlag != 0, g_session.m_petJob == -1, g_session.m_petName,
                        g_session.m_petJob);
}

// Handles the layout message and Enter itself instead of through TakeShared, and takes the command
// list's choice as well. What is left goes to UIWindow and not to the frame class.
intptr_t UIPetInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgEnter: return 0;
    case kMsgLayoutRecord: TakeLayout(a); return 0;
    case kMsgChoice: Choose(int(a)); return 0;
    case kMsgCommand:
        // Of the pet window's commands, only renaming and closing are recorded for the replay.
        if (a == kRenameId || a == kCloseId) RecordReplayMsg(a, b, c, d);
        if (a == kRenameId) {
            if (Rename(kTextPetRename, kTextPetTooLong, kModePetRename, g_session.m_petName))
                g_session.m_petNameFlag = 1;
            return 0;
        }
        if (a == kCloseId) {
            CloseWindow(kWindowId);
            return 0;
        }
        if (a == kCommandId) {
            OpenCommandList();
            return 0;
        }
        // Tested after the window's own ids and swallowed, so the cancel id does not reach the
        // base class.
        if (a == m_cancelId) return 0;
        break;
    default: break;
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}

// Opens the shared combo box window, fills it and has it report to this window; the choice comes
// back as kMsgChoice. If the window cannot be opened, nothing happens.
void UIPetInfoWnd::OpenCommandList() {
    IWindowServices* services = Services();
    UIWindow* list = services ? services->OpenWindowById(window_ids::kComboBoxWnd) : nullptr;
    if (!list) return;
    // Each entry's text names what its choice does: the third takes off the
    // accessory, the fourth returns the pet to its egg (as in the pet's menu).
    for (int text : kPetCommandTexts) list->SendMsg(this, kComboAddRow, reinterpret_cast<intptr_t>(MsgStr(text)));
    list->SendMsg(this, kComboSelect, 0);
    list->Resize(110, 64);
    list->SendMsg(this, kComboReportTo, kWindowId);
    int x = 160, y = 44;
    // The list is a window of its own and needs screen coordinates, so the corner of the drawn
    // command box is converted first.
    ClientToScreen(&x, &y);
    list->Move(x, y);
}

// Turns the row number into the command's number, which is the offset of the row's text plus one:
// row 2 shows 592 + 3 and sends 4, row 3 shows 592 + 2 and sends 3. Feeding is the one choice that
// asks first.
void UIPetInfoWnd::Choose(int choice) {
    switch (choice) {
    case 0:
        if (AskYes(kTextFeedQuestion)) SendModeMsg(mode_msg::kPetCommand, 1);
        return;
    case 1: SendModeMsg(mode_msg::kPetCommand, 2); return;
    case 2: SendModeMsg(mode_msg::kPetCommand, 4); return;
    case 3:
        SendModeMsg(mode_msg::kPetCommand, 3);
        // Runs after the command is sent and before the window closes, and clears the pet's data
        // from the session.
        ReturnPetToEgg();
        CloseWindow(kWindowId);
        return;
    default: return;
    }
}

// Draws in stages: frame, name, level and labels first, then the states if there is a pet, then
// the picture, command box and accessory for a pet job in the expected range.
void UIPetInfoWnd::OnDraw() {
    ClearDC(OpaqueColorChip(2, 2));
    const int bar = DrawTitleBar(false, "");
    DrawBodyBox(bar);
    if (CBitmapRes* left = UIPicture(kCornerLeft)) DrawBitmap(0, m_h - left->m_height, left, true);
    if (CBitmapRes* right = UIPicture(kCornerRight)) DrawBitmap(m_w - right->m_width, m_h - right->m_height, right, true);
    const CSession& s = g_session;
    DrawNameAndLevel(s.m_petNameFlag != 0, s.m_petName, s.m_petLevel, 135, 44, kNameGreen, kNameShadow);
    TextOutWithColor(5, 2, MsgStr(kTextPetTitle), 0, 0, kFontHeight, kBlack, false);
    const int petLabels[] = {kTextName, kTextLevel, kTextFullness, kTextIntimacy};
    const int rowY[] = {24, 44, 69, 89};
    for (int i = 0; i < 4; ++i) TextOutWithColor(100, rowY[i], MsgStr(petLabels[i]), 0, 0, kFontHeight, kBlack, false);
    // Job -1 means there is no pet, so the labels stay without their values.
    if (s.m_petJob == -1) return;
    TextOutWithColor(145, 69, MsgStr(PetFullnessMessage(s.m_petFullness)), 0, 0, kFontHeight, kBlack, false);
    TextOutWithColor(145, 89, MsgStr(PetIntimacyMessage(s.m_petIntimacy, s.GetDisplayJob())), 0, 0, kFontHeight,
                     kBlack, false);
    if (s.m_petJob < 1000 || s.m_petJob > 3998) return;
    const std::string illustration = g_session.GetPetIllustName(s.m_petJob);
    if (CBitmapRes* picture = UIPicture(illustration.c_str())) DrawBitmap(5, 21, picture, true);
    FillBox(160, 44, 110, 18, kCommandFill);
    const char* command = "< Command >";
    // Centred on x = 206: a text 60 pixels wide starts at 176.
    TextOutWithColor(206 - GetTextWidth(command, 0, 0, kFontHeight, false) / 2, 48, command, 0, 0, kFontHeight,
                     kBlack, false);
    TextOutWithColor(100, 119, MsgStr(kTextAccessory), 0, 0, kFontHeight, kBlack, false);
    TextOutWithColor(100, 139, MsgStr(s.m_petAccessory ? kTextAccessoryWorn : kTextNoAccessory), 0, 0, kFontHeight,
                     kBlack, false);
}

// --- The homunculus window ---

UIHomunInfoWnd::UIHomunInfoWnd() : UICompanionInfoWnd(kWindowId, {150, 100, 280, 180}) {}

// The bars are tied to session fields by address. The rename controls are placed last, when the
// session tells whether the homunculus is already named.
void UIHomunInfoWnd::OnCreate(int, int) {
    AddCloseButton("");
    m_defaultId = kCloseId;
    AddRenameControls(135, 22, 232, "btn_rewrite");
    const std::string ui = QV_UI_FOLDER;
    AddButton(*this, ui + "btn_del.bmp", ui + "btn_del_a.bmp", ui + "btn_del_b.bmp", kDeleteId, 187, 44);
    AddButton(*this, ui + "btn_skill.bmp", ui + "btn_skill_a.bmp", ui + "btn_skill_b.bmp", kSkillsId, 232, 44);
    AddButton(*this, ui + "btn_feed.bmp", ui + "btn_feed_a.bmp", ui + "btn_feed_b.bmp", kFeedId, 210, 155);
    CSession& s = g_session;
    AddPointBars(*this, &s.m_homunHp, &s.m_homunMaxHp, &s.m_homunSp, &s.m_homunMaxSp);
    // Static because the bar gets its address and uses it after this method has returned.
    static const int kFullHunger = 100;
    auto* exp = new UIBarGraph4;
    exp->Create(102, 6);
    exp->Move(101, 119);
    exp->SetValuePtrs(&s.m_homunValues[2], &s.m_homunValues[3]);
    exp->m_noLowWarning = true;
    AddChild(exp);
    auto* hunger = new UIBarGraph4;
    hunger->Create(102, 6);
    hunger->Move(101, 145);
    hunger->SetValuePtrs(&s.m_homunHunger, &kFullHunger);
    AddChild(hunger);
    // Bit 0 of the state marks a homunculus that has been named, and id 0 means there is none.
    PlaceRenameControls((s.m_homunState & 1) != 0, s.m_homunId == 0, s.m_homunName, s.m_homunJob);
}

intptr_t UIHomunInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    // Layout and Enter are taken first, so the rest of the method deals with commands alone.
    if (TakeShared(message, a)) return 0;
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    RecordReplayMsg(a, b, c, d);
    switch (a) {
    case kRenameId:
        // Sets the named bit only after a rename that was sent; from then on the name is drawn as
        // text and the controls stay parked when the window is next created.
        if (Rename(kTextHomunRename, kTextHomunTooLong, kModeHomunRename, g_session.m_homunName))
            g_session.m_homunState |= 1;
        return 0;
    case kCloseId: CloseWindow(kWindowId); return 0;
    case kSkillsId: ToggleWindow(window_ids::kHomunSkillWnd); return 0;
    case kFeedId:
        if (AskYes(kTextFeedQuestion)) SendModeMsg(mode_msg::kHomunCommand, 1);
        return 0;
    case kDeleteId:
        // Without a Yes nothing changes. After it the order goes outward in: send the command,
        // close the skill window, clear the session's state, and close this window last.
        if (!AskYes(kTextHomunDelete)) return 0;
        SendModeMsg(mode_msg::kHomunCommand, 2);
        CloseWindow(window_ids::kHomunSkillWnd);
        g_session.ClearHomunCommand();
        g_session.m_homunFlag = 0;
        CloseWindow(kWindowId);
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIHomunInfoWnd::OnDraw() {
    ClearDC(OpaqueColorChip(2, 2));
    if (CBitmapRes* background = UIPicture(kHomunBackground)) DrawBitmap(0, 0, background, false);
    TextOutWithColor(5, 2, MsgStr(kTextHomunTitle), 0, 0, kFontHeight, kBlack, false);
    const struct {
        int id, x, y;
    } labels[] = {{kTextName, 100, 24},       {kTextLevel, 100, 47},    {kTextHomunExp, 100, 105},
                  {kTextAccessory, 216, 105}, {kTextFullness, 100, 131}, {kTextIntimacy, 100, 159}};
    for (const auto& l : labels) TextOutWithColor(l.x, l.y, MsgStr(l.id), 0, 0, kFontHeight, kBlack, false);
    TextOutWithColor(140, 159, ":", 0, 0, kFontHeight, kBlack, false);
    const CSession& s = g_session;
    for (int k = 0; k < 8; ++k) {
        // Eight figures stand 18 pixels apart, from y = 24 to y = 150. The last is stored as an
        // attack delay and is converted before it is shown.
        const int value = k == 7 ? AttackSpeedShown(s.m_homunInfo[7]) : s.m_homunInfo[k];
        TextOutRightAlign(79, 24 + 18 * k, Number(value).c_str(), 0, 1, 14, kBlack);
    }
    DrawNameAndLevel((s.m_homunState & 1) != 0, s.m_homunName, s.m_homunLevel, 135, 47, kNameGreen, kNameShadow);
    // What follows are values of a living record, so with id 0 the window shows its labels without
    // them.
    if (s.m_homunId == 0) return;
    TextOutWithColor(218, 70, Pair(s.m_homunHp, s.m_homunMaxHp).c_str(), 0, 1, 14, kBlack, false);
    TextOutWithColor(218, 85, Pair(s.m_homunSp, s.m_homunMaxSp).c_str(), 0, 1, 14, kBlack, false);
    TextOutRightAlign(200, 104, Number(s.m_homunValues[3]).c_str(), 0, 0, kFontHeight, kBlack);
    TextOutRightAlign(200, 130, Pair(s.m_homunHunger, 100).c_str(), 0, 0, kFontHeight, kBlack);
    if (s.m_homunAccessory == 0) {
        TextOutWithColor(220, 130, MsgStr(kTextNoAccessory), 0, 0, kFontHeight, kBlack, false);
    } else {
        ITEM_INFO item;
        item.SetItemId(s.m_homunAccessory);
        const std::string name = item.GetDisplayName();
        // The item's name becomes part of a file path, so one that does not pass the check gets no
        // picture.
        if (IsPlainComponent(name)) {
            const std::string path = std::string(QV_UI_FOLDER "item\\") + name + ".bmp";
            if (CBitmapRes* picture = UIPicture(path.c_str())) DrawBitmap(235, 122, picture, true);
        }
    }
    TextOutWithColor(150, 159, MsgStr(HomunIntimacyMessage(s.m_homunIntimacy)), 0, 0, kFontHeight, kBlack, false);
}

// --- The mercenary window ---

UIMerInfoWnd::UIMerInfoWnd() : UICompanionInfoWnd(kWindowId, {150, 100, 280, 180}) {}

// Makes no rename controls, as a mercenary's name is not edited here. The bars point into the
// session's record at entries 1 to 4.
void UIMerInfoWnd::OnCreate(int, int) {
    AddCloseButton("");
    m_defaultId = kCloseId;
    const std::string ui = QV_UI_FOLDER;
    AddButton(*this, ui + "btn_fired.bmp", ui + "btn_fired_a.bmp", ui + "btn_fired_b.bmp", kDismissId, 187, 44);
    AddButton(*this, ui + "btn_skill.bmp", ui + "btn_skill_a.bmp", ui + "btn_skill_b.bmp", kSkillsId, 232, 44);
    int32_t* record = g_session.m_merRecord;  // level, HP and maximum, SP and maximum, ...
    AddPointBars(*this, &record[1], &record[2], &record[3], &record[4]);
}

intptr_t UIMerInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (TakeShared(message, a)) return 0;
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    RecordReplayMsg(a, b, c, d);
    switch (a) {
    // There is nothing to rename, so this id merely asks for a redraw.
    case kRenameId: Invalidate(); return 0;
    case kCloseId: CloseWindow(kWindowId); return 0;
    case kSkillsId: ToggleWindow(window_ids::kMercenarySkillWnd); return 0;
    case kDismissId:
        if (!AskYes(kTextMerDismiss)) return 0;
        SendModeMsg(mode_msg::kMercenaryCommand, 2);
        // The steps after this close use the session and another window and none of this window's
        // members, which has to stay so if more are added.
        CloseWindow(kWindowId);
        CloseWindow(window_ids::kMercenarySkillWnd);
        g_session.ClearMerCommand();
        g_session.m_merFlag = 0;
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIMerInfoWnd::OnDraw() {
    ClearDC(OpaqueColorChip(2, 2));
    if (CBitmapRes* background = UIPicture(kHomunBackground)) DrawBitmap(0, 0, background, false);
    const CSession& s = g_session;
    TextOutWithColor(5, 2, MsgStr(MercenaryTitleMessage(s.m_merJob)), 0, 0, kFontHeight, kBlack, false);
    const struct {
        int id, x, y;
    } labels[] = {{kTextName, 100, 24},      {kTextLevel, 100, 47},    {kTextMerContract, 100, 111},
                  {kTextMerFaith, 100, 135}, {kTextMerCalls, 100, 159}, {kTextMerKills, 230, 133}};
    for (const auto& l : labels) TextOutWithColor(l.x, l.y, MsgStr(l.id), 0, 0, kFontHeight, kBlack, false);
    for (int k = 0; k < 8; ++k) {
        // Uses the same layout as the homunculus window, with the delay at index 7 converted for
        // display.
        const int value = k == 7 ? AttackSpeedShown(s.m_merInfo[7]) : s.m_merInfo[k];
        TextOutRightAlign(79, 24 + 18 * k, Number(value).c_str(), 0, 1, 14, kBlack);
    }
    // The grey copy goes first, one pixel to the right, so the black name lies on top of it.
    TextOutWithColor(136, 24, s.m_merName, 0, 0, kFontHeight, kMerName, false);
    TextOutWithColor(135, 24, s.m_merName, 0, 0, kFontHeight, kBlack, false);
    const int32_t* record = s.m_merRecord;
    TextOutWithColor(135, 47, Number(record[0]).c_str(), 0, 0, kFontHeight, kBlack, false);
    if (s.m_merId == 0) return;
    TextOutWithColor(218, 70, Pair(record[1], record[2]).c_str(), 0, 1, 14, kBlack, false);
    TextOutWithColor(218, 85, Pair(record[3], record[4]).c_str(), 0, 1, 14, kBlack, false);
    // The contract's end is held as seconds in 32 bits. Passing through uint32_t keeps values from
    // 2147483648 up positive where time_t is wider.
    const std::time_t end = std::time_t(uint32_t(record[5]));
    std::tm local{};
    char when[129] = {};
    // If the time cannot be converted, the buffer stays zeroed and an empty text is drawn.
    if (localtime_r(&end, &local)) {
        const std::string format = std::string(MsgStr(kTextMerTimeFormat)).substr(0, 128);
        // The format comes from the message table; strftime reads it for
        // conversions only and never writes past the buffer.
        if (std::strftime(when, sizeof when - 1, format.c_str(), &local) == 0) when[0] = 0;
    }
    TextOutWithColor(155, 111, when, 0, 0, kFontHeight, kContractRed, false);
    // Entries 6, 7 and 8 belong to the labels for faith, calls and kills, in that order.
    TextOutWithColor(170, 133, Number(record[6]).c_str(), 0, 0, kFontHeight, kBlack, false);
    TextOutWithColor(170, 157, Number(record[7]).c_str(), 0, 0, kFontHeight, kBlack, false);
    TextOutWithColor(245, 157, Number(record[8]).c_str(), 0, 0, kFontHeight, kBlack, false);
}

// --- The pet's return ---

void ReturnPetToEgg() {
    // The item is a copy, so the cleared hide flag has to be written back. The index and id are
    // compared first, so a lookup that did not find the egg changes nothing in the inventory.
    ITEM_INFO egg = g_session.FindInventoryItem(g_session.m_petEggIndex);
    if (egg.m_itemIndex == g_session.m_petEggIndex && egg.GetItemId() != 0) {
        egg.m_hideFlag = 0;
        g_session.SetInventoryItem(egg);
    }
    // Comes after the egg is handled, because the egg's index is itself part of the pet data in
    // the session.
    g_session.ResetPetInfo();
    if (IWindowServices* services = Services())
        if (UIWindow* inventory = services->FindWindowById(window_ids::kInventoryWnd)) inventory->Invalidate();
}

// Stores the callbacks before the constructors are registered, so a window opened through them
// finds the callbacks in place. The constructors ignore the number they are given.
void RegisterCreatureInfoWnds(creature_info::Neighbours neighbours) {
    g_neighbours = std::move(neighbours);
    RegisterWindowConstructor(UIMonsterInfoWnd::kWindowId, [](int) -> UIWindow* { return new UIMonsterInfoWnd; });
    RegisterWindowConstructor(UIPetInfoWnd::kWindowId, [](int) -> UIWindow* { return new UIPetInfoWnd; });
    RegisterWindowConstructor(UIHomunInfoWnd::kWindowId, [](int) -> UIWindow* { return new UIHomunInfoWnd; });
    RegisterWindowConstructor(UIMerInfoWnd::kWindowId, [](int) -> UIWindow* { return new UIMerInfoWnd; });
}

void UnregisterCreatureInfoWnds() {
    for (int id : {UIMonsterInfoWnd::kWindowId, UIPetInfoWnd::kWindowId, UIHomunInfoWnd::kWindowId,
                   UIMerInfoWnd::kWindowId})
        UnregisterWindowConstructor(id);
    // Drops the callbacks and whatever they hold; the monster window would then draw an empty
    // name.
    g_neighbours = {};
}
