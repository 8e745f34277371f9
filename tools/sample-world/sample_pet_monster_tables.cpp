#include "sample_pet_monster_tables.h"

#include "sample_actor_sprites.h"
#include "sound/wav_writer.h"
#include "talk_table_writer.h"

namespace sampleworld {
namespace {

// A short tone: a tenth of a second, falling off so it sounds like a knock.
std::string HitWave(double hz) {
    constexpr uint32_t kRate = 22050;
    constexpr size_t kFrames = kRate / 10;
    std::vector<int16_t> samples = sound::Tone16(hz, kRate, kFrames, 0.5, 1);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(double(samples[i]) * double(kFrames - i) / double(kFrames));
    const std::vector<uint8_t> bytes = sound::WriteMonoWav16(samples, kRate);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::vector<SampleFile> SamplePetMonsterTables() {
    // The sample world's client is not of the default service: its tables
    // are kept plain.
    tables::MonsterTalkRow attack;
    attack.monster = kSampleMonsterName;
    attack.event = "attack";
    attack.lines = {"Croak! Off my lily pad!", "Ribbit... you smell like pond weed!"};
    std::vector<SampleFile> files = {{"data/MonsterTalkTable.xml", tables::WriteMonsterTalkTable({attack}, false)}};
    // The sample monster's skill (16, used on the user in the local world)
    // plays its attack action once.
    tables::MonsterSkillRow stoneGaze;
    stoneGaze.monster = kSampleMonsterName;
    stoneGaze.skillId = 16;
    stoneGaze.action = 3;
    files.push_back({"data/MonsterSkillInfo.xml", tables::WriteMonsterSkillInfo({stoneGaze}, false)});

    // Hits on the player (job 0 wears clothes), bare-hand and weapon hits,
    // the default enemy hits and the swings of the first weapon classes.
    const struct {
        const char* name;
        double hz;
    } waves[] = {
        {"player_clothes.wav", 220},    {"player_metal.wav", 660},      {"player_wooden_male.wav", 330},
        {"_hit_fist1.wav", 180},        {"_hit_fist2.wav", 190},        {"_hit_fist3.wav", 200},
        {"_hit_fist4.wav", 210},        {"_hit_mace.wav", 260},         {"_enemy_hit_normal1.wav", 300},
        {"_enemy_hit_normal2.wav", 310}, {"_enemy_hit_normal3.wav", 320}, {"_enemy_hit_normal4.wav", 340},
        {"_attack_mace.wav", 440},      {"_attack_sword.wav", 520},
        {"levelup.wav", 880},  // the user's character reaching a new level
        {"_stonecurse.wav", 150},  // skill 16 landing on its target
        {"mill_bell.wav", 587},  // the mill's bell the local world rings every half minute
        // The battleground queue: applied, called in, moved forward.
        {"se_btg_request.wav", 523}, {"se_btg_ready.wav", 659}, {"se_btg_forward.wav", 784},
    };
    for (const auto& wave : waves) files.push_back({std::string("data/wav/") + wave.name, HitWave(wave.hz)});
    return files;
}

}  // namespace sampleworld
