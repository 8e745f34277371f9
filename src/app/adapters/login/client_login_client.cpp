/*
 * Answers the login mode's questions from the client's globals and the client information's XML
 * tree, and carries out its requests on the sound, resource, renderer, mode and scheduler objects.
 * Connections are addressed by their position in the XML, so an index into the list from
 * ReadConnections is the one ReadSubConnections expects. The two Take methods hand over a start-up
 * value once and reset it in the same call. EnterLoginScreen and LeaveLoginScreen bracket the
 * login screens: the first loads and locks the shared sprites, the second drops what is unlocked.
 */
#include "app/adapters/login/client_login_client.h"

#include <cstring>

#include "platform/core/process.h"
#include "data/tables/guild_info.h"
#include "files/res.h"
#include "files/res_mgr.h"
#include "game/shutdown_schedule.h"
#include "game/time_scheduler.h"
#include "windows/quest/entry_queue_mgr.h"
#include "render/renderer.h"
#include "replay/replay_file_list.h"
#include "replay/replay_recorder.h"
#include "app/clientinfo/client_info.h"
#include "files/formats/xml_document.h"
#include "shell/error_msg_box.h"
#include "shell/globals.h"
#include "shell/mode_mgr.h"
#include "shell/mouse.h"
#include "shell/sound/sound_mgr.h"
#include "text/msg_str.h"
#include "ui/manager/ui_window_mgr.h"
#include "shell/ui_messages.h"

namespace {

constexpr int kLoginStartAfterwards = 3;
// "유저인터페이스\bgi_temp.bmp": the login picture until the shell names one.
const char kLoginBackground[] = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\bgi_temp.bmp";
// "bgm\01.mp3"
const char kLoginMusic[] = "bgm\\01.mp3";
// The shadow, cursor and number sprites every screen shares ("이팩트\숫자").
const char* const kSharedSprites[] = {
    "shadow.act", "shadow.spr", "cursors.act", "cursors.spr",
    "\xc0\xcc\xc6\xd1\xc6\xae\\\xbc\xfd\xc0\xda.act", "\xc0\xcc\xc6\xd1\xc6\xae\\\xbc\xfd\xc0\xda.spr",
};

// Loads and locks the shared sprites once for the run: purges leave them alone.
void HoldSharedSprites() {
    static bool held = false;
    CResMgr* resources = GetResMgr();
    // Without a resource manager the flag stays false, so the next login screen tries again. Once
    // the loop has been reached it does not run a second time, so repeated visits add no further
    // locks and a missing sprite is not looked for again.
    if (held || !resources) return;
    held = true;
    for (const char* name : kSharedSprites)
        if (CRes* res = resources->Get(name)) res->Lock();
}

std::string Text(XMLElement* element, const char* name) {
    XMLElement* child = element->FindChild(name);
    // A missing child gives an empty string, so each field of an entry may be left out of the XML.
    return child ? child->GetText() : std::string();
}

login::ConnectionEntry EntryOf(XMLElement* element) {
    login::ConnectionEntry entry;
    entry.display = Text(element, "display");
    entry.desc = Text(element, "desc");
    entry.balloon = Text(element, "balloon");
    return entry;
}

// Counts from 0 among the connection elements. For n = 2 the loop takes two steps, from the first
// to the third; with only two present the second step yields null, which ends the loop and is
// returned.
XMLElement* NthConnection(int n) {
    XMLElement* root = GetClientInfoRoot();
    if (!root || n < 0) return nullptr;
    XMLElement* it = root->FindChild("connection");
    for (int i = 0; it && i < n; ++i) it = it->NextSibling("connection");
    return it;
}

} // namespace

int ClientLoginClient::ServiceType() { return g_serviceType; }
int ClientLoginClient::ServerType() { return g_serverType; }
std::string ClientLoginClient::AccountServerAddress() { return g_serverAddress; }
std::string ClientLoginClient::AccountServerPort() { return g_serverPort; }
uint32_t ClientLoginClient::ClientVersion() { return uint32_t(g_clientVersion); }
bool ClientLoginClient::PasswordEncrypt() { return g_passwordEncrypt; }
bool ClientLoginClient::PasswordEncrypt2() { return g_passwordEncrypt2; }
bool ClientLoginClient::HideAccountList() { return g_hideAccountList; }
bool ClientLoginClient::IsPcClient() { return g_isPcClient; }

std::vector<login::ConnectionEntry> ClientLoginClient::ReadConnections() {
    std::vector<login::ConnectionEntry> entries;
    XMLElement* root = GetClientInfoRoot();
    if (!root) return entries;
    for (XMLElement* it = root->FindChild("connection"); it; it = it->NextSibling("connection"))
        entries.push_back(EntryOf(it));
    return entries;
}

std::vector<login::ConnectionEntry> ClientLoginClient::ReadSubConnections(int connection) {
    std::vector<login::ConnectionEntry> entries;
    XMLElement* element = NthConnection(connection);
    if (!element) return entries;
    for (XMLElement* it = element->FindChild("subconnection"); it; it = it->NextSibling("subconnection"))
        entries.push_back(EntryOf(it));
    // A connection without subconnections stands for itself as the single entry, so an empty list
    // means that the index names no connection.
    if (entries.empty()) entries.push_back(EntryOf(element));
    return entries;
}

void ClientLoginClient::SelectConnection(int connection) { ::SelectConnection(connection); }
void ClientLoginClient::SelectSubConnection(int connection, int sub) { ::SelectSubConnection(connection, sub); }

int ClientLoginClient::TakeLoginStartState() {
    const int state = g_loginStartSubMode;
    // The start state counts once: the first call returns what was set before it, and later ones
    // return 3 unless g_loginStartSubMode is written again.
    g_loginStartSubMode = kLoginStartAfterwards;
    return state;
}

bool ClientLoginClient::TakeLauncherLogin() {
    const bool pending = g_hasHandover;
    // Only the flag is cleared. The account and ticket stay in their buffers, so Launcher can
    // still be called after this returns true.
    g_hasHandover = false;
    return pending;
}

login::LauncherLogin ClientLoginClient::Launcher() {
    // strnlen stops at the array's size, so a field filled to its last byte with no terminator is
    // still read within bounds. sizeof gives that size only while these globals are arrays, not
    // pointers.
    return {std::string(g_handoverAccount, strnlen(g_handoverAccount, sizeof g_handoverAccount)),
            std::string(g_handoverTicket, strnlen(g_handoverTicket, sizeof g_handoverTicket))};
}

std::string ClientLoginClient::MsgStr(int id) { return ::MsgStr(id); }
std::string ClientLoginClient::LoginBackground() { return kLoginBackground; }
std::string ClientLoginClient::EulaText() { return GetEulaText(); }

void ClientLoginClient::EnterLoginScreen() {
    // The old stream stops before the sprites load, and the login music starts only after that.
    // Without a sound manager the other steps still run.
    if (g_soundMgr) g_soundMgr->StopStream();
    g_mouse.ResetButtons();
    g_guildInfo.Clear();
    HoldSharedSprites();
    if (g_soundMgr) g_soundMgr->PlayStream(kLoginMusic, 0);
}

bool ClientLoginClient::MsgLanguagePrefix() { return g_msgLanguagePrefix; }
void ClientLoginClient::SetMsgLanguagePrefix(bool on) { g_msgLanguagePrefix = on; }
void ClientLoginClient::SetNameBalloonStyle(bool extraLines, bool bold) { ::SetNameBalloonStyle(extraLines, bold); }
std::optional<int32_t> ClientLoginClient::ReplayHeaderSex() {
    const ReplayHeader* header = CReplayFileList::Instance().Header();
    // A header whose sex is 0 still gives a value; only a missing header gives none, so test for
    // presence and not for zero.
    return header ? std::optional<int32_t>(header->sex) : std::nullopt;
}

void ClientLoginClient::LeaveLoginScreen() {
    if (g_soundMgr) g_soundMgr->StopAllSamples();
    GetResMgr()->UnloadUnlocked();  // what the login screens loaded and nobody holds
    if (g_renderer) g_renderer->ReleaseSpriteTextures();
}

void ClientLoginClient::Quit() { g_modeMgr.Quit(); }
void ClientLoginClient::ChangeMode(int mode, const std::string& worldName) { g_modeMgr.ChangeMode(mode, worldName.c_str()); }
void ClientLoginClient::SetReplayRecorderState(int state) { CReplayMgr::Instance().SetState(state); }
void ClientLoginClient::ErrorBox(const std::string& text) { ErrorMsgBox(text); }
void ClientLoginClient::OpenWebPage(const std::string& url) { platform::OpenUrl(url); }

// --- play-time shutdown warnings ---
namespace {
// The warnings go to the chat window while the game mode runs.
class ShellShutdownWarnings final : public game::IShutdownWarningOutput {
public:
    bool IsGameModeCurrent() override { return g_modeMgr.GetGameMode() != nullptr; }
    std::string MsgStr(int id) override { return ::MsgStr(id); }
    void AddChatLine(const std::string& text, uint32_t colour) override {
        g_windowMgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(text.c_str()),
                                      intptr_t(colour));
    }
};
// One object with static lifetime serves the jobs made below, because they are given a reference
// to it and go on existing after AddShutdownWarning has returned.
ShellShutdownWarnings g_shutdownWarnings;
constexpr int32_t kHourly = 3600;
} // namespace

void ClientLoginClient::AddShutdownWarning(int32_t shutdownTime, int32_t serverNow) {
    CTimeScheduler* scheduler = CTimeScheduler::GetInstance();
    if (!scheduler) return;
    auto job = std::make_unique<CPartialShutDownSchedule>(serverNow, kHourly, CSchedule::kFixed, g_shutdownWarnings,
                                                          scheduler->Calendar());
    job->Init(shutdownTime, serverNow);
    // Init must come before this: the move hands the job to the scheduler and leaves the local
    // pointer null.
    scheduler->Add(std::move(job));
}
// --- end of play-time shutdown warnings ---

void ClientLoginClient::ClearEntryQueueEntry() {
    if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance()) queue->ClearCurrentEntry();
}
