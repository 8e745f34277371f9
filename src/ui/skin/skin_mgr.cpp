#include "ui/skin/skin_mgr.h"

#include <algorithm>

#include "platform/core/fs.h"

void CSkinMgr::AddSkin(const std::string& name, const std::string& folder, bool packed) {
    m_skins.push_back({name, folder, packed, false});
}

void CSkinMgr::ScanSkinFolder(const std::string& hostSkinFolder) {
    std::erase_if(m_skins, [](const Skin& skin) { return !skin.packed; });
    if (m_selected >= static_cast<int>(m_skins.size())) m_selected = -1;
    std::vector<std::string> names = platform::ListDirectory(hostSkinFolder);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        if (platform::DirectoryExists(platform::JoinPath(hostSkinFolder, name))) AddSkin(name, "skin\\" + name + "\\");
}

void CSkinMgr::GetColorChip(int column, int row, uint8_t& red, uint8_t& green, uint8_t& blue) const {
    auto it = m_chips.find({column, row});
    const Rgb chip = it == m_chips.end() ? kDefaultChip : it->second;
    red = chip.r;
    green = chip.g;
    blue = chip.b;
}

void CSkinMgr::Clear() {
    m_chips.clear();
    m_skins.clear();
    m_selected = -1;
}

const CSkinMgr::Skin* CSkinMgr::GetSelectedSkin() const {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_skins.size())) return nullptr;
    return &m_skins[static_cast<size_t>(m_selected)];
}

std::string CSkinMgr::GetSelectedSkinName() const {
    const Skin* skin = GetSelectedSkin();
    return skin ? skin->name : std::string(kBasicSkinName);
}

void CSkinMgr::UnpackSkinArchive() {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_skins.size())) return;
    Skin& skin = m_skins[static_cast<size_t>(m_selected)];
    if (skin.packed && !skin.unpacked) skin.unpacked = true;
}

CSkinMgr& GetSkinMgr() {
    static CSkinMgr s_skinMgr;
    return s_skinMgr;
}
