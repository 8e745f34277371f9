// Writes zone streams of appear packets, made by the packet encoders, into
// the packet pump fuzzer's corpus: each layout alone, each twice for one id
// (the found actor), all of them with monsters, pets, companions and player
// characters mixed, the newer layouts by object type, and names as long as
// a packet can hold.
//   fuzz_make_appear_seeds FOLDER
#include <filesystem>
#include <fstream>
#include <string>

#include "packets/appear_packets.h"

namespace {

void Write(const std::filesystem::path& file, const packets::Bytes& stream) {
    // The first byte chooses the delivery piece size: 64 bytes, no greeting owed.
    std::ofstream out(file, std::ios::binary);
    out.put(char(0x3F));
    out.write(reinterpret_cast<const char*>(stream.data()), std::streamsize(stream.size()));
}

packets::AppearArgs Actor(uint32_t id, int32_t job, int32_t head) {
    packets::AppearArgs a;
    a.id = id;
    a.job = job;
    a.head = head;
    a.x = 40;
    a.y = 42;
    a.dir = 3;
    a.dstX = 45;
    a.dstY = 40;
    a.subX = 8;
    a.subY = 8;
    a.accessory = head == 100 ? 10013 : 2;
    a.accessory2 = 2;
    a.accessory3 = 0x8001;
    a.guildId = 77;
    a.emblemVersion = 1;
    a.weapon = 0x00050001;
    a.effectState = 0x40;
    a.objectType = 5;
    a.level = 12;
    // The newer layouts' character id, hit points and name.
    a.charId = id + 1;
    a.maxHp = 100;
    a.hp = 60;
    a.gaugeSize = 1;
    a.name = "Seedling";
    return a;
}

// A name that runs to the longest packet a length word can give.
packets::Bytes LongestNamed(uint16_t id, packets::AppearArgs a) {
    a.name.clear();
    const size_t fixed = packets::Appear(id, a).size();
    a.name.assign(0xFFFF - fixed, 'n');
    return packets::Appear(id, a);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path root = argv[1];
    std::filesystem::create_directories(root);
    const packets::AppearArgs kinds[] = {Actor(150001, 7, 3), Actor(2001, 1001, 0), Actor(2002, 50, 0),
                                         Actor(2003, 1002, 100), Actor(2004, 6001, 0), Actor(2005, 19, 5)};
    packets::Bytes all;
    for (uint16_t id : packets::kAppearIds) {
        const packets::Bytes one = packets::Appear(id, kinds[id % std::size(kinds)]);
        const std::string name = "appear_" + std::to_string(id);
        Write(root / name, one);
        Write(root / (name + "_twice"), packets::Join({one, one}));
        for (const packets::AppearArgs& kind : kinds) {
            const packets::Bytes bytes = packets::Appear(id, kind);
            all.insert(all.end(), bytes.begin(), bytes.end());
        }
    }
    Write(root / "appear_all", all);
    // The newer layouts with players, pets and companions by object type,
    // and names at the length limit.
    packets::AppearArgs player = kinds[0], pet = kinds[3], homun = kinds[4];
    player.objectType = 0;
    pet.objectType = 7;
    homun.objectType = 8;
    packets::Bytes typed;
    for (uint16_t id : {0x090F, 0x0915, 0x09DC, 0x09DD, 0x0914, 0x09DB, 0x07F8, 0x07F9, 0x02EC})
        for (const packets::AppearArgs& kind : {player, pet, homun}) {
            const packets::Bytes bytes = packets::Appear(id, kind);
            typed.insert(typed.end(), bytes.begin(), bytes.end());
        }
    Write(root / "appear_typed", typed);
    Write(root / "appear_longest_name_standing", LongestNamed(0x09DD, player));
    Write(root / "appear_longest_name_walking", LongestNamed(0x09DB, kinds[1]));
    return 0;
}
