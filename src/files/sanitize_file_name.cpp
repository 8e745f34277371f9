/*
 * Edits the caller's string in place, byte for byte, so its length never changes.
 */
#include "files/sanitize_file_name.h"

#include <string_view>

void SanitizeFileName(std::string& text) {
    constexpr std::string_view kReserved = "\"*/:<>?\\|";
    for (char& c : text)
        if (kReserved.find(c) != std::string_view::npos) c = '_';
}
