#include "ui/window/window_services.h"

namespace {
IWindowServices* s_services = nullptr;
} // namespace

void SetWindowServices(IWindowServices* services) { s_services = services; }
IWindowServices* GetWindowServices() { return s_services; }
