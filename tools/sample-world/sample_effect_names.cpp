/*
 * Turns three fixed tables of names into a list of path and content pairs held in memory. Pictures
 * and sprite blocks take a colour hashed from their own name, so repeated runs give the same
 * colours, while the clips share one run of bytes and one glow image. The tables drive the work: a
 * name added to one gets its file from the matching loop, with no other code to change. In the
 * tables a literal is split in two where a hex digit follows an escaped byte, because a hex escape
 * takes in as many hex digits as it can reach.
 */
#include "sample_effect_names.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "bitmaps/bitmap_writer.h"
#include "sample_actor_sprites.h"
#include "sample_effect_clips.h"
#include "sample_light_flashes.h"

namespace sampleworld {
namespace {

// The names, in the data's code page, as the effects ask for them.
// Pictures, below "data/texture/".
constexpr const char* kTextures[] = {
    "effect/1-1.tga", "effect/1-10.tga", "effect/1-2.tga", "effect/1-3.tga", "effect/1-4.tga", "effect/1-5.tga",
    "effect/1-6.tga", "effect/1-7.tga", "effect/1-8.tga", "effect/1-9.tga", "effect/2-1.tga", "effect/2-10.tga",
    "effect/2-2.tga", "effect/2-3.tga", "effect/2-4.tga", "effect/2-5.tga", "effect/2-6.tga", "effect/2-7.tga",
    "effect/2-8.tga", "effect/2-9.tga", "effect/270\xb9\xd9\xb6\xf7.tga", "effect/a01.bmp", "effect/aaa copy.bmp",
    "effect/agi_up.bmp", "effect/alpha_upper.tga", "effect/asura1.tga", "effect/asura11.tga", "effect/asura12.tga",
    "effect/asura13.tga", "effect/asura14.tga", "effect/asura15.tga", "effect/asura16.tga", "effect/asura2.tga",
    "effect/asura3.tga", "effect/asura4.tga", "effect/asura5.tga", "effect/asura6.tga", "effect/b.bmp",
    "effect/bbbb.bmp", "effect/blast_mine##clock.bmp", "effect/cir0002.bmp", "effect/cross_old.bmp",
    "effect/dex_agi_up.bmp", "effect/e9_snow.tga", "effect/e9_snow01.tga", "effect/endure.tga",
    "effect/explosive_1_128.bmp", "effect/failed.bmp", "effect/glow01.bmp", "effect/glow02.bmp",
    "effect/glow03.bmp", "effect/glow04.bmp", "effect/glow11.bmp", "effect/glow12b .bmp", "effect/guardk.tga",
    "effect/guardk2.tga", "effect/idun_apple.bmp", "effect/kiss.bmp", "effect/line3y.tga", "effect/magic_blue.tga",
    "effect/plazma_a.bmp", "effect/plazma_b.bmp", "effect/plazma_c.bmp", "effect/pocket.bmp",
    "effect/ring_brown.tga", "effect/ring_jadu.tga", "effect/ring_liner.tga", "effect/safeline.bmp",
    "effect/sand1.bmp", "effect/shield_boomerang.bmp", "effect/shockwave_a.bmp", "effect/shockwave_b.bmp",
    "effect/shockwave_d.bmp", "effect/shockwave_e.bmp", "effect/slash01.tga", "effect/slow.bmp", "effect/smoke.tga",
    "effect/sonic_wave1.tga", "effect/sonic_wave2.tga", "effect/sonic_wave3.tga", "effect/sonic_wave4.tga",
    "effect/spell_01.bmp", "effect/spell_02.bmp", "effect/spell_03.bmp", "effect/spell_04.bmp",
    "effect/spell_05.bmp", "effect/spell_06.bmp", "effect/spell_07.bmp", "effect/spell_08.bmp",
    "effect/spiderweb.tga", "effect/success.bmp", "effect/target3.bmp", "effect/tarot01.tga", "effect/tarot02.tga",
    "effect/tarot03.tga", "effect/tarot04.tga", "effect/tarot05.tga", "effect/tarot06.tga", "effect/tarot07.tga",
    "effect/tarot08.tga", "effect/tarot09.tga", "effect/tarot10.tga", "effect/tarot11.tga", "effect/tarot12.tga",
    "effect/tarot13.tga", "effect/tarot14.tga", "effect/thunder_ball_0001.bmp", "effect/thunder_ball_0004.bmp",
    "effect/thunder_ball_0005.bmp", "effect/thunder_ball_0006.bmp", "effect/torch_green01.bmp",
    "effect/torch_green02.bmp", "effect/torch_green03.bmp", "effect/torch_green04.bmp", "effect/torch_green05.bmp",
    "effect/torch_green06.bmp", "effect/torch_green07.bmp", "effect/torch_green08.bmp", "effect/torch_green09.bmp",
    "effect/torch_green10.bmp", "effect/torch_green11.bmp", "effect/torch_green12.bmp", "effect/torch_green13.bmp",
    "effect/torch_violet01.bmp", "effect/torch_violet02.bmp", "effect/torch_violet03.bmp",
    "effect/torch_violet04.bmp", "effect/torch_violet05.bmp", "effect/torch_violet06.bmp",
    "effect/torch_violet07.bmp", "effect/torch_violet08.bmp", "effect/torch_violet09.bmp",
    "effect/torch_violet10.bmp", "effect/torch_violet11.bmp", "effect/torch_violet12.bmp",
    "effect/torch_violet13.bmp", "effect/twirl.bmp", "effect/vq_guborom.tga", "effect/wing003.bmp",
    "effect/ybfire_01.bmp", "effect/ybfire_02.bmp", "effect/ybfire_03.bmp", "effect/ybfire_04.bmp",
    "effect/\xb1\xb8\xc3\xbc" "12.bmp", "effect/\xb1\xb8\xc3\xbc" "14.bmp", "effect/\xb1\xb8\xc3\xbc" "15.bmp",
    "effect/\xb1\xb8\xc3\xbc" "2.bmp", "effect/\xb1\xb8\xc3\xbc" "3.bmp", "effect/\xb1\xb8\xc3\xbc" "4.bmp",
    "effect/\xb1\xb8\xc3\xbc" "5.bmp", "effect/\xb7\xb9\xb5\xe5\xc1\xaa\xbd\xba\xc5\xe6.bmp",
    "effect/\xb8\xb6\xb9\xfd\xc1\xf8" "1-1.bmp", "effect/\xb8\xb6\xb9\xfd\xc1\xf8" "1-2.bmp",
    "effect/\xb8\xb6\xb9\xfd\xc1\xf8" "1-3.bmp", "effect/\xb8\xb6\xb9\xfd\xc1\xf8" "2-1.bmp",
    "effect/\xb8\xb6\xb9\xfd\xc1\xf8" "2-2.bmp", "effect/\xb8\xb6\xb9\xfd\xc1\xf8" "2-3.bmp",
    "effect/\xb9\xdf\xc8\xad_\xbb\xf3\xc5\xc2.bmp", "effect/\xba\xa3\xb3\xf0_\xbb\xf3\xc5\xc2.bmp",
    "effect/\xba\xed\xb7\xe7\xc1\xaa\xbd\xba\xc5\xe6.bmp", "effect/\xba\xf9\xb0\xe1_\xbb\xf3\xc5\xc2.bmp",
    "effect/\xbc\xba\xc3\xbc\xb0\xad\xba\xb9.tga",
    "effect/\xbd\xe3\xb4\xf5\xbd\xba\xc5\xe8\xc6\xc4\xc6\xbc\xc5\xac.tga",
    "effect/\xbe\xf3\xc0\xbd\xb0\xe1\xc1\xa4\xc3\xbc" "1.tga",
    "effect/\xbf\xbb\xb7\xce\xbf\xec\xc1\xaa\xbd\xba\xc5\xe6.bmp", "effect/\xc5\xe4\xb8\xb6.bmp",
    "effect/\xc6\xf8\xb9\xdf" "1.tga", "effect/\xc6\xf8\xb9\xdf" "2.tga", "effect/\xc6\xf8\xb9\xdf" "3.tga",
    "effect/\xc6\xf8\xb9\xdf" "4.tga", "effect/\xc6\xf8\xb9\xdf" "5.tga", "effect/\xc6\xf8\xb9\xdf" "6.tga",
    "effect/\xc6\xf8\xb9\xdf" "7.tga", "effect/\xc6\xf8\xb9\xdf" "8.tga", "pe_fur1_01.bmp",
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba/item/\xb1\xc3\xb1\xd7\xb4\xd2.bmp",
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba/item/\xb7\xb9\xb5\xe5\xbd\xbd\xb8\xb2\xc6\xf7\xbc\xc7.bmp",
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba/item/\xb8\xb6\xbb\xe7\xb9\xab\xb3\xd7.bmp",
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba/item/\xbd\xba\xc7\xc7\xbe\xee.bmp",
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba/item/\xbe\xcb\xc4\xda\xbf\xc3.bmp",
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba/item/\xbf\xb0\xbb\xea\xba\xb4.bmp",
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba/item/\xbf\xbb\xb7\xce\xbf\xec\xbd\xbd\xb8\xb2\xc6\xf7\xbc\xc7.bmp",
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba/item/\xc6\xc4\xc0\xcc\xc5\xa9.bmp",
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba/item/\xc7\xcf\xbe\xe1\xc7\xe3\xba\xea.bmp",
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba/item/\xc8\xad\xbf\xb0\xba\xb4.bmp",
    "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba/item/\xc8\xad\xc0\xcc\xc6\xae\xbd\xbd\xb8\xb2\xc6\xf7\xbc\xc7.bmp",
};

// Animation clips, below "data/texture/effect/" (some in folders of their own).
constexpr const char* kClips[] = {
    "100.str", "ado.str", "aimed.str", "angelus.str", "arrowshot.str", "arrowstorm.str", "asum.str",
    "autocounter.str", "blastmine.str", "bowling.str", "brandish.str", "brandish2.str", "bs_refinefailed.str",
    "bs_refinesuccess.str", "bubble1.str", "bubble1_1.str", "bubble2.str", "bubble2_1.str", "bubble3.str",
    "bubble3_1.str", "bubble4.str", "bubble4_1.str", "cart.str", "cartrevolution.str", "carvonetha.str",
    "chainlight.str", "changematerial_fa.str", "changematerial_su.str", "chill.str", "claymore.str",
    "concentration.str", "cook_fail.str", "cook_suc.str", "crashearth.str", "crimson_r.str", "cross.str",
    "cure.str", "cure_min.str", "cwound.str", "dancingblade.str", "defense.str", "deffender.str", "devil.str",
    "devotion.str", "dfear.str", "dorvenalis.str", "dorvenalis_min.str", "dragon_h.str", "drekitha.str",
    "drevosen.str", "earthhit.str", "efst_decoration_of_music/note_1.str", "efst_flowersmoke/flowersmoke.str",
    "efst_fstone/fstone.str", "enc_earth.str", "enc_fire.str", "enc_ice.str", "enc_wind.str", "energycoat.str",
    "enervation.str", "eraser_cutter.str", "ez_cure.str", "fire dragon.str", "firehit1.str", "firehit2.str",
    "firehit3.str", "firepillar.str", "firepillarbomb.str", "firewall1.str", "firewall2.str", "firewall_per.str",
    "flower_leaf.str", "food_agi.str", "food_dex.str", "food_int.str", "food_luk.str", "food_str.str",
    "food_vit.str", "freeze.str", "freezed.str", "freezing.str", "fruit.str", "fruit_.str", "galesweep.str",
    "gaspush.str", "gloria.str", "gloria_min.str", "groomy.str", "guardian.str", "h_levelup.str", "hell_in.str",
    "holy_cross.str", "holyhit.str", "homing.str", "hunter_shockwave_blue.str", "icecrash.str", "icy.str",
    "ignorance.str", "invincibleoff2.str", "itempokjuk.str", "jobchange.str", "jong_mini.str",
    "jq_bope_gunagi/s5.str", "jq_futb_mobu/fire_rain.str", "jq_gasbu_poro/qd2.str", "jq_k_vogev/cm.str",
    "jq_k_vogev/deffender.str", "jq_motig_tul/hogg2.str", "jq_rezul/s_storm.str", "jq_t_fivin/platinum.str",
    "jq_v_ludo/dtdt.str", "jq_vozupelov/boom.str", "jq_zetvudimi_naneke/vanishing1.str", "jq_zupenoli/slug.str",
    "jyumonjikiri.str", "keeping.str", "kyrie.str", "kyrie_min.str", "lava_slide.str", "laziness.str",
    "levelup.str", "lord.str", "loud.str", "maemor.str", "magical.str", "magnificat.str", "magnificat_min.str",
    "magnus.str", "mapae.str", "maximize_min.str", "maximizepower.str", "melt.str", "memor_min.str",
    "mentalbreak.str", "meteor1.str", "meteor2.str", "meteor3.str", "mid_frenzy.str", "mil_shield.str",
    "mobile_ef01.str", "mobile_ef02.str", "mobile_ef03.str", "moonlight_1.str", "moonlight_2.str",
    "moonlight_3.str", "moonstar.str", "morvastila.str", "morvastila_min.str", "mvp.str", "ostelvia.str",
    "p_failed.str", "p_success.str", "pierce.str", "pneuma1.str", "pneuma2.str", "pneuma3.str", "poison.str",
    "poison_mist.str", "poisonreact.str", "poisonreact_1st.str", "pokjuk_jap.str", "pong1.str", "pong2.str",
    "pong3.str", "powerswing.str", "providence.str", "provoke.str", "quagmire.str", "qx_favatnetbam_denovon.str",
    "qz_kakuzenes_rutobo.str", "ramadan.str", "recovery.str", "red_cross.str", "repairweapon.str",
    "resurrection.str", "resurrection_min.str", "rune_fail.str", "rune_success.str", "safetywall.str",
    "sanctuary.str", "sandman.str", "selkorani.str", "setsudan.str", "shield_charge.str", "shockwave.str",
    "shockwavehit.str", "silence.str", "skidtrap.str", "sleep.str", "slowp.str", "sonic_claw.str", "sonicblow.str",
    "spearboomerang.str", "spearstab.str", "spell.str", "spring.str", "steal_coin.str", "storm_min.str",
    "strangelights.str", "strip_armor.str", "strip_helm.str", "strip_shield.str", "strip_weapon.str", "stun.str",
    "sui_explosion.str", "suicide.str", "superstar.str", "sword.str", "tamingfailed.str", "tamingsuccess.str",
    "tinder.str", "tolvask.str", "tvx2011.str", "tvx2011_2.str", "twohand.str", "unlucky.str",
    "uvo_zess_nopotult.str", "vash00.str", "vd_vinno_kubaribi.str", "venomdust.str", "venomsplasher.str",
    "vesolanti.str", "vy_nuralver.str", "weakness.str", "weaponperfection.str", "weaponperfection_min.str",
    "wideb.str", "windhit1.str", "windhit2.str", "windhit3.str", "xj_dezizano.str", "yk_fividebetfa.str",
    "yk_fividebetfa_ring.str", "yunta_1.str", "yunta_2.str", "yunta_3.str", "yunta_4.str", "yunta_5.str",
    "zj_zotegasapukefa.str", "zt_vitburulfo.str", "\xb0\xa2\xbc\xba.str", "\xb3\xeb\xb6\xf5\xc6\xf7\xbc\xc7.str",
    "\xb5\xf0\xbd\xba\xc6\xe7.str", "\xb8\xc5\xc1\xf7\xb7\xce\xb5\xe5.str", "\xb9\xf6\xbc\xad\xc5\xa9.str",
    "\xba\xd2\xb1\xe6\xc7\xd1\xba\xd3\xc0\xba\xb4\xde\xba\xfb.str", "\xba\xd2\xbd\xba\xbe\xc6\xc0\xcc.str",
    "\xbb\xe7\xb6\xf7\xc8\xbf\xb0\xfa.str", "\xbc\xd2\xbf\xef\xb9\xf8.str",
    "\xbc\xfa\xbd\xc4\xc0\xfc\xb0\xb3" "2.str", "\xbc\xfa\xbd\xc4\xc0\xfc\xb0\xb3" "3.str",
    "\xbc\xfa\xbd\xc4\xc0\xfc\xb0\xb3" "4.str", "\xbc\xfa\xbd\xc4\xc0\xfc\xb0\xb3" "5.str",
    "\xbc\xfa\xbd\xc4\xc7\xd8\xb9\xe6.str", "\xbf\xac\xc8\xaf.str",
    "\xc0\xcc\xb1\xd7\xb4\xcf\xbc\xc7\xba\xea\xb7\xb9\xc0\xcc\xc5\xa9.str", "\xc1\xd6\xc8\xab\xc6\xf7\xbc\xc7.str",
    "\xc1\xfd\xc1\xdf.str", "\xc2\xfd\xbd\xd2\xb6\xb1.str", "\xc3\xca\xb7\xcf\xc6\xf7\xbc\xc7.str",
    "\xc3\xca\xbd\xc2\xb4\xde" "2.str", "\xc6\xae\xb7\xa2\xc5\xb7.str", "\xc6\xc4\xb6\xf5\xc6\xf7\xbc\xc7.str",
    "\xc7\xcf\xbe\xe1\xc6\xf7\xbc\xc7.str", "\xc7\xe3\xb9\xab\xc0\xc7\xb1\xd7\xb8\xb2\xc0\xda.str",
    "\xc8\xe5\xb8\xb0\xb4\xde\xba\xfb\xc8\xaf\xbb\xf3" "2.str",
};

// Sprites, below "data/sprite/": an action file and a sprite file each.
constexpr const char* kSprites[] = {
    "\xb8\xf3\xbd\xba\xc5\xcd/ancient_tree", "\xb8\xf3\xbd\xba\xc5\xcd/brastomir",
    "\xb8\xf3\xbd\xba\xc5\xcd/breeze", "\xb8\xf3\xbd\xba\xc5\xcd/garden_keeper", "\xb8\xf3\xbd\xba\xc5\xcd/garm",
    "\xb8\xf3\xbd\xba\xc5\xcd/geographer", "\xb8\xf3\xbd\xba\xc5\xcd/ginseng_bullet",
    "\xb8\xf3\xbd\xba\xc5\xcd/ifrit", "\xb8\xf3\xbd\xba\xc5\xcd/imp", "\xb8\xf3\xbd\xba\xc5\xcd/kulve",
    "\xb8\xf3\xbd\xba\xc5\xcd/mavka", "\xb8\xf3\xbd\xba\xc5\xcd/mavka_bullet", "\xb8\xf3\xbd\xba\xc5\xcd/mineral",
    "\xb8\xf3\xbd\xba\xc5\xcd/nepenthes2_bullet", "\xb8\xf3\xbd\xba\xc5\xcd/saltei_roveka",
    "\xb8\xf3\xbd\xba\xc5\xcd/succubus", "\xb8\xf3\xbd\xba\xc5\xcd/\xbf\xf6\xb1\xd7",
    "\xc0\xcc\xc6\xd1\xc6\xae/05vallentine", "\xc0\xcc\xc6\xd1\xc6\xae/burnt", "\xc0\xcc\xc6\xd1\xc6\xae/cconfine",
    "\xc0\xcc\xc6\xd1\xc6\xae/chareffect", "\xc0\xcc\xc6\xd1\xc6\xae/fast", "\xc0\xcc\xc6\xd1\xc6\xae/fireball",
    "\xc0\xcc\xc6\xd1\xc6\xae/fvoice", "\xc0\xcc\xc6\xd1\xc6\xae/icemine", "\xc0\xcc\xc6\xd1\xc6\xae/icemine_",
    "\xc0\xcc\xc6\xd1\xc6\xae/item_cloud", "\xc0\xcc\xc6\xd1\xc6\xae/item_curse",
    "\xc0\xcc\xc6\xd1\xc6\xae/item_rain", "\xc0\xcc\xc6\xd1\xc6\xae/item_thunder",
    "\xc0\xcc\xc6\xd1\xc6\xae/item_zzz", "\xc0\xcc\xc6\xd1\xc6\xae/m_ef01", "\xc0\xcc\xc6\xd1\xc6\xae/m_ef02",
    "\xc0\xcc\xc6\xd1\xc6\xae/m_ef03", "\xc0\xcc\xc6\xd1\xc6\xae/m_ef04", "\xc0\xcc\xc6\xd1\xc6\xae/m_ef05",
    "\xc0\xcc\xc6\xd1\xc6\xae/m_ef06", "\xc0\xcc\xc6\xd1\xc6\xae/m_ef07", "\xc0\xcc\xc6\xd1\xc6\xae/magma_flow",
    "\xc0\xcc\xc6\xd1\xc6\xae/mashofa", "\xc0\xcc\xc6\xd1\xc6\xae/mobile_ef04",
    "\xc0\xcc\xc6\xd1\xc6\xae/particle4", "\xc0\xcc\xc6\xd1\xc6\xae/particle6",
    "\xc0\xcc\xc6\xd1\xc6\xae/particle7", "\xc0\xcc\xc6\xd1\xc6\xae/poisonhit",
    "\xc0\xcc\xc6\xd1\xc6\xae/qo2effect", "\xc0\xcc\xc6\xd1\xc6\xae/rankfont",
    "\xc0\xcc\xc6\xd1\xc6\xae/silent_brz", "\xc0\xcc\xc6\xd1\xc6\xae/smoke", "\xc0\xcc\xc6\xd1\xc6\xae/soule",
    "\xc0\xcc\xc6\xd1\xc6\xae/torch_01", "\xc0\xcc\xc6\xd1\xc6\xae/vallentine",
    "\xc0\xcc\xc6\xd1\xc6\xae/vy_nudonafezalo_kunvo", "\xc0\xcc\xc6\xd1\xc6\xae/waterball",
    "\xc0\xcc\xc6\xd1\xc6\xae/wideweb", "\xc0\xcc\xc6\xd1\xc6\xae/wink",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xb0\xc5\xbd\xba\xc6\xae",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xb1\xd7\xb8\xb2\xc0\xda\xba\xa3\xb1\xe2",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xb1\xea\xc5\xd0" "1", "\xc0\xcc\xc6\xd1\xc6\xae/\xb1\xea\xc5\xd0" "2",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xb3\xb2_\xb7\xce\xc4\xcf\xc6\xae\xc6\xdd\xc4\xa1",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xb4\xd9\xb4\xd9\xb9\xcc",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xb4\xe3\xc8\xb2\xbb\xf6\xc6\xae\xb7\xa6",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xb5\xa5\xb8\xf3\xbd\xba\xc6\xae\xb7\xb9\xc0\xcc\xbc\xc7",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xb5\xa5\xbd\xba\xc6\xe4\xb6\xf3\xb5\xb5",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xb5\xbf\xc0\xfc",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xb6\xf3\xc0\xcc\xc6\xae\xb4\xd7\xbd\xba\xc7\xc7\xbe\xee",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xb7\xa1\xc7\xc7\xb5\xe5\xbb\xfe\xbf\xf6",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xb8\xc5\xc1\xf6\xc4\xc3\xba\xd2\xb8\xb4",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xba\xed\xb6\xf3\xc0\xce\xb5\xe5\xbd\xba\xc7\xc7\xbe\xee",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xba\xed\xb7\xa1\xbd\xba\xc6\xae",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xba\xed\xb7\xaf\xb5\xe5\xb7\xaf\xbd\xba\xc6\xae",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xbc\xba\xbc\xf6\xb6\xdf\xb1\xe2", "\xc0\xcc\xc6\xd1\xc6\xae/\xbd\xba\xc5\xe9",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xbd\xba\xc7\xc1\xb7\xb9\xb5\xe5",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xbd\xe3\xb4\xf5\xbd\xba\xc5\xe8",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xbe\xc6\xc4\xed\xbe\xc6\xc7\xc3\xb7\xb9\xc0\xcc",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xbe\xc8\xb0\xb3\xba\xa3\xb1\xe2",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xbe\xcf\xc3\xbb\xbb\xf6\xc6\xae\xb7\xa6",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xbe\xee\xbd\xba\xc4\xf9\xc0\xcc\xc5\xa9",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xbe\xf7\xc8\xf7\xb9\xfa",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xbf\xcd\xc0\xcf\xb5\xe5\xbd\xba\xc5\xe8",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc0\xcf\xbc\xb6",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc0\xda\xc8\xab\xbb\xf6\xc6\xae\xb7\xa6", "\xc0\xcc\xc6\xd1\xc6\xae/\xc3\xa2",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc3\xb5\xbb\xe7", "\xc0\xcc\xc6\xd1\xc6\xae/\xc3\xb5\xbb\xe7\xb3\xaf\xb0\xb3",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc3\xbb\xb7\xcf\xbb\xf6\xc6\xae\xb7\xa6",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc3\xe0\xba\xb9", "\xc0\xcc\xc6\xd1\xc6\xae/\xc4\xa5\xb8\xae\xbf\xa1\xbe\xee",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc4\xa7\xc5\xf5\xb0\xe6_", "\xc0\xcc\xc6\xd1\xc6\xae/\xc4\xb3\xbd\xbd\xb8\xb5",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc4\xbf\xc1\xee\xb5\xe5\xbc\xd2\xc0\xcf",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc4\xf0\xb7\xaf",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc5\xa9\xb8\xae\xbd\xba\xb8\xb6\xbd\xba",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc6\xae\xb7\xa1\xc5\xb7", "\xc0\xcc\xc6\xd1\xc6\xae/\xc6\xae\xb7\xce\xc7\xc8",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc6\xae\xb8\xae\xc7\xc3\xbe\xd7\xbc\xc7",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc6\xc4\xc0\xcc\xb7\xce\xc5\xd7\xc5\xa9\xb4\xd0",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc6\xe4\xc6\xae\xb7\xd1\xb7\xce\xc1\xf6",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc6\xf7\xc0\xcc\xc1\xf0\xbd\xba\xc7\xc7\xbe\xee",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc6\xf8\xc1\xd7_\xb7\xaf\xba\xea",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc6\xf8\xc1\xd7_\xb9\xdf\xb7\xbb\xc5\xb8\xc0\xce",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc6\xf8\xc1\xd7_\xc5\xa9\xb8\xae\xbd\xba\xb8\xb6\xbd\xba",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc6\xf8\xc1\xd7_\xc8\xad\xc0\xcc\xc6\xae\xb5\xa5\xc0\xcc",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc7\xc1\xb8\xae\xc2\xa1\xbd\xba\xc7\xc7\xbe\xee",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc7\xc3\xb7\xb9\xbe\xee\xbd\xba\xc7\xc7\xbe\xee",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc7\xd1\xba\xb9\xc3\xb5\xbb\xe7",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc7\xd1\xba\xb9\xc3\xb5\xbb\xe7(\xb3\xaf\xb0\xb3)",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc7\xd5\xb0\xdd_",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc7\xe5\xb5\xe5\xb7\xb9\xb5\xe5\xbd\xba\xc7\xc7\xbe\xee",
    "\xc0\xcc\xc6\xd1\xc6\xae/\xc8\xad\xbf\xb0\xc1\xf8", "\xc0\xcc\xc6\xd1\xc6\xae/\xc8\xf7\xc5\xcd",
};

// Both values hold for every clip of the table, since the clip is built once and copied. The glow
// image is 32 pixels across (kClipGlowSize) and is drawn 24 wide here, so changing the width
// leaves the image itself alone.
constexpr int kClipFrames = 40, kClipWidth = 24;
// Used for both sizes of the block, and for the action file as well as the sprite file. Keeping it
// in one constant stops the two files of a sprite from being built for different sizes.
constexpr int kSpriteSize = 12;

// A light colour of the name, so that pictures of different names differ.
uint32_t ColourOf(std::string_view name)
{
    // The 32-bit FNV-1a hash: this start value, then for each byte an exclusive or followed by a
    // multiplication. Changing either constant recolours the pictures and the sprites alike.
    uint32_t hash = 2166136261u;
    // The cast matters because the names hold bytes above 0x7F. Where char is signed, such a byte
    // would widen to a negative number and flip the upper 24 bits of the hash too, so colours
    // would differ between platforms. The multiplication is meant to overflow, and unsigned
    // arithmetic wraps it modulo 2^32.
    for (char c : name) hash = (hash ^ uint8_t(c)) * 16777619u;
    // The two masks share no bit: 0x60 is set in each channel and the hash fills the other six
    // bits. A channel therefore lies in 0x60 to 0x7F or in 0xE0 to 0xFF and is never dark. The
    // name "a" hashes to 0xE40C292C, the mask leaves 0x0C090C, and the result is 0x6C696C. With 18
    // free bits two names can still meet on one colour, so a colour does not identify a name. The
    // top byte stays 0, so the result carries no alpha.
    return 0x606060u | (hash & 0x9F9F9Fu);
}

// Compares bytes, so upper and lower case differ: a name ending in ".TGA" would not count as
// ".tga". An empty ending matches any text.
bool EndsWith(std::string_view text, std::string_view end)
{
    // The length test has to come first. With a text shorter than the ending the subtraction would
    // wrap to a huge position, and substr throws when the position lies past the end. For
    // "effect/a01.bmp", 14 bytes, and ".tga", the last 4 bytes from position 10 are ".bmp", so the
    // answer is false.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

// Takes no input and keeps nothing between calls; the caller owns the returned list. The order is
// pictures, then clips with the glow images of their folders, then sprites. Paths are not checked
// for duplicates, so a name entered twice in a table, or also written elsewhere, gives two entries
// with one path. That is why the picture table has thunder_ball_0001 and 0004 to 0006 but not 0002
// and 0003, which SampleFestivalBursts writes.
std::vector<SampleFile> SampleEffectNames()
{
    // Grows by one entry for each picture, by one for each clip plus one for each separate clip
    // folder, and by two for each sprite.
    std::vector<SampleFile> files;
    // The names already carry their folder below "data/texture/", either "effect/" or the item
    // folder, or none at all as with "pe_fur1_01.bmp". The bytes are joined on unchanged, with no
    // conversion, so an entry must be typed in the data's code page and not in the encoding of
    // this source file.
    for (const char* name : kTextures) {
        // Hashed from the name as listed, with folder and extension but without "data/texture/".
        // Moving a part of the path between the table and the prefix below would therefore change
        // the colours.
        const uint32_t colour = ColourOf(name);
        // The extension alone picks the format, so that the content agrees with what a reader
        // expects from the name. Everything that does not end in ".tga" becomes a BMP, so a name
        // with a third extension would get BMP content as well. Both formats use the same falloff,
        // which keeps the glow's shape alike in the two.
        files.push_back({std::string("data/texture/") + name,
                         EndsWith(name, ".tga") ? GlowTga(colour, SoftGlow) : GlowBmp(colour, SoftGlow)});
    }
    // A clip finds its images in its own folder: a clip in a folder of its
    // own has the glow image beside it.
    const std::vector<uint8_t> clip = RisingGlowClip(kClipGlowImage, kClipFrames, kClipWidth);
    // The two sizes must match the pixel vector, which holds 32 * 32 = 1024 values in rows. It is
    // encoded once, before the loop, because each clip folder gets the same bytes. The 24-bit
    // format drops the alpha byte; the clip is added to the scene, so the black around the glow
    // adds nothing and no alpha is needed.
    const std::vector<uint8_t> glow = bitmaps::WriteBmp24({kClipGlowSize, kClipGlowSize, ClipGlowPixels()});
    // Remembers the folders that already have their glow image, as several clips can lie in one
    // folder. It only answers whether a folder was seen; the order of the files comes from the
    // clip table.
    std::set<std::string> folders;
    // The clips differ in path only. Unlike the pictures and sprites they have no colour of their
    // own, since both the clip and its image were made before the loop.
    for (const char* name : kClips) {
        // The prefix ends in a slash and so does the folder cut from the path below. The
        // comparison with the base folder depends on the two being spelled the same way, so they
        // have to be changed together.
        const std::string path = std::string("data/texture/effect/") + name;
        // Copied by range and not through a C string, because the clip is binary: a zero byte
        // inside it would otherwise end the content early. Each entry gets its own copy of the
        // shared bytes.
        files.push_back({path, std::string(clip.begin(), clip.end())});
        // Keeps everything up to and including the last slash.
        // "data/texture/effect/efst_fstone/fstone.str" gives "data/texture/effect/efst_fstone/",
        // and "data/texture/effect/100.str" gives the base folder. The search cannot fail, because
        // the prefix itself holds slashes.
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        // The base folder is left out, so this loop adds no glow image there. For the others,
        // insert reports true only the first time: "jq_k_vogev/cm.str" adds the image to its
        // folder, and "jq_k_vogev/deffender.str" finds the folder known and adds nothing. The base
        // test runs first, so the base folder never enters the set. The image must keep the name
        // kClipGlowImage, which is the name the clip was built with.
        if (folder != "data/texture/effect/" && folders.insert(folder).second)
            files.push_back({folder + kClipGlowImage, std::string(glow.begin(), glow.end())});
    }
    // Sprite names have no extension in the table, since one name stands for a pair of files. An
    // entry typed with ".spr" would come out as ".spr.act" and ".spr.spr".
    for (const char* name : kSprites) {
        // The common stem of the pair. Both files must share it exactly, folder included, because
        // the extension is all that tells them apart.
        const std::string path = std::string("data/sprite/") + name;
        // Depends on the size alone, so each sprite of the table is given the same arguments here.
        // The colour goes into the sprite file only.
        files.push_back({path + ".act", BlockActorAct(kSpriteSize, kSpriteSize)});
        // The colour comes from the table's name, folder included, and not from the full path.
        // Sprites with the same file name in two folders are hashed as different names. The size
        // arguments repeat those of the action file, and a change to one call needs the same
        // change in the other.
        files.push_back({path + ".spr", BlockActorSpr(kSpriteSize, kSpriteSize, ColourOf(name))});
    }
    // Returned by name, so the list is moved or built in place and its contents are not copied
    // again.
    return files;
}

}  // namespace sampleworld
