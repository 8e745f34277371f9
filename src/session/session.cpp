#include "session/session.h"

#include "data/items/item_info_mgr.h"
#include "data/items/item_tables.h"
#include "data/lua/neighbours.h"
#include "data/lua/script_budget.h"
#include "files/formats/spr_res.h"
#include "platform/core/clock.h"
#include "platform/core/fs.h"
#include "platform/core/project_rand.h"
#include "platform/core/settings.h"
#include "render/overlays.h"
#include "render/text/code_page.h"
#include "render/text/embed_font.h"
#include "render/text/font_kinds.h"
#include "render/text/language_values.h"
#include "session/session_navigation.h"
#include "session/session_windows.h"
#include "shell/neighbour_slot.h"
#include "shell/error_msg_box.h"
#include "shell/globals.h"
#include "text/language_globals.h"

#include <unistd.h>

#include <cstdlib>

CSession g_session;
int g_lightmapOn = 1;

uint64_t SystemPhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return uint64_t(pages) * uint64_t(pageSize);
}

CSession::CSession() : m_physicalMemoryQuery(SystemPhysicalMemory) { m_useLuaDrawOnTop = 0; }

ISessionWindows* CSession::Windows() const {
    return shell::Has<ISessionWindows>() ? &shell::Need<ISessionWindows>() : nullptr;
}

ISessionNavigation* CSession::Navigation() const {
    return shell::Has<ISessionNavigation>() ? &shell::Need<ISessionNavigation>() : nullptr;
}

CSession::~CSession() {
    m_chatBanList.clear();
    m_worldMapPages.clear();
    CEmbedFont::Release();
    if (m_ownsItemInfoMgr) CItemInfoMgr::DestroyInstance();
}

void CSession::CreateItemInfoMgr() {
    if (!CItemInfoMgr::GetInstance()) m_ownsItemInfoMgr = CItemInfoMgr::CreateInstance();
    CItemInfoMgr* manager = CItemInfoMgr::GetInstance();
    if (!manager || !manager->Init()) DataErrorBox("ItemInfo file Init");
}

void CSession::Reset(const std::string& programFolder) {
    StoreResetValues();
    InitPetEmotionTable();
    platform::SettingsStore& store = platform::ProcessSettings();
    store.SetString("HKEY_CURRENT_USER\\Software\\Lumetra\\QuorvaneOnline", "QvnPath", programFolder);
    store.Save();
}

void CSession::Init() { Init(g_serviceType); }

namespace {

class SessionFontHost final : public IEmbedFontHost {
public:
    std::string CurrentFolder() override { return platform::CurrentDirectory(); }
    void FatalError(const std::string& text) override {
        ErrorMsgBox(text);
        std::_Exit(1);  // a client without its fonts does not start
    }
};

} // namespace

void CSession::Init(int serviceType) {
    qv::SeedRand(static_cast<uint32_t>(platform::NowMs()));
    InitBodyHitSounds();
    LoadXmlTables();  // the pets' and monsters' talk and the monsters' skill actions
    LoadMapNameTable();  // a missing table leaves every map "unknown"
    LoadBuyingStoreItemList();  // a missing list offers nothing to a buying store
    // The data and saved-setting scripts, before the job tables read them.
    LoadLuaDataFiles(g_serverType);
    LoadWeaponHitSounds();  // after the data scripts, which name the weapons' sounds
    InitAttackSounds();
    InitJobSpriteNames(serviceType);  // --- player characters: the job sprite names ---
    InitJobNames(serviceType);
    InitChatCommandTables(serviceType);
    InitDefaults();
    LoadOptions();
    // From here on a script call is part of a frame.
    m_luaBridge.SetCallBudget(ScriptBudget::kInPlay);
    if (serviceType != 0) return;
    CEmbedFont::Create(SystemFontEngine());
    SessionFontHost host;
    std::vector<std::string> fontFiles;
    for (int i = 0; i < kEmbeddedFontCount; ++i) fontFiles.emplace_back(EmbeddedFontFileName(i));
    // Read while start-up goes on; the first font made registers them.
    CEmbedFont::StartLoadingFontFiles(fontFiles, host);
}

void CSession::InitJobNames(int serviceType) {
    LoadJobNames(serviceType);
    m_skillUseLevels.assign(5301, 0);
    m_skillUseLevels10000.assign(17, 0);
    m_merSkillUseLevels.assign(243, 0);
    m_homunSkillUseLevels.assign(45, 0);
}

// The saved options (every one its default when there is no option file).
void CSession::LoadOptions() {
    g_isFullScreenMode = GetOptionValue("ISFULLSCREENMODE", 0) != 0 ? 1 : 0;
    g_displayWidth = GetOptionValue("WIDTH", 640);
    g_displayHeight = GetOptionValue("HEIGHT", 480);
    g_displayBitsPerPixel = GetOptionValue("BITPERPIXEL", 16);
    m_isMouseExclusive = GetOptionValue("MouseExclusive", 1) != 0 ? 1 : 0;
    m_isShowWhisperWnd = GetOptionValue("AutoOpen1to1Window", 1);
    m_isPlayWhisperOpenSound = GetOptionValue("PlaySound_Open1to1Window", 1);
    m_isShowWhisperWnd_Friend = GetOptionValue("AutoOpen1to1Window_Friend", 1);
    m_bLockMouse = uint8_t(GetOptionValue("LockMouse", 0));
    m_isMonsterSnapOn = m_monsterSnapOn_NoSkill;
    ApplySpriteMode(GetOptionValue("SPRITEMODE", 2));
    if (!g_isFullScreenMode) {
        g_windowWidth = g_displayWidth;
        g_windowHeight = g_displayHeight;
    }
}

void ApplySpriteMode(int spriteMode) {
    g_spriteHalfWidth = spriteMode == 0 ? 1 : 0;
    g_spriteHalfHeight = spriteMode == 0 || spriteMode == 1 ? 1 : 0;
}


void CSession::RedrawPlayerInfoWnds() {
    if (Windows()) Windows()->RedrawPlayerInfoWnds();
}

// --- Fonts, screenshots and overlays ---

// Stepped by characters of the client code page: the trail byte of a
// two-byte character may be '_' and stays.
std::string CSession::ReplaceUnderscores(const std::string& text) const {
    // By characters of the code page: a trail byte 0x5F is part of a letter.
    std::string out = text;
    ReplaceUnderscoresInPlace(out.data(), text::ResolveCodePage(0));
    return out;
}

int CSession::IsViewUpsideDown() const { return g_distortionCycles != 0 && g_distortionMode == 2 ? 1 : 0; }
