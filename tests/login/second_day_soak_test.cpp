// The second day played over and over in one process: the client's memory
// and its open files stay flat from round to round.
//
// A round is a whole evening of play: a fresh local world (the servers keep
// what the day did to them: the deposit, the founded guild, the quest handed
// in, so the day's checks hold only against a fresh one) and the client
// started, logged in, walked through the day and closed, as a player starts
// it again the next evening. What one start of the client leaves behind in
// the process (a table, a cache, a socket or a file that its end does not
// give back) grows by a round's worth each round.
//
// QV_SOAK_ROUNDS sets the number of rounds (2 when neither is set), or
// QV_SOAK_MINUTES the minutes the rounds go on for (the round under way
// when they are up is finished).
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "loopback_run.h"
#include "second_day_steps.h"
#include "shell/globals.h"
#include "shell/mode_mgr.h"

// AddressSanitizer's count of the bytes the program holds: defined only
// when the sanitizer's runtime is linked in.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

using namespace world_steps;
using second_day::kWorld;
using second_day::SecondDayPlan;

// The first round fills what stays loaded once a process has run the
// client (the GL driver, the sound and font libraries, the allocator's own
// pools): the reading after it is the one later rounds are held to.
constexpr int kLeastRounds = 2;
constexpr double kAllowedGrowth = 0.05;

struct Reading {
    // Under AddressSanitizer the resident memory grows round by round even
    // when nothing leaks: freed blocks wait in the sanitizer's quarantine
    // (up to 256 MiB) before they are reused, and its shadow pages stay.
    // There the allocator's live bytes are what the program holds; without
    // the sanitizer, the resident pages of /proc/self/statm are, read once
    // the allocator has handed its free pages back (else a round that
    // freed all it took may still show the pages its pools kept).
    size_t memory = 0;
    size_t resident = 0;
    size_t openFiles = 0;
};

bool UnderAddressSanitizer() { return __sanitizer_get_current_allocated_bytes != nullptr; }

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * size_t(::sysconf(_SC_PAGESIZE));
}

size_t OpenFiles() {
    // The listing's own descriptor is among them in every reading alike.
    std::error_code error;
    size_t count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end; it.increment(error))
        ++count;
    return count;
}

Reading ReadNow() {
    if (!UnderAddressSanitizer()) ::malloc_trim(0);
    Reading now;
    now.resident = ResidentBytes();
    now.memory = UnderAddressSanitizer() ? __sanitizer_get_current_allocated_bytes() : now.resident;
    now.openFiles = OpenFiles();
    return now;
}

// A whole number from the environment within [least, most]; nullopt when
// unset, and a failure when it is not such a number.
std::optional<long> Setting(const char* name, long least, long most) {
    const char* text = std::getenv(name);
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < least || value > most) {
        ADD_FAILURE() << name << "=" << text << " is not a whole number from " << least << " to " << most;
        return least;
    }
    return value;
}

// One evening: a fresh local world and a fresh client in this process.
void PlayTheDay() {
    // The last client's close stopped the mode loop and asked to quit.
    g_modeMgr.m_isLooping = 1;
    g_isQuitRequested = 0;
    LoopbackRun run({.name = "second-day-soak", .world = kWorld});
    ASSERT_TRUE(run.Prepare());
    const LoginWalkPlan plan = SecondDayPlan();
    const int code = run.RunClient(plan);
    ExpectWalkedWhole(run, plan.steps.size(), code);
}

TEST(SecondDaySoak, MemoryAndOpenFilesStayFlatRoundAfterRound) {
    ASSERT_TRUE(WorldLine(kWorld, "shop-buyer 2000080"));
    const std::optional<long> minutes = Setting("QV_SOAK_MINUTES", 1, 24 * 60);
    const long rounds = Setting("QV_SOAK_ROUNDS", kLeastRounds, 100000).value_or(kLeastRounds);
    if (HasFailure()) return;
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&started] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    };
    std::vector<Reading> readings;
    for (int round = 1;; ++round) {
        PlayTheDay();
        if (HasFailure()) {
            ADD_FAILURE() << "round " << round << " did not walk the day whole";
            return;
        }
        readings.push_back(ReadNow());
        const Reading& now = readings.back();
        std::printf("round %d after %lld s: %zu bytes held, %zu resident, %zu open files\n", round,
                    static_cast<long long>(elapsed()), now.memory, now.resident, now.openFiles);
        std::fflush(stdout);
        if (round < kLeastRounds) continue;
        if (minutes ? elapsed() >= *minutes * 60 : round >= rounds) break;
    }

    const Reading& early = readings.front();
    const Reading& last = readings.back();
    const struct {
        const char* what;
        size_t early, last;
    } measures[] = {
        {UnderAddressSanitizer() ? "the allocator's live bytes" : "the resident memory", early.memory, last.memory},
        {"the open files", early.openFiles, last.openFiles},
    };
    for (const auto& m : measures)
        EXPECT_LE(double(m.last), double(m.early) * (1 + kAllowedGrowth))
            << m.what << " grew from " << m.early << " after the first round to " << m.last
            << " after round " << readings.size();
}

} // namespace
