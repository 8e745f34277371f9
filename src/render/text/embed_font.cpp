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
    // One buffer of the file's size, read at once: the large fonts are
    // megabytes, and growing a buffer block by block copies them over and over.
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return kEmbedUnreadable;
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return kEmbedUnreadable;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return kEmbedUnreadable;
    file.reset();

    EotFont font;
    switch (ReadEot(std::move(bytes), font)) {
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
