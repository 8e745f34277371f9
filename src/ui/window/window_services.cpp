/*
 * Asks the service slot anew on each call, so a caller sees null until a service is installed and
 * must test for it.
 */
#include "ui/window/window_services.h"

IWindowServices* GetWindowServices() {
    return shell::Has<IWindowServices>() ? &shell::Need<IWindowServices>() : nullptr;
}
