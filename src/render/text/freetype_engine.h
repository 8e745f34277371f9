#pragma once
// Fonts from FreeType: installed faces are found with fontconfig, fonts
// registered from memory by their family name.
#include "render/text/font_engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <utility>

class FreeTypeEngine final : public IFontEngine {
public:
    FreeTypeEngine();
    ~FreeTypeEngine() override;
    FreeTypeEngine(const FreeTypeEngine&) = delete;
    FreeTypeEngine& operator=(const FreeTypeEngine&) = delete;

    std::unique_ptr<IFontFace> CreateFace(const FontRequest& request) override;
    int AddMemoryFont(const std::string& family, std::vector<uint8_t> data) override;
    void ClearMemoryFonts() override;

private:
    std::shared_ptr<std::vector<uint8_t>> FindMemoryFont(const std::string& family) const;

    std::shared_ptr<FT_LibraryRec_> m_library;  // faces hold it too
    // Faces made from a registered font share its bytes.
    std::vector<std::pair<std::string, std::shared_ptr<std::vector<uint8_t>>>> m_memoryFonts;
};
