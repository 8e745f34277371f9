// Placeholder for the skill tree until it is built: rebuilding the tree of
// the current job does nothing, and says so once.
#include "session/session.h"
#include "shell/pending_routes.h"

void CSession::InitSkillTree() {
    static bool logged = false;
    if (logged) return;
    logged = true;
    LogNotBuilt("skill tree");
}
