#pragma once
// The process-wide font cache: one font per (kind, height, charset, bold),
// made on first use and kept until the program ends.
#include "render/text/font_engine.h"

#include <memory>
#include <vector>

class CFontCache {
public:
    explicit CFontCache(IFontEngine& engine) : m_engine(engine) {}
    ~CFontCache() { Clear(); }
    CFontCache(const CFontCache&) = delete;
    CFontCache& operator=(const CFontCache&) = delete;

    // The font of that key; null when none could be made (kept as null, so
    // it is not tried again).
    IFontFace* GetFont(int kind, int height, int charset, bool bold);
    void Clear();
    size_t Size() const { return m_entries.size(); }
    IFontEngine& Engine() { return m_engine; }

private:
    struct Entry {
        int kind, height, charset;
        bool bold;
        std::unique_ptr<IFontFace> font;
    };
    std::unique_ptr<IFontFace> MakeFont(int kind, int height, int charset, bool bold);

    IFontEngine& m_engine;
    std::vector<Entry> m_entries;  // sorted by (kind, height, charset)
};

extern CFontCache g_fontCache;

// What an embedded kind's font is made with: 13 pixels of character
// height, normal weight, whatever was asked.
constexpr int kEmbeddedFontHeight = -13;
