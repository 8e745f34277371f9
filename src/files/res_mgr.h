#pragma once
// The resource manager: a registry of resource types by file extension, and
// one cache per type of the resources loaded so far. Get loads a file once
// and hands the same object to every later request of that name.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "files/res.h"

// Resources (and textures) unused for longer than this are purged.
inline constexpr uint32_t kResUnusedTimeoutMs = 15000;

class CResMgr {
public:
    // A requested name is cut to this many bytes before anything else.
    static constexpr size_t kMaxRequestName = 259;
    // The missing names whose load error was reported; past this many, a
    // further name's error is reported at each request.
    static constexpr size_t kMostMissingNames = 1024;

    CResMgr() = default;
    ~CResMgr();
    CResMgr(const CResMgr&) = delete;
    CResMgr& operator=(const CResMgr&) = delete;

    // Registers the files with extension `ext` (lower case, without the dot)
    // as living in `folder` (relative to the data folder, with a trailing
    // backslash, or empty) and being loaded by clones of `prototype`, which
    // the caller keeps. An extension registered before keeps its first
    // registration and the call returns -1; else it returns the type index.
    int RegisterType(const char* ext, const char* folder, CRes* prototype);

    // The resource of that name, loaded on first request; null when the
    // extension is unknown, the name is refused or the file cannot be loaded.
    // A file that cannot be loaded is tried again at every request, but its
    // load error is reported once per name (a window drawing a missing
    // picture asks for it every frame), for up to kMostMissingNames names.
    // Safe to call from several threads; the manager keeps ownership.
    CRes* Get(const char* name);
    // True when the resource is cached (it is then marked used) or its file
    // exists in an archive or the data folder. No alias is tried.
    bool Exists(const char* name);

    // Names from data files and servers may not climb out of the data folder.
    // The program's own base folders that do (a skin's "..\..\skin\<name>\")
    // are registered here: a name that begins with one is accepted when the
    // rest below it stays inside. The file layer resolves such names inside
    // the working folder.
    void AddTrustedBase(std::string_view base);
    bool IsSafeName(std::string_view normalisedName, std::string_view folder) const;

    int GetTypeIndex(std::string_view ext) const; // -1 when unknown
    // `name` when it already begins with `folder`, else folder + name.
    static std::string MakeResPath(std::string_view name, std::string_view folder);
    CRes* FindCached(int typeIndex, std::string_view path);

    // The alias of a normalised name from "ResNameTable.txt", or the name.
    std::string GetAlias(std::string_view name) const;
    // A map name as the alias table gives it (through "<map>.gat").
    std::string ResolveMapName(std::string_view mapName) const;
    // Reads "ResNameTable.txt" (always that name) into the alias table.
    void LoadNameTable(const char* ignored = nullptr);
    // Parses alias table text (name#alias# pairs); the first pair of a name
    // counts.
    void ParseNameTable(std::string_view text);

    // Deletes unlocked resources unused for longer than kResUnusedTimeoutMs.
    void PurgeUnused();
    // Deletes every unlocked resource, of every type or of one extension.
    void UnloadUnlocked();
    void UnloadByExt(std::string_view ext);
    // Deletes one cached resource, locked or not. A resource the cache does
    // not hold is left alone.
    void Unload(CRes* res);
    // Deletes every cached resource, locked or not.
    void ReleaseAll();

    size_t GetTypeCount() const { return m_folders.size(); }
    const std::string& GetFolder(int typeIndex) const { return m_folders[size_t(typeIndex)]; }
    size_t GetCachedCount(int typeIndex) const;

private:
    struct KeyLess {
        bool operator()(const CNameKey* a, const CNameKey* b) const { return *a < *b; }
    };
    using Cache = std::map<const CNameKey*, CRes*, KeyLess>;

    static void Delete(CRes* res);
    CRes* LoadNew(int typeIndex, const std::string& name);
    template <class Pred> void DeleteWhere(Cache& cache, Pred pred);

    std::map<std::string, int> m_extensions;
    std::vector<std::string> m_folders;
    std::vector<CRes*> m_prototypes;
    std::vector<Cache> m_caches;
    std::vector<std::string> m_trustedBases;  // lower case, ending in a backslash
    std::map<std::string, std::string> m_aliases;
    std::set<std::string> m_missingReported;  // paths under their folders, at most kMostMissingNames
    // Held for a whole load; a reader may ask for another resource while
    // loading, so the same thread may enter again.
    mutable std::recursive_mutex m_lock;
};

// The one resource manager, made on first use.
CResMgr* GetResMgr();
