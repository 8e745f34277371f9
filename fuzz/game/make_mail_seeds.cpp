// Writes the mail content, mail and auction results, party and guild notices
// and rank points with the project's own encoders as seeds of the packet
// pump's fuzzer: mail texts past the view's buffer, a content packet too
// short for its head, letter bodies whose segment lengths run past their
// bytes, and values past their tables.
//   fuzz_make_mail_seeds PUMP-FOLDER
#include <filesystem>
#include <string>
#include <vector>

#include "packets/mail_packets.h"
#include "pump_seed_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    MailContent longMail;
    longMail.mailId = 1;
    longMail.title = std::string(40, 'T');
    longMail.sender = std::string(24, 'S');
    longMail.text = std::string(1999, '\xB0') + "x";  // a two-byte character split at the end
    MailContent empty;
    // Segmented bodies: a segment longer than what follows, line breaks
    // (35), lengths of 0 and above 35, and more than fourteen segments.
    MailContent segmented;
    segmented.mailId = 2;
    segmented.text = std::string("\x03" "ab" "\x23" "\x00" "\xFF" "\x22", 7) + "x";
    MailContent manySegments;
    manySegments.mailId = 3;
    for (int i = 0; i < 20; ++i) manySegments.text += std::string("\x01") + char('a' + i);
    MailContent lengthOnly;
    lengthOnly.mailId = 4;
    lengthOnly.text = "\x09";
    // A content packet whose length word says less than its head.
    Bytes shortMail = MailContentPacket(empty);
    shortMail.resize(60);
    shortMail[2] = uint8_t(shortMail.size());
    const std::vector<Bytes> streams = {
        Join({MailContentPacket(longMail), MailContentPacket(empty), shortMail, NewMail(1, "", "")}),
        Join({MailContentPacket(segmented), MailContentPacket(manySegments), MailContentPacket(lengthOnly)}),
        Join({AttachResult(0x0255, 0, 0), AttachResult(0x0255, 0xFFFF, 0), AttachResult(0x0255, 3, 1),
              AttachResult(0x0256, 2, 0), AttachResult(0x0256, 0, 1), AttachResult(0x0256, 9, 200)}),
        Join({PartyItemFound(-1, 0xFFFF, 1, 255, 0xFFFF, 255), PartyLeaderChanged(0, -1),
              GuildMemberOnline(1, 2, 1), GuildMemberOnline(-1, -1, 7),
              GuildMemberOnlineLook(1, 2, 0, -32768, 0x7FFF, 0xFFFF), RankPoints(3, 0xFFFFFFFF, 0),
              RankPoints(-1, 1, 1)}),
    };
    WritePumpSeeds(pump, "mail", streams);
    return 0;
}
