/*
 * Serves the controls and framed windows by passing their calls to the window manager, the current
 * mode, the resource manager, the session and the replay code. Capture, focus and the last pressed
 * frame are kept in the window manager, so every window sees the same ones. Mode messages go
 * nowhere while no mode is current. Replay work is split: playback is asked of the replay manager,
 * while the recording state and the records go through the recorder service.
 */
#include "app/adapters/ui/client_window_services.h"

#include "files/formats/act_res.h"
#include "files/formats/bitmap_res.h"
#include "files/formats/spr_res.h"
#include "files/res_mgr.h"
#include "game/game_mode.h"
#include "game/replay_event_records.h"
#include "platform/core/clock.h"
#include "replay/replay_recorder.h"
#include "replay/replay_recorder.h"
#include "data/lua/lua_bridge.h"
#include "session/session.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "session/session.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/ui_path.h"

void ClientWindowServices::QueueWindowDelete(UIWindow* window) { g_windowMgr.QueueWindowDelete(window); }

void ClientWindowServices::RemovePendingRedrawWindow(UIWindow* window) {
    g_windowMgr.RemovePendingRedrawWindow(window);
}

void ClientWindowServices::SendModeMsg(int message, intptr_t a, intptr_t b) {
    if (g_modeMgr.m_curMode) g_modeMgr.m_curMode->SendMsg(message, a, b);
}

void ClientWindowServices::SendModeMsg3(int message, intptr_t a, intptr_t b, intptr_t c) {
    // Like SendModeMsg, but with a third value for the message; it too is dropped when no mode is
    // current.
    if (g_modeMgr.m_curMode) g_modeMgr.m_curMode->SendMsg(message, a, b, c);
}

void ClientWindowServices::SetCursorAction(int action) {
    if (g_modeMgr.m_curMode) g_modeMgr.m_curMode->SetCursorAction(action);
}

// The count is 32 bits of milliseconds, so it wraps after about 49.7 days. Measure a span by
// unsigned subtraction, which survives one wrap, not by comparing two times.
uint32_t ClientWindowServices::NowMs() { return platform::SystemClock().NowMs(); }

// --- The controls' manager calls ---

void ClientWindowServices::SetCaptureWindow(UIWindow* window) { g_windowMgr.SetCaptureWindow(window); }
UIWindow* ClientWindowServices::GetCaptureWindow() { return g_windowMgr.GetCaptureWindow(); }
void ClientWindowServices::ReleaseCaptureWindow() { g_windowMgr.ReleaseCaptureWindow(); }
void ClientWindowServices::SetFocusWindow(UIWindow* window) { g_windowMgr.SetFocusWindow(window); }
UIWindow* ClientWindowServices::GetFocusWindow() { return g_windowMgr.GetFocusWindow(); }
void ClientWindowServices::FocusNextSibling() { g_windowMgr.FocusNextSibling(); }
void ClientWindowServices::FocusFirstSibling() { g_windowMgr.FocusFirstSibling(); }
CWebBrowser* ClientWindowServices::GetSharedBrowser(int width, int height) {
    return g_windowMgr.GetSharedBrowser(width, height);
}
bool ClientWindowServices::IsChatEditFocused() { return g_windowMgr.IsChatEditFocused(); }
// The id is written straight into the window manager's field, so a later call replaces the earlier
// frame's id.
void ClientWindowServices::SetLastPressedFrameId(int windowId) { g_windowMgr.m_lastPressedFrameId = windowId; }
int ClientWindowServices::GetLastPressedFrameId() { return g_windowMgr.m_lastPressedFrameId; }
void ClientWindowServices::BringIdToFront(int windowId) { g_windowMgr.BringIdToFront(windowId); }
void ClientWindowServices::UpdateSnapRect(UIWindow* window) { g_windowMgr.UpdateSnapRect(window); }
void ClientWindowServices::RemoveSnapRect(UIWindow* window) { g_windowMgr.RemoveSnapRect(window); }
void ClientWindowServices::GetSnapOffset(UIFrameWnd* window, int* dx, int* dy, bool excludeGroup) {
    g_windowMgr.GetSnapOffset(window, dx, dy, excludeGroup);
}
// The size comes from the window manager's own fields, not from the render device that
// ClientScreenLayers reads.
int ClientWindowServices::GetScreenWidth() { return g_windowMgr.m_screenWidth; }
int ClientWindowServices::GetScreenHeight() { return g_windowMgr.m_screenHeight; }
UIWindow* ClientWindowServices::OpenWindowById(int windowId) { return g_windowMgr.OpenWindowById(windowId); }
UIWindow* ClientWindowServices::FindWindowById(int windowId) { return g_windowMgr.FindWindowById(windowId); }
// The window manager reports a result for the close, which the menu bar's version returns; this
// interface drops it.
void ClientWindowServices::CloseWindowById(int windowId) { g_windowMgr.CloseWindowById(windowId); }
int ClientWindowServices::GetReplayWindowFlag(int kind, int windowId) {
    return g_windowMgr.GetReplayWindowFlag(kind, windowId);
}
std::string ClientWindowServices::GetItemPicturePath(const char* itemIdText, bool identified) {
    return g_session.MakeItemBmpNameById(itemIdText, identified);
}

// --- Pictures of the framed windows ---

CBitmapRes* ClientWindowServices::GetUIBitmap(const char* path) {
    CResMgr* resources = GetResMgr();
    // The path is tested before the UI lookup sees it, so a null path gives a null bitmap.
    if (!resources || !path) return nullptr;
    // The name goes through the UI picture lookup first, and the cast turns a resource of another
    // type into null.
    return dynamic_cast<CBitmapRes*>(resources->Get(ResolveUIPath(path)));
}
// --- Edit control, labels and pictures ---
bool ClientWindowServices::IsChatInputShown() { return g_windowMgr.IsChatInputShown(); }
void ClientWindowServices::ShowHelpBalloon(const char* text, int x, int y, uint32_t color) {
    // The balloon belongs to the current mode, so with none there is no balloon.
    if (g_modeMgr.m_curMode) g_modeMgr.m_curMode->ShowHelpBalloon(text, x, y, color);
}
CBitmapRes* ClientWindowServices::GetBitmap(const char* name) {
    // The name is used as it stands, without the UI lookup that GetUIBitmap makes, so it must
    // already be the resource's own name.
    return dynamic_cast<CBitmapRes*>(GetResMgr()->Get(name));
}
// --- end of edit control, labels and pictures ---
// --- buttons ---
bool ClientWindowServices::GetWindowBehaviorText(int windowId, std::string* text) {
    // One number goes to the script and one string comes back, stored through the text pointer.
    return g_session.LuaBridge()->CallByName("GetBeHaviorOfWindow", "d>s", windowId, text);
}
// --- end of buttons ---
// --- list boxes ---
void ClientWindowServices::AddWindow(UIWindow* window) { g_windowMgr.AddWindow(window); }
// --- end of list boxes ---
// --- sprite buttons ---
CSprRes* ClientWindowServices::GetSprite(const char* name) {
    CResMgr* resources = GetResMgr();
    // A null name ends here with null, and so does a resource that is not a sprite, so callers
    // have one failure value to test.
    return resources && name ? dynamic_cast<CSprRes*>(resources->Get(name)) : nullptr;
}
CActRes* ClientWindowServices::GetAction(const char* name) {
    CResMgr* resources = GetResMgr();
    // The same rule as GetSprite: no manager, no name or a resource of another type all give null.
    return resources && name ? dynamic_cast<CActRes*>(resources->Get(name)) : nullptr;
}
// --- end of sprite buttons ---

// --- the replay recorder ---
bool ClientWindowServices::IsReplayPlaying() { return CReplayMgr::Instance().IsPlaying(); }
void ClientWindowServices::RecordEditTexts(UIWindow* window) {
    // The window writes its own edit texts; a null window is skipped.
    if (window) window->RecordReplayEditTexts();
}
namespace {
constexpr int kRecordingState = 2;
}
bool ClientWindowServices::IsReplayRecording() {
    // Only an exact match counts as recording; a state of 1 or 3, for example, gives false.
    return shell::Need<IReplayRecorder>().GetState() == kRecordingState;
}
void ClientWindowServices::WriteReplayRecord(const uint8_t* bytes, int length, int kind) {
    // The recorder takes the length before the bytes, and its last argument is 0 for the records
    // written from here.
    shell::Need<IReplayRecorder>().WritePacket(length, bytes, kind, 0);
}
bool ClientWindowServices::EncodeReplayDrag(const DRAG_INFO* drag, uint8_t* out) {
    // On false the output buffer is left untouched, so the caller must not use its contents.
    if (!drag || !out) return false;
    // No buffer size is passed along, so out must already have room for the whole encoded drag.
    replay_events::EncodeDrag(*drag, out);
    return true;
}

// --- The tab control ---

void ClientWindowServices::ShowMessageBox(const char* text, const char* caption, int width, int height) {
    // The box type is 0 and the answer is dropped, so this box can inform but not ask.
    g_windowMgr.ErrorMsg(text, 0, 0, 0, 0, caption, width, height);
}

// --- The item and skill slots ---

// The game mode starts item drags only: no skill drag reaches a slot yet.
bool ClientWindowServices::ReadDragFields(const DRAG_INFO* drag, DragFields* fields) {
    // A false return leaves the fields as they were, so they must not be read after it.
    if (!drag || !fields) return false;
    // The skill mark and the use level are fixed here, while the source kind and index are copied.
    // An item drag with index 5 gives skill false, index 5 and use level 0.
    fields->skill = false;
    fields->sourceKind = drag->sourceKind;
    fields->index = drag->itemIndex;
    fields->useLevel = 0;
    return true;
}

// --- The robe drawing ---

std::string ClientWindowServices::GetRobeFileName(bool sprite, int job, int sex, int robe) {
    // The flag picks the sprite's or the action's name. The two are drawn as a pair, so ask for
    // both with the same job, sex and robe.
    return sprite ? g_session.GetRobSprName(job, sex, robe, 0) : g_session.GetRobActName(job, sex, robe, 0);
}

// The scale is looked up by the job number through a static function, so no session object is
// needed.
float ClientWindowServices::GetJobSpriteScale(int job) { return CSession::GetBabyJobScale(job); }
