#pragma once
// PLACEHOLDER for the UI toolkit's skin manager: only the skin list, the
// selected skin and its folder, which picture paths are resolved through.
// Skins are not read from disk and packed skins are not unpacked yet.
#include <string>
#include <vector>

// The built-in skin's name: the current skin's name while no skin folder is
// selected.
inline constexpr const char* kBasicSkinName = "<Basic Skin>";

class CSkinMgr {
public:
    struct Skin {
        std::string name;
        // Ends with a backslash: a folder below "skin\" or a packed skin's
        // unpack folder.
        std::string folder;
        bool packed = false;
        bool unpacked = false;
    };

    void AddSkin(const std::string& name, const std::string& folder, bool packed = false);
    // Lists the skins of the skin folder: every folder below `hostSkinFolder`
    // (the host path of "skin"), by name, replaces the folder skins known so
    // far. Packed skins are not looked for yet.
    void ScanSkinFolder(const std::string& hostSkinFolder);
    void Clear();

    const std::vector<Skin>& GetSkins() const { return m_skins; }
    // -1 when no skin is selected.
    int GetSelectedIndex() const { return m_selected; }
    void SelectSkin(int index) { m_selected = index; }
    // The selected skin, or null.
    const Skin* GetSelectedSkin() const;
    // The selected skin's name, or kBasicSkinName when none is selected.
    std::string GetSelectedSkinName() const;

    // For the selected skin, when it is packed and not yet unpacked: unpack it
    // once. (The placeholder only marks it unpacked.)
    void UnpackSkinArchive();

private:
    std::vector<Skin> m_skins;
    int m_selected = -1;
};

// The one skin manager of the program.
CSkinMgr& GetSkinMgr();
