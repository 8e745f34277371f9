#include "ui/manager/pending_windows.h"

// The window ids whose class is not built yet; each one built leaves this
// list (and tests/ui/pending-windows.txt).
PendingRoutes MakePendingWindows() {
    return PendingRoutes("window", PendingRoutes::Format::Decimal, {
        12, 47, 77, 79, 80, 81, 82, 84, 88, 91, 93, 95, 101, 103,
        106, 107, 111, 113, 114,
        116, 120, 121, 122, 125, 126, 135, 137,
        181, 186, 187, 196, 198, 201,
        227,
        251, 254, 267, 268, 269, 270, 271, 272, 273, 284,
    });
}
