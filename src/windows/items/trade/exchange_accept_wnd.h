#pragma once
// The yes/no prompt a trade request opens (window 32): "(name)" and the
// question of text 93, with the requester's number and level on a second
// line when the request carries them. OK accepts and Cancel refuses (mode
// message 50 with 3 or 4); Enter is OK, Esc does nothing. The box keeps its
// place in the window layout block.
//
// It is also the base of the other request prompts (request_prompts.h):
// they share its buttons, its layout handling and, where they write one,
// its snapshot of the name they show.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "windows/items/trade/choose_sell_buy_wnd.h"

struct LayoutRect;

// The trade prompt's second line: "PN : " and the number in letters, then
// "     Lv." and the level; empty unless number > 0 and 1 <= level <= 99.
// Service type 6 leaves out the number, type 12 writes "Nv." for "Lv.".
std::string TradeRequestNumberLine(uint32_t number, int level, int serviceType);
// The number in letters, one per decimal digit from the hundred-millions
// down, leading zeros left out; a top "digit" of 10 or more writes nothing.
std::string NumberAsLetters(uint32_t number);

class UIExchangeAcceptWnd : public UIChooseSellBuyWnd {
public:
    static constexpr int kWindowId = window_ids::kTradeRequestWnd;
    static constexpr int kOk = 147;
    static constexpr int kMsgLayout = 34, kMsgRequest = 50;
    static constexpr uint16_t kTagBegin = 0x5492, kTagEnd = 0x5493, kTagName = 0x5494;

    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    // Reads a restore (message 123's data and length): true only for a whole
    // list opened by `begin` whose records all lie inside the data. The last
    // record of `fieldTag` lands in `field`: a text of at most 259 bytes
    // (`width` 0) or exactly `width` bytes; any other makes it false.
    static bool ReadRestore(intptr_t data, intptr_t length, uint16_t begin, uint16_t fieldTag, size_t width,
                            std::string* field, bool* found);
    // The name of a sound list opened by `begin`, in its record begin + 2.
    static bool ReadRestoredName(intptr_t data, intptr_t length, uint16_t begin, std::string* name);

    LayoutRect* m_layoutInfo = nullptr;  // the box's entry in the layout block
    std::string m_shownName;             // the name the question shows (snapshot)

protected:
    // The messages every prompt shares: the layout entry, else the frame's.
    intptr_t PromptMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d);
    // Closes the window id, then sends the mode message.
    static void Answer(int windowId, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0);
    // "(name)" and the message-table text; keeps the name for the snapshot.
    void AskNamed(intptr_t name, int textId);
    // A prompt about a named requester: `open` (id, name) keeps the id and
    // asks; OK and Cancel close `windowId` and answer (id, 1 / 0). With a
    // snapshot of its own (`snapshotBegin` not 0) a restore reopens it with
    // id 0 and the name.
    struct NamedPrompt {
        int windowId, open, textId, answer;
        uint16_t snapshotBegin = 0;
    };
    intptr_t NamedPromptMsg(const NamedPrompt& prompt, UIWindow* sender, int message, intptr_t a, intptr_t b,
                            intptr_t c, intptr_t d);
    // A begin and an end record (begin + 1), with the text record (begin +
    // 2) between them when `text` is given.
    static std::vector<uint8_t> PromptSnapshot(uint16_t begin, const std::string* text);
};

// Registers the request prompts' constructors (windows 32, 35, 70, 72, 104,
// 105, 109, 110, 119, 138 and 163) with the window manager.
void RegisterRequestPrompts();
void UnregisterRequestPrompts();
