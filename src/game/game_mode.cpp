#include "game/game_mode.h"
#include "game/running_game_mode.h"

#include <cmath>
#include <optional>
#include <utility>

#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "world/camera/view.h"
#include "world/world.h"
#include "files/formats/gat_res.h"
#include "game/game_name_services.h"

int g_ticksThisFrame = 0;
int32_t g_entryCell[2] = {0, 0};

namespace {
constexpr int kServiceWithInstallPath = 15;
constexpr int kReplayRecording = 2;
} // namespace

CGameMode::CGameMode(game::GameNeighbours neighbours, CQvnConnection& connection, platform::IClock& clock)
    : CGameMode(neighbours, connection, clock, std::optional<CPacketPump::HandlerTable>{}) {}

CGameMode::CGameMode(game::GameNeighbours neighbours, CQvnConnection& connection, platform::IClock& clock,
                     CPacketPump::HandlerTable handlers)
    : CGameMode(neighbours, connection, clock, std::optional<CPacketPump::HandlerTable>{std::move(handlers)}) {}

CGameMode::CGameMode(game::GameNeighbours neighbours, CQvnConnection& connection, platform::IClock& clock,
                     std::optional<CPacketPump::HandlerTable> handlers)
    : m_input(neighbours.input),  // world input
      m_chat(neighbours.chat),  // chat out and back
      m_frame(neighbours.frame),
      m_map(neighbours.map),
      m_windows(neighbours.windows),
      m_client(neighbours.client),
      m_names(neighbours.names),
      m_support(neighbours.support),
      m_connection(connection),
      m_clock(clock),
      m_viewNeighbours(clock),
      m_pump(connection),
      m_packets{m_windows, m_client, m_chat, m_names, m_clock, m_connection, *this, *this, m_support, m_pump} {
    ConnectPump();
    if (handlers)
        m_pump.AdoptHandlers(std::move(*handlers));
    else
        RegisterHandlers();
}

// The world and the camera normally went with OnExit; a mode deleted
// without it still frees them, the camera first (it points at the world).
CGameMode::~CGameMode() {
    m_view.reset();
    if (m_world) m_map.FinishLoading(*m_world);
    ShowWorldToSession(false);
    m_world.reset();
    RemoveActorServices();  // message effects and world objects
}

// The session's map flags and actor look-ups answer from the mode's world
// while it exists, and "no world" once it goes.
void CGameMode::ShowWorldToSession(bool shown) {
    if (!shown && !m_sessionWorld.IsAttached()) return;
    m_sessionWorld.Attach(shown ? m_world.get() : nullptr, shown ? &m_actorNameCache : nullptr);
    g_session.SetWorld(shown ? &m_sessionWorld : nullptr);
}

void CGameMode::ApplyPendingSubState() {
    if (m_frame.IsSubStateBlocked() || m_nextSubMode == -1) return;
    m_subMode = m_nextSubMode;
    m_frameCount = 0;
    m_nextSubMode = -1;
    OnChangeState(m_subMode);
}

int CGameMode::Run() {
    while (m_isLooping && !m_frame.IsQuitRequested()) {
        ApplyPendingSubState();
        OnUpdate();
        m_frame.Sleep(1);
    }
    NoOpModeHook(0);
    m_frame.FadeOut(*this);
    return 1;
}

void CGameMode::OnExit() {
    if (shell::Need<IReplayRecorder>().GetState() == kReplayRecording) StopReplayRecording();
    m_client.StopAllSamples();
    if (m_world) {
        m_map.FinishLoading(*m_world);
        m_mousePointer = nullptr;  // it lived in the world's object list
    }
    m_view.reset();
    ShowWorldToSession(false);
    m_world.reset();
    RemoveActorServices();  // message effects and world objects
    m_frame.ClearPickTree();
    m_client.UnloadMapResources();
    // --- The shortcut bar's entries with their use levels, then every skill's use level ---
    m_support.SaveShortcutsAndUseLevels();
    // --- end of the shortcut and use-level savers ---
    // --- requests, scheduler and camera ---
    SaveNameBalloonPos();
    SaveCameraProfile();
    // --- end of requests, scheduler and camera ---
    if (m_client.ServiceType() == kServiceWithInstallPath) m_client.StoreInstallPath();
    // --- names, balloons and cells ---
    if (m_names.IsChatAutoSaveOn()) CloseAdminChatLog();
    // --- end of names, balloons and cells ---
    m_client.ClearEffects();
    g_session.ClearSkillLevelTables();
}

// --- The world's owner ---
void CGameMode::SetMapBounds(const int32_t bounds[4]) {
    for (int i = 0; i < 4; ++i) m_mapBounds[i] = bounds[i];
}

// A cell's centre on the attribute grid, which is centred on the origin.
void CGameMode::CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) {
    const C3dAttr* attr = m_world ? m_world->m_attr : nullptr;
    const float width = attr ? float(attr->m_width) : 0.0f;
    const float height = attr ? float(attr->m_height) : 0.0f;
    const float size = attr ? float(attr->m_zoom) : 5.0f;
    x = (float(cellX) - width / 2.0f + 0.5f) * size;
    z = (float(cellY) - height / 2.0f + 0.5f) * size;
}

void CGameMode::GetEntryCell(int32_t& cellX, int32_t& cellY) {
    cellX = g_entryCell[0];
    cellY = g_entryCell[1];
}

void CGameMode::SendPacket(uint8_t* packet, int length) { m_connection.SendPacket(length, packet); }

void CGameMode::SendEmptyRequest(uint16_t id) {
    uint8_t packet[2] = {uint8_t(id), uint8_t(id >> 8)};
    SendPacket(packet, sizeof packet);
}

CGameMode* RunningGameMode() { return dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode()); }
