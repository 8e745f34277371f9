/*
 * Runs a form whose controls are unlocked by the server's answers. Search sends the typed name; a
 * found item fills in the id text and unlocks the remaining fields, Add checks the form and sends
 * the registration, and Delete sends the id shown. OnAnswer then logs the outcome and sets the
 * controls for the next step. Between request and answer the state lives in the controls
 * themselves, with m_itemValue and m_startTime kept beside them for the log line.
 */
#include "windows/items/bargain_sale_tool_wnd.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "game/request_builder.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/item_wnd.h"
#include "windows/items/shops/shop_wnd_parts.h"

namespace {

constexpr int kTitleText = 2502, kAmountZero = 2508, kTimeEmpty = 2509, kTimeOutOfRange = 2510,
              kDurationRefused = 2511, kNameEmpty = 2512, kNotFound = 2513, kRegistered = 2514,
              kRegisteredNote = 2515, kRegisterFailed = 2516, kAlreadyOnSale = 2517, kDeleteFailed = 2518,
              kDeleted = 2519;
constexpr int kLabels[][2] = {{2503, 28}, {2504, 50}, {2505, 80}, {2506, 102}, {2507, 124}};
constexpr int kMaxField = 24, kFieldHeight = 17, kMostHours = 255;
constexpr uint16_t kSearchPacket = 0x09AC, kRegisterPacket = 0x09AE, kDeletePacket = 0x09B0, kClosePacket = 0x09BC;
constexpr uint32_t kBlack = 0x000000, kRuleColour = 0x99938A;
struct FieldPlace {
    int x, y, width;
};
// The places stand in the order of the field indices: name, amount, month, day, hour, minute,
// duration. OnCreate pairs them by position, so a change of order here must be matched in the
// constants of the class.
constexpr FieldPlace kFields[] = {{90, 25, 200}, {90, 77, 60}, {90, 99, 35}, {135, 99, 35},
                                  {240, 99, 35}, {285, 99, 35}, {90, 121, 60}};
// The start's fields and their ranges, in the order they are checked.
struct Range {
    int field, low, high;
};
constexpr Range kTimeFields[] = {{2, 1, 12}, {3, 1, 31}, {4, 0, 23}, {5, 0, 59}};

// Adds the picture for the disabled state, which has the button's name with "_c" at its end; these
// buttons are switched off and on as the form is locked and unlocked.
UIBitmapButton* AddToolButton(UIWindow& parent, const char* name, int id, int x, int y) {
    UIBitmapButton* button = AddPictureButton(parent, name, id, x, y);
    button->SetBitmapName((std::string(QV_UI_FOLDER) + name + "_c.bmp").c_str(), UIBitmapButton::kDisabled);
    return button;
}

std::tm LocalTime(std::time_t at) {
    std::tm out{};
    localtime_r(&at, &out);
    return out;
}

} // namespace

namespace bargain {

// The first failing check decides the answer, so only one refusal is reported at a time. The
// amount is tested with atoi, which gives 0 for empty text or text without a leading number, and
// both are refused like a typed 0.
Refusal CheckForm(const std::string (&fields)[7]) {
    using W = UIBargainSaleToolWnd;
    if (std::atoi(fields[W::kAmount].c_str()) <= 0) return {kAmountZero, W::kAmount};
    for (const Range& range : kTimeFields) {
        const std::string& text = fields[range.field];
        // Empty text needs its own test: atoi would turn it into 0, which is a valid hour and
        // minute.
        if (text.empty()) return {kTimeEmpty, range.field};
        const int value = std::atoi(text.c_str());
        if (value < range.low || value > range.high) return {kTimeOutOfRange, range.field};
    }
    // The request carries the hours in one byte: more than 255 would reach
    // the server as another duration than the one logged.
    const int hours = std::atoi(fields[W::kDuration].c_str());
    if (hours <= 0 || hours > kMostHours) return {kDurationRefused, W::kDuration};
    // A default Refusal has text 0, which Add takes as leave to send.
    return {};
}

std::time_t StartTime(std::time_t now, int month, int day, int hour, int minute) {
    // Starting from the broken-down current time supplies the year and the daylight-saving flag,
    // which the form does not ask for. The stale weekday and day of the year do no harm, since
    // mktime ignores them on input.
    std::tm at = LocalTime(now);
    // tm_mon counts from 0, so March, typed as 3, is stored as 2.
    at.tm_mon = month - 1;
    at.tm_mday = day;
    at.tm_hour = hour;
    at.tm_min = minute;
    at.tm_sec = 0;
    return std::mktime(&at);
}

} // namespace bargain

void UIBargainSaleToolWnd::OnCreate(int cx, int cy) {
    AddCloseButton("");
    for (int i = 0; i < kFieldCount; ++i) {
        auto* edit = new UIEditCtrl;
        edit->Create(kFields[i].width, kFieldHeight);
        edit->SetMaxLength(kMaxField);
        edit->Move(kFields[i].x, kFields[i].y);
        AddChild(edit);
        m_edits[i] = edit;
    }
    // This has to follow the loop, as it touches the edits just created. It leaves the name field
    // out, so that one gets its editable look separately below.
    SetFieldsEditable(false);
    m_edits[kName]->m_readOnly = false;
    m_edits[kName]->SetBackColor(242, 242, 242);
    // This text is more than a display: Add and Delete read the item id back from it when they
    // build their requests.
    m_itemIdText = new UIStaticText;
    m_itemIdText->Create(200, kFieldHeight);
    m_itemIdText->SetTextColor(0x96, 0x96, 0x96);
    m_itemIdText->Move(90, 47);
    AddChild(m_itemIdText);
    m_searchButton = AddToolButton(*this, "btn_search", kSearch, cx - 70, 22);
    m_addButton = AddToolButton(*this, "btn_AddItem", kAdd, 15, 151);
    m_deleteButton = AddToolButton(*this, "btn_deleteItem", kDelete, 260, 151);
    m_addButton->SetDisabled(true);
    m_deleteButton->SetDisabled(true);
    m_defaultId = kAdd;
    (void)cy;
}

void UIBargainSaleToolWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(kTitleText));
    DrawBodyBox(17);
    for (const auto& [text, y] : kLabels) TextOutWithColor(5, y, MsgStr(text), 0, 0, 12, kBlack, false);
    const struct {
        int x;
        const char* text;
    } marks[] = {{127, "/"}, {172, "(MM/DD)"}, {278, ":"}, {322, "(HH:MM)"}};
    for (const auto& mark : marks) TextOutWithColor(mark.x, 102, mark.text, 0, 0, 12, kBlack, false);
    FillBox(3, 70, m_w - 6, 2, 0xFF000000u | kRuleColour);
    FillBox(3, 144, m_w - 6, 2, 0xFF000000u | kRuleColour);
}

void UIBargainSaleToolWnd::SetFieldsEditable(bool editable) {
    // The loop starts at the amount, so the name stays editable in every state and another search
    // can be typed.
    for (int i = kAmount; i < kFieldCount; ++i) {
        m_edits[i]->m_readOnly = !editable;
        if (editable) m_edits[i]->SetBackColor(242, 242, 242);
        else m_edits[i]->SetBackColor(200, 200, 200);
    }
}

void UIBargainSaleToolWnd::SetUnlocked(bool unlocked) {
    SetFieldsEditable(unlocked);
    m_addButton->SetDisabled(!unlocked);
    m_deleteButton->SetDisabled(!unlocked);
}

void UIBargainSaleToolWnd::EmptyForm() {
    m_itemIdText->SetText("");
    for (int i = kAmount; i < kFieldCount; ++i) m_edits[i]->SetText("");
}

std::string UIBargainSaleToolWnd::Field(int field) { return m_edits[field]->GetText(); }

void UIBargainSaleToolWnd::Log(const std::string& line) { shop_parts::Neighbours().ChatLine(line, kLogColour); }

void UIBargainSaleToolWnd::RefuseField(int text, int field) {
    Log(MsgStr(text));
    m_edits[field]->SelectAll();
    // The text is selected in any case, but the focus moves only to a field that can be edited,
    // and only while window services exist.
    if (IWindowServices* services = GetWindowServices(); services && !m_edits[field]->m_readOnly)
        services->SetFocusWindow(m_edits[field]);
}

void UIBargainSaleToolWnd::Send(const uint8_t* bytes, int length) {
    shell::Need<IItemWndNeighbours>().SendPacket(bytes, length);
}

void UIBargainSaleToolWnd::Search() {
    const std::string name = Field(kName);
    if (name.empty()) {
        RefuseField(kNameEmpty, kName);
        return;
    }
    game::Request request(kSearchPacket);
    request.U16(0).U32(uint32_t(g_session.m_aid));
    // The name goes out with its exact byte count and no closing zero, so the packet's length
    // varies with it.
    request.Bytes(reinterpret_cast<const uint8_t*>(name.data()), name.size());
    const std::vector<uint8_t>& packet = request.WithLength();
    Send(packet.data(), int(packet.size()));
}

void UIBargainSaleToolWnd::Add() {
    std::string fields[kFieldCount];
    for (int i = 0; i < kFieldCount; ++i) fields[i] = Field(i);
    const bargain::Refusal refusal = bargain::CheckForm(fields);
    if (refusal.text) {
        RefuseField(refusal.text, refusal.field);
        return;
    }
    const auto number = [&fields](int field) { return std::atoi(fields[field].c_str()); };
    // The start is kept in the member because the server's answer does not bring it back to
    // OnAnswer, which needs it for the log line.
    m_startTime = bargain::StartTime(std::time(nullptr), number(kMonth), number(kDay), number(kHour), number(kMinute));
    game::Request request(kRegisterPacket);
    request.U32(uint32_t(g_session.m_aid)).U16(uint32_t(std::atoi(m_itemIdText->GetText().c_str())) & 0xFFFF);
    request.U32(uint32_t(number(kAmount))).U32(uint32_t(m_startTime)).U8(uint32_t(number(kDuration)));
    Send(request.Done().data(), int(request.Size()));
}

// The meaning of b depends on the kind: for a search (0) it is the item id, with 0 for not found,
// while for a registration (1) and a deletion (2) it is a result code.
void UIBargainSaleToolWnd::OnAnswer(int kind, intptr_t b, intptr_t c) {
    switch (kind) {
    case 0:
        if (b != 0) {
            m_itemValue = int(c);
            m_itemIdText->SetText(std::to_string(int(b)).c_str());
            SetUnlocked(true);
        } else {
            // The name is kept and selected, ready to be retyped, while EmptyForm clears the id
            // and the other fields of an earlier search.
            RefuseField(kNotFound, kName);
            SetUnlocked(false);
            EmptyForm();
        }
        return;
    case 1:
        if (b == 0) {
            const std::tm start = LocalTime(std::time_t(m_startTime));
            // The end is reckoned in seconds, so the date moves on by itself: a start at 22:00
            // with 5 hours ends at 03:00 the next day, barring a clock change. The product is 64
            // bits wide.
            const std::tm end = LocalTime(std::time_t(m_startTime + int64_t(std::atoi(Field(kDuration).c_str())) * 3600));
            Log(text::CheckedFormat(MsgStr(kRegistered),
                                    {Field(kName), m_itemValue, std::atoi(Field(kAmount).c_str()), start.tm_mon + 1,
                                     start.tm_mday, start.tm_hour, start.tm_min, end.tm_mon + 1, end.tm_mday,
                                     end.tm_hour, end.tm_min}));
            Log(MsgStr(kRegisteredNote));
            m_deleteButton->SetDisabled(false);
            // Once registered, the values are frozen on screen, and the id text stays filled for
            // Delete to read.
            SetFieldsEditable(false);
        } else if (b == 1) {
            Log(MsgStr(kRegisterFailed));
        } else if (b == 2) {
            Log(MsgStr(kAlreadyOnSale));
        }
        return;
    case 2:
        if (b == 1) {
            Log(MsgStr(kDeleteFailed));
            return;
        }
        // The log line reads the name field, so it has to be written before the fields are
        // emptied.
        Log(text::CheckedFormat(MsgStr(kDeleted), {Field(kName)}));
        m_edits[kName]->SetText("");
        EmptyForm();
        SetUnlocked(false);
        m_itemValue = 0;
        m_startTime = 0;
        Invalidate();
        return;
    default: return;
    }
}

intptr_t UIBargainSaleToolWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        switch (a) {
        case kClose: {
            // Closing only sends a request; the command is not passed to the frame window, so the
            // window stays until it is closed from elsewhere.
            game::Request request(kClosePacket);
            request.U32(uint32_t(g_session.m_aid));
            Send(request.Done().data(), int(request.Size()));
            return 0;
        }
        case kSearch: Search(); return 0;
        case kAdd:
            // kAdd is also the window's default command, so the button's state is tested here
            // before the form is read.
            if (!m_addButton->m_disabled) Add();
            return 0;
        case kDelete: {
            game::Request request(kDeletePacket);
            request.U32(uint32_t(g_session.m_aid)).U16(uint32_t(std::atoi(m_itemIdText->GetText().c_str())) & 0xFFFF);
            Send(request.Done().data(), int(request.Size()));
            return 0;
        }
        default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
    case kMsgAnswer: OnAnswer(int(a), b, c); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void RegisterBargainSaleToolWnd() {
    RegisterWindowConstructor(UIBargainSaleToolWnd::kWindowId, [](int) -> UIWindow* { return new UIBargainSaleToolWnd; });
}

void UnregisterBargainSaleToolWnd() { UnregisterWindowConstructor(UIBargainSaleToolWnd::kWindowId); }
