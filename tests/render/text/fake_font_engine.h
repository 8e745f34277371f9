/*
 * Stands in for a real font engine so that text code can be checked by what it asked for and drew.
 * Faces append their runs to the engine's public list, so runs from different faces appear in one
 * sequence in drawing order. A face keeps a reference to its engine and must not outlive it.
 */
#pragma once
// A font engine whose faces record what they draw: every character is ten
// pixels wide and the cell is as high as asked.
#include "render/text/font_engine.h"

#include <memory>
#include <string>
#include <vector>

struct DrawnRun {
    int charset;
    int x, y;
    std::u16string text;
    bool operator==(const DrawnRun&) const = default;
};

class RecordingFontEngine final : public IFontEngine {
public:
    class Face final : public IFontFace {
    public:
        Face(RecordingFontEngine& engine, int charset, int height) : m_engine(engine), m_charset(charset), m_height(height) {}
        // Counts UTF-16 units, so a surrogate pair measures 20.
        TextSize Measure(std::u16string_view text) override {
            return {static_cast<int>(text.size()) * 10, m_height};
        }
        void Draw(const DcTextTarget&, int x, int y, std::u16string_view text, uint32_t) override {
            m_engine.runs.push_back({m_charset, x, y, std::u16string(text)});
        }

    private:
        RecordingFontEngine& m_engine;
        int m_charset, m_height;
    };

    std::unique_ptr<IFontFace> CreateFace(const FontRequest& request) override {
        requests.push_back(request);
        return std::make_unique<Face>(*this, request.charset, request.height);
    }
    // A repeated family is refused and the list stays as it was; the font bytes are dropped either
    // way.
    int AddMemoryFont(const std::string& family, std::vector<uint8_t>) override {
        for (const std::string& f : memoryFonts)
            if (f == family) return kFontNameExists;
        memoryFonts.push_back(family);
        return kFontAdded;
    }
    void ClearMemoryFonts() override { memoryFonts.clear(); }

    std::vector<FontRequest> requests;
    std::vector<DrawnRun> runs;
    std::vector<std::string> memoryFonts;
};
