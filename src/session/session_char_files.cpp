// A player character's sprite, action, palette and imf file names: the
// session forwards to the character file-name builder, choosing the action
// (kind 0) or sprite (kind 1) file, and gives its own look for the player.
#include "data/tables/ui_resource_mgr.h"
#include "session/session.h"

namespace {

// These values go to the builder unchanged as its kind argument, so they must keep agreeing with
// the builder's own numbering.
constexpr int kActFile = 0;
constexpr int kSprFile = 1;

// The builder, or null before start-up made it (then every name is empty).
const CUIResourceMgr* Builder() { return CUIResourceMgr::GetInstance(); }

}  // namespace

std::string CSession::GetBodyFileName(int kind, int job, int sex) const
{
    return Builder() ? Builder()->GetBodyName(kind, job, sex) : std::string();
}
std::string CSession::GetBodyActName(int job, int sex) const { return GetBodyFileName(kActFile, job, sex); }
std::string CSession::GetBodySprName(int job, int sex) const { return GetBodyFileName(kSprFile, job, sex); }

// The head travels by non-const reference down to the builder, so callers must pass a variable of
// their own, not a literal. The builder takes sex before head, the reverse of the order here.
std::string CSession::GetHeadFileName(int kind, int& head, int sex) const
{
    return Builder() ? Builder()->GetHeadName(kind, sex, head) : std::string();
}
std::string CSession::GetHeadActName(int& head, int sex) const { return GetHeadFileName(kActFile, head, sex); }
std::string CSession::GetHeadSprName(int& head, int sex) const { return GetHeadFileName(kSprFile, head, sex); }

std::string CSession::GetAccessoryFileName(int kind, int sex, const int& head, int headgearId) const
{
    return Builder() ? Builder()->GetAccessoryName(kind, sex, head, headgearId) : std::string();
}
std::string CSession::GetAccessoryActName(int sex, const int& head, int headgearId) const
{
    return GetAccessoryFileName(kActFile, sex, head, headgearId);
}
std::string CSession::GetAccessorySprName(int sex, const int& head, int headgearId) const
{
    return GetAccessoryFileName(kSprFile, sex, head, headgearId);
}

std::string CSession::GetShieldFileName(int kind, int job, int sex, int shield) const
{
    return Builder() ? Builder()->GetShieldName(kind, job, sex, shield) : std::string();
}
std::string CSession::GetShieldActName(int job, int sex, int shield) const
{
    return GetShieldFileName(kActFile, job, sex, shield);
}
std::string CSession::GetShieldSprName(int job, int sex, int shield) const
{
    return GetShieldFileName(kSprFile, job, sex, shield);
}

// Takes no kind, unlike the body, head, accessory and shield names: there is one imf name for a
// job and sex, not an action and sprite pair.
std::string CSession::GetImfName(int job, int sex) const
{
    return Builder() ? Builder()->GetImfName(job, sex) : std::string();
}

std::string CSession::GetHeadPaletteName(int head, int job, int sex, int hairColour) const
{
    return Builder() ? Builder()->GetHeadPaletteName(head, job, sex, hairColour) : std::string();
}

std::string CSession::GetBodyPaletteName(int job, int sex, int bodyColour) const
{
    return Builder() ? Builder()->GetBodyPaletteName(job, sex, bodyColour) : std::string();
}

// The player's own names are built from the session's current fields on every call and nothing is
// cached, so a change of job, sex, head or palette shows in the next call.
std::string CSession::GetMyImfName() const { return GetImfName(m_job, m_sex); }

std::string CSession::GetMyHeadPaletteName() const
{
    return GetHeadPaletteName(m_head, m_job, m_sex, m_headPalette);
}

std::string CSession::GetMyBodyPaletteName() const
{
    return GetBodyPaletteName(m_job, m_sex, m_bodyPalette);
}

// Goes through the string's full length, so an embedded zero byte counts as a control character
// too. Empty text gives false.
bool CSession::HasControlChar(const std::string& text)
{
    for (const char c : text) {
        // The cast matters where char is signed: a byte such as 0xB0 would be negative there, fall
        // below 0x20 and make ordinary multibyte text count as control characters. A space (0x20)
        // passes; a tab (0x09) does not.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}
