/*
 * Serves the character windows by passing their requests on to the client's global objects, such
 * as the current mode, the window manager, the connection and the session. The object's one
 * member, m_boxes, is built on g_windowMgr and handles the message boxes. Figures take another
 * path: names are looked up through Resource and come back as borrowed pointers, or null. The
 * pop-up menu is split between a window that shows the texts and the login mode that holds the
 * matching keys, so both are filled and emptied together.
 */
#include "app/adapters/login/client_char_windows.h"

#include <ctime>

#include "files/formats/act_res.h"
#include "files/formats/pal_res.h"
#include "files/formats/spr_res.h"
#include "files/res_mgr.h"
#include "login/login_mode.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "platform/core/settings.h"
#include "session/session.h"
#include "app/clientinfo/client_info.h"
#include "app/clientinfo/client_info_links.h"  // the reserved name word
#include "shell/mode_mgr.h"
#include "shell/mouse.h"
#include "app/program_settings_key.h"
#include "shell/registry_settings.h"
#include "shell/sound/sound_mgr.h"
#include "text/msg_str.h"
#include "text/word_filter.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

namespace {

constexpr int kMenuAddEntry = 31, kMenuFit = 30;
constexpr int kSoundMaxDistance = 250, kSoundMinDistance = 40;
constexpr const char* kCurrentSlot = "CURSLOT";

// Gives null for an empty name, for a name the manager does not have, and for a resource of
// another type, where the dynamic_cast fails. The result is not locked here, so it must not be
// kept across a purge such as the one in ClientLoginClient::LeaveLoginScreen.
template <class Res>
Res* Resource(const std::string& name) {
    CResMgr* resources = GetResMgr();
    if (name.empty() || !resources->Exists(name.c_str())) return nullptr;
    return dynamic_cast<Res*>(resources->Get(name.c_str()));
}

} // namespace

ClientCharWindows::ClientCharWindows(IBitmapSource& pictures) : m_boxes(g_windowMgr, pictures) {}

intptr_t ClientCharWindows::SendModeMsg(int message, intptr_t a, intptr_t b) {
    // Without a current mode the answer is 0, which the caller cannot tell from a mode that
    // answered 0.
    return g_modeMgr.m_curMode ? g_modeMgr.m_curMode->SendMsg(message, a, b) : 0;
}

int ClientCharWindows::ErrorMsg(const std::string& text, int kind) { return m_boxes.ErrorMsg(text, kind); }
bool ClientCharWindows::IsModalBoxOpen() { return m_boxes.IsModalBoxOpen(); }
int ClientCharWindows::RunEmailAddressBox() { return g_windowMgr.OpenEmailAddressBox(); }
// The leading :: picks the global function; a plain MsgStr here would be this method calling
// itself without end.
std::string ClientCharWindows::MsgStr(int id) { return ::MsgStr(id); }
int ClientCharWindows::ServiceType() { return g_serviceType; }

void ClientCharWindows::SendPacket(const std::vector<uint8_t>& packet) {
    // The connection is given a writable pointer, so it gets a copy and the caller's const vector
    // stays as it was.
    std::vector<uint8_t> bytes = packet;
    CQvnConnection::Instance().SendPacket(int(bytes.size()), bytes.data());
}

void ClientCharWindows::PlayButtonSound() {
    if (g_soundMgr) g_soundMgr->PlayWave(kButtonSoundName, 0, 0, 0, kSoundMaxDistance, kSoundMinDistance, 1.0f);
}

std::optional<uint32_t> ClientCharWindows::ReadCurrentSlot() {
    return platform::ProcessSettings().GetNumber(ProgramSettingsKey(), kCurrentSlot);
}

void ClientCharWindows::WriteCurrentSlot(uint32_t slot) {
    platform::SettingsStore& settings = platform::ProcessSettings();
    settings.SetNumber(ProgramSettingsKey(), kCurrentSlot, slot);
    settings.Save();
}

bool ClientCharWindows::IsNameClean(const std::string& name) { return g_badWordFilter.IsClean(name.c_str()); }
std::string ClientCharWindows::ReservedNameWord() { return clientinfo::ReservedNameWord(); }
bool ClientCharWindows::IsJobLookMissing(int job, int sex) { return g_session.IsJobLookMissing(job, sex); }
// A 32-bit millisecond count runs round after about 49.7 days, so measure spans by unsigned
// subtraction: from 0xFFFFFFF0 to 0x10 gives 0x20, or 32 ms.
uint32_t ClientCharWindows::NowMs() { return platform::SystemClock().NowMs(); }
int64_t ClientCharWindows::UnixTime() { return int64_t(std::time(nullptr)); }

// The menu answers the current mode (the login mode) with the entry's
// index; it flips itself to stay on the screen.
void ClientCharWindows::AddSelectMenuEntry(int key, const std::string& text, bool first) {
    auto* login = dynamic_cast<CLoginMode*>(g_modeMgr.m_curMode);
    if (!login) return;
    if (first) {
        // The first entry starts a new menu: the old window and its keys go together, or index 0
        // would still find a key of the previous menu.
        g_windowMgr.CloseWindowById(window_ids::kMenuWnd);
        login->m_menuKeys.clear();
    }
    UIWindow* menu = g_windowMgr.OpenWindowById(window_ids::kMenuWnd);
    if (!menu) return;
    // The key is stored only once the window exists, so keys and entries keep the same order:
    // after keys 5 and 9, entry index 1 means key 9.
    login->m_menuKeys.push_back(key);
    menu->SendMsg(nullptr, kMenuAddEntry, reinterpret_cast<intptr_t>(text.c_str()));
    menu->SendMsg(nullptr, kMenuFit);
    menu->Move(g_mouse.GetXPos() + 1, g_mouse.GetYPos() + 1);
}

void ClientCharWindows::CloseSelectMenu() { g_windowMgr.CloseWindowById(window_ids::kMenuWnd); }
bool ClientCharWindows::IsSelectMenuOpen() { return g_windowMgr.FindWindowById(window_ids::kMenuWnd) != nullptr; }
int ClientCharWindows::MouseButtonState() { return g_mouse.GetLBtn(); }

// The character windows draw their figures as overlays; the robe goes with them.
void ClientCharWindows::DrawRobe(UIWindow& window, int job, int sex, uint32_t robe, int x, int y) {
    // A window that is not a UIFrameWnd gets no robe and reports no error.
    if (auto* frame = dynamic_cast<UIFrameWnd*>(&window))
        frame->DrawRobeSprite(job, sex, int(robe), x, y, true, 0, 0);
}

CActRes* ClientCharWindows::Act(const std::string& name) { return Resource<CActRes>(name); }
CSprRes* ClientCharWindows::Spr(const std::string& name) { return Resource<CSprRes>(name); }

const uint32_t* ClientCharWindows::Palette(const std::string& name) {
    CPaletteRes* palette = Resource<CPaletteRes>(name);
    // The colours belong to the palette resource, so the pointer is good only while that stays
    // loaded.
    return palette ? palette->m_palette : nullptr;
}

const CActMotion* ClientCharWindows::OverlayMotion(const CActRes* head, const CActRes* headgear, int action,
                                                   int motion, uint32_t start, int* motionOut) {
    return g_session.GetOverlayMotion(head, headgear, action, motion, start, motionOut);
}

CActRes* ClientCharWindows::AccessoryAct(int sex, const std::string& word) {
    return g_session.GetAccessoryActRes(sex, word);
}

CSprRes* ClientCharWindows::AccessorySpr(int sex, const std::string& word) {
    return g_session.GetAccessorySprRes(sex, word);
}
