/*
 * Keeps the list of skins and the selected index, and unpacks zipped skins on demand. A scan fills
 * the list and sets the host folders that unpacking and removal later work from, so it has to come
 * before either. Skin paths exist in two forms: the backslashed folder given to picture lookup,
 * and the host paths used for disk work. The colour chip is read through ISkinResources when that
 * is present.
 */
#include "ui/skin/skin_mgr.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "ui/skin/skin_archive.h"

namespace fs = std::filesystem;

namespace {

bool HasZipExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot != 4) return false;
    std::string ext = name.substr(dot);
    // tolower is undefined for negative values, which plain char can give for non-ASCII bytes,
    // hence the unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".zip";
}

} // namespace

CSkinMgr::~CSkinMgr() { RemoveUnpackedSkins(); }

void CSkinMgr::AddSkin(const std::string& name, const std::string& folder, bool packed) {
    m_skins.push_back({name, folder, packed, false, {}});
}

void CSkinMgr::ScanSkinFolder(const std::string& hostSkinFolder) {
    m_skins.clear();
    m_selected = -1;
    m_hostSkinFolder = hostSkinFolder;
    // For "x/skin" this is "x/_tmpskin_".
    m_hostUnpackFolder = m_hostSkinFolder.parent_path() / "_tmpskin_";
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    // A missing or unreadable folder sets `ec` instead of throwing, and the list stays empty.
    for (fs::directory_iterator it(m_hostSkinFolder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    // Directory order is unspecified; sorting gives skins the same indices on each scan of the
    // same files.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory(ec)) {
            AddSkin(name, kSkinBase + name + "\\");
        } else if (HasZipExtension(name)) {
            const std::string stem = name.substr(0, name.size() - 4);
            AddSkin(stem, kUnpackedSkinBase + stem + "\\", true);
            // UnpackSkinArchive takes an empty `archive` to mean a skin added by hand, so a
            // scanned zip must have it set.
            m_skins.back().archive = name;
        } else {
            continue;
        }
        // With both a folder "a" and "a.zip", two skins are called "a"; the later match, the zip,
        // ends up selected.
        if (m_skins.back().name == m_configuredName) m_selected = static_cast<int>(m_skins.size()) - 1;
    }
}

void CSkinMgr::Clear() {
    // Must run before m_hostUnpackFolder is cleared, as that path tells it what to delete.
    RemoveUnpackedSkins();
    m_skins.clear();
    m_selected = -1;
    m_configuredName.clear();
    m_hostSkinFolder.clear();
    m_hostUnpackFolder.clear();
}

// The index is stored unchecked; the getters treat one out of range as no skin. Bitmaps are
// dropped only after the new index is set, so reloads already see the new skin.
void CSkinMgr::SelectSkin(int index) {
    const int previous = m_selected;
    m_selected = index;
    if (index != previous && shell::Has<ISkinResources>()) shell::Need<ISkinResources>().UnloadBitmaps();
}

const CSkinMgr::Skin* CSkinMgr::GetSelectedSkin() const {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_skins.size())) return nullptr;
    return &m_skins[static_cast<size_t>(m_selected)];
}

std::string CSkinMgr::GetSkinName(int index) const {
    if (index < 0 || index >= static_cast<int>(m_skins.size())) return kBasicSkinName;
    return m_skins[static_cast<size_t>(index)].name;
}

std::string CSkinMgr::GetCurrentSkinPath() const {
    const Skin* skin = GetSelectedSkin();
    return skin ? skin->folder : std::string(kBasicSkinName);
}

void CSkinMgr::UnpackSkinArchive() {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_skins.size())) return;
    Skin& skin = m_skins[static_cast<size_t>(m_selected)];
    if (!skin.packed || skin.unpacked) return;
    if (skin.archive.empty()) {  // added by hand, nothing to unpack from
        skin.unpacked = true;
        return;
    }
    const fs::path folder = m_hostUnpackFolder / skin.name;
    std::error_code ec;
    if (fs::exists(folder, ec)) return;  // unpacked before: counts as unpacked
    // The unpack folder's own name is part of `below`, so it too is created privately and checked
    // for being a link. A failed unpack leaves `unpacked` false, which allows another try.
    const fs::path below = m_hostUnpackFolder.filename() / skin.name;
    if (UnpackSkinZip(m_hostSkinFolder / skin.archive, m_hostUnpackFolder.parent_path(), below)) skin.unpacked = true;
}

void CSkinMgr::RemoveUnpackedSkins() {
    // Before a scan the path is empty and there is nothing to remove.
    if (m_hostUnpackFolder.empty()) return;
    // remove_all deletes links themselves, never what they point to.
    std::error_code ec;
    fs::remove_all(m_hostUnpackFolder, ec);
}

void CSkinMgr::GetColorChip(int column, int row, uint8_t& red, uint8_t& green, uint8_t& blue) const {
    // The skins also work without their resources (the window tests, which
    // draw no skin bitmap): the colour chip then reads the default red.
    const uint32_t pixel =
        shell::Has<ISkinResources>() ? shell::Need<ISkinResources>().ColorChipPixel(column, row) : 0x00FF0000u;
    // The pixel is 0xAARRGGBB; each cast keeps the low byte, and alpha is dropped.
    red = static_cast<uint8_t>(pixel >> 16);
    green = static_cast<uint8_t>(pixel >> 8);
    blue = static_cast<uint8_t>(pixel);
}

uint32_t OpaqueColorChip(int column, int row) {
    uint8_t r = 0, g = 0, b = 0;
    GetSkinMgr().GetColorChip(column, row, r, g, b);
    // Red and blue trade places: pixel 0x00102030 becomes 0xFF302010.
    return 0xFF000000u | r | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

CSkinMgr& GetSkinMgr() {
    // Built on the first call and destroyed at program exit, when its destructor deletes the
    // unpacked skins.
    static CSkinMgr s_skinMgr;
    return s_skinMgr;
}
