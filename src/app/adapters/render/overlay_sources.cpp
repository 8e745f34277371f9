/*
 * Chooses which overlays a game frame gets and supplies the values they are drawn from.
 * DrawGameOverlays asks the sources object for the service type and the map flag, then passes the
 * same object to the drawing functions, which read the rest through it. An overlay listed as
 * pending is not drawn; reaching it only writes a log line, once per run.
 */
#include "app/adapters/render/overlay_sources.h"

#include <algorithm>
#include <ctime>

#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "files/res_mgr.h"
#include "platform/core/project_rand.h"
#include "render/tex_mgr.h"
#include "session/session.h"
#include "app/clientinfo/client_info.h"
#include "shell/pending_routes.h"

namespace {

// Shared by the pending table and DrawGameOverlays, because ReachPending finds a row by this text.
constexpr const char* kScreenDistortion = "screen distortion";

// Nothing starts the distortion yet: the actor messages that set its cycles
// are not built.
constexpr PendingOverlay kPendingOverlays[] = {
    {kScreenDistortion, "the actor messages that start it"},
};

// Each pending overlay is named once, the first time a frame reaches it.
void ReachPending(const char* name) {
    // One flag for each table row, kept for the whole run, so a call on every frame does not fill
    // the log.
    static bool said[std::size(kPendingOverlays)] = {};
    for (size_t i = 0; i < std::size(kPendingOverlays); ++i) {
        // The string_view compares the characters, not the pointers. A name without a row in the
        // table passes through the loop and logs nothing.
        if (std::string_view(kPendingOverlays[i].name) != name || said[i]) continue;
        said[i] = true;
        LogNotBuilt(std::string(name) + " overlay (it waits for " + kPendingOverlays[i].waitsFor + ")");
    }
}

} // namespace

int ClientOverlaySources::ServiceType() { return g_serviceType; }
bool ClientOverlaySources::IsBattlegroundMap() { return g_session.IsBattlegroundMap(); }

void ClientOverlaySources::LocalMinuteSecond(int& minute, int& second) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // The caller-supplied structure avoids the shared buffer that plain localtime returns.
    localtime_r(&now, &parts);
    minute = parts.tm_min;
    second = parts.tm_sec;
}

CTexture* ClientOverlaySources::GetTexture(const char* name) {
    return g_texMgr ? g_texMgr->GetTexture(name, false) : nullptr;
}

CActRes* ClientOverlaySources::GetAction(const char* name) {
    return dynamic_cast<CActRes*>(GetResMgr()->Get(name));
}

CSprRes* ClientOverlaySources::GetSprite(const char* name) {
    return dynamic_cast<CSprRes*>(GetResMgr()->Get(name));
}

int ClientOverlaySources::Random() { return qv::Rand(); }

std::span<const PendingOverlay> PendingOverlays() { return kPendingOverlays; }

bool IsPendingOverlay(std::string_view name) {
    return std::any_of(std::begin(kPendingOverlays), std::end(kPendingOverlays),
                       [name](const PendingOverlay& row) { return name == row.name; });
}

// The three tests are independent, so one frame can get both the notice and the scores. The
// service type must be exactly 0 for the notice.
void DrawGameOverlays(CRenderer& renderer, IOverlaySources& sources) {
    if (sources.ServiceType() == 0) DrawGameGrade(renderer, sources);
    if (sources.IsBattlegroundMap()) DrawBattlegroundScore(renderer, sources);
    // With effects switched on this is reached in each frame, yet it draws nothing.
    if (g_effectsOption != 0) ReachPending(kScreenDistortion);
}
