#include "text/platform_ime.h"

#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "render/text/text_codec.h"
#include "text/language.h"

namespace text {

void PlatformIme::CancelComposition() {
    m_composition.clear();
    m_composing = false;
}

PlatformIme::Outcome PlatformIme::OnEvent(CLanguage& language, const platform::Event& event) {
    Outcome outcome;
    bool handled = false;
    if (event.type == platform::EventType::TextEditing) {
        if (event.text.empty()) {
            // The composition was dropped or finished.
            if (!m_composing) return outcome;
            m_composition.clear();
            language.OnImeMessage(ImeMessage::Composition, 0, kGcsCompStr, handled);
            language.OnImeMessage(ImeMessage::EndComposition, 0, 0, handled);
            m_composing = false;
            outcome.imeHandled = true;
            return outcome;
        }
        if (!m_composing) {
            m_composing = true;
            language.OnImeMessage(ImeMessage::StartComposition, 0, 0, handled);
        }
        m_composition = Utf8ToUtf16(event.text);
        language.OnImeMessage(ImeMessage::Composition, 0, kGcsCompStr, handled);
        outcome.imeHandled = true;
        return outcome;
    }
    if (event.type == platform::EventType::TextInput) {
        if (m_composing) {
            // The result of the composition: it replaces the composition.
            m_composition.clear();
            m_result = Utf8ToUtf16(event.text);
            language.OnImeMessage(ImeMessage::Composition, 0, kGcsCompStr | kGcsResultStr, handled);
            language.OnImeMessage(ImeMessage::EndComposition, 0, 0, handled);
            m_result.clear();
            m_composing = false;
            outcome.imeHandled = true;
            return outcome;
        }
        outcome.typedBytes = Utf8ToCodePage(language.GetCodePage(), event.text);
        return outcome;
    }
    // The desktop types no character for Backspace: its key down stands for
    // the backspace character, as typed text does for letters. While a
    // composition runs the input method takes the key itself.
    if (event.type == platform::EventType::KeyDown && event.key == platform::keys::kBack && !m_composing)
        outcome.typedBytes = "\b";
    return outcome;
}

} // namespace text
