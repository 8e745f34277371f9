/*
 * Living captures form a chain through m_outer with g_capture at its head, and a write walks it
 * from the innermost outwards until a name matches. Captures must end in the reverse order of
 * their construction, as block scopes do, or g_capture would point to a dead one.
 */
#include "data/lua/saved_file_capture.h"

#include <cctype>

namespace {

SavedFileCapture* g_capture = nullptr;  // the innermost living capture (main thread)

bool SameSavedName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] == '/' ? '\\' : a[i];
        const char y = b[i] == '/' ? '\\' : b[i];
        // std::tolower is undefined for negative values, which a plain char above 0x7F may give.
        if (std::tolower(static_cast<unsigned char>(x)) != std::tolower(static_cast<unsigned char>(y)))
            return false;
    }
    return true;
}

}  // namespace

SavedFileCapture::SavedFileCapture(std::string_view name) : m_name(name), m_outer(g_capture)
{
    g_capture = this;
}

SavedFileCapture::~SavedFileCapture() { g_capture = m_outer; }

bool CaptureSavedFileWrite(std::string_view name, std::string_view content)
{
    for (SavedFileCapture* c = g_capture; c; c = c->m_outer) {
        if (SameSavedName(c->m_name, name)) {
            c->m_content.assign(content);
            c->m_captured = true;
            return true;
        }
    }
    return false;
}
