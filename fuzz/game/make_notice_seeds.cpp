// Writes the notice packets with the project's own encoders as seeds of the
// packet pump's fuzzer: formats with too many or mismatched conversions,
// unterminated arguments, names filling their fields, kinds past their
// tables and counts at their edges.
//   fuzz_make_notice_seeds PUMP-FOLDER
#include <filesystem>
#include <string>
#include <vector>

#include "packets/notice_packets.h"
#include "pump_seed_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    const std::vector<Bytes> streams = {
        Join({MsgById(2182), MsgById(65535), MsgByIdColour(0, 0xFFFFFFFF), MsgByIdNumber(1, -2147483647 - 1),
              MsgByIdTexts(2, {"%s%s%s%s", "%n", "%d"}), MsgByIdTexts(3, {"a", std::string(300, 'b')}, false),
              MsgByIdTexts(4, {}), SkillMsg(65535, -1)}),
        Join({KindNotice(0x0215, 40), KindNotice(0x0215, -1), KindNotice(0x0216, 2), KindNotice(0x011E, 255),
              KindNotice(0x0189, 3), KindNotice(0x014A, 4), KindNotice(0x00CD, 0), NamedResult(0, std::string(24, 'N')),
              KindNotice(0x010B, 0), KindNotice(0x010D, 0), KindNotice(0x00C2, 0xFFFFFFFF)}),
        Join({ItemNameList({}), ItemNameList(std::vector<uint16_t>(300, 7001)), HuntingList(std::string(6000, 'h')),
              HuntingList(""), BossNotice(2, -1, 0x7FFFFFFF, 0, 0, std::string(60, 'B')), BossNotice(3, 5, 5, 0, 1, "%s"),
              BossNotice(9, 0, 0, 65535, 65535, ""), BossNotice(0, 0, 0, 0, 0, "")}),
        Join({JobNotice(std::string(24, 'J'), 0xFFFFFFFF, 0xFFFFFFFF), DigitTimer(0, 0xFFFFFFFF), DigitTimer(3, 5),
              DigitTimer(200, 1), BillingInfo(0x8031, 0, 0), BillingInfo(100, 0x7FFFFFFF, -1),
              BillingInfo(0x80FF, -1, 0x7FFFFFFF), PlayTimeLeft(100, -2147483647 - 1), BalloonNotice(-50, 0, 0),
              BalloonNotice(-100, 1, 2), KindNotice(0x018B, 1), KindNotice(0x018B, 0)}),
    };
    WritePumpSeeds(pump, "notice", streams);
    return 0;
}
