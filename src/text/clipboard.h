#pragma once
// The desktop clipboard as the input line uses it: plain text in the client's
// code page, converted to and from the desktop's UTF-8. The clipboard is the
// process backend's (platform/window/process_backend.h).
#include <optional>
#include <string>

namespace text {

// False when there is no desktop or it refused the text.
bool SetClipboardBytes(int codePage, const std::string& bytes);
// Nothing when there is no desktop.
std::optional<std::string> GetClipboardBytes(int codePage);

} // namespace text
