#include "render/text/embed_font.h"

#include "render/text/eot_reader.h"

#include <cstdio>
#include <future>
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

// A font file read and unpacked, not registered yet.
struct ReadFont {
    int status = kEmbedLoaded;  // or why the read stopped
    std::vector<uint8_t> fontData;
};

ReadFont ReadFontFile(const std::string& path) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return {kEmbedUnreadable, {}};
    // One buffer of the file's size, read at once: the large fonts are
    // megabytes, and growing a buffer block by block copies them over and over.
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return {kEmbedUnreadable, {}};
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return {kEmbedUnreadable, {}};
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return {kEmbedUnreadable, {}};
    file.reset();

    EotFont font;
    switch (ReadEot(std::move(bytes), font)) {
    case EotStatus::kCompressed: return {kEmbedCompressed, {}};
    case EotStatus::kMalformed: return {kEmbedMalformed, {}};
    case EotStatus::kOk: break;
    }
    return {kEmbedLoaded, std::move(font.fontData)};
}

bool IsReadable(const std::string& path) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    return file != nullptr;
}

std::string FontPath(IEmbedFontHost& host, const char* fileName) {
    return host.CurrentFolder() + "/System/Font/" + fileName;
}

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
    const std::string path = FontPath(host, fileName);
    if (!IsReadable(path)) {
        host.FatalError(path + " 파일 없음!");
        return kEmbedUnreadable;
    }
    if (!g_embedFont) return kEmbedNoLoader;
    return g_embedFont->Load(&g_embedFontReference, fileName, path.c_str());
}

std::vector<int> CEmbedFont::LoadFontFiles(const std::vector<std::string>& fileNames, IEmbedFontHost& host) {
    // The checks come first and in order: the first missing file is the one
    // the error names, before any font is read.
    std::vector<std::string> paths;
    std::vector<int> statuses(fileNames.size(), kEmbedNoLoader);
    for (size_t i = 0; i < fileNames.size(); ++i) {
        paths.push_back(FontPath(host, fileNames[i].c_str()));
        if (!IsReadable(paths[i])) {
            host.FatalError(paths[i] + " 파일 없음!");
            statuses[i] = kEmbedUnreadable;
        }
    }
    if (!g_embedFont) return statuses;
    std::vector<std::future<ReadFont>> reads(fileNames.size());
    for (size_t i = 0; i < fileNames.size(); ++i)
        if (statuses[i] != kEmbedUnreadable) reads[i] = std::async(std::launch::async, ReadFontFile, paths[i]);
    // Registered in the files' order, on this thread.
    for (size_t i = 0; i < fileNames.size(); ++i) {
        if (!reads[i].valid()) continue;
        ReadFont read = reads[i].get();
        g_embedFontReference = 0;
        statuses[i] = g_embedFont->Register(&g_embedFontReference, fileNames[i].c_str(), read.status,
                                            std::move(read.fontData));
    }
    return statuses;
}

int CEmbedFont::Load(int* reference, const char* fileName, const char* path) {
    *reference = 0;
    if (!path) path = fileName;
    ReadFont read = ReadFontFile(path);
    return Register(reference, fileName, read.status, std::move(read.fontData));
}

int CEmbedFont::Register(int* reference, const char* fileName, int readStatus, std::vector<uint8_t> fontData) {
    if (readStatus != kEmbedLoaded) return readStatus;
    switch (m_engine.AddMemoryFont(fileName, std::move(fontData))) {
    case kFontAdded: *reference = 1; return kEmbedLoaded;
    case kFontNameExists: return kEmbedAlreadyLoaded;
    default: return kEmbedMalformed;
    }
}
