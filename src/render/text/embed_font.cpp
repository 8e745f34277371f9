#include "render/text/embed_font.h"

#include "render/text/eot_reader.h"

#include <cstdio>
#include <iterator>
#include <memory>
#include <vector>

CEmbedFont* g_embedFont = nullptr;
int g_embedFontReference = 0;

namespace {

const char* const kFontFiles[9] = {
    "qvsans.eot", "qvsansb.eot", "qvserif.eot", "qvserifb.eot", "qvmono.eot",
    "qvmonob.eot", "qvround.eot", "qvhangul.eot", "qvhangulb.eot",
};

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

} // namespace

const char* EmbeddedFontFileName(int index) { return index >= 0 && index < 9 ? kFontFiles[index] : ""; }

CEmbedFont* CEmbedFont::Create(IFontEngine& engine) {
    delete g_embedFont;
    g_embedFont = new CEmbedFont(engine);
    return g_embedFont;
}

void CEmbedFont::Release() {
    if (!g_embedFont) return;
    g_embedFont->m_engine.ClearMemoryFonts();
    delete g_embedFont;
    g_embedFont = nullptr;
}

int CEmbedFont::LoadFontFile(const char* fileName, IEmbedFontHost& host) {
    const std::string path = host.CurrentFolder() + "/System/Font/" + fileName;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
    } else {
        host.FatalError(path + " 파일 없음!");
        return kEmbedUnreadable;
    }
    if (!g_embedFont) return kEmbedNoLoader;
    return g_embedFont->Load(&g_embedFontReference, fileName, path.c_str());
}

int CEmbedFont::Load(int* reference, const char* fileName, const char* path) {
    *reference = 0;
    if (!path) path = fileName;
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file) return kEmbedUnreadable;
    std::vector<uint8_t> bytes;
    uint8_t block[16384];
    while (size_t n = std::fread(block, 1, sizeof block, file.get())) bytes.insert(bytes.end(), block, block + n);
    if (std::ferror(file.get())) return kEmbedUnreadable;
    file.reset();

    EotFont font;
    switch (ReadEot(bytes.data(), bytes.size(), font)) {
    case EotStatus::kCompressed: return kEmbedCompressed;
    case EotStatus::kMalformed: return kEmbedMalformed;
    case EotStatus::kOk: break;
    }
    switch (m_engine.AddMemoryFont(fileName, std::move(font.fontData))) {
    case kFontAdded: *reference = 1; return kEmbedLoaded;
    case kFontNameExists: return kEmbedAlreadyLoaded;
    default: return kEmbedMalformed;
    }
}
