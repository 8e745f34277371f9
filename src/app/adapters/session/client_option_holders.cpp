/*
 * Carries option values between the option file's side and the globals that hold them while the
 * client runs. Reads return copies, and writes take effect directly in the camera globals, the
 * skin manager or the window manager.
 */
#include "app/adapters/session/client_option_holders.h"

#include "game/game_camera.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/skin_mgr.h"

OptionCameraProfiles ClientOptionHolders::CameraProfiles() {
    OptionCameraProfiles p;
    p.outdoorLatitude = g_outdoorViewLatitude;
    p.outdoorDistance = g_outdoorViewDistance;
    p.indoorLatitude = g_indoorViewLatitude;
    p.indoorDistance = g_indoorViewDistance;
    return p;
}

// All four values are overwritten without a range check, so the caller should start from
// CameraProfiles when it changes only one.
void ClientOptionHolders::SetCameraProfiles(const OptionCameraProfiles& profiles) {
    g_outdoorViewLatitude = profiles.outdoorLatitude;
    g_outdoorViewDistance = profiles.outdoorDistance;
    g_indoorViewLatitude = profiles.indoorLatitude;
    g_indoorViewDistance = profiles.indoorDistance;
}

std::string ClientOptionHolders::CurrentSkinName() { return GetSkinMgr().GetCurrentSkinName(); }
// This sets the configured name, while CurrentSkinName reads the current one; do not count on
// reading back what was just set.
void ClientOptionHolders::SetConfiguredSkinName(const std::string& name) { GetSkinMgr().SetConfiguredName(name); }
bool ClientOptionHolders::CanSetChatMode() { return g_windowMgr.m_bCanSetChatMode != 0; }
void ClientOptionHolders::SetCanSetChatMode(bool on) { g_windowMgr.m_bCanSetChatMode = on ? 1 : 0; }
