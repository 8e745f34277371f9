#pragma once
// The option values whose holders live above the session: the camera
// profiles of the game mode, the skin manager's skin and the window
// manager's chat-mode switch. The client installs an implementation; the
// option file reads them when it saves and sets them when it loads.
#include <string>

#include "shell/neighbour_slot.h"

struct OptionCameraProfiles {
    float outdoorLatitude = -45.0f;
    float outdoorDistance = 300.0f;
    float indoorLatitude = -45.0f;
    float indoorDistance = 300.0f;
};

class ISessionOptionHolders {
public:
    virtual ~ISessionOptionHolders() = default;
    virtual OptionCameraProfiles CameraProfiles() = 0;
    virtual void SetCameraProfiles(const OptionCameraProfiles& profiles) = 0;
    // The skin in use ("<Basic Skin>" for none); loading sets the name the
    // skin manager's folder scan then selects.
    virtual std::string CurrentSkinName() = 0;
    virtual void SetConfiguredSkinName(const std::string& name) = 0;
    // Whether the chat line may switch its chat mode.
    virtual bool CanSetChatMode() = 0;
    virtual void SetCanSetChatMode(bool on) = 0;
};
