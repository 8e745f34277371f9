/*
 * Builds the notice as one fixed string that takes no input and is the same on every call.
 */
#include "sample_patch_notice.h"

namespace sampleworld {

std::string SamplePatchNotice() {
    // The first page runs to 22 lines before the "^" line, three more than the window's 19 rows,
    // so it has to be scrolled; dropping three or more of them would lose that. The "^" stands
    // alone on its line, and the six lines after it are the second page.
    return "Tarnwick evening notes\n"
           "\n"
           "The mill road\n"
           "- The pedlar Brannock Tew keeps his stall by the mill again.\n"
           "- Lantern Oil costs 30 Coin; Apple Tarts stay at 12 Coin.\n"
           "- The signposts along the road point to the post box.\n"
           "\n"
           "The pond\n"
           "- The Mossback Toad has come back to the reeds.\n"
           "- Pond frogs bite after dark: keep to the lit path.\n"
           "- The Lantern Keeper asks for help with the frogs.\n"
           "\n"
           "Bags and stacks\n"
           "- Two stacks of the same food can be merged into one:\n"
           "  say \"merge tarts\" and tick both stacks in the window.\n"
           "- Hold Control and click one stack to tick all of its kind.\n"
           "\n"
           "Guilds\n"
           "- Guild masters may change their notice at any time.\n"
           "- Emblems up to 24 x 24 pixels are shown over the members.\n"
           "\n"
           "Scroll down or press Next for the second page.\n"
           "^\n"
           "Known troubles\n"
           "\n"
           "- The old mill's wheel turns a little too fast.\n"
           "- Some frogs croak twice.\n"
           "\n"
           "Press OK: this notice will not greet you again until it changes.\n";
}

}  // namespace sampleworld
