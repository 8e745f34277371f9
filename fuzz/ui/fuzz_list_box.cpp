// Lines, descriptions, messages and mouse events against a list box in each
// of its forms (plain, navigation, combo, server list), drawn after every
// step: server names and descriptions come from packets, so no line, scroll
// value or selection may read outside the lines.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/dc_bitmap.h"
#include "ui/controls/ui_list_box.h"
#include "ui/controls/ui_list_box_forms.h"
#include "../../tests/ui/fake_window_services.h"
#include "../../tests/ui/fixed_width_fonts.h"

namespace {

// The input read front to back; past its end every read gives zeros.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool More() const { return m_pos < m_size; }
    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    int32_t Int() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(Byte()) << (8 * i);
        return static_cast<int32_t>(value);
    }
    std::string Text() {
        const size_t length = Byte() % 48;
        std::string text;
        for (size_t i = 0; i < length && More(); ++i) text += static_cast<char>(Byte());
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

constexpr int kMessages[] = {0, 1, 6, 7, 8, 9, 10, 11, 12, 18, 19, 31, 39, 40, 83};

UIListBox* MakeList(int form) {
    switch (form % 4) {
    case 1: return new UIListBoxNavi;
    case 2: return new UIComboBox;
    case 3: return new UIServerListBox;
    default: return new UIListBox;
    }
}

void Step(Reader& in, UIListBox& list, std::string& scratch) {
    const uint8_t op = in.Byte();
    switch (op % 10) {
    case 0: list.AddItem(in.Text().c_str()); break;
    case 1:
        if (auto* servers = dynamic_cast<UIServerListBox*>(&list)) servers->m_descriptions.push_back(in.Text());
        break;
    case 2: {
        const int message = kMessages[in.Byte() % std::size(kMessages)];
        intptr_t a = in.Int();
        if (message == UIComboBox::kMsgAddLine) {
            scratch = in.Text();
            a = reinterpret_cast<intptr_t>(scratch.c_str());
        }
        list.SendMsg(nullptr, message, a);
        break;
    }
    case 3: list.ResetContent(); break;
    case 4: {
        const int x = static_cast<int8_t>(in.Byte()) * 2, y = static_cast<int8_t>(in.Byte()) * 2;
        switch (in.Byte() % 6) {
        case 0: list.OnLBtnDown(x, y); break;
        case 1: list.OnLBtnDblClk(x, y); break;
        case 2: list.OnMouseMove(x, y); break;
        case 3: list.OnLBtnUp(x, y); break;
        case 4: list.OnMouseHover(x, y); break;
        default: list.OnWheel(static_cast<int8_t>(x)); break;
        }
        break;
    }
    case 5:
        if (auto* navi = dynamic_cast<UIListBoxNavi*>(&list)) {
            navi->SetFlagBase(in.Int());
            navi->SetLineFlag(in.Int(), in.Byte() % 2);
        }
        break;
    case 6: {
        // A buffer of exactly the joined text, whatever length is asked.
        std::vector<char> buffer(static_cast<size_t>(list.GetTotalTextLength()) + 1);
        list.GetAllText(buffer.data(), in.Int());
        break;
    }
    case 7:
        // Owners pass a line count (or a line) here, never a negative number.
        list.SetVertBarPos(in.Int() & 0x7FFFFFFF);
        break;
    case 8: list.HitTestLine(in.Int(), in.Int()); break;
    default: list.m_curSel = in.Int(); break;
    }
}

// The window services without the record of pictures asked for, which
// nothing here reads (no picture is known: every one is answered null).
struct Services final : FakeWindowServices {
    CBitmapRes* GetBitmap(const char*) override { return nullptr; }
};

// The fonts are made once; each input's list stands alone (its surface is
// the one drawn into; an owner would only take a copy of it each step) and
// is deleted at the end, when the window services are made afresh (nothing
// captured or focused is left). The fonts keep no record of the runs drawn.
// The lists draw into one surface of the largest size an input asks for,
// handed from each input's list to the next: a window sized within the
// pixels it holds keeps them, cleared to the colour key as new and held to
// its size, so no input needs a fresh block of pixels.
struct Harness {
    static constexpr int kMaxWidth = 40 + 159, kMaxHeight = 8 + 159;
    Harness() { FreshServices(); }
    void FreshServices() {
        services.emplace();
        shell::Install<IWindowServices>(&*services);
    }
    FixedWidthFonts fonts{false};
    std::optional<Services> services;
    std::unique_ptr<CDCBitmap> surface{CreateDCBitmap(kMaxWidth, kMaxHeight)};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    static Harness* harness = new Harness;
    Reader in(data, size);
    UIListBox* list = MakeList(in.Byte());
    list->m_dc = std::move(harness->surface);
    const int height = 8 + in.Byte() % 160;
    list->CreateAt(4, 4, 40 + in.Byte() % 160, height, 0);
    std::string scratch;
    // Drawn after every step as the client draws: what the step changed is
    // redrawn; at the end everything is.
    while (in.More()) {
        Step(in, *list, scratch);
        list->DrawTree(false);
    }
    list->DrawTree(true);
    harness->surface = std::move(list->m_dc);
    delete list;
    harness->FreshServices();
    return 0;
}
