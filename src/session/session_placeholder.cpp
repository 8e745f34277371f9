/*
 * Holds the global session object and brings it from program start to a usable state. StartUp
 * seeds the random generator, copies the options into the session and into the window and sprite
 * globals, loads the data tables and, for service type 0, creates the font store and fills it. The
 * option lookup here answers with the default it is given, so LoadOptions produces fixed values.
 * Job names sit in a vector indexed by job number, and the destructor releases the fonts.
 */
#include "session/session_placeholder.h"

#include "data/items/item_info_mgr.h"
#include "files/formats/spr_res.h"
#include "platform/core/clock.h"
#include "platform/core/settings.h"
#include "platform/core/fs.h"
#include "platform/window/process_backend.h"
#include "render/overlays.h"
#include "render/text/embed_font.h"
#include "render/text/font_kinds.h"
#include "shell/error_msg_box.h"
#include "shell/globals.h"
#include "text/language_globals.h"

#include <cstdlib>

CSession g_session;

void CSession::Init(const std::string& programFolder) {
    platform::SettingsStore& store = platform::ProcessSettings();
    store.SetString("HKEY_CURRENT_USER\\Software\\Lumetra\\QuorvaneOnline", "QvnPath", programFolder);
    store.Save();
}

// --- Item descriptions (start-up's first call) ---
void CSession::CreateItemInfoMgr() {
    CItemInfoMgr::CreateInstance();
    // The instance is fetched again after its creation and tested, so without one neither the load
    // nor the message box happens.
    CItemInfoMgr* items = CItemInfoMgr::GetInstance();
    if (items && !items->Init("System/iteminfo.lub"))
        platform::ShowProcessMessageBox("ItemInfo file Init", "Error", platform::MessageBoxButtons::Ok,
                                        platform::MessageBoxIcon::Error, false);
}
// --- end of item descriptions ---

void CSession::StartUp() { StartUp(g_serviceType); }

void CSession::LoadOptions() {
    m_isFullScreen = GetOptionValue("ISFULLSCREENMODE", 0) != 0;
    m_width = GetOptionValue("WIDTH", 640);
    m_height = GetOptionValue("HEIGHT", 480);
    m_bitsPerPixel = GetOptionValue("BITPERPIXEL", 16);
    m_isMouseExclusive = GetOptionValue("MouseExclusive", 1) != 0;
    ApplySpriteMode(GetOptionValue("SPRITEMODE", 2));
    // The window size globals follow the options in window mode only; in full screen they keep
    // their earlier values.
    if (!m_isFullScreen) {
        g_windowWidth = m_width;
        g_windowHeight = m_height;
    }
}

void ApplySpriteMode(int spriteMode) {
    g_spriteHalfWidth = spriteMode == 0 ? 1 : 0;
    g_spriteHalfHeight = spriteMode == 0 || spriteMode == 1 ? 1 : 0;
}

int CSession::GetOptionValue(const char*, int defaultValue) const { return defaultValue; }

// --- Job names ---------------------------------------------------------------

const std::string& CSession::GetJobName(int job) const {
    // A static empty string lets the method return a reference even for a job outside the table.
    static const std::string s_none;
    if (job < 0 || size_t(job) >= m_jobNames.size()) return s_none;
    return m_jobNames[size_t(job)];
}

void CSession::SetJobName(int job, const std::string& name) {
    if (job < 0) return;
    // Growing the table gives the jobs in between empty names. It can also move the strings, so a
    // reference from GetJobName must not be held across this call.
    if (size_t(job) >= m_jobNames.size()) m_jobNames.resize(size_t(job) + 1);
    m_jobNames[size_t(job)] = name;
}

// --- Fonts, screenshots and overlays ---

namespace {

class SessionFontHost final : public IEmbedFontHost {
public:
    std::string CurrentFolder() override { return platform::CurrentDirectory(); }
    void FatalError(const std::string& text) override {
        ErrorMsgBox(text);
        // _Exit ends the process without running destructors or exit handlers.
        std::_Exit(1);  // a client without its fonts does not start
    }
};

} // namespace

void CSession::StartUp(int serviceType) {
    std::srand(platform::NowMs());
    LoadOptions();
    LoadDataTables();
    if (serviceType != 0) return;
    CEmbedFont::Create(SystemFontEngine());
    SessionFontHost host;
    for (int i = 0; i < kEmbeddedFontCount; ++i) CEmbedFont::LoadFontFile(EmbeddedFontFileName(i), host);
}

CSession::~CSession() { CEmbedFont::Release(); }

std::string CSession::ReplaceUnderscores(const std::string& text) const {
    std::string out = text;
    for (char& c : out)
        if (c == '_') c = ' ';
    return out;
}

int CSession::IsViewUpsideDown() const { return g_distortionCycles != 0 && g_distortionMode == 2 ? 1 : 0; }
