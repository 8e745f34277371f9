#pragma once
// PLACEHOLDER for the UI toolkit's skin manager: only the skin list, the
// selected skin and its folder, which picture paths are resolved through.
// Skins are not read from disk and packed skins are not unpacked yet.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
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

    // --- Colour chips (PLACEHOLDER: the skin's colour chip bitmap is not read
    // yet; chips are set by hand and every other chip is kDefaultChip) ---
    struct Rgb {
        uint8_t r, g, b;
    };
    static constexpr Rgb kDefaultChip{214, 214, 214};
    // The colour of one pixel of the colour chip bitmap.
    void GetColorChip(int column, int row, uint8_t& red, uint8_t& green, uint8_t& blue) const;
    void SetColorChip(int column, int row, Rgb colour) { m_chips[{column, row}] = colour; }
    // --- end of colour chips ---

private:
    std::map<std::pair<int, int>, Rgb> m_chips;
    std::vector<Skin> m_skins;
    int m_selected = -1;
};

// The one skin manager of the program.
CSkinMgr& GetSkinMgr();
