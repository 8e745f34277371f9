// Until the clip player comes, an effect has no clip to play.
#include <utility>

#include "effects/classic/qvn_effect.h"
#include "shell/pending_routes.h"

bool CQvnEffect::ProcessStrAnimation(float, float, float)
{
    static bool reported = false;
    if (!std::exchange(reported, true))
        LogNotBuilt("effect clips, come with \"Effect catalogue, STR animation and dispatch\"");
    return false;
}

void CQvnEffect::RewindStrAnimation()
{
    m_frame = 0;
    ++m_strLoops;
}
