/*
 * Hands out fonts by key, making each on its first request. GetFont scans the entries and, on a
 * miss, inserts what MakeFont gets from the engine; the returned pointer holds until Clear, since
 * growing the list moves only the owning pointers.
 */
#include "render/text/font_cache.h"

#include "render/text/charset.h"
#include "render/text/embed_font.h"
#include "render/text/font_kinds.h"
#include "render/text/text_codec.h"

#include <algorithm>
#include <tuple>

CFontCache g_fontCache{SystemFontEngine()};

IFontFace* CFontCache::GetFont(int kind, int height, int charset, bool bold) {
    for (const Entry& e : m_entries)
        if (e.kind == kind && e.height == height && e.charset == charset && e.bold == bold) return e.font.get();
    // Kept sorted by (kind, height, charset): a new entry goes after its equals.
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), std::tie(kind, height, charset),
                                     [](const auto& key, const Entry& e) { return key < std::tie(e.kind, e.height, e.charset); });
    // MakeFont must leave m_entries alone: `at` was found before it runs.
    return m_entries.insert(at, {kind, height, charset, bold, MakeFont(kind, height, charset, bold)})->font.get();
}

std::unique_ptr<IFontFace> CFontCache::MakeFont(int kind, int height, int charset, bool bold) {
    // Embedded fonts still being read in the background are registered first.
    CEmbedFont::FinishLoading();
    FontRequest request;
    if (IsEmbeddedKind(kind)) {
        request.faces = {EmbeddedFontFileName(kind - kFirstEmbeddedKind)};
        request.charset = 1;
        request.height = kEmbeddedFontHeight;
        return m_engine.CreateFace(request);
    }
    if (const SystemFontFace* face = SystemFace(kind)) {
        // The stored bytes are in the code page of the face's own charset, so that one converts
        // them, even when the caller asks for another charset.
        request.faces = {text::CodePageToUtf8(GetCodePageFromCharset(face->charset), face->primary), face->fallback};
    }
    request.charset = charset;
    request.height = height;
    request.bold = bold;
    return m_engine.CreateFace(request);
}

void CFontCache::Clear() { m_entries.clear(); }
