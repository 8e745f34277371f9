#pragma once
// The sound option and detail-level windows in the client: the sound
// manager, the 3D device, the texture cache and the skin manager.
#include "windows/hud/detail_level_wnd.h"
#include "windows/hud/option_wnd.h"

class ClientSoundOptionNeighbours final : public ISoundOptionNeighbours {
public:
    int MusicVolume() override;
    int EffectVolume() override;
    bool MusicOn() override;
    bool EffectsOn() override;
    void SetMusicVolume(int volume) override;
    void SetEffectVolume(int volume) override;
    void SetMusicOn(bool on) override;
    void SetEffectsOn(bool on) override;
};

class ClientDetailLevelNeighbours final : public IDetailLevelNeighbours {
public:
    void ApplyTrilinearFilter(bool on) override;
    void ReloadTextures() override;
    std::vector<std::string> SkinNames() override;
    int CurrentSkin() override;
    void SelectSkin(int index) override;
};
