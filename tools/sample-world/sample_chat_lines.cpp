/*
 * Makes the two canned chat line files by repeating a short pool of lines until the wanted count
 * is reached. Lines puts the title first, then cycles through the pool and has WriteCannedLines
 * turn the list into bytes.
 */
#include "sample_chat_lines.h"

#include <string>

#include "chat/canned_line_writer.h"

namespace sampleworld {
namespace {

// The title is not counted, so the files hold 118 and 115 lines.
constexpr int kJokeLines = 117, kScreamLines = 114;

const char* const kJokes[] = {
    "Why did the scarecrow win a prize? He was outstanding in his field.",
    "I asked the toad for a joke. He said it was too ribbiting to tell.",
    "The lantern keeper never loses an argument: he always sheds light on it.",
    "My bag is so heavy because I carry all my Coin in single pieces.",
    "The mill's wheel tells the best stories: they always come around.",
    "Why do nirpos never get lost? They always spring back.",
    "I tried to catch fog by the pond. I mist.",
    "The pedlar sells invisible cloaks. Nobody has seen one yet.",
    "Tarts are like quests: best taken one bite at a time.",
    "The conjurer's hat is full of tricks, and the rabbit wants a raise.",
    "A thunderstorm walked into the inn. The keeper said: bolt the door!",
    "My sword is so dull it fell asleep in its sheath.",
};

const char* const kScreams[] = {
    "Aaaah! A spider on my boot!",
    "Who put the toad in my bag?!",
    "Help! The scarecrow moved!",
    "My tart! Someone took my tart!",
    "Eek! The fog is looking at me!",
    "Run! The nirpos are springing up again!",
    "Not the lantern oil, not on my cloak!",
    "Watch out, the mill wheel!",
};

// N is taken from the array itself, so lines can be added to a pool without changing a count.
template <size_t N>
std::string Lines(const char* title, const char* const (&pool)[N], int count) {
    std::vector<std::string> lines{title};
    // The modulo wraps around the pool: with 12 jokes and 117 lines, the first nine jokes appear
    // ten times and the last three nine times.
    for (int i = 0; i < count; ++i) lines.push_back(pool[size_t(i) % N]);
    const std::vector<uint8_t> bytes = chatdata::WriteCannedLines(lines, false);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::vector<SampleFile> SampleChatLines() {
    return {{"JX_dolfupada.txt", Lines("Jokes", kJokes, kJokeLines)},
            {"KQ_narfef.txt", Lines("Screams", kScreams, kScreamLines)}};
}

}  // namespace sampleworld
