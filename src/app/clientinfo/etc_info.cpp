// "etcinfo.txt": extra loading screens, the event archive and the per-map
// weather, as '#'-separated tokens.
#include <cstdio>

#include "app/clientinfo/client_info.h"
#include "app/clientinfo/client_info_internal.h"
#include "app/clientinfo/client_info_links.h"
#include "world/weather_mgr.h"

namespace {

const char kEtcInfoName[] = "etcinfo.txt";

// The number of loading pictures a service has when the table names none.
int DefaultLoadingScreenCount(int serviceType)
{
    switch (serviceType) {
    case 0: return 7;
    case 1: return 12;
    case 3: return 4;
    case 5: return 8;
    case 6: return 9;
    case 7: return 6;
    default: return 1;
    }
}

// Walks the tokens of the table: "loadingscreen" n, "event" n and
// "weather" map kind; any other token is passed over.
void ApplyEtcInfoTokens(std::vector<std::string>& tokens)
{
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        const bool hasNext = i + 1 < tokens.size();
        if (token == "loadingscreen") {
            if (!hasNext) continue;
            const int count = clientinfo::ParseInt(tokens[i + 1].c_str());
            if (count > 0) AddLoadingScreens(count);
        } else if (token == "event") {
            if (hasNext && clientinfo::ParseInt(tokens[i + 1].c_str()) > 0) clientinfo::AddEventArchive();
        } else if (token == "weather") {
            if (i + 2 >= tokens.size()) continue;
            std::string mapName = tokens[i + 1];
            std::string kind = tokens[i + 2];
            clientinfo::ToLowerText(mapName);
            clientinfo::ToLowerText(kind);
            g_weatherMgr.AddWeatherEntry(mapName, kind);
            i += 2;
        }
    }
}

} // namespace

void AddLoadingScreens(int count)
{
    if (count == 0) count = DefaultLoadingScreenCount(g_serviceType);
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%sloading%02d.jpg", clientinfo::kInterfaceFolder, i);
        if (clientinfo::ResourceExists(name)) g_loadingScreens.emplace_back(name);
    }
}

void ReadEtcInfo()
{
    if (XMLElement* root = GetClientInfoRoot()) ReadServiceInfo(root);

    if (clientinfo::DataFileExists(kEtcInfoName)) {
        g_loadingScreens.clear();
        std::vector<std::string> tokens;
        clientinfo::LoadTextTable(kEtcInfoName, tokens);
        ApplyEtcInfoTokens(tokens);
    }

    if (g_loadingScreens.empty()) AddLoadingScreens(0);
}
