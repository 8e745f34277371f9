// The job-name table and the job sprite-name tables: built-in rows first,
// then the rows the data scripts answer. Every answer of a script is copied
// into the table, so nothing points into the Lua state.
#include <cstdlib>
#include <cstring>

#include "data/lua/lua_bridge.h"
#include "data/lua/lua_function_check.h"
#include "data/tables/generated_job_rows.h"
#include "data/tables/session_data_tables.h"
#include "data/tables/word_cp949_texts.h"

namespace {

constexpr size_t kSpriteTableSize = 21068;
constexpr size_t kHeadTableSize = 100;
constexpr int kAccessoryCount = 2000;
constexpr int kWeaponClassCount = 31;
constexpr const char* kUnknownJob = "Vudazu";

// Calls f for every index of a row's list ("0 51 240-243").
template <class F>
void ForEachIndex(const char* indices, F f)
{
    // Walks the list with strtol, which leaves end on the first character it did not take: a '-'
    // there means a second number closes the range, so "240-243" gives 240, 241, 242 and 243. Both
    // ends are included, and a range whose end is below its start gives nothing. The list may hold
    // only numbers, dashes and spaces, because the loop advances only by what strtol and the space
    // skip consume.
    const char* at = indices;
    while (*at) {
        char* end = nullptr;
        const long first = std::strtol(at, &end, 10);
        long last = first;
        if (*end == '-')
            last = std::strtol(end + 1, &end, 10);
        for (long i = first; i <= last; ++i)
            f(int(i));
        at = end;
        while (*at == ' ')
            ++at;
    }
}

// Every row of the named built-in table, in order.
template <class F>
void ForEachRow(const char* table, F f)
{
    // Rows are matched by the text of their table name, so a name that no row carries calls f for
    // nothing and leaves the caller's defaults in place.
    for (const JobWordRow& row : kJobWordRows)
        if (std::strcmp(row.table, table) == 0)
            ForEachIndex(row.indices, [&](int index) { f(index, row.word); });
}

void FillTable(WordTable& table, const char* rows)
{
    ForEachRow(rows, [&](int index, const char* word) { table.Set(index, word); });
}

// Head number -> file number, rows 0 to 29; the other rows keep "2".
constexpr const char* kFemaleHeads[30] = {"2",  "2",  "1",  "7",  "5",  "4",  "3",  "6",
                                          "8",  "9",  "10", "12", "11", "13", "14", "15",
                                          "16", "17", "18", "19", "20", "21", "22", "23",
                                          "24", "25", "26", "27", "28", "29"};
// The two sexes differ only within heads 2 to 12: head 2 is file "1" here above and "4" in this
// table. From head 13 on, both give the head's own number.
constexpr const char* kMaleHeads[30] = {"2",  "2",  "4",  "7",  "1",  "5",  "3",  "6",
                                        "12", "10", "9",  "11", "8",  "13", "14", "15",
                                        "16", "17", "18", "19", "20", "21", "22", "23",
                                        "24", "25", "26", "27", "28", "29"};

// Asks a data script for the text of each id; an answer replaces the entry.
template <class Store>
void AskLuaForTexts(CLuaBridge& lua, const char* function, int first, int last, Store store)
{
    // A script without the function leaves the whole table at its defaults.
    if (!HasLuaFunction(lua, function))
        return;
    // An id without a text (nil) keeps the default.
    for (auto& [id, text] : lua.TextsForIds(function, first, last))
        store(id, std::move(text));
}

}  // namespace

void SessionDataTables::InitJobSpriteNames(int serviceType)
{
    // Each table is built anew with its default word before any row is set, so a repeated call
    // keeps nothing from the one before.
    m_jobSprWords = WordTable(kSpriteTableSize, kBeginnerWord);
    FillTable(m_jobSprWords, "body");
    m_imfJobWords = WordTable(kSpriteTableSize, kBeginnerWord);
    FillTable(m_imfJobWords, "imf");
    m_sexWords = WordTable(2, std::string());
    m_sexWords.Set(0, kFemaleWord);
    m_sexWords.Set(1, kMaleWord);
    m_femaleHeadWords = WordTable(kHeadTableSize, "2");
    m_maleHeadWords = WordTable(kHeadTableSize, "2");
    // The bound must match the length of both head arrays; heads from 30 on stay at the default
    // given above.
    for (int head = 0; head < 30; ++head) {
        m_femaleHeadWords.Set(head, kFemaleHeads[head]);
        m_maleHeadWords.Set(head, kMaleHeads[head]);
    }
    m_accessoryWords = WordTable(kAccessoryCount, std::string());
    // Asking starts at 1, so entry 0 stays empty, while the weapon names below are asked from 0.
    AskLuaForTexts(m_luaBridge, "ReqAccName", 1, kAccessoryCount - 1,
                   [this](int id, std::string text) { m_accessoryWords.Set(id, std::move(text)); });
    m_jobPathWords = WordTable(kSpriteTableSize, kBeginnerFolder);
    FillTable(m_jobPathWords, "weapon");
    m_weaponWords = WordTable(kWeaponClassCount, std::string());
    AskLuaForTexts(m_luaBridge, "ReqWeaponName", 0, kWeaponClassCount - 1,
                   [this](int id, std::string text) { m_weaponWords.Set(id, std::move(text)); });
    m_bodyPaletteWords = WordTable(kSpriteTableSize, kBeginnerWord);
    FillTable(m_bodyPaletteWords, "palette");
    // The service type's rows go in after the common ones, so an index listed in both ends up with
    // the service type's word.
    FillTable(m_bodyPaletteWords, serviceType == 0 ? "palette_korea" : "palette_other");
    m_shieldWords = WordTable(5, std::string());
    FillTable(m_shieldWords, "shield");
}

void SessionDataTables::LoadJobNames(int serviceType)
{
    m_jobNameTable.assign(kJobNameCount, kUnknownJob);
    // Serves both the built-in rows and the script's answers. An id outside the table is dropped,
    // so neither source can write past its end.
    const auto store = [this](int job, std::string name) {
        if (job >= 0 && size_t(job) < m_jobNameTable.size())
            m_jobNameTable[size_t(job)] = std::move(name);
    };
    // Later sources win: the unknown name, then the common rows, then those of the service type,
    // then the script. A script answer for job 45 replaces the built-in name, while job 200 lies
    // in none of the asked ranges and keeps it.
    ForEachRow("job", store);
    switch (serviceType) {
    case 1: ForEachRow("job_type1", store); break;
    case 2: ForEachRow("job_type2", store); break;
    case 6: ForEachRow("job_type6", store); break;
    case 7: ForEachRow("job_type7", store); break;
    default: break;
    }
    for (const auto& [first, last] : {std::pair{45, 125}, std::pair{400, 999},
                                      std::pair{1001, 3998}, std::pair{10000, 19998}})
        AskLuaForTexts(m_luaBridge, "ReqJobName", first, last, store);
}

const std::string& SessionDataTables::GetJobName(int job) const
{
    // Static because the function returns a reference, which must outlive the call. The other
    // return refers into the table itself, so a caller should not hold it across another
    // LoadJobNames.
    static const std::string unknown = kUnknownJob;
    if (job < 0 || size_t(job) >= m_jobNameTable.size())
        return unknown;
    return m_jobNameTable[size_t(job)];
}

std::string SessionDataTables::GetImfJobName(int spriteIndex) const
{
    return m_imfJobWords.Get(spriteIndex);
}
