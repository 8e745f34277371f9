/*
 * Finds balloon pictures through the resource manager, treating a name as an interface bitmap or
 * as an emblem file. BalloonPictures prefers an installed provider and otherwise answers with the
 * one defined here.
 */
#include "ui/balloon/balloon_pictures.h"

#include "files/formats/bitmap_res.h"
#include "files/formats/emblem_res.h"
#include "files/res_mgr.h"
#include "shell/neighbour_slot.h"
#include "ui/skin/ui_path.h"
#include "ui/window/ui_folder.h"

namespace {

// "유저인터페이스\" in the client's code page.
constexpr const char* kUiFolder = QV_UI_FOLDER;

// Case counts: a name with ".BMP" is taken for an emblem.
bool IsUiPicture(const std::string& name) { return name.find(".bmp") != std::string::npos; }

class ResMgrBalloonPictures final : public IBalloonPictures {
public:
    // Applies the same name test as Picture, so both ask for the same path.
    bool Exists(const std::string& name) override {
        CResMgr* res = GetResMgr();
        return res && res->Exists(IsUiPicture(name) ? ResolveUIPath(name.c_str()) : name.c_str());
    }
    CBitmapRes* Picture(const std::string& name) override {
        CResMgr* res = GetResMgr();
        if (!res) return nullptr;
        // The cast gives null for a resource of another type, so callers must check the result.
        if (IsUiPicture(name)) return dynamic_cast<CBitmapRes*>(res->Get(ResolveUIPath(name.c_str())));
        auto* emblem = dynamic_cast<CEmblemRes*>(res->Get(name.c_str()));
        // Points into the emblem resource, so it is valid only while that resource lives.
        return emblem ? &emblem->m_bitmap : nullptr;
    }
};

} // namespace

IBalloonPictures& BalloonPictures() {
    // The resource manager's pictures are the client's own, so an empty slot
    // is not a wiring fault here.
    static ResMgrBalloonPictures s_resMgr;
    return shell::Has<IBalloonPictures>() ? shell::Need<IBalloonPictures>() : s_resMgr;
}

std::string UiPicturePath(const char* file) { return std::string(kUiFolder) + file; }
