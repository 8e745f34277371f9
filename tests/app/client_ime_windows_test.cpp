// The window procedure's IME windows: after each handled composition event
// the key-stroke window follows the phonetic reading; the desktop gives no
// candidates, so the candidate window stays closed.
#include <gtest/gtest.h>

#include "platform/window/window.h"
#include "shell/neighbour_slot.h"
#include "text/ime_context.h"
#include "app/adapters/shell/client_window_input.h"
#include "text/language_globals.h"
#include "text/language_variants.h"
#include "ui/controls/ime_windows.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"

namespace {

platform::Event TextEvent(platform::EventType type, const char* text) {
    platform::Event event;
    event.type = type;
    event.text = text;
    return event;
}

TEST(ClientImeWindows, KeyStrokeWindowOpensWithTheReadingAndClosesAtTheEnd) {
    CLanguageTC language(0x0404, 0x0404);
    g_language = &language;
    g_windowMgr.DestroyAllWindows();
    {
        ClientLanguage input;
        // The client's wiring installs the main window's IME as the context.
        shell::ScopedInstall<IImeContext> ime(&input.ImeContext());
        language.OnImeKeyDown('1');
        input.OnTextEvent(TextEvent(platform::EventType::TextEditing, "x"), true);
        EXPECT_NE(g_windowMgr.FindWindowById(window_ids::kKeyStrokeWnd), nullptr);
        EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kCandidateWnd), nullptr);
        input.OnTextEvent(TextEvent(platform::EventType::TextInput, "y"), true);
        EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kKeyStrokeWnd), nullptr);
        EXPECT_EQ(language.GetInputText(), "y");
    }
    g_windowMgr.DestroyAllWindows();
    g_language = nullptr;
}

} // namespace
