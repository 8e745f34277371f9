// The pets' and monsters' XML tables come with the game data: any bytes,
// read plainly or scrambled, must give lookups that end, lines held to their
// bound and skill actions that are numbers or -1.
#include "session/session.h"
#include "render/text/language_values.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

CSession& TableSession() {
    static CSession* s_session = [] {
        auto* s = new CSession;
        s->m_jobNameTable.assign(1100, "Vudazu");
        s->m_jobNameTable[1002] = "mossback_toad";
        s->InitPetEmotionTable();
        return s;
    }();
    return *s_session;
}

void CheckLine(const std::string& line) {
    // A picked line is at most 255 bytes; the female forms grow it by less
    // than half; the speaker's name and " : " come in front.
    if (line.size() > 3 + 4 + 255 * 2) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    CSession& session = TableSession();
    g_serviceType = (data[0] & 1) ? 0 : 1;
    const char* begin = reinterpret_cast<const char*>(data + 1);
    const char* end = reinterpret_cast<const char*>(data + size);
    session.m_petTalkXml.Parse(begin, end);
    session.m_monsterTalkXml.Parse(begin, end);
    session.m_monsterSkillInfoXml.Parse(begin, end);

    for (int hunger = 0; hunger < 5; ++hunger)
        for (int event : {0, 1, 4, 11}) {
            const std::string text = session.GetPetTalkText(1014, hunger, event);
            if (text.size() > 255) std::abort();
            CheckLine(session.MakeTalkLine(text, "Pip", 1, true));
        }
    for (int event = -1; event <= 7; ++event) {
        CheckLine(session.GetMonsterTalkText(1002, event, 28, "Toad", 5));
        CheckLine(session.GetMonsterTalkText(1002, event, 1, "Toad", 5));
    }
    for (int skill : {0, 28, -1}) {
        int action = 7, loopType = 9;
        session.GetMonsterSkillInfo("MOSSBACK_TOAD", skill, action, loopType);
        if (action == -1 && loopType != 9) std::abort();
    }
    return 0;
}
