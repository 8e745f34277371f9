/*
 * Lets the player type a new name for a character record and turns it into a rename request. The
 * record arrives as a message and fills the edit field; OK or Enter runs Confirm, which passes the
 * text to CheckRename and shows the boxes that it lists. An accepted name still needs a yes to the
 * question box, then goes into the session and out as a packet, after which the window closes. The
 * rules and the packet builder are free functions without window state, so they can be used and
 * checked apart from the window.
 */
#include "login/change_name_wnd.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "render/text/code_page.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_message_box.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace login {
namespace {

constexpr size_t kNameBytes = 24;
constexpr int kTooShort = 21, kBadName = 20, kEdgeBlank = 199, kTooLong = 531;
constexpr size_t kMinName = 4;
constexpr int kCodePage = 949;
} // namespace
} // namespace login

namespace {
constexpr int kYesNo = 2, kYes = 150, kConfirmText = 1213;
} // namespace

namespace login {
namespace {
// The maker's name in Korean script.
constexpr const char* kMakerHangul = "\xB7\xE7\xB8\xDE\xC6\xAE\xB6\xF3";

// Works byte by byte, so the result serves for comparing and not for display. The cast matters:
// std::tolower is undefined for negative values, and bytes from 0x80 up are negative where char is
// signed.
std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// The width never exceeds the byte count. The bytes B7 E7 61 62 make one double-byte character and
// two letters, so 2 + 1 + 1 gives 4.
bool IsNameWidthBelow(const std::string& name, int limit) {
    int width = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (text::IsLeadByte(kCodePage, byte)) {
            if (i + 1 < name.size()) width += 2, ++i;  // counted on the trail byte
        } else if (byte < 0x80) {
            width += 1;
        }
    }
    return width < limit;
}

// The name must have at least two bytes, because compare throws when its start lies past the end
// of head; both callers refuse names under four bytes first.
bool IsReservedName(const std::string& name, const std::string& reservedWord) {
    if (name.find(kMakerHangul) != std::string::npos) return true;
    const std::string lower = Lower(name);
    if (!reservedWord.empty() && lower.find(Lower(reservedWord)) != std::string::npos) return true;
    // Only the first five bytes are looked at.
    const std::string head = lower.substr(0, 5);
    // "ab[gm" is caught at offset 2, while "abc[gm" passes because its head is cut to "abc[g".
    for (size_t at = 0; at < 3; ++at)
        if (head.compare(at, 3, "[gm") == 0) return true;
    return false;
}

// The order of the checks decides which boxes appear: length first, then the word filter, then
// blanks at the edges, then the upper limit. Only a name that the filter refuses can collect two
// boxes. The outcome stays Refused unless a later step sets it.
RenameVerdict CheckRename(const std::string& name, bool clean, const std::string& reservedWord) {
    using Outcome = RenameVerdict::Outcome;
    RenameVerdict verdict;
    if (name.size() < kMinName) return verdict.boxes = {kTooShort}, verdict;
    const bool edge = CSession::HasEdgeBlank(name);
    if (!clean) {
        verdict.boxes.push_back(kBadName);
        if (edge) verdict.boxes.push_back(kEdgeBlank);
        return verdict;
    }
    if (edge) return verdict.boxes = {kEdgeBlank}, verdict;
    // Both limits are exclusive, so 23 bytes is the longest name accepted and the 24-byte field
    // keeps a closing zero.
    if (name.size() >= kNameBytes || !IsNameWidthBelow(name, int(kNameBytes))) {
        verdict.boxes = {kTooLong};
        verdict.outcome = Outcome::RefusedAndEmptied;
        return verdict;
    }
    verdict.outcome = IsReservedName(name, reservedWord) ? Outcome::Silent : Outcome::Confirm;
    return verdict;
}

// The layout is a 2-byte packet id, a 4-byte character id and a 24-byte name, 30 in all. Numbers
// go low byte first, so charId 0x01020304 is written as 04 03 02 01. All 24 name bytes are copied,
// so the caller must zero the unused tail.
std::vector<uint8_t> BuildRenameRequest(uint32_t charId, const char (&name)[24]) {
    std::vector<uint8_t> p(30, 0);
    p[0] = 0xfc, p[1] = 0x08;
    for (int i = 0; i < 4; ++i) p[2 + size_t(i)] = uint8_t(charId >> (8 * i));
    std::memcpy(p.data() + 6, name, kNameBytes);
    return p;
}

} // namespace login

void UIChangeNameWnd::OnCreate(int cx, int cy) {
    // The buttons are placed from the lower right corner: at 184 x 105, OK lands at (91, 81) and
    // Cancel at (138, 81).
    AddPictureButton(*this, "btn_ok", kOkId, cx - 93, cy - 24);
    AddPictureButton(*this, "btn_cancel", kCancelId, cx - 46, cy - 24);
    m_name = new UIBitmapEditCtrl;
    m_name->SetBitmap(QV_UI_FOLDER "login_interface\\name-edit.bmp");
    m_name->Create(m_name->m_w, m_name->m_h);
    m_name->Move(60, 44);
    m_name->SetMaxLength(int(sizeof m_renamed.name));
    m_name->m_id = kOkId;
    AddChild(m_name);
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(m_name);
    m_defaultId = kOkId;
}

void UIChangeNameWnd::OnDraw() {
    ClearDC(kColorKey);
    if (CBitmapRes* back = UIPicture(QV_UI_FOLDER "login_interface\\change_name.bmp")) DrawBitmap(0, 0, back, false);
}

void UIChangeNameWnd::Close() {
    // The deletion is queued because Close runs inside the window's own message handler, which
    // still has to return.
    if (IWindowServices* services = GetWindowServices()) services->QueueWindowDelete(this);
}

void UIChangeNameWnd::Confirm() {
    // Without a record there is nothing to rename, so OK does nothing until kMsgRecord has
    // delivered one.
    if (!m_record || !m_name) return;
    // The edit control holds at most 24 bytes; the name is read within them.
    const std::string text(m_name->GetText(), strnlen(m_name->GetText(), sizeof m_renamed.name));
    const login::RenameVerdict verdict = login::CheckRename(text, m_n.IsNameClean(text), m_n.ReservedNameWord());
    for (int box : verdict.boxes) m_n.ErrorMsg(m_n.MsgStr(box), 0);
    using Outcome = login::RenameVerdict::Outcome;
    if (verdict.outcome == Outcome::RefusedAndEmptied) m_name->SetText("");
    // Both refusals end here with the window still open, so the player can try again.
    if (verdict.outcome != Outcome::Confirm && verdict.outcome != Outcome::Silent) return;
    char name[24] = {};
    std::memcpy(name, text.data(), std::min(text.size(), sizeof name - 1));
    // The whole record is copied before its name is replaced, so m_renamed keeps every other field
    // of the character.
    m_renamed = *m_record;
    std::memcpy(m_renamed.name, name, sizeof name);
    // A reserved name has changed m_renamed by now, but no question is asked, nothing is sent and
    // the session stays as it was.
    if (verdict.outcome == Outcome::Silent) return;
    const std::string question = text::CheckedFormat(m_n.MsgStr(kConfirmText), {text});
    if (m_n.ErrorMsg(question, kYesNo) != kYes) return;
    // The session gets the id and name before the packet goes out, so both are in place whenever
    // the answer comes.
    g_session.m_renameCharId = int32_t(m_renamed.charId);
    std::memcpy(g_session.m_renameName, name, sizeof name);
    m_n.SendPacket(login::BuildRenameRequest(m_renamed.charId, name));
    Close();
}

intptr_t UIChangeNameWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    switch (message) {
    case kMsgRecord:
        // Just the pointer is kept, so the entry must stay valid for as long as Confirm can run.
        m_record = reinterpret_cast<const CHARACTER_INFO*>(a);
        if (m_record && m_name) {
            // The name field may be full without a closing zero, so strnlen bounds the read.
            const std::string name(m_record->name, strnlen(m_record->name, sizeof m_record->name));
            m_name->SetText(name.c_str());
        }
        return 0;
    case kMsgEnter: return SendMsg(this, kMsgCommand, kOkId);
    case kMsgCommand:
        if (a == kOkId) Confirm();
        else if (a == kCancelId) Close();
        return 0;
    default: return 0;
    }
}
