#pragma once
// What the login mode does with the account server's answers: the server
// list on acceptance, a box and the end of the program on a refusal or a
// disconnection code, a box and back to the start screen on a notice.
// Boxes and the connection are reached through the interfaces below.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "login/account_packets.h"
#include "text/checked_format.h"

namespace login {

class IAccountBoxes {
public:
    virtual ~IAccountBoxes() = default;
    // The message-table text of `id`.
    virtual std::string MsgStr(int id) = 0;
    // An OK box.
    virtual void ErrorMsg(const std::string& text) = 0;
    // A Yes/No box: true for Yes.
    virtual bool YesNoMsg(const std::string& text) = 0;
    // A page of the publisher in the web browser (http and https only).
    virtual void OpenWebPage(const std::string& url) = 0;
};

// The publisher's pages that the refusals open.
struct PublisherPages {
    std::string passwordHelp = "https://www.lumetrasoft.example/quorvane/account/password-help";
    std::string passwordChange = "https://www.lumetrasoft.example/quorvane/account/password";
    std::string signUp = "https://www.lumetrasoft.example/quorvane/join";
};

class IAccountLink {
public:
    virtual ~IAccountLink() = default;
    virtual void Send(const Packet& packet) = 0;
    virtual void Disconnect() = 0;
    // The waiting state's clock starts 90 s ahead: called before the
    // remaining play time is shown, so that no time-out runs out under its box.
    virtual void RearmWait() = 0;
    // Play-time shutdown warnings for the time scheduler: the shutdown time
    // and the server's current time, both in calendar seconds.
    virtual void AddShutdownWarning(int32_t shutdownTime, int32_t serverNow) = 0;
};

enum class AccountNext {
    Stay,        // nothing changes (unknown or short reply, a box only)
    ServerList,  // accepted: state 6
    StartScreen, // back to state 3
    Quit,        // the program ends
    Rearm,       // the remaining play time was shown (the wait was re-armed before its box)
};

class CAccountReplies {
public:
    CAccountReplies(IAccountBoxes& boxes, IAccountLink& link, int serviceType, PublisherPages pages = {})
        : m_boxes(boxes), m_link(link), m_serviceType(serviceType), m_pages(std::move(pages)) {}

    AccountNext Handle(const uint8_t* data, size_t size);

    const AccountAccepted& Accepted() const { return m_accepted; }
    int WrongPasswords() const { return m_wrongPasswords; }

private:
    AccountNext OnAccepted(const uint8_t* data, size_t size);
    AccountNext OnRefusal(const Refusal& refusal);
    AccountNext OnDisconnectCode(int code);
    std::string RefusalText(const Refusal& refusal);
    // The page a refusal's box leads to after OK, empty for none.
    std::string RefusalPage(int code) const;
    std::string SignUpPage();
    std::string PlayTimeText(int32_t minutes, int32_t seconds);
    // Text 2348 with the local date and time of the shutdown.
    std::string ShutdownTimeText(uint32_t secondsSince1970);
    // The text of `id` filled with `arg` by the checked formatter.
    std::string Fill(int id, const text::FormatArg& arg);

    IAccountBoxes& m_boxes;
    IAccountLink& m_link;
    int m_serviceType;
    PublisherPages m_pages;
    int m_wrongPasswords = 0;
    AccountAccepted m_accepted;
};

} // namespace login
