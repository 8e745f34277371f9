#include "platform/window/gl_driver_pin.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace {

// The hardware or software driver (".../dri/*_dri.so") and the vendor
// libraries that load it for GLX and EGL ("libGLX_<vendor>", "libEGL_<vendor>").
bool IsGLDriver(std::string_view path) {
    if (path.find("/dri/") != std::string_view::npos && path.ends_with("_dri.so")) return true;
    std::string_view name = path.substr(path.rfind('/') + 1);
    return name.starts_with("libGLX_") || name.starts_with("libEGL_");
}

} // namespace

void KeepGLDriversLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            if (info->dlpi_name && IsGLDriver(info->dlpi_name))
                static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD: only what is already mapped; the flag is added to it. The
    // reference taken here is never given back, on purpose.
    for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace platform
