// Placeholder for the skill tree until it is built: rebuilding the tree of
// the current job is only counted.
#include "session/session.h"

void CSession::InitSkillTree() { ++m_skillTreeBuildCount; }
