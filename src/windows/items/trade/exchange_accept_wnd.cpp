/*
 * Runs the trade request prompt and supplies the shared code for other yes/no request prompts. A
 * request message stores the name and fills the text viewer, and a button command closes the
 * window and sends the answer as a mode message. NamedPromptMsg does the same for prompts
 * described by a NamedPrompt record. Snapshots and restores use one tagged list layout:
 * PromptSnapshot writes it, ReadRestore checks it, and a restore reopens the prompt by sending it
 * its own opening message. The shown name is the state that links the question to the snapshot.
 */
#include "windows/items/trade/exchange_accept_wnd.h"

#include "game/mode_messages.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/window_layout.h"
#include "ui/window/window_services.h"
#include "windows/items/trade/request_prompt_neighbours.h"

namespace {

constexpr int kQuestionText = 93;
constexpr int kButtonsY = 96, kOkX = 189, kCancelX = 234;
constexpr int kAccept = 3, kRefuse = 4;
constexpr uint32_t kTopDivisor = 100000000;
constexpr int kMinLevel = 1, kMaxLevel = 99;
// Service types that change the number line.
constexpr int kServiceNoNumber = 6, kServiceNv = 12;

IRequestPromptNeighbours& Neighbours() { return shell::Need<IRequestPromptNeighbours>(); }

// Message arguments carry the name as a pointer, and a null one becomes an empty string, so
// callers can build text from the result without a check.
std::string NameOf(intptr_t name) {
    const char* text = reinterpret_cast<const char*>(name);
    return text ? text : "";
}

} // namespace

// Walks the divisors from the hundred-millions down to 1 and starts writing at the first non-zero
// digit, so later zeros are kept. 1005 gives four letters, for 1, 0, 0 and 5. Zero gives an empty
// string.
std::string NumberAsLetters(uint32_t number) {
    std::string letters;
    bool started = false;
    for (uint32_t divisor = kTopDivisor; divisor > 0; divisor /= 10) {
        // A 32-bit number can have ten digits, so the first quotient can reach 42. For 4200000007
        // it is 42: no letter is written, but started is set, and the eight digits 00000007
        // follow.
        const uint32_t digit = number / divisor;
        number %= divisor;
        if (digit != 0) started = true;
        // The letters every id code of the windows is written with, so
        // that a player reads the same letters for the same number.
        if (started && digit < 10) letters += CSession::IdCodeLetter(digit);
    }
    return letters;
}

std::string TradeRequestNumberLine(uint32_t number, int level, int serviceType) {
    // An empty result tells the caller to add no second line. A restored prompt takes this path,
    // because it is reopened with number 0 and level 0.
    if (number == 0 || level < kMinLevel || level > kMaxLevel) return {};
    std::string line;
    // The number is the partner's id code: the line says so.
    if (serviceType != kServiceNoNumber) line = "ID : " + NumberAsLetters(number);
    // With the number left out, the line still begins with these five spaces.
    line += serviceType == kServiceNv ? "     Nv." : "     Lv.";
    return line + std::to_string(level);
}

// --- What every prompt shares ---

intptr_t UIExchangeAcceptWnd::PromptMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                        intptr_t d) {
    // Messages other than the layout one go straight to UIFrameWnd, not through the direct base
    // class UIChooseSellBuyWnd.
    if (message != kMsgLayout) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    // The pointer is kept, not a copy of the entry, and SaveLayout writes through it later, so the
    // entry must outlive its use by this window.
    m_layoutInfo = reinterpret_cast<LayoutRect*>(a);
    if (!m_layoutInfo) return 0;
    auto* entry = static_cast<EXCHANGEACCEPTWNDINFO*>(m_layoutInfo);
    IWindowServices* services = GetWindowServices();
    const int sw = services ? services->GetScreenWidth() : 640, sh = services ? services->GetScreenHeight() : 480;
    // A stored place that does not suit the current screen size is replaced by the default before
    // the box moves there. Without window services, 640 x 480 is assumed.
    if (!entry->IsValid(sw, sh)) entry->SetDefault(sw, sh);
    Move(entry->x, entry->y);
    return 0;
}

// Static, with its arguments passed by value, so once the window is closed the mode message needs
// nothing from it. Callers should likewise touch no member after this call.
void UIExchangeAcceptWnd::Answer(int windowId, int message, intptr_t a, intptr_t b, intptr_t c) {
    if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(windowId);
    Neighbours().SendModeMsg(message, a, b, c);
}

void UIExchangeAcceptWnd::AskNamed(intptr_t name, int textId) {
    // The name is copied before the question is built, so the caller's buffer need only last for
    // the call.
    m_shownName = NameOf(name);
    SetQuestion(("(" + m_shownName + ")" + MsgStr(textId)).c_str());
}

intptr_t UIExchangeAcceptWnd::NamedPromptMsg(const NamedPrompt& prompt, UIWindow* sender, int message, intptr_t a,
                                             intptr_t b, intptr_t c, intptr_t d) {
    // The opening message differs from prompt to prompt, so it is compared here and not handled in
    // a switch.
    if (message == prompt.open) {
        m_targetId = int32_t(a);
        AskNamed(b, prompt.textId);
        return 0;
    }
    // A prompt with snapshotBegin 0 has no restore of its own, and the message falls through to
    // PromptMsg.
    if (message == kMsgRestore && prompt.snapshotBegin != 0) {
        std::string name;
        // The restored name goes back in through the virtual SendMsg, so a derived prompt sees it
        // like a live request. The local string lives until SendMsg returns, and AskNamed copies
        // it by then.
        if (ReadRestoredName(a, b, prompt.snapshotBegin, &name))
            SendMsg(this, prompt.open, 0, reinterpret_cast<intptr_t>(name.c_str()));
        return 0;
    }
    if (message != kMsgCommand) return PromptMsg(sender, message, a, b, c, d);
    // The comparison is passed as the answer: 1 for OK, 0 for Cancel. Other controls are
    // swallowed.
    if (a == kOk || a == kCancel) Answer(prompt.windowId, prompt.answer, m_targetId, a == kOk);
    return 0;
}

std::vector<uint8_t> UIExchangeAcceptWnd::PromptSnapshot(uint16_t begin, const std::string* text) {
    // Tags are derived from begin: 0x5492 opens the list, 0x5494 holds the text and 0x5493 closes
    // it. ReadRestoredName relies on the same offsets.
    std::vector<uint8_t> list = MakeTaggedRecord(begin, nullptr, 0);
    if (text) {
        // A longer text is cut to the limit that ReadRestore accepts, since an overlong record
        // would make the whole restore fail.
        const uint32_t size = uint32_t(std::min(text->size(), kTaggedRecordMaxText));
        AppendTaggedRecord(list, uint16_t(begin + 2), text->data(), size);
    }
    AppendTaggedRecord(list, uint16_t(begin + 1), nullptr, 0);
    return list;
}

bool UIExchangeAcceptWnd::ReadRestore(intptr_t data, intptr_t length, uint16_t begin, uint16_t fieldTag,
                                      size_t width, std::string* field, bool* found) {
    // This exit leaves `found` unwritten, so a caller has to initialise it or look at the result
    // first.
    if (!data || length <= 0) return false;
    bool fieldsSound = true;
    *found = false;
    // The callback runs while the list is still being read, so `field` may already be changed when
    // the result turns out false. Callers must use it only after true.
    const TaggedListResult read = ReadTaggedRecordList(
        reinterpret_cast<const uint8_t*>(data), size_t(length), begin, [&](const TaggedRecord& record) {
            if (record.header.tag != fieldTag) return;
            if (width == 0 ? !record.ReadText(*field) : record.header.length != width) {
                fieldsSound = false;
                return;
            }
            if (width != 0) field->assign(reinterpret_cast<const char*>(record.data), width);
            *found = true;
        });
    return read.end == TaggedListEnd::Closed && fieldsSound;
}

bool UIExchangeAcceptWnd::ReadRestoredName(intptr_t data, intptr_t length, uint16_t begin, std::string* name) {
    bool found = false;
    // A sound list without a name record also counts as a failure here, while ReadRestore alone
    // would report true with `found` false.
    return ReadRestore(data, length, begin, uint16_t(begin + 2), 0, name, &found) && found;
}

// --- The trade prompt ---

void UIExchangeAcceptWnd::OnCreate(int cx, int cy) {
    AddPictureButton(*this, "btn_ok", kOk, kOkX, kButtonsY);
    AddPictureButton(*this, "btn_cancel", kCancel, kCancelX, kButtonsY);
    m_defaultId = kOk;
    CreateTextViewer(cx, cy, "deal");
}

void UIExchangeAcceptWnd::SaveLayout() {
    // Without a layout message there is no entry, and the place is not saved.
    if (m_layoutInfo) m_layoutInfo->Set(m_x, m_y, m_w, m_h);
}

intptr_t UIExchangeAcceptWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                      intptr_t d) {
    // The command is recorded before the switch, because handling it may close the window.
    if (message == kMsgCommand) RecordReplayMsg(a, b, c, d);
    switch (message) {
    case kMsgRequest: {
        // Stored before the viewer check, so the snapshot has the name even if there is no viewer
        // to show it.
        m_shownName = NameOf(a);
        if (!m_textViewer) return 0;
        // Emptied first, so a repeated request replaces the old question.
        m_textViewer->ResetContent();
        const std::string first = "(" + m_shownName + ")" + MsgStr(kQuestionText);
        AddQuestionLine(first.c_str());
        const std::string second = TradeRequestNumberLine(uint32_t(b), int(c), Neighbours().ServiceType());
        if (!second.empty()) AddQuestionLine(second.c_str());
        return 0;
    }
    case kMsgRestore: {
        std::string name;
        if (!ReadRestoredName(a, b, kTagBegin, &name)) return 0;
        SendMsg(this, kMsgRequest, reinterpret_cast<intptr_t>(name.c_str()), 0, 0);
        // The session side needs the partner's name as well as the prompt, so a restore sets both.
        Neighbours().SetTradePartnerName(name);
        return 0;
    }
    case kMsgCommand:
        if (a == kOk || a == kCancel) Answer(kWindowId, mode_msg::kTradeAnswer, a == kOk ? kAccept : kRefuse);
        return 0;
    default: return PromptMsg(sender, message, a, b, c, d);
    }
}

// The name record is written even when no request has come yet; it is then empty.
std::vector<uint8_t> UIExchangeAcceptWnd::GetSnapshotData() { return PromptSnapshot(kTagBegin, &m_shownName); }
