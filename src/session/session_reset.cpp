// The reset at start: where the program is installed, then the tables and
// lists that start empty.
#include "data/tables/map_property_mgr.h"
#include "platform/core/settings.h"
#include "session/session.h"
#include "text/language_globals.h"

namespace {

constexpr const char* kInstallKey = "HKEY_CURRENT_USER\\Software\\Lumetra\\QuorvaneOnline";
constexpr int kTestServerType = 1;

}  // namespace

void CSession::WriteInstallPath(const std::string& programFolder) {
    platform::SettingsStore& store = platform::ProcessSettings();
    store.SetString(kInstallKey, g_serverType == kTestServerType ? "TirvelPath" : "QvnPath", programFolder);
    store.Save();
}

void CSession::ResetTablesAndLists() {
    CMapPropertyMgr::Clear();
    InitPetEmotionTable();
    LoadProhibitionLog();
    ClearStoreSearchResults();
    ClearStatusLookIds(true, true, true);
    ClearCashShopLists();
}
