/*
 * Finds a face for each font request and opens it with FreeType. CreateFace tries the fonts
 * registered from memory first, then asks fontconfig for each named face, and last for a
 * sans-serif font of the charset's language. The FreeType library and the registered font bytes
 * are held by shared pointers that are passed on to the faces, so clearing the registered fonts
 * need not wait for faces in use. Fontconfig starts in the background and is waited for only in
 * MatchFile.
 */
#include "render/text/freetype_engine.h"

#include "platform/core/background_work.h"
#include "render/text/freetype_face.h"

#include <fontconfig/fontconfig.h>

#include <future>

#include <strings.h>

namespace {

// The language fontconfig is asked for when no named face is installed.
const char* LanguageOfCharset(int charset) {
    switch (charset) {
    case 129: return "ko";
    case 128: return "ja";
    case 134: return "zh-cn";
    case 136: return "zh-tw";
    case 222: return "th";
    case 162: return "tr";
    case 204: return "ru";
    case 163: return "vi";
    case 178: return "ar";
    case 161: return "el";
    case 177: return "he";
    default: return "en";
    }
}

struct FcPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using FcPatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;

// Reading the machine's font configuration and font lists takes
// milliseconds: it starts on a background thread when the first engine is
// made, and the first look-up of an installed font waits for it.
const std::shared_future<FcBool>& FontconfigReady() {
    static const std::shared_future<FcBool> ready = platform::RunInBackground([] { return FcInit(); }).share();
    return ready;
}

// The file of the best match for a pattern; with `exactFamily`, only when
// the match's family is that name.
bool MatchFile(FcPattern* pattern, const char* exactFamily, std::string& file, int& index) {
    FontconfigReady().wait();
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPatternPtr match(FcFontMatch(nullptr, pattern, &result));
    if (!match) return false;
    // Fontconfig answers with its closest font even when the named one is not installed, so the
    // name is compared with the match. A font can list several family names, for example one per
    // language, and any of them counts.
    if (exactFamily) {
        bool found = false;
        FcChar8* family = nullptr;
        for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &family) == FcResultMatch; ++i)
            if (strcasecmp(reinterpret_cast<const char*>(family), exactFamily) == 0) found = true;
        if (!found) return false;
    }
    FcChar8* path = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) return false;
    // Copied at once: the string belongs to `match` and goes with it.
    file = reinterpret_cast<const char*>(path);
    // The index picks a face within a collection file; without one the first face is used.
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    return true;
}

} // namespace

FreeTypeEngine::FreeTypeEngine() {
    FT_Library library = nullptr;
    // If this fails m_library stays null: registering a new font then reports unreadable data and
    // CreateFace returns null.
    if (FT_Init_FreeType(&library) == 0) m_library.reset(library, FT_Done_FreeType);
    FontconfigReady();
}

FreeTypeEngine::~FreeTypeEngine() = default;

std::shared_ptr<std::vector<uint8_t>> FreeTypeEngine::FindMemoryFont(const std::string& family) const {
    for (const auto& [name, data] : m_memoryFonts)
        if (strcasecmp(name.c_str(), family.c_str()) == 0) return data;
    return nullptr;
}

int FreeTypeEngine::AddMemoryFont(const std::string& family, std::vector<uint8_t> data) {
    // The first font of a name wins; a second is refused without looking at its data.
    if (FindMemoryFont(family)) return kFontNameExists;
    if (!m_library) return kFontUnreadable;
    auto bytes = std::make_shared<std::vector<uint8_t>>(std::move(data));
    FT_Face face = nullptr;
    if (bytes->empty() ||
        FT_New_Memory_Face(m_library.get(), bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face) != 0)
        return kFontUnreadable;
    // Opened only to prove that FreeType can parse the data; CreateFace opens it anew for each
    // font.
    FT_Done_Face(face);
    m_memoryFonts.emplace_back(family, std::move(bytes));
    return kFontAdded;
}

void FreeTypeEngine::ClearMemoryFonts() { m_memoryFonts.clear(); }

std::unique_ptr<IFontFace> FreeTypeEngine::CreateFace(const FontRequest& request) {
    if (!m_library) return nullptr;
    for (const std::string& name : request.faces) {
        // FreeType reads the buffer in place, so the face receives a share of it. If the open
        // fails the next name is tried.
        if (std::shared_ptr<std::vector<uint8_t>> shared = FindMemoryFont(name)) {
            FT_Face face = nullptr;
            if (FT_New_Memory_Face(m_library.get(), shared->data(), static_cast<FT_Long>(shared->size()), 0, &face) == 0)
                return std::make_unique<FreeTypeFace>(m_library, face, std::move(shared), request.height, request.bold);
        }
    }
    if (request.embeddedOnly) return nullptr;
    std::string file;
    int index = 0;
    bool found = false;
    for (const std::string& name : request.faces) {
        FcPatternPtr pattern(FcPatternCreate());
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        // Weight is not part of the pattern; request.bold goes to the face instead.
        if (MatchFile(pattern.get(), name.c_str(), file, index)) {
            found = true;
            break;
        }
    }
    if (!found) {
        // With charset 129 this asks for a sans-serif font for "ko". No name is demanded, so the
        // closest match is taken whatever it is called.
        FcPatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
        FcPatternAddString(pattern.get(), FC_LANG,
                           reinterpret_cast<const FcChar8*>(LanguageOfCharset(request.charset)));
        if (!MatchFile(pattern.get(), nullptr, file, index)) return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(m_library.get(), file.c_str(), index, &face) != 0) return nullptr;
    return std::make_unique<FreeTypeFace>(m_library, face, nullptr, request.height, request.bold);
}

IFontEngine& SystemFontEngine() {
    // Never destroyed: static objects (the font cache, the session) use it
    // until the very end, in whatever order they go.
    static FreeTypeEngine* engine = new FreeTypeEngine;
    return *engine;
}
