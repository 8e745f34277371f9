#include "actors/actor_pending_msgs.h"

PendingRoutes& PendingActorMsgs()
{
    // Each one built leaves this list (and tests/actors/pending-actor-messages.txt).
    static PendingRoutes routes("actor message", PendingRoutes::Format::Decimal, {110});
    return routes;
}
