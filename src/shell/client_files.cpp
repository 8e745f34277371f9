/*
 * Registers the client's resource types with the resource manager and gives start-up its access to
 * paks, resources and client information. The registration runs during static initialisation; the
 * methods are called later and mostly forward to the file manager, the resource manager or the
 * client information globals. AddPak and LoadClientInfo also turn a failure into a readable
 * reason, which they write only when they return false, so the caller must pass a valid string.
 */
#include "shell/client_files.h"

#include "files/file_mgr.h"
#include "files/formats/act_res.h"
#include "files/formats/gat_res.h"
#include "files/formats/gnd_res.h"
#include "files/formats/pal_res.h"
#include "files/formats/rsw_res.h"
#include "files/formats/spr_act_images.h"
#include "files/formats/spr_res.h"
#include "files/res_mgr.h"
#include "platform/core/fs.h"
#include "shell/clientinfo/client_info.h"
#include "shell/clientinfo/client_info_links.h"
#include "shell/registry_settings.h"
#include "world/weather_mgr.h"

namespace {
// The resource types, registered during static initialisation, before
// anything asks for a resource. The manager only clones the prototypes.
SprActImages g_actSpriteImages(*GetResMgr());
// Built from g_actSpriteImages, which must therefore stay defined above it: objects of one source
// file are initialised in the order of their definitions.
CActRes g_actPrototype(g_actSpriteImages);
CPaletteRes g_palPrototype;
CSprRes g_sprPrototype;
// The flag exists so that its initialiser runs the registration. It stands below the prototypes so
// that they are constructed before the manager receives their addresses.
[[maybe_unused]] const bool g_resTypesRegistered = [] {
    CResMgr* mgr = GetResMgr();
    mgr->RegisterType("act", "sprite\\", &g_actPrototype);
    mgr->RegisterType("pal", "palette\\", &g_palPrototype);
    mgr->RegisterType("spr", "sprite\\", &g_sprPrototype);
    return true;
}();

// Map files: world, ground and attribute grid, all in the data folder
// itself. A loaded world hands its light colours to the weather manager.
C3dWorldRes g_rswPrototype(g_weatherMgr);
CGndRes g_gndPrototype;
C3dAttr g_gatPrototype;
[[maybe_unused]] const bool g_mapTypesRegistered = [] {
    CResMgr* mgr = GetResMgr();
    mgr->RegisterType("rsw", "", &g_rswPrototype);
    mgr->RegisterType("gnd", "", &g_gndPrototype);
    mgr->RegisterType("gat", "", &g_gatPrototype);
    return true;
}();
} // namespace

bool ClientFiles::AddPak(const std::string& name, std::string* why) {
    CFileMgr& files = GetFileMgr();
    if (files.AddPak(name)) return true;
    // The pak was refused; the path on disk is looked up only to tell a missing file from an
    // unreadable one.
    const std::string host = files.HostPath(name, files::LooseScope::ProgramPath);
    if (host.empty() || !platform::FileExists(host))
        *why = "there is no such file (only loose files in the data folder are read)";
    else
        *why = "it is cut short or damaged: its table cannot be read";
    return false;
}

void ClientFiles::LoadNameTable(const std::string& name) {
    if (CResMgr* res = GetResMgr()) res->LoadNameTable(name.c_str());
}

void ClientFiles::ReleaseResources() {
    if (CResMgr* res = GetResMgr()) res->ReleaseAll();
}

bool ClientInfoSource::LoadClientInfo(const std::string& fileName, std::string* why) {
    // Checked separately because the load below runs in either case and returns nothing that is
    // used here.
    const bool found = !fileName.empty() && clientinfo::DataFileExists(fileName);
    ::LoadClientInfo(fileName);
    if (!found) {
        *why = "there is no such file (the built-in servers are used)";
        return false;
    }
    XMLElement* root = GetClientInfoRoot();
    if (!root) {
        *why = "it is malformed: it holds no clientinfo element";
        return false;
    }
    // An element without its end mark was cut off, so a root that exists is not enough.
    if (!root->GetEnd()) {
        *why = "it is malformed: the clientinfo element is never closed";
        return false;
    }
    return true;
}

int ClientInfoSource::ServiceType() { return g_serviceType; }
int ClientInfoSource::ServerType() { return g_serverType; }

std::string ClientInfoSource::ProductRegKey() {
    // An empty key means that the client information named none.
    return g_productRegKey.empty() ? std::string(kDefaultProductRegKey) : g_productRegKey;
}

std::string ClientInfoSource::ProductName() { return g_productName; }
std::pair<std::string, std::string> ClientInfoSource::LauncherFiles() { return {g_launcherName, g_updateName}; }
