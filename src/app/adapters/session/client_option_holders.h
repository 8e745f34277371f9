#pragma once
// The option values the option file keeps whose holders live above the
// session: the game camera's profiles, the skin manager's skin and the
// window manager's chat-mode switch.
#include "session/session_option_holders.h"

class ClientOptionHolders final : public ISessionOptionHolders {
public:
    OptionCameraProfiles CameraProfiles() override;
    void SetCameraProfiles(const OptionCameraProfiles& profiles) override;
    std::string CurrentSkinName() override;
    void SetConfiguredSkinName(const std::string& name) override;
    bool CanSetChatMode() override;
    void SetCanSetChatMode(bool on) override;
};
