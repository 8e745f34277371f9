/*
 * Finds, loads, caches and frees shared resources by file name. The extension of a name selects a
 * type index, and that index selects the folder, the prototype to clone and the cache, so
 * RegisterType must run before a type can be requested. Get looks in the cache first, then loads
 * the name itself and last its alias from the name table. One recursive mutex guards the tables,
 * because the public methods call each other while holding it. The manager owns what it caches:
 * the purge and unload methods delete resources, and a lock count protects against some of them
 * only.
 */
#include "files/res_mgr.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "files/data_path.h"
#include "files/file.h"

namespace {

// Reads at most kMaxRequestName characters, so a longer name is cut rather than refused.
std::string Normalise(const char* name) {
    std::string out(name, strnlen(name, CResMgr::kMaxRequestName));
    for (char& c : out) c = CNameKey::ToLowerAscii(c);
    return out;
}

std::string_view ExtensionOf(std::string_view name) {
    const size_t dot = name.rfind('.');
    // The result has no dot: "a.b.spr" gives "spr". Without a dot it is empty, which GetTypeIndex
    // answers with -1.
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

} // namespace

void CResMgr::AddTrustedBase(std::string_view base) {
    std::string normalised(base);
    for (char& c : normalised) c = c == '/' ? '\\' : CNameKey::ToLowerAscii(c);
    if (normalised.empty()) return;
    // The closing backslash makes a base match whole folder names only: "maps" is kept as "maps\"
    // and does not match "maps2\x.gat".
    if (normalised.back() != '\\') normalised += '\\';
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (std::find(m_trustedBases.begin(), m_trustedBases.end(), normalised) == m_trustedBases.end())
        m_trustedBases.push_back(std::move(normalised));
}

// Names come from data files and servers: below the type's folder they may
// not climb out of the data folder, except through a registered base.
bool CResMgr::IsSafeName(std::string_view name, std::string_view folder) const {
    if (!folder.empty() && name.substr(0, folder.size()) == folder) name.remove_prefix(folder.size());
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The name must be longer than the base, so that something is left to check after it.
    for (const std::string& base : m_trustedBases)
        if (name.size() > base.size() && name.substr(0, base.size()) == base)
            return IsSafeDataName(name.substr(base.size()));
    return IsSafeDataName(name);
}

// Deletes the cached resources only; the prototypes given to RegisterType are not freed here.
CResMgr::~CResMgr() { ReleaseAll(); }

int CResMgr::RegisterType(const char* ext, const char* folder, CRes* prototype) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const int index = int(m_folders.size());
    // A second registration of one extension would leave the tables out of
    // line; the first one stays.
    if (!ext || !m_extensions.emplace(ext, index).second) return -1;
    // Folders, prototypes and caches grow together, so one index is valid in all three.
    m_folders.emplace_back(folder ? folder : "");
    m_prototypes.push_back(prototype);
    m_caches.resize(size_t(index) + 1);
    return index;
}

int CResMgr::GetTypeIndex(std::string_view ext) const {
    if (ext.empty()) return -1;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    auto it = m_extensions.find(std::string(ext));
    return it == m_extensions.end() ? -1 : it->second;
}

std::string CResMgr::MakeResPath(std::string_view name, std::string_view folder) {
    // With folder "sprite\", both "a.spr" and "sprite\a.spr" become "sprite\a.spr", and so share
    // one cache entry.
    if (name.substr(0, folder.size()) == folder) return std::string(name);
    std::string path(folder);
    path.append(name);
    return path;
}

CRes* CResMgr::FindCached(int typeIndex, std::string_view path) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (typeIndex < 0 || size_t(typeIndex) >= m_caches.size() || !CNameKey::Fits(path)) return nullptr;
    // The cache is keyed by pointers to name keys, so a temporary key on the stack is enough for
    // the search.
    const CNameKey key(path);
    auto it = m_caches[size_t(typeIndex)].find(&key);
    return it == m_caches[size_t(typeIndex)].end() ? nullptr : it->second;
}

CRes* CResMgr::Get(const char* name) {
    if (!name) return nullptr;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const std::string normalised = Normalise(name);
    const int type = GetTypeIndex(ExtensionOf(normalised));
    if (type < 0) return nullptr;
    const std::string& folder = m_folders[size_t(type)];
    if (!IsSafeName(normalised, folder)) return nullptr;

    const std::string path = MakeResPath(normalised, folder);
    if (CRes* res = FindCached(type, path)) {
        res->m_lastUse = ResNowMs();
        return res;
    }
    // The alias must pass the same name check as the request. If it fails, the request's own name
    // takes its place and aliasPath equals path. The type stays that of the requested extension.
    std::string alias = GetAlias(normalised);
    if (!IsSafeName(alias, folder)) alias = normalised;
    const std::string aliasPath = MakeResPath(alias, folder);
    if (CRes* res = FindCached(type, aliasPath)) {
        res->m_lastUse = ResNowMs();
        return res;
    }

    CRes* prototype = m_prototypes[size_t(type)];
    // Holds the clone until the cache takes it, so each early return below deletes it.
    std::unique_ptr<CRes> res(prototype ? prototype->Clone() : nullptr);
    if (!res) return nullptr;
    // Paths too long for a cache key are never loaded: they could not be
    // told apart from another name once cut.
    const std::string* loaded = &path;
    bool ok = CNameKey::Fits(path) && res->Load(path.c_str());
    if (!ok) {
        loaded = &aliasPath;
        // The same object tries again with the alias, so a Load must cope with an earlier failed
        // Load on it.
        ok = CNameKey::Fits(aliasPath) && res->Load(aliasPath.c_str());
    }
    if (!ok) {
        // A missing path is reported once. When the set is full, further paths are not remembered
        // and are reported at every request.
        const bool reported = m_missingReported.count(path) != 0;
        if (!reported) res->OnLoadError(normalised.c_str());
        if (!reported && m_missingReported.size() < kMostMissingNames) m_missingReported.insert(path);
        res->Reset();
        return nullptr;
    }
    m_missingReported.erase(path);  // should it go missing again, that is told
    // Sets the name key before the insertion below, which uses it. It must not change while the
    // resource is cached, or lookups would miss the entry.
    res->SetNameAndType(loaded->c_str(), type);
    CRes* raw = res.get();
    // The key points at the resource's own name key.
    if (!m_caches[size_t(type)].emplace(&raw->m_nameKey, raw).second) return nullptr;
    return res.release();
}

bool CResMgr::Exists(const char* name) {
    if (!name) return false;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const std::string normalised = Normalise(name);
    const int type = GetTypeIndex(ExtensionOf(normalised));
    if (type < 0) return false;
    const std::string& folder = m_folders[size_t(type)];
    if (!IsSafeName(normalised, folder)) return false;
    const std::string path = MakeResPath(normalised, folder);
    if (CRes* res = FindCached(type, path)) {
        res->m_lastUse = ResNowMs();
        return true;
    }
    // Looks for the name's own file without loading it. Aliases are not tried, so Get can succeed
    // where this returns false.
    return FileExists(path, false);
}

std::string CResMgr::GetAlias(std::string_view name) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (auto it = m_aliases.find(std::string(name)); it != m_aliases.end()) return it->second;
    // A name with a variant mark ("...xyz@..."): try it without the three
    // characters that start four places before its last "@".
    const size_t at = name.rfind('@');
    if (at != std::string_view::npos && at >= 4) {
        std::string shortened(name);
        // For "ab1234@x" the "@" is at 6, so the three characters from 2 go and "ab4@x" is looked
        // up. If that fails too, the full name is returned.
        shortened.erase(at - 4, 3);
        if (auto it = m_aliases.find(shortened); it != m_aliases.end()) return it->second;
    }
    return std::string(name);
}

std::string CResMgr::ResolveMapName(std::string_view mapName) const {
    // The table lists files, hence the added extension: with "town.gat" aliased to "city.gat",
    // "town" gives "city"; without an alias it gives "town" again.
    std::string alias = GetAlias(std::string(mapName) + ".gat");
    const size_t gat = alias.find(".gat");
    // An alias that names no ".gat" file is taken whole.
    if (gat != std::string::npos) alias.resize(gat);
    return alias;
}

void CResMgr::LoadNameTable(const char*) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Cleared before the file is opened, so a failed open leaves no aliases.
    m_aliases.clear();
    CFile file;
    if (!file.Open("ResNameTable.txt", CFile::kRead, true, false)) return;
    ParseNameTable(std::string_view(reinterpret_cast<const char*>(file.GetData()), file.GetSize()));
}

void CResMgr::ParseNameTable(std::string_view text) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    std::string field;
    std::string name;
    bool haveName = false;
    // "a.bmp#b.bmp#" maps a.bmp to b.bmp. A line break drops the unfinished field but not a name
    // already read, so its partner may stand on the next line.
    for (char c : text) {
        if (c == '#') {
            if (!haveName) {
                // An empty field is no name: the next field becomes the name.
                if (!field.empty()) {
                    name = field;
                    haveName = true;
                }
            } else {
                m_aliases.emplace(name, field); // the first pair of a name counts
                haveName = false;
            }
            field.clear();
        } else if (c == '\r' || c == '\n') {
            field.clear(); // text after the last "#" of a line is dropped
        } else {
            field.push_back(c);
        }
    }
}

size_t CResMgr::GetCachedCount(int typeIndex) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (typeIndex < 0 || size_t(typeIndex) >= m_caches.size()) return 0;
    return m_caches[size_t(typeIndex)].size();
}

void CResMgr::Delete(CRes* res) {
    res->Reset();
    delete res;
}

template <class Pred> void CResMgr::DeleteWhere(Cache& cache, Pred pred) {
    for (auto it = cache.begin(); it != cache.end();) {
        CRes* res = it->second;
        if (pred(res)) {
            // Erased before the deletion, because the entry's key lies inside the resource.
            it = cache.erase(it);
            Delete(res);
        } else {
            ++it;
        }
    }
}

void CResMgr::PurgeUnused() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const uint32_t now = ResNowMs();
    // Ages by subtraction, so the wrap of the millisecond count (and a clock
    // that starts near zero) cannot make a fresh resource look old.
    for (Cache& cache : m_caches)
        DeleteWhere(cache, [now](CRes* r) {
            // With a last use of 0xFFFFFF00 and a present time of 0x100, the age is 0x200, or 512
            // ms.
            return r->m_lockCount == 0 && uint32_t(now - r->m_lastUse) > kResUnusedTimeoutMs;
        });
}

void CResMgr::UnloadUnlocked() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Age plays no part here: a resource used a moment ago goes too unless it is locked.
    for (Cache& cache : m_caches) DeleteWhere(cache, [](CRes* r) { return r->m_lockCount == 0; });
}

void CResMgr::UnloadByExt(std::string_view ext) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const int type = GetTypeIndex(ext);
    if (type < 0) return;
    DeleteWhere(m_caches[size_t(type)], [](CRes* r) { return r->m_lockCount == 0; });
}

void CResMgr::Unload(CRes* res) {
    if (!res) return;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (res->m_typeIndex < 0 || size_t(res->m_typeIndex) >= m_caches.size()) return;
    Cache& cache = m_caches[size_t(res->m_typeIndex)];
    auto it = cache.find(&res->m_nameKey);
    // Only the very object the cache holds is deleted, not another of the same name. The lock
    // count is not consulted, so the caller must know that nobody still uses it.
    if (it == cache.end() || it->second != res) return;
    cache.erase(it);
    Delete(res);
}

void CResMgr::ReleaseAll() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Locked resources go as well, so pointers still held elsewhere dangle afterwards.
    for (Cache& cache : m_caches) DeleteWhere(cache, [](CRes*) { return true; });
}

CResMgr* GetResMgr() {
    // Built at the first call and destroyed at program exit, which releases whatever is still
    // cached.
    static CResMgr mgr;
    return &mgr;
}
