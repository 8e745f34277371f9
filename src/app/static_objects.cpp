#include "app/static_objects.h"

#include "data/items/item_info_mgr.h"
#include "data/tables/guild_info.h"
#include "files/file_mgr.h"
#include "files/formats/gr2_anim_cache.h"
#include "navigation/move_map_service_info.h"
#include "navigation/navi_route.h"
#include "navigation/world_view_data.h"
#include "net/packet_len_table.h"
#include "render/tex_mgr.h"
#include "windows/quest/entry_queue_list.h"
#include "render/text/font_cache.h"
#include "session/session.h"
#include "app/adapters/shell/client_file_layer.h"
#include "app/clientinfo/client_info.h"
#include "app/data_neighbours.h"
#include "text/msg_str.h"
#include "text/thai_lexicon.h"
#include "text/tip_list.h"
#include "text/word_filter.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/snap_mgr.h"
#include "windows/social/party/seek_party_wnds.h"
#include "world/weather_mgr.h"

namespace {
template <class T> std::function<void()> Reset(std::optional<T>& object) {
    return [&object] { object.reset(); };
}
} // namespace

// The rows in their order. Objects that live as globals of their
// subsystems only get their starting state and their exit step here.
std::vector<CStaticObjects::Row> CStaticObjects::Rows() {
    return {
        {1, "font cache", [] { g_fontCache.Clear(); }, [] { g_fontCache.Clear(); }},
        // The cache itself comes and goes with the device; what it still
        // holds at exit is let go of.
        {2, "texture cache", [] {}, [] { if (g_texMgr) g_texMgr->ReleaseAll(); }},
        {3, "default texture", [] {}, {}},
        {4, "world-view data", [] { g_worldViewData = CWorldViewData(); }, {}},
        {5, "resource types act to imf", &RegisterFirstResourceTypes, {}},
        {6, "animation cache", [] { GetGrannyAnimCache(); },
         [] { if (GetGrannyAnimCache().Record()) GetGrannyAnimCache().Free(); }},
        {7, "resource types rsm to rsw", &RegisterSecondResourceTypes, {}},
        {8, "skin manager", [] { GetSkinMgr(); }, [] { GetSkinMgr().Clear(); }},
        {9, "snap manager", [] { g_snapMgr.Clear(); }, [] { g_snapMgr.Clear(); }},
        {10, "job-list and world-map tables", [] {},
         [] {
             UIJobListWnd::Table().clear();
             CDidezMoveMapServiceInfo::Instance().Clear();
         }},
        {11, "window manager", [] {}, {}},
        {12, "active status list", [this] { m_activeStatuses.emplace(); }, Reset(m_activeStatuses)},
        // The models waiting for the model-loading thread are the world's
        // own: made empty with each map and let go of with it.
        {13, "waiting model list", [] {}, {}},
        // Rows 14, 18 and 19 are the text layer's globals: built empty, and
        // what they loaded is let go of at exit.
        {14, "Thai lexicon", [] {}, [] { g_thaiWordBreak = CThaiWordBreak(); }},
        {15, "client information", [] {},
         [] {
             g_adminAids.clear();
             g_yellowAids.clear();
             g_loadingScreens.clear();
         }},
        {16, "actor pick tree root", [this] { m_pickRoot.emplace(); }, Reset(m_pickRoot)},
        {17, "guild information", [] { g_guildInfo.Clear(); }, [] { g_guildInfo.Clear(); }},
        {18, "guild tips", [] {}, [] { g_guildTips = CTipList(); }},
        {19, "forbidden-word filter", [] {}, [] { g_badWordFilter.Clear(); }},
        // Row 20, the item text tables, belongs to the session's data tables (row 33).
        {21, "tip of the day", [this] { m_tipOfTheDay.emplace(m_tipFiles); }, Reset(m_tipOfTheDay)},
        {22, "file manager", [] { GetFileMgr(); }, [] { GetFileMgr().Clear(); }},
        // Row 23, the crash report's text: the crash handler keeps none, it
        // writes the report straight to its file.
        {24, "message table", &ResetMsgStringTable, {}},
        // Row 25, the message loader's texts, belong to the message table.
        {26, "packet length table", [] { GetPacketLenTable(); }, {}},
        {27, "route finder", [] {}, {}},
        {28, "entry queue table", [] {}, [] { EntryQueueList().Clear(); }},
        {29, "weather manager", [] {}, [] { g_weatherMgr.ClearWeatherList(); }},
        {30, "path finder", [this] { m_pathFinder.emplace(); }, Reset(m_pathFinder)},
        // Row 31, the ping send times of the connection log: nothing in the
        // client switches that log on, so no times are kept.
        {31, "ping send times", [] {}, {}},
        {32, "admin chat log", [this] { m_adminChatLog.emplace(); }, Reset(m_adminChatLog)},
        {33, "session", [] {}, {}},
        // Row 34, the opening movie, is made with the client's neighbours: it
        // plays through the device and the main window's message loop.
    };
}

namespace {
CStaticObjects* g_liveStatics = nullptr;
} // namespace

CStaticObjects* CStaticObjects::Instance() { return g_liveStatics; }

CStaticObjects::CStaticObjects(ITipFiles& tipFiles, IStaticObjectHook* hook)
    : m_tipFiles(tipFiles), m_hook(hook), m_rows(Rows()) {
    g_liveStatics = this;
    // The item description load below reports through the data tables'
    // boxes; installing them again later changes nothing.
    InstallClientDataNeighbours();
    for (const Row& row : m_rows) {
        row.build();
        ++m_built;
        if (m_hook) m_hook->OnBuilt(row.number, row.name);
    }
    g_session.CreateItemInfoMgr();
}

CStaticObjects::~CStaticObjects() {
    if (g_liveStatics == this) g_liveStatics = nullptr;
    CItemInfoMgr::DestroyInstance();
    while (m_built > 0) {
        const Row& row = m_rows[--m_built];
        if (row.exit) row.exit();
        if (m_hook) m_hook->OnDestroyed(row.number, row.name);
    }
}
