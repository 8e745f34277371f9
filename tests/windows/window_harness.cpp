/*
 * Backs the window tests with objects that take over process-wide state while they live. Their
 * constructors point the current mode, the config folder, the message table or the window services
 * slot at test data, and their destructors restore or clear it. The Lua stubs work through a
 * bridge, which they open if need be. The harness fills the fake services with one-colour pictures
 * before installing them, and moves its manual clock and the services' own time together.
 */
#include "window_harness.h"

#include <cstdio>
#include <cstdlib>
#include <lua.hpp>

#include <gtest/gtest.h>

#include "bitmaps/control_pictures.h"
#include "data/lua/lua_bridge.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/window/ui_folder.h"

namespace windows_test {

// --- The current mode ---

RecordingMode::RecordingMode() {
    // Kept for the destructor, which puts it back; recording modes that overlap must therefore end
    // in the reverse order of their making.
    m_previous = g_modeMgr.m_curMode;
    g_modeMgr.m_curMode = this;
}

RecordingMode::~RecordingMode() { g_modeMgr.m_curMode = m_previous; }

intptr_t RecordingMode::SendMsg(int message, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
    calls.push_back({message, p1, p2, p3, p4});
    // A look-up with find leaves the test's answers as they are, where operator[] would add a 0
    // for a message without one.
    auto it = answers.find(message);
    return it == answers.end() ? 0 : it->second;
}

std::vector<int> RecordingMode::Messages() const {
    std::vector<int> ids;
    for (const ModeCall& call : calls) ids.push_back(call.message);
    return ids;
}

// --- Packets ---

bool CaptureConnection::Send(const uint8_t* packet, int length) {
    // A length of 0 or less still records a packet, an empty one, so sent has one entry for each
    // call.
    sent.emplace_back(packet, packet + (length > 0 ? length : 0));
    return true;
}

std::string CaptureConnection::Hex(const Bytes& bytes) {
    std::string text;
    char digits[4];
    for (uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", byte);
        if (!text.empty()) text += ' ';
        text += digits;
    }
    return text;
}

// --- Settings ---

TempSettings::TempSettings() {
    // Copied into a string because setenv may invalidate what getenv returned; a variable that was
    // not set leaves m_previous empty, and the destructor then unsets it.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) m_previous = old;
    setenv("XDG_CONFIG_HOME", m_dir.Path().c_str(), 1);
    platform::ResetProcessSettings();
}

TempSettings::~TempSettings() {
    if (m_previous) setenv("XDG_CONFIG_HOME", m_previous->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    // The variable changes before the reset, so the next store goes by the restored folder; m_dir
    // outlives this body.
    platform::ResetProcessSettings();
}

platform::SettingsStore& TempSettings::Store() { return platform::ProcessSettings(); }

bool TempSettings::Restart() {
    // Saved first, as the reset drops what is only in memory; the reset follows even when saving
    // fails.
    const bool saved = platform::ProcessSettings().Save();
    platform::ResetProcessSettings();
    return saved;
}

// --- Lua ---

LuaStubs::LuaStubs() : LuaStubs(g_session.m_luaBridge) {}

LuaStubs::LuaStubs(CLuaBridge& target) : bridge(target) {
    if (!bridge.IsOpen()) bridge.Open();
}

bool LuaStubs::Define(const char* chunk) {
    lua_State* state = bridge.GetState();
    if (!state) {
        ADD_FAILURE() << "no Lua state";
        return false;
    }
    // Non-zero for a chunk that does not compile as well as for one that fails while running; the
    // error text on the stack is popped once the failure has copied it.
    if (luaL_dostring(state, chunk) != 0) {
        ADD_FAILURE() << lua_tostring(state, -1);
        lua_pop(state, 1);
        return false;
    }
    return true;
}

int LuaStubs::Global(const char* name) { return bridge.GetGlobalNumber(name); }

// --- Message texts ---

BuiltInMessages::BuiltInMessages() { LoadMsgStringTable(); }

BuiltInMessages::~BuiltInMessages() { ResetMsgStringTable(); }

// A search with position 0 matches only at the start, so a text with those words further in still
// counts.
bool BuiltInMessages::HasText(int id) { return std::string(MsgStr(id)).rfind("NO MSG", 0) != 0; }

// --- Item names ---

std::string ItemNameTexts::MsgStr(int id) { return ::MsgStr(id); }

// --- The windows' neighbours ---

namespace {

// Every picture the writers make for the windows, by name.
const bitmaps::ControlPicture* Find(const std::string& name) {
    for (const bitmaps::ControlPicture& picture : bitmaps::ControlPictures())
        if (picture.name == name) return &picture;
    for (const bitmaps::ControlPicture& picture : bitmaps::FrameBarPictures())
        if (picture.name == name) return &picture;
    ADD_FAILURE() << "no writer picture " << name;
    return nullptr;
}

void Add(FakeWindowServices& services, const bitmaps::ControlPicture& made) {
    CBitmapRes& picture = services.pictures[WindowHarness::PathOf(made.name)];
    picture.m_width = made.width;
    picture.m_height = made.height;
    // Full alpha joins the colour: 0x123456 fills the picture with 0xFF123456.
    picture.m_pixels.assign(static_cast<size_t>(made.width) * static_cast<size_t>(made.height),
                            0xFF000000u | made.colour);
    // Pictures read by file name (the buttons') find the same picture.
    services.bitmaps[WindowHarness::PathOf(made.name)] = &picture;
}

} // namespace

WindowHarness::WindowHarness() {
    services.now = clock.NowMs();
    for (const bitmaps::ControlPicture& made : bitmaps::ControlPictures()) Add(services, made);
    for (const bitmaps::ControlPicture& made : bitmaps::FrameBarPictures()) Add(services, made);
    shell::Install<IWindowServices>(&services);
}

// The slot points at a member, and this body clears it while services still exists.
WindowHarness::~WindowHarness() { shell::Install<IWindowServices>(nullptr); }

void WindowHarness::AdvanceMs(uint32_t ms) {
    clock.Advance(ms);
    services.now = clock.NowMs();
}

void WindowHarness::SetNowMs(uint32_t ms) {
    clock.Set(ms);
    services.now = ms;
}

uint32_t WindowHarness::ColourOf(const std::string& name) {
    const bitmaps::ControlPicture* picture = Find(name);
    return picture ? picture->colour : 0;
}

int WindowHarness::WidthOf(const std::string& name) {
    const bitmaps::ControlPicture* picture = Find(name);
    return picture ? picture->width : 0;
}

int WindowHarness::HeightOf(const std::string& name) {
    const bitmaps::ControlPicture* picture = Find(name);
    return picture ? picture->height : 0;
}

std::string WindowHarness::PathOf(const std::string& name) { return std::string(QV_UI_FOLDER) + name; }

void WindowHarness::RemovePicture(const std::string& name) {
    // The bitmap entry points into pictures, so it goes before the picture itself.
    services.bitmaps.erase(PathOf(name));
    services.pictures.erase(PathOf(name));
}

WindowHarness::Drag WindowHarness::DragWindow(UIWindow& window, int x, int y, int dx, int dy) {
    Drag drag{window.m_x, window.m_y, 0, 0};
    window.OnLBtnDown(x, y);
    window.OnMouseMove(x + dx, y + dy);
    window.OnLBtnUp(x + dx, y + dy);
    drag.toX = window.m_x;
    drag.toY = window.m_y;
    drags.push_back(drag);
    return drag;
}

} // namespace windows_test
