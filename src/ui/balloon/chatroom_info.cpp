/*
 * Takes a title from a counted buffer that needs no terminator: reading stops at a null byte, at
 * `length` or at 60 bytes.
 */
#include "ui/balloon/chatroom_info.h"

void CHATROOM_INFO::SetTitleFromServer(const char* text, size_t length) {
    size_t end = 0;
    while (end < length && text[end] != '\0') {
        const size_t step = (static_cast<unsigned char>(text[end]) & 0x80) != 0 ? 2 : 1;
        // A lead byte with its high bit set counts as two, so at 59 bytes such a character no
        // longer fits and is left out whole.
        if (end + step > length || end + step > kMaxServerTitle) break;
        if (step == 2 && text[end + 1] == '\0') break;
        end += step;
    }
    title.assign(text, end);
}
