/*
 * Carries text between the caller and the desktop clipboard, converting to UTF-8 on the way out
 * and to the code page on the way in. Each call looks up the process backend again.
 */
#include "text/clipboard.h"

#include "platform/window/process_backend.h"
#include "render/text/text_codec.h"

namespace text {

bool SetClipboardBytes(int codePage, const std::string& bytes) {
    platform::Backend* backend = platform::ProcessBackend();
    if (backend == nullptr) return false;
    return backend->SetClipboardText(CodePageToUtf8(codePage, bytes));
}

std::optional<std::string> GetClipboardBytes(int codePage) {
    platform::Backend* backend = platform::ProcessBackend();
    if (backend == nullptr) return std::nullopt;
    return Utf8ToCodePage(codePage, backend->GetClipboardText());
}

} // namespace text
