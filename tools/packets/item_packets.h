#pragma once
// The zone server's item packets, one encoder file per group of layouts.
#include "packets/item_list_packets.h"  // item records, lists, storage, cart and cash shop
#include "packets/item_result_packets.h"  // items gained, used, worn and the item dialogues' answers
