/*
 * Lets the sound option and detail-level windows read and change the live sound manager, 3D
 * device, texture cache and skin manager. The first three are reached through pointers that may be
 * null: reads then give 0 or false and changes are dropped.
 */
#include "app/adapters/windows/client_settings_wnd_neighbours.h"

#include "render/device.h"
#include "render/tex_mgr.h"
#include "shell/sound/sound_mgr.h"
#include "ui/skin/skin_mgr.h"

int ClientSoundOptionNeighbours::MusicVolume() { return g_soundMgr ? g_soundMgr->GetStreamVolume() : 0; }
int ClientSoundOptionNeighbours::EffectVolume() { return g_soundMgr ? g_soundMgr->SoundVolume() : 0; }
bool ClientSoundOptionNeighbours::MusicOn() { return g_soundMgr && g_soundMgr->m_musicOn != 0; }
bool ClientSoundOptionNeighbours::EffectsOn() { return g_soundMgr && g_soundMgr->m_effectsOn != 0; }

// The stream's volume is heard now; the music volume is the one the music
// fades return to and the options save.
void ClientSoundOptionNeighbours::SetMusicVolume(int volume) {
    if (!g_soundMgr) return;
    g_soundMgr->SetStreamVolume(volume);
    g_soundMgr->SetMusicVolume(volume);
}

void ClientSoundOptionNeighbours::SetEffectVolume(int volume) {
    // With no sound manager the new volume is lost, not kept for later.
    if (!g_soundMgr) return;
    g_soundMgr->SetSoundVolume(volume);
    // Plain and 3D effects have separate volumes; setting both keeps them equal, as EffectVolume
    // reads back just the plain one.
    g_soundMgr->Set3dSoundVolume(volume);
}

void ClientSoundOptionNeighbours::SetMusicOn(bool on) {
    // Just the flag changes here; the volumes keep their values, so switching back on needs no
    // volume to be restored.
    if (g_soundMgr) g_soundMgr->m_musicOn = on ? 1 : 0;
}

void ClientSoundOptionNeighbours::SetEffectsOn(bool on) {
    if (g_soundMgr) g_soundMgr->m_effectsOn = on ? 1 : 0;
}

void ClientDetailLevelNeighbours::ApplyTrilinearFilter(bool on) {
    if (!g_3dDevice) return;
    g_3dDevice->SetTrilinearFilter(on);
    // The mip-map flags are refreshed after the filter is set, so the refresh sees the new choice.
    g_3dDevice->UpdateMipMapFlags();
}

void ClientDetailLevelNeighbours::ReloadTextures() {
    if (g_texMgr) g_texMgr->ReloadAll();
}

std::vector<std::string> ClientDetailLevelNeighbours::SkinNames() {
    std::vector<std::string> names;
    // One name per skin in the manager's order, with duplicates kept, so a position in the list
    // still matches one in GetSkins.
    for (const CSkinMgr::Skin& skin : GetSkinMgr().GetSkins()) names.push_back(skin.name);
    return names;
}

int ClientDetailLevelNeighbours::CurrentSkin() { return GetSkinMgr().GetSelectedIndex(); }

void ClientDetailLevelNeighbours::SelectSkin(int index) { GetSkinMgr().SelectSkin(index); }
