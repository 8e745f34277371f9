/*
 * Turns the service type into a language kind, code page, language object and font-escape choice,
 * and publishes them through globals. The four objects are owned here; g_language and the
 * installed IFontLanguage only borrow one of them. SelectLanguage may be called again to switch,
 * and DestroyLanguages withdraws the borrowed pointers before it frees anything.
 */
#include "text/select_language.h"

#include <memory>

#include "platform/window/process_backend.h"
#include "text/language_globals.h"
#include "text/language_variants.h"

namespace {

std::unique_ptr<CLanguage> g_objects[4];

struct LanguageSetting {
    int kind;
    int codePage;
    int object;        // index into g_objects
    int fontEscape;    // -1 unchanged, 0 cleared, 1 set
};

// Fills `out` even when it returns false, so the caller can go on with the default after its
// message.
bool SettingOf(int serviceType, LanguageSetting& out) {
    switch (serviceType) {
    case 0: out = {0, 949, 0, -1}; return true;
    case 2: out = {2, 932, 0, -1}; return true;
    case 3: out = {3, 936, 1, -1}; return true;
    case 4: out = {4, 950, 1, -1}; return true;
    case 5: out = {5, 874, 2, -1}; return true;
    case 10: out = {1, 0, 0, 1}; return true;
    case 11: out = {1, 0, 0, 0}; return true;
    case 12: case 18: out = {6, 1252, 0, 0}; return true;
    case 14: out = {1, 1251, 0, 0}; return true;
    case 15: out = {7, 1258, 0, 0}; return true;
    // Service 17 is a Western service: its texts are in the Western page.
    // (Code page 1145 is an EBCDIC page that would garble every text.)
    case 17: out = {1, 1252, 0, 0}; return true;
    case 19: out = {11, 1256, 3, -1}; return true;
    case 1: case 6: case 7: case 8: case 9: case 13: out = {1, 0, 0, -1}; return true;
    default: out = {1, 0, 0, -1}; return false;
    }
}

} // namespace

void SelectLanguage() {
    // Slot 0 answers for all four, as they are made and destroyed together; a call after
    // DestroyLanguages makes new ones.
    if (!g_objects[0]) {
        g_objects[0] = std::make_unique<CLanguage>();
        g_objects[1] = std::make_unique<CLanguageTC>();
        g_objects[2] = std::make_unique<CLanguageTH>();
        g_objects[3] = std::make_unique<CLanguageARB>();
    }
    LanguageSetting setting;
    if (!SettingOf(g_serviceType, setting)) {
        platform::ShowProcessMessageBox("no language setting !!!", "Error");
    }
    g_languageKind = setting.kind;
    g_codePage = setting.codePage;
    g_language = g_objects[setting.object].get();
    shell::Install<IFontLanguage>(g_language);
    // A value of -1 keeps the mode left by an earlier call.
    if (setting.fontEscape >= 0) g_fontEscapeMode = setting.fontEscape != 0;
    // Comes last so that server type 3 wins over a cleared mode, for example with service 12.
    if (g_serverType == 3) g_fontEscapeMode = true;
}

void DestroyLanguages() {
    // Cleared first, so that no global still points at an object while it is being destroyed.
    g_language = nullptr;
    shell::Install<IFontLanguage>(nullptr);
    for (int i = 3; i >= 0; --i) g_objects[i].reset();
}

CLanguage* GetLanguageObject(int index) {
    if (index < 0 || index > 3) return nullptr;
    return g_objects[index].get();
}
