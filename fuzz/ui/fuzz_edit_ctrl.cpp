// Typed bytes, selections, composition and focus changes against two edit
// fields (one masked) in the double-byte code page, drawn after each step:
// no step may read outside the texts however the caret and scroll move.
#include <cstddef>
#include <cstdint>
#include <string>

#include "text/ime_context.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "../../tests/ui/fake_window_services.h"
#include "../../tests/ui/fixed_width_fonts.h"

namespace {

// Both string getters answer with the same text, so the composing string and the result never
// differ here, and cancelling empties both. The candidate list is empty whatever the composition.
class FuzzIme final : public IImeContext {
public:
    std::u16string composition;
    std::u16string GetCompositionString() override { return composition; }
    std::u16string GetResultString() override { return composition; }
    std::vector<uint8_t> GetCandidateList() override { return {}; }
    void CancelComposition() override { composition.clear(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first two bytes size the fields before the loop starts, so shorter inputs cannot be
    // used.
    if (size < 2) return 0;
    g_codePage = 949;
    FixedWidthFonts fonts;
    FakeWindowServices services;
    FuzzIme ime;
    shell::Install<IWindowServices>(&services);
    shell::Install<IImeContext>(&ime);
    CLanguage language(0x0412, 0x0412);
    g_language = &language;
    {
        UIWindow form;
        form.Create(200, 60);
        auto* plain = new UIEditCtrl;
        auto* masked = new UIEditCtrl;
        masked->m_passwordChar = '*';
        // The first byte sets both the width and the length limit of the plain field: 130 gives a
        // width of 20 + 10 = 30 and a limit of 1 + 10 = 11.
        plain->Create(20 + data[0] % 120, 18);
        masked->Create(20 + data[1] % 120, 18);
        plain->m_maxLength = 1 + data[0] % 40;
        form.AddChild(plain);
        form.AddChild(masked);
        UIEditCtrl* fieldsByIndex[2] = {plain, masked};
        // Each step takes an operation byte and peeks at the next one as its argument, zero at the
        // end. Cases that use the argument skip it with their own increment; backspace and the
        // clock step leave it to be the next operation.
        for (size_t i = 2; i < size; ++i) {
            const uint8_t op = data[i];
            const uint8_t arg = i + 1 < size ? data[i + 1] : 0;
            switch (op % 8) {
            case 0: language.OnChar(arg); ++i; break;
            case 1: language.OnChar(kCharBackspace); break;
            // The two ends are independent of the text's length and may come reversed: 100 gives
            // 36 and 25.
            case 2: language.SetSelection(arg % 64, (arg / 4) % 64); ++i; break;
            case 3: services.SetFocusWindow(fieldsByIndex[arg % 2]); ++i; break;
            case 4: {
                // Lead bytes only: pairs, and a lone lead at odd lengths.
                const std::string text(arg % 50, static_cast<char>(0xB0 + arg % 3));
                fieldsByIndex[arg % 2]->SetText(text.c_str());
                ++i;
                break;
            }
            case 5: {
                // An odd argument composes one to three syllables (5 gives three); an even one
                // sends the message with an empty composition.
                ime.composition = arg % 2 ? std::u16string(1 + arg % 3, u'\xAC00') : std::u16string();
                bool handled = false;
                language.OnImeMessage(ImeMessage::Composition, 0, kGcsCompStr, handled);
                ++i;
                break;
            }
            case 6: fieldsByIndex[arg % 2]->SendMsg(nullptr, UIWindow::kMsgEnter); ++i; break;
            default: services.now += 250; break;
            }
            plain->OnDraw();
            masked->OnDraw();
        }
        // Focus is dropped while the fields still exist, since the form leaves scope right after
        // this.
        services.SetFocusWindow(nullptr);
    }
    // The globals point at locals of this call, so they are cleared before it returns and the next
    // input installs its own.
    g_language = nullptr;
    shell::Install<IImeContext>(nullptr);
    shell::Install<IWindowServices>(nullptr);
    g_codePage = 0;
    return 0;
}
