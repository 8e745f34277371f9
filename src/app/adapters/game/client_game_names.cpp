/*
 * Gives the game mode's names, balloons, tooltips and status icons what they need from the client.
 * Balloons are made here and registered with the window manager, which is held by reference and
 * must outlive this object. The status list and the clocks are two separate stores: adding or
 * removing a status does not touch its timer, so the caller has to update both. Texts and ranges
 * come from Lua functions, and sprites, pick rays and screen quads from the resource manager and
 * the renderer.
 */
#include "app/adapters/game/client_game_names.h"

#include <algorithm>

#include "files/formats/act_res.h"  // small services
#include "files/formats/spr_res.h"  // small services
#include "files/res_mgr.h"          // small services
#include "shell/math/intersect.h"       // small services
#include "render/projection.h"      // small services
#include "render/render_prim.h"     // small services
#include "render/renderer.h"        // small services
#include "shell/mouse.h"            // small services
#include "ui/manager/window_id.h"
#include "world/camera/view.h"      // small services
#include "data/lua/lua_bridge.h"
#include "session/session.h"
#include "app/clientinfo/client_info.h"
#include "app/static_objects.h"  // the active status list
#include "windows/quest/cooltimer.h"  // the status icons' clocks
#include "ui/balloon/ui_balloon_text.h"
#include "ui/balloon/ui_name_balloon_text.h"
#include "ui/manager/ui_window_mgr.h"

namespace {


// Inputs stand before ">" in the signature and outputs, passed as pointers, after it. A missing or
// closed bridge gives false just as a failed call does, so callers should read the outputs after
// true.
bool CallLua(const char* name, const char* signature, auto&&... values) {
    CLuaBridge* lua = g_session.LuaBridge();
    return lua && lua->IsOpen() && lua->CallByName(name, signature, values...);
}

} // namespace

int ClientGameNames::ScreenWidth() { return m_mgr.m_screenWidth; }
int ClientGameNames::ScreenHeight() { return m_mgr.m_screenHeight; }

UINameBalloonText* ClientGameNames::MakeNameBalloon() {
    auto* balloon = new UINameBalloonText;
    // The balloon gets its size before the window manager learns of it. From AddWindow on the
    // manager knows the pointer too, so the balloon is to be removed through QueueWindowDelete;
    // deleting it directly would leave the manager with a dangling pointer.
    balloon->Create(8, 8);
    m_mgr.AddWindow(balloon);
    return balloon;
}

UITransBalloonText* ClientGameNames::MakeTransBalloon(int cx, int cy) {
    auto* balloon = new UITransBalloonText;
    balloon->Create(cx, cy);
    m_mgr.AddWindow(balloon);
    return balloon;
}

void ClientGameNames::QueueWindowDelete(UIWindow* window) { m_mgr.QueueWindowDelete(window); }

void ClientGameNames::AddWindow(UIWindow* window) { m_mgr.AddWindow(window); }

// The leading "::" picks the free function. Without it the method would call itself without end.
bool ClientGameNames::IsAdminAid(int32_t id) { return ::IsAdminAid(uint32_t(id)); }

bool ClientGameNames::IsYellowAid(int32_t id) {
    // The binary search needs g_yellowAids in ascending order; an id in an unsorted list could be
    // missed. The id is compared as unsigned, so -1 is looked up as 4294967295.
    return std::binary_search(g_yellowAids.begin(), g_yellowAids.end(), uint32_t(id));
}

bool ClientGameNames::ShowsGuildEmblems() { return g_session.m_isShowEmblem != 0; }

std::vector<ActiveStatus> ClientGameNames::ActiveStatuses() {
    CStaticObjects* statics = CStaticObjects::Instance();
    // The records are returned as a separate vector, so changing it does not change the client's
    // list. Changes go through the add, remove and clear methods below.
    return statics ? statics->ActiveStatuses().Records() : std::vector<ActiveStatus>{};
}

void ClientGameNames::EndMapBoundStatus() {
    if (CStaticObjects* statics = CStaticObjects::Instance()) statics->ActiveStatuses().RemoveFirstMapBound();
}

void ClientGameNames::ClearActiveStatuses() {
    if (CStaticObjects* statics = CStaticObjects::Instance()) statics->ActiveStatuses().Clear();
}

void ClientGameNames::AddActiveStatus(const ActiveStatus& record) {
    // Without the static objects there is no list, and the record is dropped rather than kept for
    // later.
    if (CStaticObjects* statics = CStaticObjects::Instance()) statics->ActiveStatuses().Add(record);
}

void ClientGameNames::RemoveActiveStatuses(int id) {
    if (CStaticObjects* statics = CStaticObjects::Instance()) statics->ActiveStatuses().RemoveAll(id);
}

// The status icons' clocks are the cool-down manager's timers, by status.
void ClientGameNames::SetStatusTimer(int id, uint32_t length, uint32_t start, uint32_t offset) {
    // The offset goes on as a signed number, so 0xFFFFFFFF arrives as -1.
    if (CCooltimerMgr* timers = CCooltimerMgr::GetInstance()) timers->SetTimer(id, length, start, int32_t(offset));
}

void ClientGameNames::RemoveStatusTimer(int id) {
    if (CCooltimerMgr* timers = CCooltimerMgr::GetInstance()) timers->RemoveTimer(id);
}

int ClientGameNames::StateIconId(int place) {
    const std::vector<ActiveStatus> records = ActiveStatuses();
    // With three records the places 0 to 2 are valid; -1 and 3 both give -1.
    if (place < 0 || place >= int(records.size())) return -1;
    // Status 42 is reported under id 12, and other ids go out as they are. A caller that looks up
    // the description with this result therefore asks for 12.
    return records[size_t(place)].id == 42 ? 12 : records[size_t(place)].id;
}

bool ClientGameNames::GetSkillAttackRange(int skillId, int level, int recordLevel, int& r1, int& r2) {
    // Three numbers go in and two come out, written straight to r1 and r2.
    return CallLua("GetSkillAttackRange", "ddd>dd", skillId, level, recordLevel, &r1, &r2);
}

bool ClientGameNames::GetTimeLimitInfo(int statusId, int& timeFlag, int& line) {
    return CallLua("GetTimeLimitInfo", "d>dd", statusId, &timeFlag, &line);
}

bool ClientGameNames::GetStateIconLine(int statusId, int line, std::string& text, int colour[3]) {
    // This is the same script function that GetStateIconText calls. Here four results are taken,
    // the text and then the three colour parts in the order of the array.
    return CallLua("GetStateIconDescript", "dd>sddd", statusId, line, &text, &colour[0], &colour[1], &colour[2]);
}

bool ClientGameNames::GetStateIconText(int statusId, int line, std::string& text) {
    // Asking for one result takes the text and leaves the colour out.
    return CallLua("GetStateIconDescript", "dd>s", statusId, line, &text);
}

void ClientGameNames::HideItemCountWindow() { m_mgr.SetWindowVisible(window_ids::kItemCountWnd, 0); }
void ClientGameNames::ShowItemCountWindow() { m_mgr.SetWindowVisible(window_ids::kItemCountWnd, 1); }

// A dragged item shows the item folder's sprite of its resource name.
std::string ClientGameNames::ItemSpriteName(const std::string& itemIdText, bool identified) {
    return g_session.GetItemSpriteName(itemIdText.c_str(), identified);
}

// An item dragged by name shows the item folder's sprite of that name.
std::string ClientGameNames::ItemSpriteNameByName(const std::string& name) {
    // This lookup is static and uses the name alone, so it needs neither an item id nor the
    // identified flag.
    return CSession::GetItemDragSpriteName(name);
}

bool ClientGameNames::HasAdminRight(int right) { return g_session.HasAdminRight(right); }

bool ClientGameNames::IsChatAutoSaveOn() { return g_session.m_chatAutoSave != 0; }

// --- small services ---
namespace {
constexpr unsigned kScreenPrimFlags = 0x201;
} // namespace

void ClientGameNames::RedrawPendingWindows() { m_mgr.RedrawPendingWindows(); }

bool ClientGameNames::IsItemStoreShown() {
    UIWindow* store = m_mgr.FindWindowById(window_ids::kStorageWnd);
    // The window can exist while hidden, so finding it is not enough.
    return store && store->IsShow();
}

std::pair<int, int> ClientGameNames::MousePosition() { return {g_mouse.GetXPos(), g_mouse.GetYPos()}; }

CSprRes* ClientGameNames::GetSprite(const std::string& name) {
    CResMgr* resources = GetResMgr();
    // The cast gives null when the name belongs to a resource that is not a sprite, so the caller
    // needs a single null check.
    return resources ? dynamic_cast<CSprRes*>(resources->Get(name.c_str())) : nullptr;
}

CActRes* ClientGameNames::GetAction(const std::string& name) {
    CResMgr* resources = GetResMgr();
    return resources ? dynamic_cast<CActRes*>(resources->Get(name.c_str())) : nullptr;
}

// The inverse view's rows are the camera's right, down and forward axes.
bool ClientGameNames::GetPickRay(float x, float y, const CView& view, C3dRay& ray) {
    // Without a renderer the ray stays unwritten and the result is false.
    if (!g_renderer) return false;
    g_renderer->ScreenToRay(x, y, view.m_eye, view.m_invView, &ray);
    return true;
}

void ClientGameNames::AddScreenPrim(const float corners[4][2], uint32_t argb, float depth) {
    CRenderQuad* quad = g_renderer ? g_renderer->AllocRenderQuad() : nullptr;
    if (!quad) return;
    // With no texture, the colour comes from the vertices' diffuse value alone.
    quad->m_texture = nullptr;
    for (int i = 0; i < 4; ++i) {
        D3DTLVERTEX& vertex = quad->m_quadVertices[i];
        vertex.x = corners[i][0];
        vertex.y = corners[i][1];
        // The depth is used as rhw, and z is worked out from the same number, so the two agree.
        // The four corners share one depth, which keeps the quad parallel to the screen.
        vertex.z = CalcZValue(depth);
        vertex.rhw = depth;
        vertex.diffuse = argb;
    }
    // The quad is handed over after its four vertices are filled. The corners keep the caller's
    // order, so a wrong order there gives a twisted shape.
    g_renderer->AddRenderPrim(quad, kScreenPrimFlags);
}
// --- end of small services ---
// --- message effects ---
bool ClientGameNames::GetEmotionAction(int emotion, int& action) {
    return CallLua("GetEmotionAction", "d>d", emotion, &action);
}
// --- end of message effects ---
