/*
 * Puts requests from others and from the game to the player as question boxes and turns the
 * pressed button into an answer. An opening message stores the request's ids and sets the
 * question; a later command message with OK or Cancel sends the answer and closes the box. Prompts
 * that ask about a named party hand most of this to the shared NamedPromptMsg, while the others
 * switch on the message themselves and pass the rest to PromptMsg. The prompts with a snapshot
 * also record their commands for a replay, and restore by sending themselves their opening message
 * again. The window ids must be registered before the registry can construct a prompt.
 */
#include "windows/items/trade/request_prompts.h"

#include "game/mode_messages.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/window/window_services.h"
#include "windows/items/trade/request_prompt_neighbours.h"

namespace {

constexpr int kOk = UIExchangeAcceptWnd::kOk, kCancel = UIExchangeAcceptWnd::kCancel;
// The questions.
constexpr int kPartyText = 94, kGuildText = 377, kAllyText = 393, kCoupleText = 737, kBabyText = 794,
              kBabyFinalText = 888, kFriendFormat = 818, kStarPlaceText = 1028, kStarPlaceTenText = 1263,
              kEquipText = 1327, kMixText = 1584;
constexpr int kStarPlaceTen = 10;
// The guild helper windows an accepted invitation closes.
constexpr int kGuildHelperWnds[] = {window_ids::kGuildTipWnd, window_ids::kCreateGuildWnd, window_ids::kGuildHelperWnd};
// The second NPC shop and sell windows a confirmed hand-in closes.
constexpr int kExchangeWnds[] = {window_ids::kExchangeShopWnd, window_ids::kExchangeSellWnd};

IRequestPromptNeighbours& Neighbours() { return shell::Need<IRequestPromptNeighbours>(); }

// Commands with another code get no answer and leave the prompt open.
bool IsAnswer(intptr_t button) { return button == kOk || button == kCancel; }

// Does nothing while no window services are installed.
void CloseWindow(int id) {
    if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(id);
}

// The result borrows the string's buffer, so the string must outlive the SendMsg call it is passed
// to.
intptr_t TextArg(const std::string& text) { return reinterpret_cast<intptr_t>(text.c_str()); }

} // namespace

// --- Party ---

intptr_t UIJoinPartyAcceptWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                       intptr_t d) {
    // Recorded before the handling below, which may close the window.
    if (message == kMsgCommand) RecordReplayMsg(a, b, c, d);
    // The description holds the window id, the opening message, the question text, the mode
    // message of the answer and the tag that begins the snapshot; the shared handler works from
    // these alone.
    return NamedPromptMsg({kWindowId, kMsgInvite, kPartyText, mode_msg::kPartyAnswer, kTagBegin},
                          sender, message, a, b, c, d);
}

// Only the shown name is handed to the snapshot, under the same tag the restore looks for; the
// party id is not.
std::vector<uint8_t> UIJoinPartyAcceptWnd::GetSnapshotData() { return PromptSnapshot(kTagBegin, &m_shownName); }

// --- Guild ---

intptr_t UIJoinGuildAcceptWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                       intptr_t d) {
    if (message == kMsgCommand) RecordReplayMsg(a, b, c, d);
    // OK is caught here because accepting also closes the guild helper windows. Cancel and the
    // other messages go on to the shared handler.
    if (message == kMsgCommand && a == kOk) {
        CloseWindow(kWindowId);
        for (int id : kGuildHelperWnds) CloseWindow(id);
        Neighbours().SendModeMsg(mode_msg::kGuildAnswer, m_targetId, 1, 0);
        return 0;
    }
    return NamedPromptMsg({kWindowId, kMsgInvite, kGuildText, mode_msg::kGuildAnswer, kTagBegin},
                          sender, message, a, b, c, d);
}

std::vector<uint8_t> UIJoinGuildAcceptWnd::GetSnapshotData() { return PromptSnapshot(kTagBegin, &m_shownName); }

// --- Alliance and couple: no restore of their own ---

intptr_t UIAllyGuildAcceptWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                       intptr_t d) {
    // The description ends without a tag, since this prompt overrides no GetSnapshotData and has
    // no tag to restore from.
    return NamedPromptMsg({kWindowId, kMsgRequest, kAllyText, mode_msg::kAllyAnswer}, sender, message, a, b, c, d);
}

intptr_t UICoupleAcceptWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                    intptr_t d) {
    return NamedPromptMsg({kWindowId, kMsgRequest, kCoupleText, mode_msg::kCoupleAnswer}, sender, message, a, b, c, d);
}

// --- Baby, in two steps ---

intptr_t UIBabyAcceptWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    if (message == kMsgCommand) RecordReplayMsg(a, b, c, d);
    if (message == kMsgCommand && a == kOk) {
        // Nothing is answered until the second question is.
        const int32_t target = m_targetId;
        IWindowServices* services = GetWindowServices();
        CloseWindow(kWindowId);
        // The id travels on as the second prompt's opening message: a request from 150 opens
        // window 2 with a = 150, which that prompt keeps and sends back in its answer. When the
        // window cannot be opened, next is null and no message is sent.
        if (UIWindow* next = services ? services->OpenWindowById(UIBabyAcceptWnd2::kWindowId) : nullptr)
            next->SendMsg(nullptr, UIBabyAcceptWnd2::kMsgRequest, target);
        return 0;
    }
    // Cancel in the first step comes here and refuses with the same mode message the second step
    // uses, so the receiver sees one kind of answer for both steps.
    return NamedPromptMsg({kWindowId, kMsgRequest, kBabyText, mode_msg::kBabyAnswer, kTagBegin}, sender, message, a, b, c, d);
}

std::vector<uint8_t> UIBabyAcceptWnd::GetSnapshotData() { return PromptSnapshot(kTagBegin, &m_shownName); }

intptr_t UIBabyAcceptWnd2::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                   intptr_t d) {
    if (message == kMsgCommand) RecordReplayMsg(a, b, c, d);
    switch (message) {
    // The final question is a fixed text without a name, which is why this prompt keeps only the
    // id and does not use the named handler.
    case kMsgRequest: m_targetId = int32_t(a); SetQuestion(MsgStr(kBabyFinalText)); return 0;
    case kMsgRestore: {
        std::string unused;
        bool found = false;
        // No entry is asked for (tag 0, size 0), as the snapshot has none; name and flag only fill
        // the parameters. A readable record is enough to show the question again, with 0 as the
        // id.
        if (ReadRestore(a, b, kTagBegin, 0, 0, &unused, &found)) SendMsg(this, kMsgRequest, 0);
        return 0;
    }
    case kMsgCommand:
        if (IsAnswer(a)) Answer(kWindowId, mode_msg::kBabyAnswer, m_targetId, a == kOk);
        return 0;
    default: return PromptMsg(sender, message, a, b, c, d);
    }
}

// The null pointer stands for a snapshot without a name.
std::vector<uint8_t> UIBabyAcceptWnd2::GetSnapshotData() { return PromptSnapshot(kTagBegin, nullptr); }

// --- Friend ---

intptr_t UIJoinFriendAcceptWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                        intptr_t d) {
    if (message == kMsgCommand) RecordReplayMsg(a, b, c, d);
    switch (message) {
    case kMsgRequest: {
        m_firstId = int32_t(a);
        m_secondId = int32_t(b);
        // The name arrives as a pointer in an integer argument. It is copied into m_shownName,
        // which the snapshot reads later, and null becomes an empty name.
        const char* name = reinterpret_cast<const char*>(c);
        m_shownName = name ? name : "";
        // The name is a server text: it fills the format, never forms it.
        SetQuestion(text::CheckedFormat(MsgStr(kFriendFormat), {m_shownName}).c_str());
        return 0;
    }
    case kMsgRestore: {
        std::string name;
        // Both ids are 0 after a restore, as the snapshot carries only the name. The local string
        // lives until SendMsg returns, and the request copies it.
        if (ReadRestoredName(a, b, kTagBegin, &name)) SendMsg(this, kMsgRequest, 0, 0, TextArg(name));
        return 0;
    }
    case kMsgCommand:
        // Three values go back: both ids as received, then 1 for OK or 0 for Cancel.
        if (IsAnswer(a)) Answer(kWindowId, mode_msg::kFriendAnswer, m_firstId, m_secondId, a == kOk);
        return 0;
    default: return PromptMsg(sender, message, a, b, c, d);
    }
}

std::vector<uint8_t> UIJoinFriendAcceptWnd::GetSnapshotData() { return PromptSnapshot(kTagBegin, &m_shownName); }

// --- Star place ---

intptr_t UIStarPlaceAcceptWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                       intptr_t d) {
    if (message == kMsgCommand) RecordReplayMsg(a, b, c, d);
    switch (message) {
    case kMsgRequest:
        m_placeKind = int32_t(a);
        // The cast drops the upper bytes before the comparison: 266 (0x010A) has the low byte 10
        // and so gets the text for ten.
        SetQuestion(MsgStr(uint8_t(m_placeKind) == kStarPlaceTen ? kStarPlaceTenText : kStarPlaceText));
        return 0;
    case kMsgRestore: {
        std::string kind;
        bool found = false;
        // The kind is a one-byte entry tagged 0x54C6, two above the opening tag. The found flag
        // must hold before kind[0] is read. The byte replaces the low byte of m_placeKind and
        // leaves the others: 0x0300 with a saved 10 gives 0x030A. Its cast to uint8_t keeps a byte
        // of 0x80 or more from spreading its sign into the upper bits.
        if (ReadRestore(a, b, kTagBegin, uint16_t(kTagBegin + 2), 1, &kind, &found) && found)
            SendMsg(this, kMsgRequest, (m_placeKind & ~0xFF) | uint8_t(kind[0]));
        return 0;
    }
    case kMsgCommand:
        // OK answers with the whole m_placeKind, not just its low byte.
        if (a == kOk) Answer(kWindowId, mode_msg::kStarPlaceAnswer, m_placeKind);
        else if (a == kCancel) CloseWindow(kWindowId);
        return 0;
    default: return PromptMsg(sender, message, a, b, c, d);
    }
}

std::vector<uint8_t> UIStarPlaceAcceptWnd::GetSnapshotData() {
    // Built with a length of one, so a kind of 0 is still stored as a byte and not taken for an
    // empty text.
    const std::string kind(1, char(uint8_t(m_placeKind)));
    return PromptSnapshot(kTagBegin, &kind);
}

// --- The second NPC exchange's hand-in and the equip confirmation: a
// replay shows them with their placeholder ---

intptr_t UIMixAcceptWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    switch (message) {
    case kMsgRequest: SetQuestion(MsgStr(kMixText)); return 0;
    case kMsgCommand:
        if (a == kOk) {
            // The mode message carries only zeros, so the handed-in rows are not in it; the
            // session's shop lists are cleared only after it has been sent. Cancel closes the
            // prompt alone and leaves the lists and the shop windows as they are.
            for (int id : kExchangeWnds) CloseWindow(id);
            Neighbours().SendModeMsg(mode_msg::kSellToBuyingStore, 0, 0, 0);
            CloseWindow(kWindowId);
            g_session.ClearShopLists();
        } else if (a == kCancel) {
            CloseWindow(kWindowId);
        }
        return 0;
    default: return PromptMsg(sender, message, a, b, c, d);
    }
}

intptr_t UIYourItemWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                intptr_t d) {
    switch (message) {
    case kMsgRequest:
        m_itemIndex = int32_t(a);
        m_wearLocation = int32_t(b);
        SetQuestion(MsgStr(kEquipText));
        return 0;
    case kMsgCommand:
        if (a == kOk) {
            const uint16_t index = uint16_t(m_itemIndex);
            const uint32_t location = uint32_t(m_wearLocation);
            // Written byte by byte, low byte first, so neither padding nor the machine's byte
            // order matters. Index 5 with location 2 gives 98 09 05 00 02 00 00 00.
            const uint8_t packet[8] = {uint8_t(kEquipPacket), uint8_t(kEquipPacket >> 8), uint8_t(index),
                                       uint8_t(index >> 8), uint8_t(location), uint8_t(location >> 8),
                                       uint8_t(location >> 16), uint8_t(location >> 24)};
            Neighbours().SendPacket(packet, int(sizeof packet));
            CloseWindow(kWindowId);
        } else if (a == kCancel) {
            CloseWindow(kWindowId);
        }
        return 0;
    default: return PromptMsg(sender, message, a, b, c, d);
    }
}

// --- Registration ---

namespace {

// Makes a new prompt whenever the registry calls the constructor function; Prompt needs a default
// constructor and a kWindowId of its own.
template <class Prompt>
void RegisterPrompt() {
    RegisterWindowConstructor(Prompt::kWindowId, [](int) -> UIWindow* { return new Prompt; });
}

// Has to name the same prompts as RegisterRequestPrompts: an id left out here would stay
// registered after UnregisterRequestPrompts.
constexpr int kPromptIds[] = {UIExchangeAcceptWnd::kWindowId, UIJoinPartyAcceptWnd::kWindowId,
                              UIJoinGuildAcceptWnd::kWindowId, UIAllyGuildAcceptWnd::kWindowId,
                              UICoupleAcceptWnd::kWindowId,    UIBabyAcceptWnd::kWindowId,
                              UIJoinFriendAcceptWnd::kWindowId, UIBabyAcceptWnd2::kWindowId,
                              UIStarPlaceAcceptWnd::kWindowId, UIYourItemWnd::kWindowId,
                              UIMixAcceptWnd::kWindowId};

} // namespace

// A new prompt needs a line here and its id in kPromptIds.
void RegisterRequestPrompts() {
    RegisterPrompt<UIExchangeAcceptWnd>();
    RegisterPrompt<UIJoinPartyAcceptWnd>();
    RegisterPrompt<UIJoinGuildAcceptWnd>();
    RegisterPrompt<UIAllyGuildAcceptWnd>();
    RegisterPrompt<UICoupleAcceptWnd>();
    RegisterPrompt<UIBabyAcceptWnd>();
    RegisterPrompt<UIJoinFriendAcceptWnd>();
    RegisterPrompt<UIBabyAcceptWnd2>();
    RegisterPrompt<UIStarPlaceAcceptWnd>();
    RegisterPrompt<UIYourItemWnd>();
    RegisterPrompt<UIMixAcceptWnd>();
}

void UnregisterRequestPrompts() {
    for (int id : kPromptIds) UnregisterWindowConstructor(id);
}
