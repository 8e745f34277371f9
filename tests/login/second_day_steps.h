#pragma once
// The second day, walked headless against the local world that
// scripts/run.sh serves (tools/testserver/local-world.txt): Rowan reads her
// mail at the post box, banks Coin with Ada Quillon, takes the keeper's
// frog quest, makes a Reed Torch, has her sword refined and hands the quest
// in at the quest board, asks the route
// to the hollow, queues for a battleground and leaves the queue, invites a
// player into her party, leaves it for a party found on the booking board,
// founds a guild and joins the one she is offered,
// sells her cart's baskets from her own shop to another character, and
// trades goods with the storage keeper. After each step the walk reads the
// client's own state (the bag, the storage, the cart, the purse and the
// bank, the mail list, the booking list, the party and the guild, the quest
// list, the route, the queue, the sword's refine level) and names what is
// wrong.
#include <vector>

#include "local_world_steps.h"

namespace second_day {

// The world file the day is walked in (below the source folder).
constexpr const char* kWorld = "tools/testserver/local-world.txt";

// The steps of the day, in order, each with its state check.
std::vector<WalkStep> SecondDay();

// The day as the walk plays it: the guest's log-in, then the day's steps.
LoginWalkPlan SecondDayPlan();

} // namespace second_day
