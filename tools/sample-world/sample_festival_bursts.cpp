/*
 * Assembles the pictures, sprites and sounds of the festive effects as a list of paths and encoded
 * bytes. Small helpers draw or compute each item, pass it to a format writer and turn the bytes
 * into a string, and SampleFestivalBursts pairs the results with their names. Korean names are
 * converted to the data's code page on the way, with a plain fallback where the conversion gives
 * no value.
 */
#include "sample_festival_bursts.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/tga_writer.h"
#include "sample_effect_clips.h"
#include "sample_fight_effects.h"
#include "sample_festival_pictures.h"
#include "sound/wav_writer.h"
#include "table_writer.h"

namespace sampleworld {

namespace {

constexpr uint32_t kRocketOrange = 0xFFA040, kRocketGold = 0xFFE070, kRocketRose = 0xFF70B0;
constexpr uint32_t kSparkleWhite = 0xFFFFF0, kCoinGold = 0xF0C030;
constexpr uint32_t kThunderBlue = 0x90B0FF, kFlakePink = 0xFFA0C8, kIceBlue = 0xA0E0FF, kGhostGrey = 0xD0D0E0;
constexpr uint32_t kMoteGreen = 0xA0FFC0, kSoulViolet = 0xC090FF, kSteelGrey = 0xC0C8D0, kNoteYellow = 0xFFF080;
constexpr uint32_t kBlossomPink = 0xFFB0D0, kLeafRed = 0xE05020, kBatDark = 0x403040;
constexpr uint32_t kWaveRate = 22050;
constexpr double kPi = 3.14159265358979323846;

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

double Soft(double d) { return d <= 0.3 ? 1 : (1 - d) / 0.7; }

std::string GlowTga(uint32_t colour)
{
    return AsString(bitmaps::WriteTga32({kEffectTextureSize, kEffectTextureSize,
                                         RoundGlowPixels(kEffectTextureSize, colour, Soft)}));
}

std::string GlowBmp(uint32_t colour)
{
    return AsString(bitmaps::WriteBmp24({kEffectTextureSize, kEffectTextureSize,
                                         RoundGlowPixels(kEffectTextureSize, colour, Soft)}));
}

std::string HalfMoonTga(int turn)
{
    return AsString(bitmaps::WriteTga32({kHalfMoonSize, kHalfMoonSize, HalfMoonPixels(turn)}));
}

std::string RocketTga(uint32_t colour)
{
    return AsString(bitmaps::WriteTga32({kRocketSparkSize, kRocketSparkSize, RocketSparkPixels(colour)}));
}

// The show's crackle: a few pops over a low rumble, fading.
std::string PopsWave()
{
    const size_t frames = size_t(0.8 * kWaveRate);
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kWaveRate, u = double(i) / double(frames);
        // fmod restarts the decay every 0.2 s, which makes four pops in 0.8 s. Each has sunk to
        // e^-8, about 0.0003, before the next begins.
        const double pop = std::exp(-40 * std::fmod(t, 0.2)) * std::sin(2 * kPi * 900 * t);
        const double rumble = std::sin(2 * kPi * 90 * t);
        // The weights 0.7 and 0.3 add up to 1, so a sample stays within 0.45 * 32767, about 14745,
        // and fits 16 bits. The last factor fades the whole sound towards 0.
        samples[i] = int16_t(std::lround(32767.0 * 0.45 * (0.7 * pop + 0.3 * rumble) * (1 - u)));
    }
    return AsString(sound::WriteMonoWav16(samples, kWaveRate));
}

// Two rising bell tones.
std::string ChimeWave()
{
    const size_t frames = size_t(0.7 * kWaveRate);
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kWaveRate;
        const double tone = t < 0.3 ? std::sin(2 * kPi * 1046 * t) : std::sin(2 * kPi * 1318 * t);
        // The decay starts over at 0.3 s, together with the change of pitch, and again at 0.6 s.
        // The peak is 0.4 * 32767, about 13107, well inside 16 bits.
        samples[i] = int16_t(std::lround(32767.0 * 0.4 * tone * std::exp(-4 * std::fmod(t, 0.3))));
    }
    return AsString(sound::WriteMonoWav16(samples, kWaveRate));
}

}  // namespace

std::vector<SampleFile> SampleFestivalBursts()
{
    const std::string folder = "data/texture/effect/";
    std::vector<SampleFile> files = {
        {folder + "pok1.tga", RocketTga(kRocketOrange)},
        {folder + "pok2.tga", RocketTga(kRocketGold)},
        {folder + "pok3.tga", RocketTga(kRocketRose)},
        {folder + "white01.bmp", GlowBmp(kSparkleWhite)},
        {folder + "white03.bmp", GlowBmp(kSparkleWhite)},
        {folder + "coin_a.bmp", GlowBmp(kCoinGold)},
        {folder + "thunder_ball_0002.bmp", GlowBmp(kThunderBlue)},
        {folder + "thunder_ball_0003.bmp", GlowBmp(kSparkleWhite)},
        {folder + "peong1.tga", GlowTga(kFlakePink)},
        {folder + "peong2.tga", GlowTga(kSparkleWhite)},
        {folder + "peong3.tga", GlowTga(kFlakePink)},
        {folder + "waterp1.tga", GlowTga(kIceBlue)},
        {folder + "freeze_a_small.bmp", GlowBmp(kIceBlue)},
        {folder + "freeze_a.bmp", GlowBmp(kIceBlue)},
        {folder + "ghost.bmp", GlowBmp(kGhostGrey)},
        {folder + "mpa3.tga", GlowTga(kMoteGreen)},
        {folder + "shield.bmp", GlowBmp(kSteelGrey)},
        {folder + "sword.bmp", GlowBmp(kSteelGrey)},
        {folder + "melody_a.bmp", GlowBmp(kNoteYellow)},
        {folder + "melody_b.bmp", GlowBmp(kNoteYellow)},
        {"data/wav/effect/" + tables::ToCp949("폭죽.wav").value_or("pokjuk.wav"), PopsWave()},
        {"data/wav/effect/wedding.wav", ChimeWave()},
    };
    // The item pictures the showers and bursts fling, by their item names.
    const std::string items = "data/texture/" + tables::ToCp949("유저인터페이스/item/").value_or("item/");
    // Each picture is the same gold glow; only the names differ. Names that fail to convert would
    // all fall back to "item.bmp" and share one path.
    for (const char* item : {"하얀허브", "화이트슬림포션", "화염병", "염산병", "알코올", "골드룩스", "더개리슨", "더블샷건",
                             "더스크", "루드라의활", "벨마키아의흉기", "모닝스타", "바스타드소드", "글레이브", "블레이드휩",
                             "드래곤슬레이어", "배틀액스", "갈색반지", "금반지", "금방울", "꽃반지", "낡은펜던트",
                             "눈구슬반지", "상자", "수제초콜렛"})
        files.push_back({items + tables::ToCp949(item).value_or("item") + ".bmp", GlowBmp(kCoinGold)});
    // The number in the name is also the turn, in steps of 45 degrees, so the files run from 45 to
    // 315 degrees. A turn of 8 would repeat the unturned moon.
    for (int n = 1; n <= 7; ++n) files.push_back({folder + "hanmoon" + std::to_string(n) + ".tga", HalfMoonTga(n)});
    for (const char* letter : {"l", "u", "o", "s", "k", "n", "i"})
        files.push_back({folder + "soul_" + letter + ".tga", GlowTga(kSoulViolet)});
    const std::string spriteFolder = "data/sprite/" + tables::ToCp949("이팩트/").value_or("이팩트/");
    // One action file serves the four sprites, so their dots must suit the same actions.
    const sprites::ActData act = SparkAct();
    // The first name is wrapped in std::string because the list needs one pair type throughout,
    // and value_or yields strings for the others.
    for (const auto& [name, spr] : {std::pair{std::string("sakura01"), SparkDot(kBlossomPink, kSparkleWhite)},
                                    std::pair{tables::ToCp949("단풍").value_or("leaf"), SparkDot(kLeafRed, kCoinGold)},
                                    std::pair{tables::ToCp949("유령").value_or("ghost"), SparkDot(kGhostGrey, kSparkleWhite)},
                                    std::pair{tables::ToCp949("박쥐").value_or("bat"), SparkDot(kBatDark, kGhostGrey)}}) {
        files.push_back({spriteFolder + name + ".spr", AsString(sprites::WriteSpr(spr))});
        files.push_back({spriteFolder + name + ".act", AsString(sprites::WriteAct(act))});
    }
    return files;
}

}  // namespace sampleworld
