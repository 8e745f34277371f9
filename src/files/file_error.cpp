/*
 * Sends error texts to one replaceable handler, held in an atomic so that threads can report while
 * it is swapped.
 */
#include "files/file_error.h"

#include <atomic>
#include <cstdio>

#include "platform/core/log.h"

namespace {

void PrintError(const std::string& text) { platform::LogLine("Error: " + text); }

std::atomic<FileErrorHandler> g_handler{&PrintError};

} // namespace

FileErrorHandler SetFileErrorHandler(FileErrorHandler handler) {
    // Null is never stored, so ShowFileError calls without a test.
    return g_handler.exchange(handler ? handler : &PrintError);
}

void ShowFileError(const std::string& text) { g_handler.load()(text); }
