// Marked-up texts from quest data: message 29 of the marked-up text view on
// arbitrary text, laid out, scrolled, drawn and clicked. Every piece takes at
// least one byte of the text and every row but the first begins with a
// piece, so the counts are held to bounds drawn from the input's size: a
// parse that stalls or makes pieces without end is caught (one that stalls
// without making any trips the run's time limit).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/controls/ui_text_view_ex.h"
#include "../../tests/ui/fake_window_services.h"
#include "../../tests/ui/fixed_width_fonts.h"

namespace {

constexpr size_t kMaxText = 2048;

void Check(bool condition) {
    if (!condition) std::abort();
}

struct World {
    FixedWidthFonts fonts{false};
    FakeWindowServices services;
    UITextViewEX view;
    World() {
        shell::Install<IWindowServices>(&services);
        view.CreateAt(0, 0, 180, 90, 0);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    if (size == 0) return 0;
    const uint8_t settings = data[0];
    // Quest texts are short; each piece is a window with its own surface.
    const std::string text(reinterpret_cast<const char*>(data + 1), std::min<size_t>(size - 1, kMaxText));
    UITextViewEX& view = world.view;
    // The recording services would grow over a long run.
    world.services.deleted.clear();
    world.services.forgotten.clear();
    world.services.openedIds.clear();
    world.services.cursorActions.clear();
    view.Resize(40 + (settings & 7) * 40, 90);
    view.SendMsg(nullptr, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text.c_str()));
    Check(view.m_pieces.size() <= text.size());
    Check(!view.m_rows.empty() && view.m_rows.size() <= view.m_pieces.size() + 1);
    Check(view.m_children.size() == view.m_pieces.size() + 2);
    size_t placed = 0;
    for (const auto& row : view.m_rows) placed += row.size();
    Check(placed == view.m_pieces.size());
    view.SendMsg(nullptr, UIListBox::kMsgScrollV, static_cast<int8_t>(settings));
    view.OnDraw();
    if (settings & 0x80) {
        for (UIString* piece : view.m_pieces) {
            piece->OnDraw();
            piece->OnSetCursor(1, 1);
            piece->OnLBtnUp(1, 1);
        }
    }
    if (settings & 0x40) view.ResetContent();
    return 0;
}
