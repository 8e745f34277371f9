#pragma once
// The character rename window (id 128, 184 x 105): a new name for the
// character the select window hands it. The name is checked, confirmed and
// sent as 0x8fc; the character server's answer comes back through the login
// mode.
#include <cstdint>
#include <string>
#include <vector>

#include "login/char_window_neighbours.h"
#include "login/character_info.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapEditCtrl;

namespace login {

// What the rename rules make of a name: the message boxes shown in order,
// and what follows them.
struct RenameVerdict {
    enum class Outcome { Refused, RefusedAndEmptied, Silent, Confirm };
    std::vector<int> boxes;
    Outcome outcome = Outcome::Refused;
};
// The checks of a press on OK, up to the confirmation. `clean` is the word
// filter's verdict; `reservedWord` the configured word no name may hold.
RenameVerdict CheckRename(const std::string& name, bool clean, const std::string& reservedWord);
// The name's width in code page 949: a single-byte character counts 1, a
// double-byte character 2 (on its trail byte); a lead byte without a trail
// and an invalid byte count nothing. True when the width is below `limit`.
bool IsNameWidthBelow(const std::string& name, int limit);
// Names refused without a word: the maker's name in Korean script, the
// reserved word in any case, or "[gm" starting at one of the first three
// bytes.
bool IsReservedName(const std::string& name, const std::string& reservedWord);
// The 30-byte rename request.
std::vector<uint8_t> BuildRenameRequest(uint32_t charId, const char (&name)[24]);

} // namespace login

class UIChangeNameWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kChangeNameWnd;
    static constexpr int kOkId = 147, kCancelId = 148;
    static constexpr int kMsgRecord = 34;

    explicit UIChangeNameWnd(login::ICharWindowNeighbours& neighbours) : m_n(neighbours) {}

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    // Record (34), Enter (as OK) and the two buttons; every other message,
    // Esc included, is ignored.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIBitmapEditCtrl* m_name = nullptr;
    const CHARACTER_INFO* m_record = nullptr;  // an entry of the login mode's list; not owned
    CHARACTER_INFO m_renamed{};                // the record with the new name, as sent

private:
    void Confirm();
    void Close();

    login::ICharWindowNeighbours& m_n;
};
