#include "files/reader_textures.h"

#include <atomic>

namespace {

// Models load on a second thread while the main thread installs at start-up.
std::atomic<IReaderTextures*> g_readerTextures{nullptr};

} // namespace

void SetReaderTextures(IReaderTextures* textures) { g_readerTextures.store(textures); }

IReaderTextures* ReaderTextures() { return g_readerTextures.load(); }
