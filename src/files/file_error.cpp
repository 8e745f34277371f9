#include "files/file_error.h"

#include <atomic>
#include <cstdio>

namespace {

void PrintError(const std::string& text) { std::fprintf(stderr, "Error: %s\n", text.c_str()); }

std::atomic<FileErrorHandler> g_handler{&PrintError};

} // namespace

FileErrorHandler SetFileErrorHandler(FileErrorHandler handler) {
    return g_handler.exchange(handler ? handler : &PrintError);
}

void ShowFileError(const std::string& text) { g_handler.load()(text); }
