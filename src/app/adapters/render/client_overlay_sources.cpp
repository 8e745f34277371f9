/*
 * Supplies the overlay drawing with its inputs by asking the client's globals at each call;
 * nothing is kept between frames.
 */
#include "app/adapters/render/client_overlay_sources.h"

#include <ctime>

#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "files/res_mgr.h"
#include "platform/core/project_rand.h"
#include "render/tex_mgr.h"
#include "session/session.h"
#include "app/clientinfo/client_info.h"

int ClientOverlaySources::ServiceType() { return g_serviceType; }
bool ClientOverlaySources::IsBattlegroundMap() { return g_session.IsBattlegroundMap(); }

void ClientOverlaySources::LocalMinuteSecond(int& minute, int& second) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // localtime_r fills the local structure instead of the library's shared buffer, so another
    // time call cannot change the parts before they are read.
    localtime_r(&now, &parts);
    minute = parts.tm_min;
    second = parts.tm_sec;
}

CTexture* ClientOverlaySources::GetTexture(const char* name) {
    // Null until a texture manager exists.
    return g_texMgr ? g_texMgr->GetTexture(name, false) : nullptr;
}

CActRes* ClientOverlaySources::GetAction(const char* name) {
    // A resource that is not an action file comes back as null.
    return dynamic_cast<CActRes*>(GetResMgr()->Get(name));
}

CSprRes* ClientOverlaySources::GetSprite(const char* name) {
    return dynamic_cast<CSprRes*>(GetResMgr()->Get(name));
}

int ClientOverlaySources::Random() { return qv::Rand(); }
