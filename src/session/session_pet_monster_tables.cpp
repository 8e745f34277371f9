// The pet and monster tables: the pet's hunger and intimacy bands and
// words, its emotion table, and the three XML documents the pets' and
// monsters' talk lines and the monsters' skill actions are read from.
#include <algorithm>
#include <cstring>

#include "data/items/text_scrambler.h"
#include "files/file.h"
#include "files/res_mgr.h"
#include "platform/core/project_rand.h"
#include "session/session.h"
#include "render/text/language_values.h"
#include "text/file_queries.h"

namespace {

// The files are outside input: a larger one is not parsed, and the lines
// each lookup gathers are held to these bounds.
constexpr uint32_t kMostXmlBytes = 16u << 20;
// With 256 lines of at most 255 bytes, one lookup holds no more than 65,280 bytes of text.
constexpr size_t kMostCandidates = 256;
constexpr size_t kMostLineBytes = 255;

struct PetNameRow {
    int job;
    const char* name;
};

// The names are element names in the pet talk document and are looked up exactly as spelled here,
// without the lower-casing that monster names get. Two jobs may share a name and so share their
// lines, as 1519 and 1631 do with VASPO_E.
constexpr PetNameRow kPetNames[] = {
    {1011, "zirpzirp"}, {1014, "spore"}, {1019, "kibukibu"}, {1023, "ork_warrior"}, {1026, "yavri"},
    {1029, "isis"}, {1031, "povudazu"}, {1035, "hunter_fly"}, {1040, "GOLEM"}, {1042, "steel_zirpzirp"},
    {1049, "picky"}, {1052, "rocker"}, {1056, "pimlow"}, {1057, "yoyo"}, {1063, "lunatic"},
    {1077, "poison_spore"}, {1101, "malgreth_j"}, {1107, "desert_wolf_babe"}, {1109, "quilvarne"},
    {1110, "tabrun"}, {1113, "drops"}, {1122, "goblin_1"}, {1123, "goblin_2"}, {1125, "goblin_4"},
    {1143, "MARIONETTE"}, {1148, "MEDUSA"}, {1155, "petit"}, {1167, "savage_babe"}, {1170, "nalis"},
    {1179, "WHISPER"}, {1188, "kos_rem"}, {1200, "vrantolsk"}, {1208, "wander_man"}, {1242, "PELVO"},
    {1245, "gobline_xmas"}, {1275, "alice"}, {1299, "GOBLIN_LEADER"}, {1370, "SUCCUBUS"}, {1374, "INCUBUS"},
    {1379, "NIGHTMARE_TERROR"}, {1382, "diabolic"}, {1385, "deleter_"}, {1401, "SHINOBI"},
    {1404, "SALTEI_ROVEKA"}, {1416, "WICKED_NYMPH"}, {1495, "STONE_SHOOTER"}, {1504, "DULLAHAN"},
    {1505, "DWEN_TASU"}, {1513, "CIVIL_SERVANT"}, {1519, "VASPO_E"}, {1586, "LEAF_CAT"}, {1630, "TEMLIVAR_"},
    {1631, "VASPO_E"}, {1815, "event_ricecake"}, {1837, "IMP"}, {1879, "ECLIPSE_P"}, {1963, "P_VASPO_E"},
    {2200, "J_ORSEL"}, {2210, "XMAS_LUNATIC"}, {2313, "TIKBALANG"}, {2336, "DOMOVOI"}, {2398, "LITTLE_VUDAZU"},
    {3257, "male_vudazu"}, {3258, "female_vudazu"}, {3261, "BLUE_UNICORN"},
};

// A job without a row gets "vudazu", so the result is never null and can go straight into a
// std::string.
const char* PetName(int job) {
    for (const PetNameRow& row : kPetNames)
        if (row.job == job) return row.name;
    return "vudazu";
}

// Takes a band from GetPetHungerLevel, not the raw fullness: fullness 50 is band 2 and gives
// "noting". Band 0 and numbers outside 1 to 4 share "hungry". The words are element names of the
// talk document, so their spelling has to match it.
const char* HungerName(int level) {
    switch (level) {
    case 1: return "bit_hungry";
    case 2: return "noting";
    case 3: return "full";
    case 4: return "so_full";
    default: return "hungry";
    }
}

// The array position is the event number, so the order is fixed: 0 is "feeding", 5 "perfor_s", 10
// "connect". Negative numbers and those from 11 up give "normal".
const char* PetEventName(int event) {
    static constexpr const char* kNames[] = {"feeding", "hunting", "danger",   "dead",     "stand",  "perfor_s",
                                             "levelup", "perfor_1", "perfor_2", "perfor_3", "connect"};
    return event >= 0 && event < int(std::size(kNames)) ? kNames[event] : "normal";
}

// Unlike PetEventName this has no default word: an event outside 0 to 6 gives null. The caller
// must test for that before passing the name to Child, which would build a std::string from it.
const char* MonsterEventName(int event) {
    static constexpr const char* kNames[] = {"attack", "castskill", "useskill", "skillattacked",
                                             "hp50",   "hp25",      "dead"};
    return event >= 0 && event < int(std::size(kNames)) ? kNames[event] : nullptr;
}

// The emotion table's rows: hunger band, intimacy band, then events 0..6.
constexpr int8_t kPetEmotionRows[25][9] = {
    {0, 0, 32, 32, 29, 29, 6, 23, 0},     {0, 1, 32, 32, 29, 29, 6, 6, 4},      {0, 2, 20, 32, -1, 32, 4, 20, 9},
    {0, 3, 33, -1, -1, 9, 20, 9, 5},      {0, 4, 18, -1, -1, 20, 33, 2, 5},     {1, 0, 20, 32, 29, 29, 32, 32, 0},
    {1, 1, 20, 32, -1, 32, 29, 32, 32},   {1, 2, 33, -1, -1, 9, 20, 9, 5},      {1, 3, 18, -1, -1, 20, 33, 2, 5},
    {1, 4, 15, -1, -1, 19, 3, 2, 21},     {2, 0, 32, 32, -1, 32, 29, 4, 0},     {2, 1, 20, -1, -1, 9, 9, 9, 20},
    {2, 2, 33, -1, -1, 20, 33, 2, 5},     {2, 3, 18, -1, -1, 19, 18, 2, 21},    {2, 4, 15, 21, -1, 23, 14, 33, 21},
    {3, 0, 32, -1, -1, 9, 9, 9, 0},       {3, 1, 32, -1, -1, 20, 20, 20, 9},    {3, 2, 20, -1, -1, 19, 21, 2, 5},
    {3, 3, 33, 21, 19, 23, 3, 33, 21},    {3, 4, 18, 21, 26, 28, 30, 22, 18},   {4, 0, 23, -1, -1, 20, 20, 20, 0},
    {4, 1, 32, -1, -1, 19, 20, 0, 0},     {4, 2, 32, 21, 19, 23, 18, 33, 21},   {4, 3, 20, 21, 26, 28, 3, 18, 18},
    {4, 4, 20, 21, 26, 28, 30, 18, 30},
};

// Male forms of address and the female forms that replace them (CP949).
struct FormPair {
    const char* male;
    const char* female;
};
// The order of the rows does not matter, because MakeTalkLine picks the longest form that matches
// at a place. The last three rows carry the particle along, since it has to change with the word:
// 은 becomes 는, 을 becomes 를 and 과 becomes 와.
constexpr FormPair kForms[] = {
    {"\xbe\xc6\xba\xfc", "\xbe\xf6\xb8\xb6"},                                    // 아빠 -> 엄마
    {"\xc7\xfc\xb4\xd4", "\xb4\xa9\xb4\xd4"},                                    // 형님 -> 누님
    {"\xbf\xc0\xba\xfc", "\xbe\xf0\xb4\xcf"},                                    // 오빠 -> 언니
    {"\xb5\xb5\xb7\xc3\xb4\xd4", "\xbe\xc6\xb0\xa1\xbe\xbe"},                    // 도련님 -> 아가씨
    {"\xc7\xfc\xbe\xbe", "\xbe\xc6\xb0\xa1\xbe\xbe"},                            // 형씨 -> 아가씨
    {"\xb5\xb5\xb7\xc3\xb4\xd4\xc0\xba", "\xbe\xc6\xb0\xa1\xbe\xbe\xb4\xc2"},    // 도련님은 -> 아가씨는
    {"\xb5\xb5\xb7\xc3\xb4\xd4\xc0\xbb", "\xbe\xc6\xb0\xa1\xbe\xbe\xb8\xa6"},    // 도련님을 -> 아가씨를
    {"\xb5\xb5\xb7\xc3\xb4\xd4\xb0\xfa", "\xbe\xc6\xb0\xa1\xbe\xbe\xbf\xcd"},    // 도련님과 -> 아가씨와
};

// The default service keeps the documents' names and texts scrambled.
bool ScrambledTables() { return g_serviceType == 0; }

// Lookups scramble the wanted name instead of unscrambling the document. The name is taken by
// value because ScrambleText works on the characters in place.
std::string StoredName(std::string name) {
    if (ScrambledTables()) ScrambleText(name.data());
    return name;
}

// A null parent gives null, so a whole path can be walked step by step and tested once at its end.
XMLElement* Child(XMLElement* parent, const std::string& name) {
    return parent ? parent->FindChild(StoredName(name).c_str()) : nullptr;
}

// The texts of the element and of its following siblings of its name.
std::vector<std::string> Candidates(XMLElement* first) {
    std::vector<std::string> lines;
    // A null first element gives an empty list. The sibling search uses the element's own name as
    // the document stores it, so it must not go through StoredName again.
    for (XMLElement* e = first; e && lines.size() < kMostCandidates; e = e->NextSibling(e->GetName())) {
        // The text is cut while still in its stored form, and then unscrambled in place.
        std::string text = e->GetText().substr(0, kMostLineBytes);
        if (ScrambledTables()) UnscrambleText(text.data());
        lines.push_back(std::move(text));
    }
    return lines;
}

// The test for an empty list also keeps the modulo from dividing by zero.
std::string PickOne(const std::vector<std::string>& lines) {
    return lines.empty() ? std::string() : lines[size_t(qv::Rand()) % lines.size()];
}

// Changes the bytes A to Z and no others, so the result does not depend on the locale.
std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// Reads a whole table file; false when it cannot be opened or is too large.
bool ReadTable(XMLDocument& document, const char* path) {
    // Clearing comes first, so a failed read leaves an empty document and not the previous table.
    document.Clear();
    CFile file;
    // The bound is checked before the data is handed to the parser; a file of exactly 16 MiB still
    // passes.
    if (!file.Open(path) || file.GetSize() > kMostXmlBytes) return false;
    const char* begin = reinterpret_cast<const char*>(file.GetData());
    document.Parse(begin, begin + file.GetSize());
    // True says that the file was handed to the parser, not that its content was well formed.
    return true;
}

// Maps 0 to 100 onto bands 0 to 4: 10 gives 0, 11 gives 1, 90 gives 3 and 91 gives 4. A value
// above 100 falls through to band 0, and so does a negative number, which the callers' cast to
// unsigned has made very large.
int BandOf(unsigned value) {
    if (value >= 91 && value <= 100) return 4;
    if (value >= 76 && value <= 90) return 3;
    if (value >= 26 && value <= 75) return 2;
    if (value >= 11 && value <= 25) return 1;
    return 0;
}

} // namespace

// The results of ReadTable are not looked at. Where a document lacks the wanted elements, the talk
// lookups give an empty text and GetMonsterSkillInfo gives action -1.
void CSession::LoadXmlTables() {
    // A missing file leaves its document without a root.
    ReadTable(m_petTalkXml, text::LocalizedDataPath("PetTalkTable.xml"));
    ReadTable(m_monsterSkillInfoXml, "MonsterSkillInfo.xml");
    ReadTable(m_monsterTalkXml, "MonsterTalkTable.xml");
}

void CSession::InitPetEmotionTable() {
    // The first two columns of a row index the table and the other seven are its values. The 25
    // rows cover each pair of bands once, so no cell is left unset. Row {0, 2, 20, 32, -1, ...}
    // sets events 0, 1 and 2 of cell [0][2] to 20, 32 and -1.
    for (const auto& row : kPetEmotionRows)
        for (int event = 0; event < 7; ++event) m_petEmotionTable[row[0]][row[1]][event] = row[2 + event];
}

int CSession::GetPetHungerLevel(int fullness) { return BandOf(unsigned(fullness)); }
// Intimacy runs to 1000, so it is brought to the scale of BandOf first. The division drops the
// last digit: 909 becomes 90 and band 3, 910 becomes 91 and band 4.
int CSession::GetPetIntimacyLevel(int intimacy) { return BandOf(unsigned(intimacy) / 10); }

// Packs the parts into decimal places: job 1011, event 2 and hunger band 3 give 1011230, and the
// sex is added in the last digit.
int CSession::GetPetTalkId(int petJob, int event, int hungerLevel) {
    return petJob * 1000 + event * 100 + hungerLevel * 10 + GetSex();
}

int CSession::GetPetEmotion(int hungerLevel, int intimacyLevel, int event) const {
    // Indices from outside the table (an event the actors send past 6)
    // have no emotion.
    if (hungerLevel < 0 || hungerLevel > 4 || intimacyLevel < 0 || intimacyLevel > 4 || event < 0 || event > 6)
        return -1;
    // -1 in the table means no emotion and is passed on unchanged; other values are scaled, so 32
    // becomes 322 and 0 becomes 2. InitPetEmotionTable must have filled the table before this is
    // asked.
    const int v = m_petEmotionTable[hungerLevel][intimacyLevel][event];
    return v == -1 ? -1 : v * 10 + 2;
}

// Clears the job and the equipment alone; the pet's id, name, fullness and intimacy keep their
// values.
void CSession::ResetPetInfo() {
    m_petJob = -1;
    m_petEquip = -1;
}

std::string CSession::GetPetHungerText(int fullness) {
    // As unsigned, a negative fullness is larger than 100 and ends at the last text, so values
    // outside the range have a text of their own here.
    const unsigned v = unsigned(fullness);
    if (v <= 10) return "\xb9\xe8\xb0\xed\xc7\xc4";                                  // 배고픔
    if (v <= 25) return "\xc3\xe2\xc3\xe2\xc7\xd4";                                  // 출출함
    if (v <= 75) return "\xba\xb8\xc5\xeb";                                          // 보통
    if (v <= 90) return "\xb9\xe8\xba\xce\xb8\xa7";                                  // 배부름
    if (v <= 100) return "\xbe\xc6\xc1\xd6 \xb9\xe8\xba\xce\xb8\xa7";               // 아주 배부름
    return "\xb8\xf4\xb6\xf3\xbf\xe4.";                                              // 몰라요.
}

std::string CSession::GetPetIntimacyText(int intimacy) {
    const unsigned v = unsigned(intimacy);
    if (v <= 100) return "\xbc\xad\xb8\xd4\xbc\xad\xb8\xd4\xc7\xd4";                 // 서먹서먹함
    if (v <= 250) return "\xbe\xee\xbb\xf6\xc7\xd4";                                 // 어색함
    if (v <= 750) return "\xba\xb8\xc5\xeb";                                         // 보통
    if (v <= 900) return "\xc4\xa3\xc7\xd4";                                         // 친함
    if (v <= 1000) return "\xc0\xfd\xc4\xa3\xc7\xd4";                                // 절친함
    return "\xc0\xfa\xb4\xc2 \xb8\xf0\xb8\xa8\xb4\xcf\xb4\xd9\xbe\xc6\xbe\xc6\xbe\xc6.";  // 저는 모릅니다아아아.
}

// Walks pet name, hunger word and event word: job 1014, band 3 and event 0 lead to spore, full,
// feeding. A step that is not found ends in an empty string. The line comes back without a
// speaker's name.
std::string CSession::GetPetTalkText(int petJob, int hungerLevel, int event) {
    XMLElement* node = Child(&m_petTalkXml, "monster_talk_table");
    node = Child(node, PetName(petJob));
    node = Child(node, HungerName(hungerLevel));
    return PickOne(Candidates(Child(node, PetEventName(event))));
}

std::string CSession::GetMonsterTalkText(int job, int event, int skillId, const std::string& speakerName,
                                         int32_t speakerId) {
    const char* eventName = MonsterEventName(event);
    // An unknown event stops here, before its null name could reach Child.
    if (!eventName) return {};
    XMLElement* node = Child(&m_monsterTalkXml, "enemy_monster_talk_table");
    node = Child(node, LowerAscii(GetJobName(job)));
    node = Child(node, eventName);
    // Events 1 to 3 are the skill events, whose lines sit one level deeper under an element named
    // by the skill number. For the other events skillId has no effect.
    if (event >= 1 && event <= 3) node = Child(node, std::to_string(skillId));
    const std::vector<std::string> lines = Candidates(node);
    // Without this return a missing line would still come out of MakeTalkLine as the speaker's
    // name and a colon.
    if (lines.empty()) return {};
    return MakeTalkLine(PickOne(lines), speakerName, speakerId, false);
}

std::string CSession::MakeTalkLine(const std::string& text, const std::string& speakerName, int32_t speakerId,
                                   bool substitute) const {
    std::string line = !text.empty() && text[0] == '\t' ? text.substr(1) : text;
    if (substitute) {
        size_t position = 0;
        // Each round replaces the earliest form found from position on, until none is left.
        for (;;) {
            size_t best = std::string::npos;
            const FormPair* form = nullptr;
            for (const FormPair& pair : kForms) {
                const size_t at = line.find(pair.male, position);
                if (at == std::string::npos) continue;
                // At the same place the longer form wins: 도련님은 also matches 도련님, and taking the
                // short one would leave the wrong particle. The form is set whenever best is a
                // real position, so it is not null in the tie.
                if (at < best || (at == best && std::strlen(pair.male) > std::strlen(form->male))) {
                    best = at;
                    form = &pair;
                }
            }
            if (!form) break;
            line.replace(best, std::strlen(form->male), form->female);
            // Searching goes on behind the inserted text, so a replacement is not itself replaced
            // and the loop comes to an end.
            position = best + std::strlen(form->female);
        }
    }
    std::string name = speakerName;
    // A speaker without a name may be the player's own pet, whose name is then used. The length is
    // bounded because the array may be full and hold no closing zero.
    if (name.empty() && speakerId == m_petId)
        name.assign(m_petName, strnlen(m_petName, sizeof m_petName));
    // A line that cannot be given a speaker is dropped altogether.
    if (name.empty()) return {};
    line = name + " : " + line;
    if (!line.empty() && line.back() == '\t') line.pop_back();
    return line;
}

// There are three outcomes: no entry for the skill gives action -1 and leaves loopType as the
// caller set it; an entry lacking either element gives 0 for both; otherwise both are read from
// the texts.
void CSession::GetMonsterSkillInfo(const std::string& monsterName, int skillId, int& action, int& loopType) {
    action = -1;
    XMLElement* node = Child(&m_monsterSkillInfoXml, "Monster_Action_Table");
    node = Child(node, LowerAscii(monsterName));
    // The skill's element is its number behind an underscore, "_28" for skill 28, while the
    // monster talk table uses the bare number.
    node = Child(node, "_" + std::to_string(skillId));
    if (!node) return;
    XMLElement* actionElement = Child(node, "action");
    XMLElement* loopElement = Child(node, "loopType");
    if (!actionElement || !loopElement) {
        action = 0;
        loopType = 0;
        return;
    }
    const std::vector<std::string> actionText = Candidates(actionElement);
    const std::vector<std::string> loopText = Candidates(loopElement);
    // Taking the front is sound because a list started from an element that exists holds at least
    // one text; further siblings are ignored.
    action = SaturatingAtoi(actionText.front().c_str());
    loopType = SaturatingAtoi(loopText.front().c_str());
}

namespace {

// Gives the path only when the resource manager finds the file, otherwise an empty string; no
// other file is put in its place.
std::string MonsterFile(const std::string& jobName, const char* extension) {
    const std::string path = "\xb8\xf3\xbd\xba\xc5\xcd\\" + jobName + extension;  // 몬스터\ .
    CResMgr* resources = GetResMgr();
    return resources && resources->Exists(path.c_str()) ? path : std::string();
}

} // namespace

std::string CSession::GetMonsterActName(int job) { return MonsterFile(GetJobName(job), ".act"); }
std::string CSession::GetMonsterSprName(int job) { return MonsterFile(GetJobName(job), ".spr"); }
