#include "sample_world.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ai/companion_ai_scripts.h"  // the homunculus's AI
#include "archive/pak_writer.h"
#include "files/mem_map_file.h"
#include "files/pak.h"
#include "sample_characters.h"
#include "sample_frame_bars.h"
#include "sample_guild_emblems.h"  // the emblem folder
#include "sample_guild_tips.h"  // the guild helper's tips
#include "sample_patch_notice.h"  // the patch notice
#include "sample_chat_lines.h"  // the random chat lines
#include "sample_minimap.h"  // the minimap
#include "sample_navigation.h"  // the navigation tables and the world view
#include "sample_navigation_window.h"
#include "sample_book.h"  // the almanac and the read buttons
#include "sample_actor_sprites.h"  // actors appearing
#include "sample_client_scripts.h"
#include "sample_skill_scripts.h"
#include "sample_option_scripts.h"
#include "sample_pc_layers.h"
#include "sample_game_data.h"
#include "sample_logos.h"
#include "sample_models.h"
#include "sample_map.h"
#include "sample_map_names.h"  // map display names
#include "sample_map_tables.h"  // camera, fog and world-map tables
#include "sample_pet_monster_tables.h"  // talk, hit sounds
#include "sample_buying_store.h"  // the buying-store item list
#include "sample_backdrop.h"  // the login backdrop and wallpapers
#include "sample_fonts_cursor.h"
#include "sample_tables.h"
#include "sample_item_sprites.h"  // the items' ground sprites
#include "sample_textures.h"  // the map's textures
#include "sample_common_sprites.h"  // the map's textures: shadow and digits
#include "sample_slot_machines.h"  // the slot machines and the cart looks
#include "sample_smoke.h"  // the mill lantern's smoke
#include "sample_potion_clip.h"  // the red potion's flash
#include "sample_map_sounds.h"  // the map sounds and the tonic chime
#include "sample_smoke_column.h"  // the smoke column of the monster's skill
#include "sample_effect_clips.h"  // the launched effects' clips
#include "sample_fight_effects.h"  // the fight's rings, flashes, glows and sparks
#include "sample_ground_marks.h"  // the lock-on marker, the teleport's rings, footprints and sparkles
#include "sample_cylinder_rings.h"  // the green pulse ring
#include "sample_square_effects.h"  // the conjurer's magic circles and sparkle
#include "sample_blasts.h"  // the explosions' blast spheres
#include "sample_magic_circle.h"  // the magic circle on the ground cells
#include "sample_light_flashes.h"  // orbiting lights, pond, thunder and water flashes
#include "sample_aura_effects.h"  // auras, orbs and range markers
#include "sample_thrown_items.h"  // thrown items, the whirlwind and the blossoms
#include "sample_halo_glows.h"  // the heal ring's sparkles, auras and shells
#include "sample_pillar_motes.h"  // pillars, signs, the red ring and motes
#include "sample_festival_bursts.h"  // fireworks, half moons, bursts, petals and sparkles
#include "sample_arc_chains.h"  // the bolt bursts' electric streak
#include "sample_ice_snow.h"  // the conjurer's ice, stone and snowflakes
#include "sample_water_clouds.h"  // cloud columns, waterfalls, bubbles
#include "sample_textured_effects.h"  // static, splash, swirls, counters, tree
#include "sample_effect_names.h"  // the rest the effect tables name
#include "sample_skill_sprites.h"  // the firework, trap, ring monster and sleep icon
#include "sample_windmill.h"  // the map's textures: the mill
#include "sample_ground_units.h"  // the trap model and the graffiti letters
#include "sample_tool_floors.h"  // placed floors, rings and the effect-tool data
#include "sample_messages.h"  // the message table
#include "sample_skin.h"  // the second interface skin
#include "sample_replay.h"  // the replay it ships

namespace fs = std::filesystem;

namespace sampleworld {
namespace {

// The client information, "data/clientinfo.xml": one account server on this
// machine, asked for a challenge key before the log-in.
constexpr const char* kClientInfo = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- Sample client information: one account server on this machine
     (qv-testserver listens there when given the port 6900). With any service
     type but "korea" the client takes its server from the first connection
     ("korea" has built-in servers); its langtype 1 then selects the Western
     language, whose texts come from the archive's msgStringTable.txt, and
     the server type "local" opens the log-in with the notice. The
     password goes as a digest over the server's challenge key, never in
     clear. scripts/run.sh starts the local world's servers and writes the
     account server's port into the connection displayed as
     "Local test server". -->
<clientinfo>
  <servicetype>america</servicetype>
  <servertype>local</servertype>
  <passwordencrypt/>
  <connection>
    <display>Local test server</display>
    <address>127.0.0.1</address>
    <port>6900</port>
    <version>1</version>
    <langtype>1</langtype>
  </connection>
</clientinfo>
)";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The archive name of a staged file: its path below the staging folder with
// backslashes, as the client asks for it ("data\item.txt").
std::string ArchiveName(const fs::path& relative) {
    std::string name = relative.generic_string();
    for (char& c : name)
        if (c == '/') c = '\\';
    return name;
}

// A private folder for the table writer's output, removed on destruction.
class StagingFolder {
public:
    StagingFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qv-sample-world-XXXXXX";
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~StagingFolder() {
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// Staged files below `folder`, in a stable order.
std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Creates `path` with `bytes`; fails, touching nothing, when anything (a
// file, a folder, a link) is already there.
bool CreateNewFile(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::FILE* f = std::fopen(path.c_str(), "wbx");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) == 0 && ok) return true;
    fs::remove(path, ec);
    return false;
}

}  // namespace

std::optional<std::vector<SampleFile>> BuildSampleWorld() {
    StagingFolder stage;
    if (stage.Path().empty() || !tables::WriteSampleTables(stage.Path().string()) ||
        !WriteSampleGameData(stage.Path().string())) {
        std::fprintf(stderr, "cannot write the sample tables into a temporary folder\n");
        return std::nullopt;
    }
    if (!WriteSampleLogos(stage.Path().string())) {
        std::fprintf(stderr, "cannot write the sample logos into a temporary folder\n");
        return std::nullopt;
    }

    archive::PakWriter pak(0x200);
    for (const fs::path& file : FilesBelow(stage.Path() / "data"))
        pak.Add(ArchiveName(fs::relative(file, stage.Path())), ReadAll(file), 1);
    for (const MapFile& map : SampleMapFiles()) pak.Add(map.archiveName, map.bytes, 1);
    for (const SampleFile& file : SampleCursor()) pak.Add(ArchiveName(file.path), file.bytes, 1);
    for (const SampleFile& file : SampleCharacterSprites()) pak.Add(ArchiveName(file.path), file.bytes, 1);
    for (const SampleFile& file : SamplePcLayerFiles()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // player look
    for (const SampleFile& file : SampleActorSprites()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // actors appearing
    for (const SampleFile& file : SampleClientScripts()) pak.Add(ArchiveName(file.path), file.bytes, 1);
    for (const SampleFile& file : SampleSkillScripts()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // skill trees and effects
    for (const SampleFile& file : SampleCharWindowPictures()) pak.Add(ArchiveName(file.path), file.bytes, 1);
    for (const SampleFile& file : SampleFrameBars()) pak.Add(ArchiveName(file.path), file.bytes, 1);
    for (const SampleFile& file : SampleMinimapPictures()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the minimap
    for (const SampleFile& file : SampleNavigationFiles()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // navigation, world view
    for (const SampleFile& file : SampleTextures()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the map's textures
    for (const SampleFile& file : SampleCommonSprites()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the map's textures
    for (const SampleFile& file : SampleSlotMachineSprites()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // slot machines, cart looks
    for (const SampleFile& file : SampleItemSprites()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the items' ground sprites
    for (const SampleFile& file : SampleSmokeSprite()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the mill lantern's smoke
    for (const SampleFile& file : SampleEffectClips()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the launched effects' clips
    for (const SampleFile& file : SamplePotionClip()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the red potion's flash
    for (const SampleFile& file : SampleFightEffects()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the fight's rings, flashes, glows and sparks
    for (const SampleFile& file : SampleGroundMarks()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // lock-on, teleport, footprints, sparkles
    for (const SampleFile& file : SampleCylinderRings()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the green pulse ring
    for (const SampleFile& file : SampleSquareEffects()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // magic circles, sparkle
    for (const SampleFile& file : SampleBlasts()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the blast spheres
    for (const SampleFile& file : SampleMagicCircle()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the magic circle
    for (const SampleFile& file : SampleLightFlashes()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // lights, pond, thunder
    for (const SampleFile& file : SampleAuraEffects()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // auras, orbs, markers
    for (const SampleFile& file : SampleThrownItems()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // thrown items, whirlwind, blossoms
    for (const SampleFile& file : SampleHaloGlows()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // sparkles, auras, shells
    for (const SampleFile& file : SampleArcChains()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the electric streak
    for (const SampleFile& file : SampleIceAndSnow()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // ice, stone, snowflakes
    for (const SampleFile& file : SamplePillarMotes()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // pillars, signs, motes
    for (const SampleFile& file : SampleFestivalBursts()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // fireworks, half moons, sparkles
    for (const SampleFile& file : SampleWaterClouds()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // clouds, waterfalls, bubbles
    for (const SampleFile& file : SampleSkillSprites()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // firework, trap, ring monster
    for (const SampleFile& file : SampleTexturedEffects()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // static, splash, swirls, tree
    for (const SampleFile& file : SampleEffectNames()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the rest the effects name
    for (const SampleFile& file : SampleMapSounds()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // map sounds, the chime
    for (const SampleFile& file : SampleSmokeColumn()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the monster's smoke column
    for (const SampleFile& file : SampleWindmill()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the map's textures
    for (const SampleFile& file : SampleGroundUnits()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // trap and graffiti
    for (const SampleFile& file : SampleToolFloors()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // placed floors, tool data
    for (const SampleFile& file : SampleMapNameTables()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // map display names
    for (const SampleFile& file : SampleMapTables()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // camera, fog, world map
    for (const SampleFile& file : SamplePetMonsterTables()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // talk, hit sounds
    for (const SampleFile& file : SampleBuyingStoreList()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // buying store
    for (const SampleFile& file : SampleBackdrop()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the login backdrop
    for (const SampleFile& file : SampleBookFiles()) pak.Add(ArchiveName(file.path), file.bytes, 1);  // the almanac, read buttons
    const std::string messages = SampleMessageTable();  // the message table
    if (messages.empty()) return std::nullopt;
    pak.Add("data\\msgStringTable.txt", messages, 1);
    const std::vector<SampleFile> fonts = SampleFonts();
    if (fonts.empty()) return std::nullopt;
    const std::vector<uint8_t> archive = pak.Build();
    if (archive.empty()) {
        std::fprintf(stderr, "cannot pack the sample tables\n");
        return std::nullopt;
    }

    std::vector<SampleFile> files;
    files.push_back({"data.lmf", std::string(archive.begin(), archive.end())});
    files.push_back({"data/clientinfo.xml", kClientInfo});
    for (const fs::path& file : FilesBelow(stage.Path() / "System"))
        files.push_back({fs::relative(file, stage.Path()).generic_string(), ReadAll(file)});
    for (SampleFile& model : SampleModels()) files.push_back(std::move(model));
    for (SampleFile& script : SampleLooseOptionScripts()) files.push_back(std::move(script));  // the option scripts
    // The homunculus's AI: the follow script, and a user script that fails.
    files.push_back({"AI/AI.lua", companionai::FollowScript()});
    files.push_back({"AI/USER_AI/AI.lua", companionai::ShellReachingScript()});
    files.insert(files.end(), fonts.begin(), fonts.end());
    for (SampleFile& picture : SampleSkin()) files.push_back(std::move(picture));  // the second interface skin
    files.push_back({"GuildTip.txt", SampleGuildTips()});  // the guild helper's tips
    for (SampleFile& emblem : SampleGuildEmblems()) files.push_back(std::move(emblem));  // the emblem folder
    // The tips of the day: the file of the default service, and the one the
    // other services read from the data folder (the sample world's service
    // among them).
    files.push_back({"tipOfTheday.txt", SampleTipsOfTheDay()});
    files.push_back({"data/tipofday.txt", SampleTipsOfTheDay()});
    files.push_back({"notice_patch.txt", SamplePatchNotice()});  // the patch notice of the first start
    for (SampleFile& places : SampleNavigationDataFiles()) files.push_back(std::move(places));  // a file of places
    for (SampleFile& lines : SampleChatLines()) files.push_back(std::move(lines));  // the random chat lines
    files.push_back(SampleEveningReplay());  // the replay recorded from the local world
    return files;
}

uint64_t Fingerprint(const std::vector<SampleFile>& files) {
    // FNV-1a over each name and its bytes, both ended by a zero byte.
    uint64_t hash = 0xcbf29ce484222325ull;
    auto mix = [&hash](const std::string& text) {
        for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
        hash = hash * 0x100000001b3ull;
    };
    for (const SampleFile& file : files) {
        mix(file.path);
        mix(file.bytes);
    }
    return hash;
}

bool ArchiveIsWhole(const std::string& path) {
    CMemMapFile file;
    if (!file.Open(path)) return false;
    CLPak archive;
    if (!archive.Open(&file)) return false;
    std::vector<uint8_t> bytes;
    for (const CPakEntry& entry : archive.GetEntries()) {
        if (!archive.CheckEntry(entry)) return false;
        bytes.resize(entry.m_realSize);
        if (!archive.ReadEntry(entry, bytes.data())) return false;
    }
    return true;
}

namespace {

bool IsArchive(const std::string& name) { return name.size() > 4 && name.ends_with(".lmf"); }

}  // namespace

WriteResult WriteMissingFiles(const std::string& root, const std::vector<SampleFile>& files) {
    WriteResult result;
    for (const SampleFile& file : files) {
        const fs::path path = fs::path(root) / file.path;
        std::error_code ec;
        if (fs::exists(fs::symlink_status(path, ec))) {
            const bool regular = fs::is_regular_file(fs::symlink_status(path, ec));
            if (regular && IsArchive(file.path) && ReadAll(path) != file.bytes && !ArchiveIsWhole(path.string())) {
                // Kept aside, never lost; the new one is written in its place.
                const fs::path aside = path.string() + ".damaged";
                fs::rename(path, aside, ec);
                if (!ec && CreateNewFile(path, file.bytes)) result.replaced.push_back(file.path);
                else result.failed.push_back(file.path);
                continue;
            }
            if (!fs::is_regular_file(path, ec) || ReadAll(path) != file.bytes) result.differing.push_back(file.path);
            continue;
        }
        (CreateNewFile(path, file.bytes) ? result.written : result.failed).push_back(file.path);
    }
    return result;
}

}  // namespace sampleworld
