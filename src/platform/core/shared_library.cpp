#include "platform/core/shared_library.h"

#include <dlfcn.h>

namespace platform {

namespace {
std::string LastDlError() {
    const char* why = dlerror();
    return why ? why : "unknown reason";
}
} // namespace

bool SharedLibrary::Open(const std::string& fileName, std::string* error) {
    m_fileName = fileName;
    // Bound at once, so a library that does not fit fails here and not at
    // some later call; its symbols stay its own.
    m_handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle && error) *error = fileName + " cannot be loaded (" + LastDlError() + ")";
    return m_handle != nullptr;
}

void* SharedLibrary::Symbol(const char* name, std::string* error) const {
    if (!m_handle) {
        if (error) *error = m_fileName + " is not loaded";
        return nullptr;
    }
    dlerror();
    void* address = dlsym(m_handle, name);
    if (!address && error) *error = m_fileName + " has no " + name + " (" + LastDlError() + ")";
    return address;
}

} // namespace platform
