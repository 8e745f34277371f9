/*
 * Maps image names to textures, loading each through the installed loader on first request and
 * reusing it afterwards. GetTexture stamps the time of use and lock counts mark textures in use;
 * PurgeUnused deletes those that are unlocked and old, while ReleaseTexture deletes an unlocked
 * one at once. The map's keys point into the textures' own name fields, so an entry has to leave
 * the map before its texture is deleted. One recursive lock guards the map and lets these
 * operations nest.
 */
#include "render/tex_mgr.h"

#include "render/device.h"
#include "render/render_hooks.h"

#include <new>

int g_textureDivisor = 1;
// Shared fallback for null names, overlong names and failed allocation. It is never put in the
// map, and ReleaseTexture refuses to delete it.
CTexture g_defaultTexture(1, 1, kPixelArgb1555, nullptr);

CTexMgr::CTexMgr() = default;

CTexMgr::~CTexMgr() { ReleaseAll(); }

bool CTexMgr::LoadBitmap(const char* name, TexBitmap& out) {
    return m_loader && m_loader(name, out);
}

size_t CTexMgr::Count() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_textures.size();
}

CTexture* CTexMgr::Find(const char* name) const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

CTexture* CTexMgr::GetLockedTexture(const char* name, bool blackIsTransparent) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // The result needs no null check, because GetTexture falls back to the default texture. The
    // lock count rises before the mutex is let go, so a purge on another thread cannot delete the
    // texture in between.
    CTexture* texture = GetTexture(name, blackIsTransparent);
    texture->Lock();
    return texture;
}

void CTexMgr::UnlockAndRelease(CTexture* texture) {
    if (!texture) return;
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // The count must drop first, since ReleaseTexture ignores a locked texture. When other holders
    // remain, the texture stays; otherwise it is deleted now, without waiting for the timeout.
    texture->Unlock();
    ReleaseTexture(texture);
}

// blackIsTransparent matters only when the texture is loaded; a cached one is returned as it was
// first made, whatever the caller passes.
CTexture* CTexMgr::GetTexture(const char* name, bool blackIsTransparent) {
    if (!name) return &g_defaultTexture;
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    auto it = m_textures.find(name);
    if (it != m_textures.end() && it->second) {
        it->second->m_lastUse = RenderClock().NowMs();
        return it->second;
    }
    // A name must fit the texture's name field; a longer one cannot be
    // cached under its own name and gets the blank texture.
    if (std::strlen(name) >= sizeof(g_defaultTexture.m_name)) return &g_defaultTexture;
    CTexture* texture = LoadTexture(name, blackIsTransparent);
    if (!texture) return &g_defaultTexture;
    // The name has to be copied before the insertion below, because the map keeps the pointer to
    // m_name. Using the caller's pointer as key would leave it dangling once that string is gone.
    std::strcpy(texture->m_name, name);
    texture->m_lastUse = RenderClock().NowMs();
    m_textures[texture->m_name] = texture;
    return texture;
}

// Loads without touching the map, so the caller owns the result. A bitmap with too few pixels for
// its size is treated like a missing file, which keeps the conversion from reading past the end.
CTexture* CTexMgr::LoadTexture(const char* name, bool blackIsTransparent) {
    TexBitmap bitmap;
    if (LoadBitmap(name, bitmap) && bitmap.width > 0 && bitmap.height > 0 &&
        bitmap.pixels.size() >= static_cast<size_t>(bitmap.width) * bitmap.height)
        return CreateTextureFromPixels(bitmap.width, bitmap.height, bitmap.pixels.data(),
                                       bitmap.hasAlpha ? kPixelArgb4444 : kPixelArgb1555, blackIsTransparent);
    // A missing file becomes a 1 x 1 transparent black texture, cached
    // like any other.
    const uint32_t blank = 0;
    return CreateTextureFromPixels(1, 1, &blank, kPixelArgb1555, blackIsTransparent);
}

CTexture* CTexMgr::CreateTextureFromPixels(int width, int height, const uint32_t* pixels, int kind,
                                           bool blackIsTransparent) {
    return CreateTextureFromTopRows(width, height, height, pixels, kind, blackIsTransparent);
}

CTexture* CTexMgr::CreateTextureFromTopRows(int width, int height, int rows, const uint32_t* pixels, int kind,
                                            bool blackIsTransparent) {
    // Only the texture is divided: with divisor 2, a 256 x 128 image gets a 128 x 64 texture,
    // while UpdateNew still receives the full source size.
    auto* texture = new (std::nothrow) CTexture(width / g_textureDivisor, height / g_textureDivisor, kind);
    if (!texture) return nullptr;
    texture->UpdateNew(width, height, rows, pixels, blackIsTransparent);
    return texture;
}

// The new texture is not entered in the map, so purging and ReleaseTexture pass over it and the
// caller must delete it.
CTexture* CTexMgr::CreateTexture(int width, int height, int kind, std::unique_ptr<SurfaceMemory> surface) {
    if (surface) return new CTexture(width, height, kind, std::move(surface));
    return new CTexture(width, height, kind);
}

void CTexMgr::ReleaseTexture(CTexture* texture) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!texture || texture == &g_defaultTexture || texture->m_lockCount != 0) return;
    auto it = m_textures.find(texture->m_name);
    // Only the cached texture itself is deleted, never another one that
    // happens to carry the same name.
    if (it == m_textures.end() || it->second != texture) return;
    CTexture* cached = it->second;
    // Erasing comes first because the key lies inside the texture about to be deleted.
    m_textures.erase(it);
    delete cached;
}

void CTexMgr::PurgeUnused() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Ages are differences of the wrapping millisecond clock, so a stamp
    // taken just after the clock wrapped (or soon after it started) is not
    // mistaken for an old one.
    const uint32_t now = RenderClock().NowMs();
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        CTexture* t = it->second;
        // Unsigned subtraction gives the age across the wrap: now = 1000 and a stamp of 4294967040
        // make 1256 ms, so the texture stays. An age of exactly kTextureTimeoutMs is kept as well.
        if (t && t->m_lockCount == 0 && now - t->m_lastUse > kTextureTimeoutMs) {
            it = m_textures.erase(it);
            delete t;
        } else {
            ++it;
        }
    }
    // GPU memory of deleted textures was handed back with them.
}

void CTexMgr::ReloadAll() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (auto& [name, texture] : m_textures) {
        TexBitmap bitmap;
        if (!LoadBitmap(name, bitmap) || bitmap.width <= 0 || bitmap.height <= 0) continue;
        if (!texture) continue;
        // The surface is replaced inside the same texture object, so pointers held elsewhere stay
        // valid. When the file cannot be read, the old contents remain.
        texture->CreateSurface(bitmap.width / g_textureDivisor, bitmap.height / g_textureDivisor, texture->m_pixelKind);
        texture->Update(0, 0, bitmap.width, bitmap.height, bitmap.pixels.data(), false, 0);
    }
}

void CTexMgr::ReleaseAll() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Lock counts are ignored here, so pointers still held by users become invalid. The keys
    // dangle until clear(), which does not compare them.
    for (auto& entry : m_textures) delete entry.second;
    m_textures.clear();
}
