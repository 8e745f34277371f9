#pragma once
// The skins: folders and zip archives in the program's "skin" folder whose
// pictures replace the interface's. The selected skin's folder is where the
// UI picture lookup looks first (in the game mode); a zipped skin is
// unpacked into "_tmpskin_\<name>" on first use and removed at exit. The
// colour chip, a small palette picture (the skin's own when it has one),
// gives the controls their colours.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include "shell/neighbour_slot.h"

// The built-in skin's name: the current skin's name while no skin folder is
// selected.
inline constexpr const char* kBasicSkinName = "<Basic Skin>";

// Where skins' pictures are named from, relative to a resource type's
// folder below the data folder: the program's "skin" folder and the unpack
// folder beside it. The resource manager takes them as trusted bases.
inline constexpr const char* kSkinBase = "..\\..\\skin\\";
inline constexpr const char* kUnpackedSkinBase = "..\\..\\_tmpskin_\\";

// What the skins need of the resources.
class ISkinResources {
public:
    virtual ~ISkinResources() = default;
    // Drops every cached bitmap so pictures load again through the new skin.
    virtual void UnloadBitmaps() = 0;
    // The colour chip picture's pixel (0xAARRGGBB); 0x00FF0000 outside it
    // or when there is no chip picture.
    virtual uint32_t ColorChipPixel(int x, int y) = 0;
};

class CSkinMgr {
public:
    struct Skin {
        std::string name;
        // Ends with a backslash: "..\..\skin\<name>\", or a zipped skin's
        // unpack folder "..\..\_tmpskin_\<name>\".
        std::string folder;
        bool packed = false;
        bool unpacked = false;
        std::string archive;  // a zipped skin's file name in the skin folder
    };

    CSkinMgr() = default;
    virtual ~CSkinMgr();
    CSkinMgr(const CSkinMgr&) = delete;
    CSkinMgr& operator=(const CSkinMgr&) = delete;

    // The skin name kept with the options.
    void SetConfiguredName(const std::string& name) { m_configuredName = name; }
    const std::string& GetConfiguredName() const { return m_configuredName; }

    // Lists the skins of `hostSkinFolder` (the host path of "skin"), sorted by
    // name: every folder, and every file ending in ".zip" (any case). The one
    // named like the configured name is selected. Zipped skins unpack into
    // "_tmpskin_" beside it.
    void ScanSkinFolder(const std::string& hostSkinFolder);
    void AddSkin(const std::string& name, const std::string& folder, bool packed = false);
    // Forgets the skins (the unpacked ones are removed) and the selection.
    void Clear();

    const std::vector<Skin>& GetSkins() const { return m_skins; }
    // -1 when no skin is selected.
    int GetSelectedIndex() const { return m_selected; }
    // -1 selects the basic interface; a change drops the cached bitmaps.
    void SelectSkin(int index);
    // The selected skin, or null.
    const Skin* GetSelectedSkin() const;
    // The name of skin `index`; kBasicSkinName for -1 (or an unknown index).
    std::string GetSkinName(int index) const;
    // The selected skin's name, or kBasicSkinName when none is selected.
    std::string GetSelectedSkinName() const { return GetSkinName(m_selected); }
    std::string GetCurrentSkinName() const { return GetSelectedSkinName(); }
    // The selected skin's folder, or kBasicSkinName.
    std::string GetCurrentSkinPath() const;

    // For the selected skin, when it is zipped and not yet unpacked: unpack
    // it (once; a failed unpack is tried again on the next call).
    void UnpackSkinArchive();

    // The colour (0..255 each) of the chip picture's pixel at (column, row);
    // (255, 0, 0) outside it or without a chip picture.
    void GetColorChip(int column, int row, uint8_t& red, uint8_t& green, uint8_t& blue) const;

private:
    void RemoveUnpackedSkins();

    std::string m_configuredName;
    int m_selected = -1;
    std::vector<Skin> m_skins;
    std::filesystem::path m_hostSkinFolder;
    std::filesystem::path m_hostUnpackFolder;  // "_tmpskin_" beside "skin"; empty before a scan
};

// The one skin manager of the program.
CSkinMgr& GetSkinMgr();

// The selected skin's colour chip at (column, row) as an opaque fill colour
// (0xFFBBGGRR, as the windows' drawing takes it).
uint32_t OpaqueColorChip(int column, int row);
