#pragma once
// Player characters under test: fake neighbours that name every layer file
// by what it shows ("body\1_1", "weapon\1_1_c2", ...) and make the file on
// the fly from the sample character's writer (each layer a block of its
// own width and colour), unless the test says it is missing; the imf file,
// the palettes and the robe are the test's to add. A sample file that does
// not read throws, so the fakes serve fuzzers and benchmarks without gtest.
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/pc.h"
#include "actors/pc_neighbours.h"
#include "files/formats/imf_res.h"
#include "files/formats/pal_res.h"
#include "sample-world/sample_pc_layers.h"
#include "session/job_ranges.h"
#include "session/session.h"
#include "sprite_files.h"

class FakePcNeighbours final : public IPcNeighbours {
public:
    struct RobeQuestion {
        int robe, sex, job, newTableJob, action, motion;
    };

    explicit FakePcNeighbours(FakeActorNeighbours& res) : m_res(res) { shell::Install<IPcNeighbours>(this); }
    ~FakePcNeighbours() override { shell::Install<IPcNeighbours>(nullptr); }

    std::string GetBodyName(int kind, int job, int sex) override
    {
        return Provide(kind, kPcBody, "body\\" + N(job) + "_" + N(sex));
    }
    std::string GetHeadName(int kind, int& head, int sex) override
    {
        if (head < 0 || head > 29) head = 13;
        return Provide(kind, kPcHead, "head\\" + N(head) + "_" + N(sex));
    }
    std::string GetAccessoryName(int kind, int sex, int, int accessory) override
    {
        if (accessory == 0) return {};
        return Provide(kind, AccessoryBlock(accessory), "acc\\" + N(accessory) + "_" + N(sex));
    }
    std::string GetWeaponName(int kind, int jobIndex, int sex, int weaponClass, int itemId) override
    {
        return Provide(kind, kPcWeapon, WeaponStem(jobIndex, sex, weaponClass, itemId), itemId != -1);
    }
    std::string GetWeaponGlowName(int kind, int jobIndex, int sex, int weaponClass, int itemId, int glow) override
    {
        return Provide(kind, kPcWeaponGlow, WeaponStem(jobIndex, sex, weaponClass, itemId) + "_g" + N(glow),
                       itemId != -1);
    }
    std::string GetShieldName(int kind, int job, int sex, int shield) override
    {
        if (shield == 0) return {};
        return Provide(kind, kPcShield, "shield\\" + N(job) + "_" + N(sex) + "_" + N(shield));
    }
    std::string GetRobeName(int kind, int job, int sex, int robe, bool) override
    {
        if (robe < 1) return {};
        return std::string("robe\\") + N(robe) + "_" + N(job) + "_" + N(sex) + (kind == 0 ? ".act" : ".spr");
    }
    std::string GetImfName(int job, int sex) override { return "imf\\" + N(job) + "_" + N(sex) + ".imf"; }
    std::string GetHeadPaletteName(int head, int job, int sex, int colour) override
    {
        return "pal\\hair_" + N(head) + "_" + N(job) + "_" + N(sex) + "_" + N(colour) + ".pal";
    }
    std::string GetBodyPaletteName(int job, int sex, int colour) override
    {
        return "pal\\body_" + N(job) + "_" + N(sex) + "_" + N(colour) + ".pal";
    }
    bool FileExists(const std::string& name) override { return m_res.resources.count(name) != 0; }

    // Items: shields are 2101..2199 (weapon class -1), others have the class
    // the test gives them (0 when none); the pair and job rules are the
    // session's own.
    int GetWeaponClass(int itemId) override { return InJobRanges(itemId, {{2101, 2199}}) ? -1 : GetItemClass(itemId); }
    int GetItemClass(int itemId) override
    {
        auto found = itemClasses.find(itemId);
        return found == itemClasses.end() ? 0 : found->second;
    }
    int GetDualWieldClass(int right, int left) override { return CSession::GetDualWeaponType(right, left); }
    bool IsWeaponShownForJob(int job, int weaponClass) override
    {
        return CSession::IsWeaponClassForJob(job, weaponClass);
    }
    int GetRiddenJob(int job) override { return CSession::GetRiddenJob(job); }
    int GetUnriddenJob(int job) override { return CSession::GetUnriddenJob(job); }
    float GetBabyJobScale(int job) override { return CSession::GetBabyJobScale(job); }
    bool IsYellowAid(uint32_t accountId) override { return yellow.count(accountId) != 0; }
    bool IsRobeDrawnOnTop(int robe, int sex, int job, int newTableJob, int action, int motion) override
    {
        robeQuestions.push_back({robe, sex, job, newTableJob, action, motion});
        return robeOnTop;
    }
    bool UserHasStatus(int statusId) override { return statuses.count(statusId) != 0; }
    float GetViewLatitude() override { return latitude; }
    const CActMotion* GetOverlayMotion(const CActRes*, const CActRes*, int, int, uint32_t, int*) override
    {
        return nullptr;
    }

    // --- Messages, states and disguise ---
    std::string GetMonsterName(int monsterId) override { return "mob" + N(monsterId); }
    float GetAttackHitMotion(int, int, int, bool second) override { return second ? 3.0f : 6.0f; }
    int GetAttackDelayCap() override { return attackDelayCap; }
    void LimitViewDistance(float distance) override { viewLimits.push_back(distance); }
    int attackDelayCap = 432;
    std::vector<float> viewLimits;
    // --- end of messages, states and disguise ---

    // --- Trail marks ---
    struct Mark {
        float x, y, z;
        int effectId, lifetime, angle;
    };
    int GetWorldPassTicks() override { return passTicks; }
    void LaunchEffectAtPos(const float position[3], int effectId, int lifetime, int angle) override
    {
        marks.push_back({position[0], position[1], position[2], effectId, lifetime, angle});
    }
    int passTicks = 1;
    std::vector<Mark> marks;
    // --- end of trail marks ---

    // Accessories 11, 12 and 13 are drawn as the blocks of layers 2, 3 and 4
    // (and so on round).
    static int AccessoryBlock(int accessory) { return kPcAccessory1 + (accessory + 1) % 3; }

    // The sample block files of a layer under a name.
    void AddLayerFiles(const std::string& stem, int block, const char* actExtension = ".act",
                       const char* sprExtension = ".spr")
    {
        m_res.AddAct(stem + actExtension, sampleworld::SamplePcLayerAct(block));
        AddSprite(m_res, stem + sprExtension, sampleworld::SamplePcLayerSprite(block));
    }
    void AddImf(const std::string& name, bool headFirst)
    {
        auto imf = std::make_unique<CImfRes>();
        const std::vector<uint8_t> bytes = clips::WriteImf(sampleworld::SamplePcImf(headFirst));
        if (!imf->ReadFrom(bytes.data(), bytes.size())) throw std::logic_error("the sample imf does not read: " + name);
        m_res.resources[name] = std::move(imf);
    }
    void AddPalette(const std::string& name, uint32_t colour)
    {
        auto palette = std::make_unique<CPaletteRes>();
        const std::vector<uint8_t> bytes = sampleworld::SamplePcPalette(colour);
        if (!palette->ReadFrom(bytes.data(), bytes.size()))
            throw std::logic_error("the sample palette does not read: " + name);
        m_res.resources[name] = std::move(palette);
    }

    std::map<int, int> itemClasses;
    std::set<std::string> missing;  // stems never made
    std::set<int> itemFiles;        // items with weapon files of their own
    std::set<uint32_t> yellow;
    std::set<int> statuses;
    bool robeOnTop = true;
    std::vector<RobeQuestion> robeQuestions;
    float latitude = -50;

private:
    static std::string N(int value) { return std::to_string(value); }
    static std::string WeaponStem(int jobIndex, int sex, int weaponClass, int itemId)
    {
        return "weapon\\" + N(jobIndex) + "_" + N(sex) + (itemId == -1 ? "_c" + N(weaponClass) : "_i" + N(itemId));
    }
    // The name of the file of `kind`, made on first use.
    std::string Provide(int kind, int block, const std::string& stem, bool itemFile = false)
    {
        const std::string name = stem + (kind == 0 ? ".act" : ".spr");
        const bool wanted = !missing.count(stem) && (!itemFile || ItemOfStem(stem));
        if (wanted && !m_res.resources.count(name)) {
            if (kind == 0)
                m_res.AddAct(name, sampleworld::SamplePcLayerAct(block));
            else
                AddSprite(m_res, name, sampleworld::SamplePcLayerSprite(block));
        }
        return name;
    }
    bool ItemOfStem(const std::string& stem) const
    {
        for (int item : itemFiles)
            if (stem.find("_i" + N(item)) != std::string::npos) return true;
        return false;
    }

    FakeActorNeighbours& m_res;
};
