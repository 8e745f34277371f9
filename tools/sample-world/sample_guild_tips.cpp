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

std::string SampleTipsOfTheDay() {
    return "Alt+M opens the chat macros: type a line beside Alt + 1 and press\n"
           "Enter, and Alt+1 says it in the chat from then on.#\n"
           "Alt+L opens the emotion list: a click puts an emotion into the chat\n"
           "line, a double click shows it over your head.#\n"
           "The lantern keeper by the path knows the pond: talk to him before\n"
           "the frogs come out after dark.#\n";
}

}  // namespace sampleworld
