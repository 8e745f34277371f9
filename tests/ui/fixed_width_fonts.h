#pragma once
// Fonts whose characters are all six pixels wide and twelve high; each face
// records the runs drawn with it (position, text as UTF-16 and colour) unless
// made not to keep them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/text/font_cache.h"
#include "render/text/font_engine.h"
#include "ui/window/ui_window.h"

struct TextRun {
    int x, y;
    std::u16string text;
    uint32_t color;
    bool operator==(const TextRun&) const = default;
};

class FixedWidthFonts final : public IFontEngine {
public:
    static constexpr int kCharWidth = 6, kCharHeight = 12;

    explicit FixedWidthFonts(bool keepRuns = true) : m_keepRuns(keepRuns) { UIWindow::SetFontCache(&m_cache); }
    ~FixedWidthFonts() override { UIWindow::SetFontCache(nullptr); }

    std::unique_ptr<IFontFace> CreateFace(const FontRequest&) override {
        return std::make_unique<Face>(m_keepRuns ? &runs : nullptr);
    }
    int AddMemoryFont(const std::string&, std::vector<uint8_t>) override { return kFontAdded; }
    void ClearMemoryFonts() override {}

    std::vector<TextRun> runs;

    // The colour of each drawn run, by its text.
    std::map<std::u16string, uint32_t> RunColours() const {
        std::map<std::u16string, uint32_t> colours;
        for (const TextRun& run : runs) colours[run.text] = run.color;
        return colours;
    }

private:
    class Face final : public IFontFace {
    public:
        explicit Face(std::vector<TextRun>* runs) : m_runs(runs) {}
        TextSize Measure(std::u16string_view text) override {
            return {static_cast<int>(text.size()) * kCharWidth, kCharHeight};
        }
        void Draw(const DcTextTarget&, int x, int y, std::u16string_view text, uint32_t color) override {
            if (!m_runs) return;
            // Faces get ARGB; runs keep the 0x00BBGGRR the window was given.
            const uint32_t colorRef = (color >> 16 & 0xFF) | (color & 0xFF00) | (color & 0xFF) << 16;
            m_runs->push_back({x, y, std::u16string(text), colorRef});
        }

    private:
        std::vector<TextRun>* m_runs;
    };

    bool m_keepRuns;
    CFontCache m_cache{*this};
};
