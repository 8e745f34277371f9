/*
 * Overwrites byte by byte; zero bytes are skipped because strchr also matches its terminator.
 */
#include "windows/items/sanitize_file_name.h"

#include <cstring>

void SanitizeFileName(std::string& text) {
    for (char& c : text)
        if (c != '\0' && std::strchr("\"*/:<>?\\|", c)) c = '_';
}
