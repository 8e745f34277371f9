#include "ui/manager/pending_windows.h"

// The window ids whose class is not built yet; each one built leaves this
// list (and tests/ui/pending-windows.txt).
PendingRoutes MakePendingWindows() {
    return PendingRoutes("window", PendingRoutes::Format::Decimal, {});
}
