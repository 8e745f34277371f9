/*
 * Carries out the client's start-up, shut-down and window-procedure requests by forwarding them to
 * the globals and singletons that do the work. The object itself owns little: the IME, published
 * as the global context while the object lives, and a set of flags standing in for data managers.
 * Creation and destruction come in pairs, and the caller decides the order; the device, for one,
 * has to exist before its renderer is created. Input events go to the language object for text and
 * to the window manager for keys.
 */
#include "shell/client_services.h"

#include "effects/effect_mgr_placeholder.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "game/game_mode_placeholder.h"
#include "login/login_mode_placeholder.h"
#include "net/qvn_connection.h"
#include "net/reassembly_packet_mgr.h"
#include "net/socket_startup.h"
#include "platform/core/fs.h"
#include "platform/core/settings.h"
#include "render/device.h"
#include "render/math3d.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "replay/replay_mgr_placeholder.h"
#include "session/session_placeholder.h"
#include "shell/clientinfo/client_info.h"
#include "shell/crash_handler_placeholder.h"
#include "shell/data_neighbours.h"
#include "shell/globals.h"
#include "shell/mode.h"
#include "shell/opening_movie_placeholder.h"
#include "shell/registry_settings.h"
#include "shell/sound_mgr_placeholder.h"
#include "text/ime_context.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "text/platform_ime.h"
#include "ui/manager/ui_window_mgr_placeholder.h"
#include "windows/quest/quest_window_mgrs_placeholder.h"

#include <cstdio>

namespace {

// Any type other than kGameMode yields the login mode, so an unknown value does not fail.
std::unique_ptr<CMode> MakeMode(int type) {
    if (type == CModeMgr::kGameMode) return std::make_unique<CGameMode>();
    return std::make_unique<CLoginMode>();
}

bool IsSubModeChangeBlocked() { return g_windowMgr.m_isSubModeChangeBlocked; }

// Writes each byte as two lower-case digits, high half first: 0xa5 becomes "a5", and the 16 bytes
// give 32 characters with no separators.
std::string HexId(const uint8_t (&guid)[16]) {
    static const char kHex[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : guid) {
        s += kHex[b >> 4];
        s += kHex[b & 15];
    }
    return s;
}

} // namespace

struct ClientServices::Impl {
    text::PlatformIme ime;
    // The data-table managers (UI resources, towns, quests, clans, champion
    // monsters, sprite data, map properties) are not built yet: until they
    // are, start-up only records that they "exist" so the order holds.
    bool dataManagers[13] = {};
};

ClientServices::ClientServices(platform::Backend& backend) : m_backend(backend), m_impl(std::make_unique<Impl>()) {
    // m_impl is built in the initializer list, so the address handed out here is already valid; it
    // stays so until the destructor clears it.
    SetImeContext(&m_impl->ime);
    InstallClientDataNeighbours();
}

// The body runs before m_impl is destroyed, so the global context never points at a dead IME.
ClientServices::~ClientServices() { SetImeContext(nullptr); }

platform::SettingsStore& ClientServices::Settings() { return platform::ProcessSettings(); }
// The leading :: picks the free function; without it this method, and the others written this way,
// would call itself without end.
bool ClientServices::InstallCrashHandler() { return ::InstallCrashHandler(); }
void ClientServices::RemoveCrashHandler() { ::RemoveCrashHandler(); }
void ClientServices::SetReplayState(int state) { CReplayMgr::Instance().SetState(state); }
bool ClientServices::AddPak(const std::string& name) { return GetFileMgr().AddPak(name); }
void ClientServices::LoadClientInfo(const std::string& fileName) { ::LoadClientInfo(fileName); }
int ClientServices::ServiceType() { return g_serviceType; }
int ClientServices::ServerType() { return g_serverType; }

std::string ClientServices::ProductRegKey() {
    // An empty configured key falls back to the built-in default.
    return g_productRegKey.empty() ? std::string(kDefaultProductRegKey) : g_productRegKey;
}

std::pair<std::string, std::string> ClientServices::LauncherFiles() { return {g_launcherName, g_updateName}; }

void ClientServices::SessionInit() {
    std::string exe = platform::ExecutablePath();
    // Keeps the folder with its final slash: "/opt/game/client" gives "/opt/game/". With no slash,
    // npos + 1 wraps to 0 and the folder is empty.
    g_session.Init(exe.substr(0, exe.rfind('/') + 1));
}

bool ClientServices::CreateSoundMgr() { return ::CreateSoundMgr(); }
void ClientServices::DestroySoundMgr() { ::DestroySoundMgr(); }
void ClientServices::SessionStartUp() { g_session.StartUp(); }

void ClientServices::LoadNameTable(const std::string& name) {
    // Without a resource manager the request is skipped silently.
    if (CResMgr* res = GetResMgr()) res->LoadNameTable(name.c_str());
}

WindowPlacement ClientServices::SavedWindowPlacement() {
    WindowPlacement p;
    // This value, -2147483647, marks an option that was never saved. Zero and ordinary negative
    // positions therefore still count as saved. The two axes are judged separately, and an unset
    // one keeps the marker in savedX or savedY, so check hasSavedX and hasSavedY first.
    const int unset = -0x7fffffff;
    p.savedX = g_session.GetOptionValue("Window_XPos", unset);
    p.savedY = g_session.GetOptionValue("Window_YPos", unset);
    p.hasSavedX = p.savedX != unset;
    p.hasSavedY = p.savedY != unset;
    return p;
}

bool ClientServices::CreateManager(Manager m) {
    switch (m) {
    case Manager::ReassemblyPacket: return CReassemblyPacketMgr::CreateInstance();
    case Manager::Effect: return CEffectMgr::CreateInstance();
    case Manager::EffectMemory: return CEffectMemoryMgr::CreateInstance();
    case Manager::EntryQueue: return CEntryQueueMgr::CreateInstance();
    case Manager::TimeScheduler: return CTimeScheduler::CreateInstance();
    case Manager::Cooltimer: return CCooltimerMgr::CreateInstance();
    default: break;
    }
    // Managers without a case above are only flags, indexed by their enum value, which must
    // therefore stay below the 13 entries of dataManagers. The first call sets the flag and
    // returns true; a second returns false until DestroyManager clears it.
    bool& exists = m_impl->dataManagers[static_cast<int>(m)];
    if (exists) return false;
    exists = true;
    return true;
}

// Needs the same list of cases as CreateManager and DestroyManager: a manager missing from one of
// the three would be created as an object but looked up or destroyed as a flag, or the other way
// round.
bool ClientServices::ManagerExists(Manager m) {
    switch (m) {
    case Manager::ReassemblyPacket: return CReassemblyPacketMgr::GetInstance() != nullptr;
    case Manager::Effect: return CEffectMgr::GetInstance() != nullptr;
    case Manager::EffectMemory: return CEffectMemoryMgr::GetInstance() != nullptr;
    case Manager::EntryQueue: return CEntryQueueMgr::GetInstance() != nullptr;
    case Manager::TimeScheduler: return CTimeScheduler::GetInstance() != nullptr;
    case Manager::Cooltimer: return CCooltimerMgr::GetInstance() != nullptr;
    default: return m_impl->dataManagers[static_cast<int>(m)];
    }
}

bool ClientServices::LoadManagerTable(Manager) { return true; }
void ClientServices::LoadMapInfoTable() { g_session.LoadMapInfoTable(); }

void ClientServices::DestroyManager(Manager m) {
    switch (m) {
    case Manager::ReassemblyPacket: CReassemblyPacketMgr::DestroyInstance(); break;
    case Manager::Effect: CEffectMgr::DestroyInstance(); break;
    case Manager::EffectMemory: CEffectMemoryMgr::DestroyInstance(); break;
    case Manager::EntryQueue: CEntryQueueMgr::DestroyInstance(); break;
    case Manager::TimeScheduler: CTimeScheduler::DestroyInstance(); break;
    case Manager::Cooltimer: CCooltimerMgr::DestroyInstance(); break;
    // Clearing the flag lets a later CreateManager succeed again; clearing one that was not set
    // does nothing.
    default: m_impl->dataManagers[static_cast<int>(m)] = false; break;
    }
}

bool ClientServices::CreateDevice() {
    DisplayMode mode;
    mode.width = g_session.m_width;
    mode.height = g_session.m_height;
    mode.bitsPerPixel = g_session.m_bitsPerPixel;
    // The two values differ only in the lowest bit, which is set for full screen.
    unsigned flags = g_session.m_isFullScreen ? 7u : 6u;
    // The strings are named locals so that the c_str pointers stay valid throughout the Create
    // call.
    std::string driver = HexId(g_driverGuid), device = HexId(g_deviceGuid);
    // Create reports failure as a negative number; zero and above count as success.
    return g_3dDevice.Create(g_mainWindow, driver.c_str(), device.c_str(), &mode, flags) >= 0;
}

void ClientServices::CreateRenderer() { g_renderer = g_3dDevice.CreateRenderer(); }
bool ClientServices::IsFullScreen() { return g_3dDevice.m_isFullScreen != 0; }

void ClientServices::ScreenSize(int& width, int& height) {
    // Both sizes must be positive, or neither output is written. Callers should fill width and
    // height with a fallback beforehand.
    if (g_3dDevice.m_width > 0 && g_3dDevice.m_height > 0) {
        width = g_3dDevice.m_width;
        height = g_3dDevice.m_height;
    }
}

bool ClientServices::StartWinsock() { return ::StartWinsock(); }
bool ClientServices::IsMouseExclusive() { return g_session.m_isMouseExclusive; }

void ClientServices::SetupWindowManager(int width, int height) {
    g_windowMgr.SetScreenSize(width, height);
    g_windowMgr.LoadWindowLayout();
    // From here on sub-mode changes consult the window manager's flag, until
    // DestroyAllWindowsAndSaveLayout removes the hook.
    SetSubModeChangeBlocker(&IsSubModeChangeBlocked);
}

void ClientServices::Preload() { BuildTrigTables(); }
void ClientServices::PlayOpeningMovie() { ::PlayOpeningMovie(1); }
// Hands out the function itself, so modes are built later, when the mode manager asks for one.
CModeMgr::ModeFactory ClientServices::ModeFactory() { return &MakeMode; }
void ClientServices::ReleaseWallpaper() { g_windowMgr.ReleaseWallpaper(); }
void ClientServices::Disconnect() { CQvnConnection::Instance().Disconnect(); }
void ClientServices::StopWinsock() { ::StopWinsock(); }

void ClientServices::DestroyAllWindowsAndSaveLayout() {
    g_windowMgr.DestroyAllWindows();
    g_windowMgr.SaveWindowLayout();
    SetSubModeChangeBlocker(nullptr);
}

void ClientServices::SaveOptions() { g_session.SaveOptions(); }

void ClientServices::ReleaseResources() {
    if (CResMgr* res = GetResMgr()) res->ReleaseAll();
    g_texMgr.ReleaseAll();
}

void ClientServices::DestroyRendererAndDevice() {
    // The renderer goes back to the device that made it before the device drops its own objects.
    // Nulling the global matters because drawing and picking code tests g_renderer to learn
    // whether it may draw.
    if (g_renderer) {
        g_3dDevice.DeleteRenderer(g_renderer);
        g_renderer = nullptr;
    }
    g_3dDevice.DestroyObjects();
}

void ClientServices::OnTextEvent(const platform::Event& event, bool textInputOn) {
    if (!g_language) return;
    // The IME sees the event even when text input is off, so its state keeps up; only the typed
    // bytes are then discarded.
    text::PlatformIme::Outcome outcome = m_impl->ime.OnEvent(*g_language, event);
    if (!textInputOn) return;
    // The cast keeps bytes from 0x80 up positive where char is signed, as multi-byte text needs.
    for (char c : outcome.typedBytes) g_language->OnChar(static_cast<unsigned char>(c));
}

void ClientServices::OnKeyDown(const KeyInput& key) {
    if (g_language) g_language->OnKeyDown(key.key);
}

bool ClientServices::HandleKeyInput(const KeyInput& key) { return g_windowMgr.HandleKeyInput(key.key, key.firstPress); }
bool ClientServices::IsTextInputOn() { return g_windowMgr.m_isTextInputOn; }
void ClientServices::ClearChatInput() { g_windowMgr.ClearChatInput(); }
bool ClientServices::IsChatEditFocused() { return g_windowMgr.IsChatEditFocused(); }
std::string ClientServices::HomePageAddress() { return g_windowMgr.m_homePage; }
bool ClientServices::IsLetterKeyShortcutOn() { return g_session.m_isLetterKeyShortcutOn; }
bool ClientServices::IsShortcutPaused() { return g_session.m_isLetterKeyShortcutPaused; }
bool ClientServices::IsMoviePlaying() { return IsOpeningMoviePlaying(); }
void ClientServices::PresentLastFrame() {
    // A present can be asked for before the device is opened or after it is gone; then nothing
    // happens.
    if (g_3dDevice.IsOpen()) g_3dDevice.Present(false);
}
