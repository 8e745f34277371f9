/*
 * Finds the client's fonts on disk, unpacks them and registers them with the font engine under
 * their file names. Reading and registering are kept apart: ReadFontFile touches no shared state
 * and so can run on a background thread, while Register runs on the thread that collects the
 * results. StartLoadingFontFiles queues reads in the global loader, FinishLoading registers them
 * in order, and Load reads one file on the spot after finishing the queue. Create must come first,
 * or nothing is queued or registered.
 */
#include "render/text/embed_font.h"

#include "platform/core/background_work.h"
#include "render/text/eot_reader.h"

#include <cstdio>
#include <future>
#include <iterator>
#include <memory>
#include <vector>

CEmbedFont* g_embedFont = nullptr;
int g_embedFontReference = 0;

namespace {

// The order is tied to the font kinds: index i belongs to kind 20 + i, so index 7, qvhangul.eot,
// is what kind 27 draws with.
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
    // ftell gives -1 on failure, so the sign is tested before the cast to size_t could turn it
    // into a huge buffer size.
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return {kEmbedUnreadable, {}};
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return {kEmbedUnreadable, {}};
    file.reset();

    EotFont font;
    // The file's buffer is handed over and becomes the font data. An empty file passes the read
    // above, 0 of 0 bytes, and is found malformed here.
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

// Defined ahead of the constructor and destructor because the unique_ptr member needs the complete
// type in both.
struct CEmbedFont::PendingLoads {
    struct File {
        std::string name;
        int status;                  // a missing file's, known at once
        std::future<ReadFont> read;  // the others', coming
    };
    std::vector<File> files;
};

CEmbedFont::CEmbedFont(IFontEngine& engine) : m_engine(engine), m_pending(std::make_unique<PendingLoads>()) {}

// Reads still going are waited for: nothing is left running.
CEmbedFont::~CEmbedFont() = default;

std::vector<int> CEmbedFont::LoadFontFiles(const std::vector<std::string>& fileNames, IEmbedFontHost& host) {
    StartLoadingFontFiles(fileNames, host);
    return FinishLoading();
}

void CEmbedFont::StartLoadingFontFiles(const std::vector<std::string>& fileNames, IEmbedFontHost& host) {
    // The checks come first and in order: the first missing file is the one
    // the error names, before any font is read.
    std::vector<std::string> paths;
    std::vector<bool> missing;
    for (const std::string& name : fileNames) {
        paths.push_back(FontPath(host, name.c_str()));
        missing.push_back(!IsReadable(paths.back()));
        if (missing.back()) host.FatalError(paths.back() + " 파일 없음!");
    }
    if (!g_embedFont) return;
    for (size_t i = 0; i < fileNames.size(); ++i) {
        PendingLoads::File file{fileNames[i], kEmbedUnreadable, {}};
        // The path is captured by value since `paths` is gone once this function returns, while
        // the read may still be going. A missing file gets no future, which is how FinishLoading
        // tells it apart.
        if (!missing[i]) file.read = platform::RunInBackground([path = paths[i]] { return ReadFontFile(path); });
        g_embedFont->m_pending->files.push_back(std::move(file));
    }
}

std::vector<int> CEmbedFont::FinishLoading() {
    if (!g_embedFont || g_embedFont->m_pending->files.empty()) return {};
    std::vector<PendingLoads::File> files = std::move(g_embedFont->m_pending->files);
    // A moved-from vector has no guaranteed content; clearing it makes the next call find nothing
    // pending.
    g_embedFont->m_pending->files.clear();
    std::vector<int> statuses;
    for (PendingLoads::File& file : files) {
        if (!file.read.valid()) {
            statuses.push_back(file.status);
            continue;
        }
        // Waits until this file's read is done; later files may be ready sooner but still register
        // in the order they were started.
        ReadFont read = file.read.get();
        g_embedFontReference = 0;
        statuses.push_back(
            g_embedFont->Register(&g_embedFontReference, file.name.c_str(), read.status, std::move(read.fontData)));
    }
    return statuses;
}

int CEmbedFont::Load(int* reference, const char* fileName, const char* path) {
    // The reset of `reference` has to follow: LoadFontFile passes g_embedFontReference, which
    // finishing the queue may set to 1.
    FinishLoading();  // what was started earlier comes first
    *reference = 0;
    if (!path) path = fileName;
    ReadFont read = ReadFontFile(path);
    return Register(reference, fileName, read.status, std::move(read.fontData));
}

// A failed read passes its own status through and leaves `reference` at the 0 its callers set.
int CEmbedFont::Register(int* reference, const char* fileName, int readStatus, std::vector<uint8_t> fontData) {
    if (readStatus != kEmbedLoaded) return readStatus;
    switch (m_engine.AddMemoryFont(fileName, std::move(fontData))) {
    case kFontAdded: *reference = 1; return kEmbedLoaded;
    case kFontNameExists: return kEmbedAlreadyLoaded;
    default: return kEmbedMalformed;
    }
}
