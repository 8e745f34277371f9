/*
 * Turns each account server reply into boxes, connection calls and the next step for the caller.
 * Handle dispatches on the packet id; acceptance, refusals and disconnection codes go to their own
 * methods, while the shorter replies are dealt with in place. Replies too short to decode mostly
 * leave everything as it is and return Stay. The wrong password count lives in the object across
 * replies, is raised while a refusal's text is chosen, and is cleared by an acceptance.
 */
#include "login/account_replies.h"

#include <ctime>

#include "text/checked_format.h"

namespace login {
namespace {

// The box of a third wrong password (service type 0), in the client's code page.
const char kThirdWrongPassword[] =
    "\xba\xf1\xb9\xd0\xb9\xf8\xc8\xa3\xb8\xa6 3\xc8\xb8 \xc0\xdf\xb8\xf8\xc0\xd4\xb7\xc2\xc7\xcf\xbf\xb4\xbd\xc0\xb4\xcf\xb4\xd9. \xba\xf1\xb9\xd0\xb9\xf8\xc8\xa3\xb8\xa6 \xc8\xae\xc0\xce\xc7\xd8\xc1\xd6\xbc\xbc\xbf\xe4.              \xc5\xac\xb6\xf3\xc0\xcc\xbe\xf0\xc6\xae \xbd\xc7\xc7\xe0\xc0\xbb \xc1\xbe\xb7\xe1\xc7\xd5\xb4\xcf\xb4\xd9.";

// The box of refusal code 16 (service type 0): change the password, then log in again.
const char kChangePassword[] =
    "\xba\xf1\xb9\xd0 \xb9\xf8\xc8\xa3 \xba\xaf\xb0\xe6 \xc8\xc4, \xb4\xd9\xbd\xc3 \xc1\xa2\xbc\xd3 "
    "\xc7\xd8\xc1\xd6\xbd\xc3\xb1\xe2 \xb9\xd9\xb6\xf8\xb4\xcf\xb4\xd9.";

// Refusal codes whose text carries the packet's text.
bool TextTakesArgument(int code) { return code == 6 || code == 17 || code == 100 || code == 101 || code == 5012; }

} // namespace

std::string CAccountReplies::Fill(int id, const text::FormatArg& arg) { return text::CheckedFormat(m_boxes.MsgStr(id), {arg}); }

std::string CAccountReplies::PlayTimeText(int32_t minutes, int32_t seconds) {
    // The negative values are markers only when both fields hold the same one; they must be tested
    // before the arithmetic below.
    if (minutes == -2 && seconds == -2) return m_boxes.MsgStr(680) + "\n";
    if (minutes == -3 && seconds == -3) return m_boxes.MsgStr(1052);
    if (minutes == -1 && seconds == -1) return m_boxes.MsgStr(725);
    const int64_t m = minutes, s = seconds;
    // Minutes are split into days, hours and minutes: 1501 gives 1501 / 1440 = 1 day, 25 % 24 = 1
    // hour and 1 minute. Seconds are split into minutes and seconds, so 125 gives 2 and 5.
    if (m != 0 && s != 0)
        return text::CheckedFormat(m_boxes.MsgStr(726), {m / 1440, m / 60 % 24, m % 60, s / 60, s % 60});
    if (m != 0) return m_boxes.MsgStr(533) + "\n" + text::CheckedFormat(m_boxes.MsgStr(677), {m / 1440, m / 60 % 24, m % 60});
    if (s != 0) return m_boxes.MsgStr(541) + "\n" + text::CheckedFormat(m_boxes.MsgStr(679), {s / 60, s % 60});
    return "\n";
}

std::string CAccountReplies::ShutdownTimeText(uint32_t secondsSince1970) {
    const time_t at = static_cast<time_t>(secondsSince1970);
    std::tm local{};
    // When the time cannot be converted, the text is shown with its placeholders unfilled.
    if (!localtime_r(&at, &local)) return m_boxes.MsgStr(2348);
    // The C library counts years from 1900 and months from 0, hence the two additions.
    return text::CheckedFormat(m_boxes.MsgStr(2348), {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                      local.tm_hour, local.tm_min, local.tm_sec});
}

AccountNext CAccountReplies::Handle(const uint8_t* data, size_t size) {
    if (size < 2) return AccountNext::Stay;
    switch (ReadU16(data)) {
    case 0x69:
        return OnAccepted(data, size);
    case 0x6a:
    case 0x83e:
    case 0x9a5:
        if (const auto refusal = ReadRefusal(data, size)) return OnRefusal(*refusal);
        return AccountNext::Stay;
    case 0x81:
        return size < 3 ? AccountNext::Stay : OnDisconnectCode(data[2]);
    case 0x1f1:
        // A notice that cannot be read still gives a box, with empty text, and still leads back to
        // the start screen.
        m_boxes.ErrorMsg(ReadNoticeText(data, size).value_or(""));
        return AccountNext::StartScreen;
    case 0x1be:
        if (m_boxes.YesNoMsg(m_boxes.MsgStr(691))) {
            // Yes keeps the connection open for the server's next reply; No closes it and sends
            // nothing.
            m_link.Send(BuildQuestionYes());
            return AccountNext::Stay;
        }
        m_link.Disconnect();
        return AccountNext::StartScreen;
    case 0x1b5:
        if (size < 10) return AccountNext::Stay;
        m_link.RearmWait();
        m_boxes.ErrorMsg(PlayTimeText(int32_t(ReadU32(data + 2)), int32_t(ReadU32(data + 6))));
        return AccountNext::Rearm;
    case 0x23d:
        m_boxes.ErrorMsg(m_boxes.MsgStr(1020));
        return AccountNext::Stay;
    case 0x986:
        if (size < 10) return AccountNext::Stay;
        m_boxes.ErrorMsg(ShutdownTimeText(ReadU32(data + 2)));
        m_link.AddShutdownWarning(int32_t(ReadU32(data + 2)), int32_t(ReadU32(data + 6)));
        return AccountNext::Stay;
    default:
        return AccountNext::Stay;
    }
}

AccountNext CAccountReplies::OnAccepted(const uint8_t* data, size_t size) {
    auto accepted = ReadAccountAccepted(data, size);
    if (!accepted) return AccountNext::Stay;
    // Stored only after the whole reply has been read, so a malformed one leaves the earlier
    // result, the connection and the count untouched.
    m_accepted = std::move(*accepted);
    m_link.Disconnect();
    m_wrongPasswords = 0;
    return AccountNext::ServerList;
}

std::string CAccountReplies::RefusalText(const Refusal& refusal) {
    // The count rises only when the first two tests hold, so other codes and service types never
    // change it. The third such refusal and those after it get the fixed text until an acceptance
    // resets the count.
    if (refusal.code == 1 && m_serviceType == 0 && ++m_wrongPasswords >= 3)
        return kThirdWrongPassword;
    if (refusal.code == 16 && m_serviceType == 0) return kChangePassword;
    const int id = RefusalTextId(refusal.code);
    // Code 16 ends up here for service types other than 0; the empty text tells OnRefusal to show
    // no box.
    if (id == 0) return {};
    return TextTakesArgument(refusal.code) ? Fill(id, refusal.text) : m_boxes.MsgStr(id);
}

std::string CAccountReplies::RefusalPage(int code) const {
    // Reads the count that RefusalText has just raised, so RefusalText has to run first for the
    // third refusal to open its page.
    if (code == 1 && m_serviceType == 0 && m_wrongPasswords >= 3) return m_pages.passwordHelp;
    if (code == 16 && m_serviceType == 0) return m_pages.passwordChange;
    if (code == 110) return m_boxes.MsgStr(2346);
    return {};
}

AccountNext CAccountReplies::OnRefusal(const Refusal& refusal) {
    // Code 18 alone leaves the connection open, though the result is still Quit.
    if (refusal.code != 18) m_link.Disconnect();
    const std::string text = RefusalText(refusal);
    if (!text.empty()) {
        const std::string shown = text + "(" + std::to_string(refusal.code) + ")";
        // Code 17 gets a Yes/No box, but the answer changes nothing.
        if (refusal.code == 17) (void)m_boxes.YesNoMsg(shown);
        else m_boxes.ErrorMsg(shown);
        // Looked up only after a box was shown, so a refusal without text opens no page.
        const std::string page = RefusalPage(refusal.code);
        if (!page.empty()) m_boxes.OpenWebPage(page);
    }
    return AccountNext::Quit;
}

std::string CAccountReplies::SignUpPage() {
    switch (m_serviceType) {
    case 1:
    case 3: return m_pages.signUp;
    case 2: return {};
    // Service types other than 1, 2 and 3 take the address from the message table instead of the
    // configured pages.
    default: return m_boxes.MsgStr(528);
    }
}

AccountNext CAccountReplies::OnDisconnectCode(int code) {
    m_link.Disconnect();
    const int id = DisconnectTextId(code, m_serviceType);
    // Code 107 maps to 1429 only for service type 0, and that text takes the number 9; for other
    // service types it maps to text 3, shown as it stands.
    const std::string text = code == 107 && id == 1429 ? Fill(id, 9) : m_boxes.MsgStr(id);
    const std::string shown = text + "(" + std::to_string(code) + ")";
    // Code 6 offers the sign-up page, opened on Yes when the service type has one. Either answer,
    // like every other code, ends in Quit.
    if (code == 6) {
        if (m_boxes.YesNoMsg(shown)) {
            const std::string page = SignUpPage();
            if (!page.empty()) m_boxes.OpenWebPage(page);
        }
    } else if (!text.empty()) m_boxes.ErrorMsg(shown);
    return AccountNext::Quit;
}

} // namespace login
