/*
 * Turns words of the client-information file into type numbers by an exact linear scan of two
 * constant tables, and picks a pair of launcher and updater file names from the server type, or
 * failing that from the hand-over tag.
 */
#include "app/clientinfo/service_names.h"

#include <cstring>

namespace {

struct NamedType {
    const char* text;
    int type;
};

constexpr NamedType kServiceTypes[] = {
    {"korea", 0},      {"america", 1},   {"japan", 2},     {"china", 3},      {"taiwan", 4},
    {"thai", 5},       {"indonesia", 6}, {"philippine", 7}, {"malaysia", 8},  {"singapore", 9},
    {"germany", 10},   {"india", 11},    {"brazil", 12},   {"australia", 13}, {"russia", 14},
    {"vietnam", 15},   {"chile", 17},    {"france", 18},   {"uae", 19},
};

constexpr NamedType kServerTypes[] = {
    {"primary", 0},
    {"tirvel", 1},
    {"local", 2},
    {"pk", 5},
};

template <size_t N>
int Lookup(const NamedType (&table)[N], const char* text)
{
    // strcmp needs a real string, so null gets the same -1 as an unknown word.
    if (!text) return -1;
    for (const NamedType& entry : table) {
        if (std::strcmp(entry.text, text) == 0) return entry.type;
    }
    return -1;
}

} // namespace

int ServiceTypeFromText(const char* text) { return Lookup(kServiceTypes, text); }

int ServerTypeFromText(const char* text) { return Lookup(kServerTypes, text); }

LauncherNames LauncherNamesFor(int serverType, std::string_view handoverTag)
{
    // The server type wins over the tag: type 1 with a "Dev" tag still gives tirvel.exe, while
    // type 0 or 5 with it gives QuorvaneXT.exe.
    if (serverType == 1) return {"tirvel.exe", "Tirmend.exe"};
    if (serverType == 2) return {"QvnLocal.exe", "Localmend.exe"};
    if (serverType == 3) return {"QvnClan.exe", "Clanmend.exe"};
    if (handoverTag.find("Dev") != std::string_view::npos) return {"QuorvaneXT.exe", "MendtoolXT.exe"};
    return {"Quorvane.exe", "Mendtool.exe"};
}
