#pragma once
// The IME of the desktop as the platform layer reports it: UTF-8 composition
// (TextEditing) and result (TextInput) events. This turns them into the
// language object's IME notifications and typed characters. The desktop
// gives no candidate list, so none is ever offered from here.
//
// The window procedure keeps one object, makes it the IME context
// (shell::Install<IImeContext>) and hands it every text event with `g_language`: when the
// outcome says the IME was handled it refreshes the candidate and key-stroke
// windows; the typed bytes go one by one to CLanguage::OnChar while text
// entry is allowed, like character messages.
#include <string>

#include "text/ime_context.h"

namespace platform {
struct Event;
}
class CLanguage;

namespace text {

class PlatformIme final : public IImeContext {
public:
    std::u16string GetCompositionString() override { return m_composition; }
    std::u16string GetResultString() override { return m_result; }
    std::vector<uint8_t> GetCandidateList() override { return {}; }
    void CancelComposition() override;

    bool IsComposing() const { return m_composing; }

    struct Outcome {
        // The language object handled an IME notification: the window
        // procedure refreshes the IME windows from its state.
        bool imeHandled = false;
        // Characters typed outside a composition, in the language object's
        // code page, one byte per character message (OnChar), for the window
        // procedure to pass on while text entry is allowed.
        std::string typedBytes;
    };

    // Handles a TextEditing or TextInput event for `language` (this object
    // must be the installed IME context); other events are ignored.
    Outcome OnEvent(CLanguage& language, const platform::Event& event);

private:
    std::u16string m_composition;
    std::u16string m_result;
    bool m_composing = false;
};

} // namespace text
