#include "sample_guild_tips.h"

namespace sampleworld {

std::string SampleGuildTips() {
    return "A guild is founded with the helper's Found button: type a name\n"
           "of up to 23 letters without blanks, and OK.#\n"
           "A guild's master invites players by name; an invited player\n"
           "answers the question that opens.#\n"
           "The guild key (Alt+G) opens the member list: a right-click on a\n"
           "member offers the member's information, and on your own row\n"
           "leaving the guild.#\n";
}

}  // namespace sampleworld
