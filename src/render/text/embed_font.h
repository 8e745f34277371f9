#pragma once
// The client's own fonts: nine Embedded OpenType files in the font folder
// "System/Font/" under the current folder, registered by file name so that
// the font cache makes fonts of kinds 20 to 28 from them (font_kinds.h).
#include "render/text/font_engine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The file name (and face name) of embedded font `index` (0..8).
const char* EmbeddedFontFileName(int index);

// What the loader needs of the program around it.
class IEmbedFontHost {
public:
    virtual ~IEmbedFontHost() = default;
    virtual std::string CurrentFolder() = 0;
    // Shows the text in the error box and ends the process.
    virtual void FatalError(const std::string& text) = 0;
};

// Status of a load.
enum EmbedFontStatus {
    kEmbedNoLoader = 0,       // no loader exists
    kEmbedLoaded = 1,
    kEmbedAlreadyLoaded = 2,  // a font of that name is registered already
    kEmbedUnreadable = -2,    // the file cannot be opened or read
    kEmbedCompressed = -3,    // compressed font data is not supported
    kEmbedMalformed = -4,     // not an embedded font, or its font data is broken
};

class CEmbedFont {
public:
    virtual ~CEmbedFont();

    // Makes the loader the process uses (the global pointer).
    static CEmbedFont* Create(IFontEngine& engine);
    // Loads one file from the font folder. A missing file is fatal (the
    // host shows the path and ends the process); 0 when no loader exists.
    static int LoadFontFile(const char* fileName, IEmbedFontHost& host);
    // LoadFontFile for each file in turn, with the same statuses (none
    // without a loader); the files (megabytes each) are read and unpacked
    // side by side first.
    static std::vector<int> LoadFontFiles(const std::vector<std::string>& fileNames, IEmbedFontHost& host);
    // The same, finished later: each file is checked now, in order (a
    // missing one is fatal), then read and unpacked in the background while
    // start-up goes on; FinishLoading registers them in their order. The
    // font cache finishes them before it makes any font.
    static void StartLoadingFontFiles(const std::vector<std::string>& fileNames, IEmbedFontHost& host);
    // Registers what was started, in order: the files' statuses (empty when
    // nothing was pending).
    static std::vector<int> FinishLoading();
    // Forgets the loader and the fonts it registered.
    static void Release();

    // Registers the font in the file at `path` (the file name when null)
    // under the file name; `reference` is set to 0, then to 1 on success.
    int Load(int* reference, const char* fileName, const char* path);

private:
    struct PendingLoads;
    explicit CEmbedFont(IFontEngine& engine);
    // Registers what a read of the file gave: its font data, or the status
    // that stopped the read.
    int Register(int* reference, const char* fileName, int readStatus, std::vector<uint8_t> fontData);
    IFontEngine& m_engine;
    std::unique_ptr<PendingLoads> m_pending;
};

extern CEmbedFont* g_embedFont;

// The last font reference a load gave (nothing reads it).
extern int g_embedFontReference;
