/*
 * Hands the job names that depend on the player's sex to a callback, one call for each job. Names
 * set for the service types come after the general ones, so with a callback that overwrites, the
 * later and more specific name stays. Texts come from the message table or from the tables here.
 */
#include "login/sex_job_names.h"

namespace login {
namespace {

// A run of jobs named by consecutive message ids: jobs first..last from the
// male id (or the female id) on.
struct MsgRun {
    // Both ends belong to the run, and the text id moves on with the job. In the run 4008 to 4013,
    // job 4010 is 2 past the first, so it takes 984 + 2 = 986 for male and 992 for female.
    int first, last, male, female;
};

// Service types 5, 6 and 12.
constexpr MsgRun kMsgRuns[] = {
    {0, 0, 861, 874},       {1, 12, 862, 875},      {13, 13, 868, 881},     {14, 18, 958, 964},
    {21, 21, 958, 964},     {23, 23, 1115, 1116},   {4001, 4007, 970, 977}, {4008, 4013, 984, 990},
    {4014, 4014, 984, 990}, {4015, 4019, 996, 1002}, {4022, 4022, 996, 1002}, {4046, 4046, 1117, 1118},
    {4047, 4048, 1119, 1120}, {4049, 4049, 1121, 1122},
};

struct NamePair {
    int job;
    const char* male;
    const char* female;
};

// Service type 12 in addition.
constexpr NamePair kService12[] = {
    {4023, "Mini Aprendiz", "Mini Aprendiz"},
    {4045, "S.Aprendiz - Jr.", "S.Aprendiz - Jr."},
    {4024, "Mini Espadachim", "Mini Espadachim"},
    {4042, "Mini Bardo", "Mini Bardo"},
    {4043, "Mini Odalisca", "Mini Odalisca"},
    {4041, "Mini Alquimista", "Mini Alquimista"},
    {4037, "Mini Templ?io", "Mini Templ?ia"},
    {4044, "Mini Templ?io", "Mini Templ?ia"},
    {4030, "Mini Cavaleiro", "Mini Cavaleira"},
    {4036, "Mini Cavaleiro", "Mini Cavaleira"},
    {4027, "Mini Novi?", "Mini Novi?"},
    {4031, "Mini Sacerdote", "Mini Sacerdotisa"},
    {4038, "Mini Monge", "Mini Monja"},
    {4026, "Mini Arqueiro", "Mini Arqueira"},
    {4034, "Mini Ca?dor", "Mini Ca?dora"},
    {4025, "Mini Mago", "Mini Maga"},
    {4032, "Mini Bruxo", "Mini Bruxa"},
    {4039, "Mini S?io", "Mini S?ia "},
    {4029, "Mini Gatuno", "Mini Gatuna"},
    {4035, "Mini Mercen?io", "Mini Mercen?ia"},
    {4040, "Mini Arruaceiro", "Mini Arruaceira"},
    {4028, "Mini Mercador", "Mini Mercadora"},
    {4033, "Mini Ferreiro", "Mini Ferreira"},
    {24, "Justiceiro", "Justiceira"},
};

// Service type 0's names of jobs 4046 to 4049, in its code page.
const char kBoy0[] = "\xc7\xd2\xb9\xae\xbc\xd2\xb3\xe2";
const char kGirl0[] = "\xc7\xd2\xb9\xae\xbc\xd2\xb3\xe0";
const char kCloudHeron0[] = "\xea\xa3\xd6\xdc";
const char kBaeltor0[] = "\xb9\xd9\xbf\xa4\xc5\xe4\xb8\xa3";

} // namespace

void ApplySexJobNames(int serviceType, int sex, const MsgText& msg, const SetJobName& set) {
    // Any value other than 1 counts as female.
    const bool male = sex == 1;
    if (serviceType == 0) {
        set(4046, male ? kBoy0 : kGirl0);
        set(4047, kCloudHeron0);
        set(4048, kCloudHeron0);
        set(4049, kBaeltor0);
    } else {
        set(4046, male ? "HalMund Boy" : "HalMund Girl");
    }
    set(4050, male ? "Kosrem" : "Yavri");
    // The runs do not overlap, so their order in the table has no effect. They include 4046, which
    // was already set above and is set again here.
    if (serviceType == 5 || serviceType == 6 || serviceType == 12) {
        for (const MsgRun& run : kMsgRuns)
            for (int job = run.first; job <= run.last; ++job)
                set(job, msg((male ? run.male : run.female) + job - run.first));
        // These jobs have an id for each sex, so only the pair that fits the current sex is named.
        if (male) {
            set(19, msg(963));
            set(4020, msg(1001));
        } else {
            set(20, msg(969));
            set(4021, msg(1007));
        }
    }
    // The table shares no job with the runs, so it adds names and replaces none of theirs.
    if (serviceType == 12)
        for (const NamePair& name : kService12) set(name.job, male ? name.male : name.female);
    // Takes only the four jobs 4046 to 4049 from the message table; 4047 and 4048 share one text.
    if (serviceType == 10) {
        set(4046, msg(male ? 1117 : 1118));
        set(4047, msg(male ? 1119 : 1120));
        set(4048, msg(male ? 1119 : 1120));
        set(4049, msg(male ? 1121 : 1122));
    }
}

} // namespace login
