#include "game/packet_groups.h"

#include "game/packet_context.h"
#include "game/packets/bank_mail_packets.h"
#include "game/packets/chat_packets.h"
#include "game/packets/companion_packets.h"
#include "game/packets/ground_packets.h"
#include "game/packets/guild_friend_packets.h"
#include "game/packets/guild_result_packets.h"
#include "game/packets/item_list_packets.h"
#include "game/packets/map_property_packets.h"
#include "game/packets/party_packets.h"
#include "game/packets/quest_packets.h"
#include "game/packets/skill_fail_packets.h"
#include "game/packets/skill_hit_packets.h"
#include "game/packets/skill_notice_packets.h"
#include "game/packets/storage_cart_packets.h"
#include "game/packets/zone_entry_packets.h"
#include "game/packets/actor_effect_packets.h"
#include "game/packets/move_notice_packets.h"
#include "game/packets/vanish_packets.h"
#include "game/packets/map_mark_packets.h"
#include "game/packets/map_change_packets.h"
#include "game/packets/move_packets.h"
#include "game/packets/zone_change_packets.h"
#include "game/packets/look_packets.h"
#include "game/packets/status_change_packets.h"
#include "game/packets/skill_list_packets.h"
#include "game/packets/skill_use_packets.h"
#include "game/packets/skill_cast_packets.h"
#include "game/packets/player_param_packets.h"
#include "game/packets/player_status_packets.h"
#include "game/packets/mail_notice_packets.h"
#include "game/packets/pickup_cash_packets.h"
#include "game/packets/broadcast_packets.h"
#include "game/packets/whisper_packets.h"
#include "game/packets/notice_packets.h"
#include "game/packets/npc_dialogue_packets.h"
#include "game/packets/name_answer_packets.h"
#include "game/packets/trade_packets.h"
#include "game/packets/appear_packets.h"
#include "game/packets/item_result_packets.h"
#include "game/packets/social_packets.h"
#include "game/packets/shop_packets.h"
#include "game/packets/vending_packets.h"
#include "game/packets/pump_work_packets.h"
#include "game/packets/zone_social_packets.h"
#include "game/packets/zone_list_packets.h"
#include "game/packets/entry_queue_packets.h"
#include "game/packets/replay_event_packets.h"

namespace game {

void RegisterPacketGroups(CPacketPump& pump, PacketContext& context) {
    ChatPackets(context).Register(pump);  // chat lines received
    ItemListPackets(context).Register(pump);  // inventory and viewed equipment
    StorageCartPackets(context).Register(pump);  // storage and cart
    BankMailPackets(context).Register(pump);  // storage, bank, mail and auction answers
    SkillNoticePackets(context).Register(pump);  // skill hits and small actor notices
    SkillHitPackets(context).Register(pump);  // skill hits with 32-bit damage
    CompanionPackets(context).Register(pump);  // pet, homunculus, mercenary
    SkillFailPackets(context).Register(pump);  // skill failures and star places
    MapPropertyPackets(context).Register(pump);  // map kinds, cells, memorial dungeon
    QuestPackets(context).Register(pump);  // quests and hunting counts
    GroundPackets(context).Register(pump);  // ground items and skill units
    PartyPackets(context).Register(pump);  // the party
    GuildResultPackets(context).Register(pump);  // guild emblems, results and invitations
    GuildFriendPackets(context).Register(pump);  // guild record, friends, mail deleted, memorial dungeon, markers
    ZoneEntryPackets(context).Register(pump);  // a new zone server's entry
    ActorEffectPackets(context).Register(pump);  // effects on one actor
    MoveNoticePackets(context).Register(pump);  // notices over actors and skill objects, progress bars
    VanishPackets(context).Register(pump);  // actors leaving sight
    MapMarkPackets(context).Register(pump);  // compass and quest marks, server music
    MapChangePackets(context).Register(pump);  // a move on a map, the server's clock
    MovePackets(context).Register(pump);  // walking, turning and placing
    ZoneChangePackets(context).Register(pump);  // a move to another zone server, a refusal
    LookPackets(context).Register(pump);  // looks, state words, titles, others' hit points, member marks
    StatusChangePackets(context).Register(pump);  // statuses starting and ending
    SkillListPackets(context).Register(pump);  // skill lists, cool-downs, production results
    SkillUsePackets(context).Register(pump);  // skills used by anyone in sight
    SkillCastPackets(context).Register(pump);  // casts and ground skills
    PlayerParamPackets(context).Register(pump);  // the user's numeric parameters
    PlayerStatusPackets(context).Register(pump);  // statistics, take-off, ammunition, rentals, shortcut slots
    MailNoticePackets(context).Register(pump);  // mail content, mail and auction results, notices
    PickupCashPackets(context).Register(pump);  // pick-up and cash shop
    BroadcastPackets(context).Register(pump);  // broadcasts and special items
    WhisperPackets(context).Register(pump);  // whispers, their results and ignore results
    NoticePackets(context).Register(pump);  // notices
    NpcDialoguePackets(context).Register(pump);  // NPC dialogue and selection lists
    NameAnswerPackets(context).Register(pump);  // name answers and guild lists
    TradePackets(context).Register(pump);  // trades and chat-room members
    AppearPackets(context).Register(pump);  // actors coming into sight
    ItemResultPackets(context).Register(pump);  // items gained, used, worn, removed and the item dialogues
    SocialPackets(context).Register(pump);  // party, booking, friends, family, chat rooms, whisper block
    ShopPackets(context).Register(pump);  // NPC shops, cart, store set-up and search, cash shop, bargain sale
    VendingPackets(context).Register(pump);  // the newer trade answer, sell lists, vending and buying stores
    PumpWorkPackets(context).Register(pump);  // short packets the pump works itself
    ZoneSocialPackets(context).Register(pump);  // chat-room signs, clan, rankings, server sounds and notices, rates
    ZoneListPackets(context).Register(pump);  // skill entries, mail, auctions, item logs, store search, cash lists, mercenary, quests, navigation, merging
    EntryQueuePackets(context).Register(pump);  // the battleground entry queue
    ReplayEventPackets(context).Register(pump);  // a played replay's client events
}

} // namespace game
