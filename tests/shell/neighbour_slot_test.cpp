// The neighbour slot: one slot per interface, installs hand back what they
// replace, the program's slots are listed with what fills them, and a
// missing neighbour stops the caller with its name in the log.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/neighbour_slot.h"
#include "shell/stand_in.h"

namespace {

class IProbeBell {
public:
    virtual ~IProbeBell() = default;
    virtual int Ring() = 0;
};

class IProbeLamp {
public:
    virtual ~IProbeLamp() = default;
    virtual int Light() = 0;
};

// No test puts anything in this slot, so it shows what the listing says of an interface that is
// merely asked for.
class IProbeNeverInstalled {
public:
    virtual ~IProbeNeverInstalled() = default;
    virtual int Call() = 0;
};

struct Bell final : IProbeBell {
    explicit Bell(int tone) : tone(tone) {}
    int Ring() override { return tone; }
    int tone;
};

// One object serving two interfaces: each slot holds its own face of it.
struct BellAndLamp final : IProbeLamp, IProbeBell {
    int Light() override { return 7; }
    int Ring() override { return 8; }
};

// Deriving from StandIn as well as the interface is what makes the listing fill standIn for this
// slot. The text given to the StandIn constructor comes back as StandInName.
struct LampStandIn final : IProbeLamp, StandIn {
    LampStandIn() : StandIn("probe lamp") {}
    int Light() override {
        Reached();
        return 0;
    }
};

// Takes a fresh listing into a static vector on each call, so a returned pointer lasts only until
// the next call: finish with one slot before looking up another. Names are matched by their
// ending, so whatever qualifies the type name in front does not matter. Null when no slot matches.
const shell::NeighbourSlotView* FindSlot(std::string_view name) {
    static std::vector<shell::NeighbourSlotView> slots;
    slots = shell::NeighbourSlots();
    auto it = std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s.name.ends_with(name); });
    return it == slots.end() ? nullptr : &*it;
}

TEST(NeighbourSlotTest, InstallsReplaceAndUninstallPerInterface) {
    Bell low(1), high(2);
    EXPECT_EQ(shell::Install<IProbeBell>(&low), nullptr);
    EXPECT_EQ(shell::Need<IProbeBell>().Ring(), 1);
    EXPECT_EQ(shell::Install<IProbeBell>(&high), &low);
    EXPECT_EQ(shell::Need<IProbeBell>().Ring(), 2);

    BellAndLamp both;
    shell::Install<IProbeLamp>(&both);
    EXPECT_EQ(shell::Need<IProbeLamp>().Light(), 7);
    EXPECT_EQ(shell::Need<IProbeBell>().Ring(), 2);  // the other slot kept its own
    EXPECT_EQ(shell::Install<IProbeBell>(&both), &high);
    EXPECT_EQ(shell::Need<IProbeBell>().Ring(), 8);

    // The slots must be emptied before the locals they point to go out of scope; the tests that
    // follow also expect to start with empty slots.
    EXPECT_EQ(shell::Install<IProbeBell>(nullptr), static_cast<IProbeBell*>(&both));
    EXPECT_EQ(shell::Install<IProbeLamp>(nullptr), static_cast<IProbeLamp*>(&both));
}

TEST(NeighbourSlotTest, SlotsAreListedWithWhatFillsThem) {
    // A slot is listed even when nothing was ever installed in it.
    const shell::NeighbourSlotView* never = FindSlot("IProbeNeverInstalled");
    ASSERT_NE(never, nullptr);
    EXPECT_EQ(never->installed, nullptr);
    // Naming the template instantiates it without running it. Running it here would stop the
    // process, since the slot is empty.
    if (false) shell::Need<IProbeNeverInstalled>();

    Bell bell(3);
    LampStandIn lamp;
    shell::Install<IProbeBell>(&bell);
    shell::Install<IProbeLamp>(&lamp);
    const shell::NeighbourSlotView* bellSlot = FindSlot("IProbeBell");
    ASSERT_NE(bellSlot, nullptr);
    // The listing holds an untyped address, so the object is first converted to the interface the
    // slot stores and only then to void.
    EXPECT_EQ(bellSlot->installed, static_cast<const void*>(static_cast<IProbeBell*>(&bell)));
    EXPECT_EQ(bellSlot->standIn, nullptr);
    const shell::NeighbourSlotView* lampSlot = FindSlot("IProbeLamp");
    ASSERT_NE(lampSlot, nullptr);
    ASSERT_NE(lampSlot->standIn, nullptr);
    EXPECT_STREQ(lampSlot->standIn->StandInName(), "probe lamp");

    shell::Install<IProbeBell>(nullptr);
    shell::Install<IProbeLamp>(nullptr);
    // The result is used without a null check because emptying a slot does not take it off the
    // list.
    EXPECT_EQ(FindSlot("IProbeBell")->installed, nullptr);
    EXPECT_EQ(FindSlot("IProbeLamp")->standIn, nullptr);
}

TEST(NeighbourSlotDeathTest, AMissingNeighbourStopsTheCallerAndNamesIt) {
    // In this style the child process runs the test binary again up to the death statement, so the
    // install and uninstall below are repeated before the second death.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(shell::Need<IProbeBell>().Ring(), "no neighbour installed: .*IProbeBell");
    Bell bell(4);
    shell::Install<IProbeBell>(&bell);
    EXPECT_EQ(shell::Need<IProbeBell>().Ring(), 4);
    shell::Install<IProbeBell>(nullptr);
    EXPECT_DEATH(shell::Need<IProbeBell>().Ring(), "no neighbour installed: .*IProbeBell");
}

} // namespace
