// Writes zone streams of the movement and action packets, made with the
// packet encoders, as seeds of the packet pump's fuzzer. Each seed starts
// with the pump fuzzer's piece byte.
//   fuzz_make_move_seeds FOLDER
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "packets/move_packets.h"

using packets::Bytes;

// Builds eight streams in memory, then writes each of them twice under different piece bytes, so a
// run leaves moves0 to moves15. It writes the files itself instead of going through a shared
// helper, which is why the folder and the leading byte are handled here.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path root = argv[1];
    // An ofstream does not create missing folders, so this has to come before the first file is
    // opened. An existing folder is left as it is.
    std::filesystem::create_directories(root);
    const uint32_t user = 0, other = 900;
    packets::ActionArgs hit{other, user, 5, 0, 0, 12, 3, 2, 8, 1};
    // Zeros sit between the ids, so an empty entry is followed by a used one.
    const uint32_t links[5] = {other, 0, 901, 0, 902};
    const std::vector<Bytes> streams = {
        packets::Join({packets::ActorMove(other, {1023, 1023, 0, 0, 15, 15, 7}),
                       packets::PlayerMove({0, 0, 1023, 1023, 0, 0, 9})}),
        packets::Join({packets::ActorStop(other, 5, 6, false), packets::ActorStop(other, 5, 6, true)}),
        packets::Join({packets::ActorAction(0x008A, hit), packets::ActorAction(0x02E1, hit),
                       packets::ActorAction(0x08C8, hit)}),
        packets::Join({packets::ActorCellAction(other, user, 1, 4, 5, -30000, 1, 0), packets::ActorTurn(other, 1, 9),
                       packets::ActorPlace(other, 1023, 0), packets::ActorEmotion(other, 255)}),
        packets::Join({packets::IdNotice(0x010C, other), packets::ActorRevive(user), packets::IdNotice(0x01B9, other),
                       packets::IdNotice(0x01AC, other), packets::IdNotice(0x00A1, 3)}),
        packets::Join({packets::SkillObjectTalk(other, std::string(80, 'k')), packets::SkillObjectTalk(other, "hi")}),
        packets::Join({packets::OutOfRange(other, 1, 2, 3, 4, 5), packets::RankNotice(user, 1, 20),
                       packets::RankNotice(other, 11, 20), packets::DevotionLinks(other, links)}),
        packets::Join({packets::PlayerProgress(0, 4294967), packets::ActorProgress(other, 0, 3),
                       packets::ProgressEnd()}),
    };
    // The counter runs on across both loops: stream n becomes moves2n with piece byte 0x3F and the
    // next number with 0x02, so stream 3 gives moves6 and moves7.
    int index = 0;
    for (const Bytes& stream : streams) {
        for (const uint8_t piece : {uint8_t(0x3F), uint8_t(0x02)}) {
            // Binary mode keeps Windows from turning each 0x0A byte of a packet into two bytes.
            std::ofstream out(root / ("moves" + std::to_string(index++)), std::ios::binary);
            out.put(char(piece));
            out.write(reinterpret_cast<const char*>(stream.data()), std::streamsize(stream.size()));
        }
    }
    return 0;
}
