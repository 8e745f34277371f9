#include "ui/skin/ui_path.h"

#include <cstring>
#include <string>

#include "shell/mode_mgr.h"
#include "text/file_queries.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/skin/skin_mgr.h"

namespace {

// Length of the default UI folder name in the client code page.
constexpr size_t kDefaultUIFolderLength = 15;

} // namespace

const char* ResolveUIPath(const char* path) {
    static std::string s_skinPath;
    static std::string s_uiPath;
    if (path == nullptr || path[0] == '\0') return path;
    const size_t length = std::strlen(path);
    const char* rest = length > kDefaultUIFolderLength ? path + kDefaultUIFolderLength : path + length;

    // The selected skin's copy; skins are used in the game mode only.
    CSkinMgr& skins = GetSkinMgr();
    if (!skins.GetSkins().empty() && skins.GetSelectedIndex() != -1 && g_modeMgr.GetGameMode() != nullptr) {
        skins.UnpackSkinArchive();
        if (const CSkinMgr::Skin* skin = skins.GetSelectedSkin()) {
            std::string candidate = skin->folder + rest;
            if (text::ResourceExists(candidate.c_str())) {
                s_skinPath = std::move(candidate);
                return s_skinPath.c_str();
            }
        }
    }
    if (g_serviceType == 0) return path;

    // The language folder's copy, else the default file.
    if (g_language != nullptr) {
        if (text::ResourceExists(g_language->LocalizePath(path))) return g_language->LocalizePath(path);
    } else if (text::ResourceExists(path)) {
        return path;
    }

    std::string candidate = std::string("UI\\") + rest;
    if (text::ResourceExists(candidate.c_str())) {
        s_uiPath = std::move(candidate);
        return s_uiPath.c_str();
    }
    return path;
}
