/*
 * Tells the resource manager which file extensions exist, and gives start-up its access to data
 * files and client information. Registration passes pointers to prototypes with static storage, so
 * they outlast the start-up calls. Both registration groups have to run before the first resource
 * is asked for; ClientFiles then adds paks, tests names and releases resources through the global
 * managers. ClientInfoSource loads the client information into globals that its getters read back,
 * so its objects hold no state and a fresh instance answers like an older one.
 */
#include "app/adapters/shell/client_file_layer.h"

#include "files/file_mgr.h"
#include "files/formats/act_res.h"
#include "files/formats/gat_res.h"
#include "files/formats/gnd_res.h"
#include "files/formats/gr2_res.h"
#include "files/formats/pal_res.h"
#include "files/formats/rsm_res.h"
#include "files/formats/rsw_res.h"
#include "files/formats/rsx_res.h"
#include "files/formats/spr_act_images.h"
#include "files/formats/spr_res.h"
#include "files/formats/wave_res.h"
#include "files/res_mgr.h"
#include "ui/skin/skin_mgr.h"
// Pictures, emblems, effect clips, image layers, model-action texts:
#include "files/formats/bitmap_res.h"
#include "files/formats/emblem_res.h"
#include "files/formats/ezeffect_res.h"
#include "files/formats/imf_res.h"
#include "files/formats/rma_res.h"
#include "platform/core/fs.h"
#include "app/clientinfo/client_info.h"
#include "app/clientinfo/client_info_links.h"
#include "shell/registry_settings.h"
#include "world/weather_mgr.h"

namespace {
// The resource-type prototypes; the manager only clones them. They are
// registered by the start-up object (static_objects.cpp) in two groups, in
// a fixed order, before anything asks for a resource.
SprActImages g_actSpriteImages(*GetResMgr());
// Built from g_actSpriteImages, which therefore has to stay declared above it: namespace-scope
// objects in one source file are constructed in order of declaration.
CActRes g_actPrototype(g_actSpriteImages);
CPaletteRes g_palPrototype;
CSprRes g_sprPrototype;
CWave g_wavPrototype;
CRmaRes g_rmaPrototype;
// Three extensions share the class CBitmapRes, but each has its own prototype object to register.
CBitmapRes g_bmpPrototype;
CBitmapRes g_tgaPrototype;
CBitmapRes g_jpgPrototype;
CEmblemRes g_ebmPrototype;
CEZeffectRes g_strPrototype;
CImfRes g_imfPrototype;
C3dModelRes g_rsmPrototype;
C3dAnimModelRes g_rsxPrototype;
C3dGrannyModelRes g_gr2Prototype;
// A loaded world hands its light colours to the weather manager.
C3dWorldRes g_rswPrototype(g_weatherMgr);
CGndRes g_gndPrototype;
C3dAttr g_gatPrototype;
} // namespace

void RegisterFirstResourceTypes() {
    CResMgr* mgr = GetResMgr();
    mgr->RegisterType("act", "sprite\\", &g_actPrototype);
    mgr->RegisterType("rma", "model\\", &g_rmaPrototype);
    mgr->RegisterType("gat", "", &g_gatPrototype);
    mgr->RegisterType("bmp", "texture\\", &g_bmpPrototype);
    mgr->RegisterType("tga", "texture\\", &g_tgaPrototype);
    mgr->RegisterType("jpg", "texture\\", &g_jpgPrototype);
    mgr->RegisterType("ebm", "..\\_tmpEmblem\\", &g_ebmPrototype);
    mgr->RegisterType("str", "texture\\effect\\", &g_strPrototype);
    mgr->RegisterType("gnd", "", &g_gndPrototype);
    mgr->RegisterType("imf", "imf\\", &g_imfPrototype);
    // Skins' pictures are named from the program's skin folders.
    mgr->AddTrustedBase(kSkinBase);
    mgr->AddTrustedBase(kUnpackedSkinBase);
}

void RegisterSecondResourceTypes() {
    CResMgr* mgr = GetResMgr();
    mgr->RegisterType("rsm", "model\\", &g_rsmPrototype);
    mgr->RegisterType("rsx", "model\\", &g_rsxPrototype);
    mgr->RegisterType("gr2", "model\\3dmob\\", &g_gr2Prototype);
    mgr->RegisterType("pal", "palette\\", &g_palPrototype);
    mgr->RegisterType("spr", "sprite\\", &g_sprPrototype);
    mgr->RegisterType("wav", "wav\\", &g_wavPrototype);
    // --- The new-whisper sound is named from the program's music folder ---
    mgr->AddTrustedBase("..\\..\\BGM\\");
    // --- end of the new-whisper sound ---
    mgr->RegisterType("rsw", "", &g_rswPrototype);
}

// The first group holds 10 types and the second 7, which makes the expected 17. The test is for
// equality, so a type added to either group needs kClientResourceTypeCount raised as well, or this
// returns false.
bool ClientResourceTypesRegistered() {
    // Registering again keeps the first registration of each extension.
    RegisterFirstResourceTypes();
    RegisterSecondResourceTypes();
    return GetResMgr()->GetTypeCount() == kClientResourceTypeCount;
}

// On failure the reason is written through why, which must point to a string; on success it is
// left untouched.
bool ClientFiles::AddPak(const std::string& name, std::string* why) {
    CFileMgr& files = GetFileMgr();
    if (files.AddPak(name)) return true;
    // The host path is looked up after the pak was refused, just to tell an absent file from one
    // that is there but could not be read.
    const std::string host = files.HostPath(name, files::LooseScope::ProgramPath);
    if (host.empty() || !platform::FileExists(host))
        *why = "there is no such file (only loose files in the data folder are read)";
    else
        *why = "it is cut short or damaged: its table cannot be read";
    return false;
}

// Without a resource manager the answer is false, not an error.
bool ClientFiles::CanRead(const std::string& name) {
    CResMgr* res = GetResMgr();
    return res && res->Exists(name.c_str());
}

void ClientFiles::LoadNameTable(const std::string& name) {
    if (CResMgr* res = GetResMgr()) res->LoadNameTable(name.c_str());
}

void ClientFiles::ReleaseResources() {
    if (CResMgr* res = GetResMgr()) res->ReleaseAll();
}

ClientInfoRead ClientInfoSource::LoadClientInfo(const std::string& fileName, std::string* why) {
    // Presence is noted before loading, and an empty name counts as absent. The loader runs in
    // either case, so the missing file is reported after it and takes precedence over the checks
    // of the root element.
    const bool found = !fileName.empty() && clientinfo::DataFileExists(fileName);
    ::LoadClientInfo(fileName);
    if (!found) {
        *why = "there is no such file (the built-in servers are used)";
        return ClientInfoRead::kMissing;
    }
    // Two kinds of damage are told apart here: no root element at all, and a root whose end was
    // not found. Both return kMalformed and differ in the text of why.
    XMLElement* root = GetClientInfoRoot();
    if (!root) {
        *why = "it is malformed: it holds no clientinfo element";
        return ClientInfoRead::kMalformed;
    }
    if (!root->GetEnd()) {
        *why = "it is malformed: the clientinfo element is never closed";
        return ClientInfoRead::kMalformed;
    }
    return ClientInfoRead::kRead;
}

int ClientInfoSource::ServiceType() { return g_serviceType; }
int ClientInfoSource::ServerType() { return g_serverType; }

// An empty key from the client information is replaced by the default, so callers that store
// settings under it share one fallback. ProductName below has no such fallback and may return an
// empty string.
std::string ClientInfoSource::ProductRegKey() {
    return g_productRegKey.empty() ? std::string(kDefaultProductRegKey) : g_productRegKey;
}

std::string ClientInfoSource::ProductName() { return g_productName; }
std::pair<std::string, std::string> ClientInfoSource::LauncherFiles() { return {g_launcherName, g_updateName}; }
