/*
 * Checks the digest, the cipher and the login helpers built on them against known answers. MD5 and
 * AES are first compared with published vectors; the login tests then use those same classes to
 * work out what the helpers should return. Results are compared as lower-case hex text, so that a
 * mismatch can be read in the test output. The login field test changes the shared network
 * configuration and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "net/aes.h"
#include "net/login_crypto.h"
#include "net/md5.h"
#include "net/net_config.h"
#include "platform/core/fs.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Takes two digits per byte, so "2b7e" gives 0x2b, 0x7e. A single digit left at the end is
// dropped, and text that does not start with a hex digit makes std::stoi throw.
Bytes Hex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Writes the high half of each byte first, in lower case, so the expected strings must be lower
// case too.
std::string ToHex(const uint8_t* p, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

std::string Md5Hex(const std::string& text) {
    CMd5 md5;
    // The length is passed along, so zero bytes inside the text are digested like the others.
    md5.Update(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
    uint8_t d[16];
    md5.Final(d);
    return ToHex(d, 16);
}

TEST(Md5, Rfc1321Suite) {
    // The last two texts are 62 and 80 bytes long. MD5 works on 64-byte blocks and its padding
    // needs at least 9 bytes, so 62 bytes spill into a second block through the padding alone and
    // 80 through the text itself.
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : suite) EXPECT_EQ(Md5Hex(text), digest) << '"' << text << '"';
}

TEST(Md5, PiecesGiveTheSameDigestAsTheWhole) {
    Bytes data(5000);
    // Neighbouring 64-byte blocks differ (byte 0 is 3, byte 64 is 195), so a block that is
    // skipped, repeated or swapped with its neighbour changes the digest.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
    CMd5 whole;
    whole.Update(data.data(), static_cast<int>(data.size()));
    uint8_t a[16];
    whole.Final(a);
    // The sizes sit around the two edges of MD5's buffering: 55 bytes are the most that fit one
    // block with the padding, and 64 fill a block. 1 fills the buffer byte by byte, and 1024
    // brings several blocks in one call.
    for (int piece : {1, 55, 56, 63, 64, 65, 1024}) {
        CMd5 md5;
        for (size_t off = 0; off < data.size(); off += static_cast<size_t>(piece)) {
            // The last piece may be shorter: with 1024, four pieces cover 4096 bytes and the fifth
            // has 904.
            const size_t n = std::min(static_cast<size_t>(piece), data.size() - off);
            md5.Update(data.data() + off, static_cast<int>(n));
            md5.Update(data.data(), 0);  // nothing
            md5.Update(data.data(), -3); // nothing
        }
        uint8_t b[16];
        md5.Final(b);
        EXPECT_EQ(ToHex(a, 16), ToHex(b, 16)) << piece;
    }
}

// Lengths are in bytes. The key and plain strings may be longer than the lengths say, and then
// only their leading bytes are used.
struct AesVector {
    const char* name;
    int keyLength;
    int blockLength;
    const char* key;
    const char* plain;
    const char* cipher;
};

// FIPS-197 (appendices B and C) for 16-byte blocks; the Rijndael reference
// inputs (digits of pi as plaintext, of e as key) for every key and block
// length.
const char* kPi = "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8";
const char* kE = "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe";
// The pair of a 16-byte key and a 16-byte block has no row of its own among the digit inputs: the
// first row already is that pair, since its key and plaintext are the first 16 bytes of kE and
// kPi.
const AesVector kVectors[] = {
    {"FIPS-197 B", 16, 16, "2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
     "3925841d02dc09fbdc118597196a0b32"},
    {"FIPS-197 C.1", 16, 16, "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"FIPS-197 C.2", 24, 16, "000102030405060708090a0b0c0d0e0f1011121314151617",
     "00112233445566778899aabbccddeeff", "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"FIPS-197 C.3", 32, 16, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    {"block 16 key 24", 24, 16, kE, kPi, "f9fb29aefc384a250340d833b87ebc00"},
    {"block 16 key 32", 32, 16, kE, kPi, "1a6e6c2c662e7da6501ffb62bc9e93f3"},
    {"block 24 key 16", 16, 24, kE, kPi, "b24d275489e82bb8f7375e0d5fcdb1f481757c538b65148a"},
    {"block 24 key 24", 24, 24, kE, kPi, "725ae43b5f3161de806a7c93e0bca93c967ec1ae1b71e1cf"},
    {"block 24 key 32", 32, 24, kE, kPi, "0ebacf199e3315c2e34b24fcc7c46ef4388aa475d66c194c"},
    {"block 32 key 16", 16, 32, kE, kPi, "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
    {"block 32 key 24", 24, 32, kE, kPi, "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
    {"block 32 key 32", 32, 32, kE, kPi, "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
};

TEST(Aes, ReferenceVectorsForEveryKeyAndBlockLength) {
    for (const AesVector& v : kVectors) {
        SCOPED_TRACE(v.name);
        const Bytes key = Hex(v.key);
        const Bytes plain = Hex(v.plain);
        CAES aes;
        ASSERT_TRUE(aes.SetKey(key.data(), nullptr, v.keyLength, v.blockLength));
        Bytes out(static_cast<size_t>(v.blockLength));
        ASSERT_TRUE(aes.EncryptBuffer(plain.data(), out.data(), v.blockLength, CAES::kECB));
        EXPECT_EQ(ToHex(out.data(), out.size()), v.cipher);
        Bytes back(out.size());
        ASSERT_TRUE(aes.DecipherBlock(out.data(), back.data()));
        // The plaintext is cut to one block before comparing, because kPi holds 32 bytes whatever
        // the block length.
        EXPECT_EQ(back, Bytes(plain.begin(), plain.begin() + v.blockLength));
    }
}

TEST(Aes, RoundsFollowKeyAndBlockLength) {
    // Rows are key lengths and columns block lengths, each 16, 24 and 32 bytes. The count is the
    // longer of the two in 4-byte words, plus 6: a 16-byte key with a 24-byte block gives 6 + 6 =
    // 12.
    const int expected[3][3] = {{10, 12, 14}, {12, 12, 14}, {14, 14, 14}};
    const Bytes key(32, 1);
    for (int k = 0; k < 3; ++k) {
        for (int b = 0; b < 3; ++b) {
            CAES aes;
            ASSERT_TRUE(aes.SetKey(key.data(), nullptr, 16 + 8 * k, 16 + 8 * b));
            // The message is the two indexes side by side, so "12" means a 24-byte key with a
            // 32-byte block.
            EXPECT_EQ(aes.Rounds(), expected[k][b]) << k << b;
        }
    }
}

// The second block is what proves the chaining: the iv enters only the first block directly, and
// the second depends on the first block's ciphertext.
TEST(Aes, ChainedModes) {
    // SP 800-38A F.2.1 (CBC-AES128) and F.3.13 (CFB128-AES128), two blocks each.
    const Bytes key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes iv = Hex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    Bytes out(32);
    CAES cbc;
    ASSERT_TRUE(cbc.SetKey(key.data(), iv.data(), 16, 16));
    ASSERT_TRUE(cbc.EncryptBuffer(plain.data(), out.data(), 32, CAES::kCBC));
    EXPECT_EQ(ToHex(out.data(), 32), "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2");
    // A fresh object, so that this mode starts from the iv and not from wherever the first one
    // ended.
    CAES cfb;
    ASSERT_TRUE(cfb.SetKey(key.data(), iv.data(), 16, 16));
    ASSERT_TRUE(cfb.EncryptBuffer(plain.data(), out.data(), 32, CAES::kCFB));
    EXPECT_EQ(ToHex(out.data(), 32), "3b3fd92eb72dad20333449f8e83cfb4ac8a64537a0b3a93fcde3cdad9f1ce58b");
}

// Each refused SetKey has one bad argument, so the text can come from that check alone.
TEST(Aes, RefusalsCarryTheirTexts) {
    const Bytes key(32, 7);
    Bytes buf(64);
    CAES aes;
    EXPECT_FALSE(aes.EncryptBuffer(buf.data(), buf.data(), 16, CAES::kECB));
    EXPECT_STREQ(aes.LastError(), "Object not Initialized");
    EXPECT_FALSE(aes.CipherBlock(buf.data(), buf.data()));
    EXPECT_STREQ(aes.LastError(), "Object not Initialized");
    EXPECT_FALSE(aes.SetKey(nullptr, nullptr, 16, 16));
    EXPECT_STREQ(aes.LastError(), "Empty key");
    EXPECT_FALSE(aes.SetKey(key.data(), nullptr, 20, 16));
    EXPECT_STREQ(aes.LastError(), "Incorrect key length");
    EXPECT_FALSE(aes.SetKey(key.data(), nullptr, 16, 8));
    EXPECT_STREQ(aes.LastError(), "Incorrect block length");
    // With 24-byte blocks 16 bytes are not a whole block, while 48 make two. A length of 0 is
    // refused as well. The success at the end works in place and also clears the last error text.
    ASSERT_TRUE(aes.SetKey(key.data(), nullptr, 16, 24));
    EXPECT_FALSE(aes.EncryptBuffer(buf.data(), buf.data(), 16, CAES::kECB));
    EXPECT_STREQ(aes.LastError(), "Data not multiple of Block Size");
    EXPECT_FALSE(aes.EncryptBuffer(buf.data(), buf.data(), 0, CAES::kECB));
    EXPECT_TRUE(aes.EncryptBuffer(buf.data(), buf.data(), 48, CAES::kECB));
    EXPECT_STREQ(aes.LastError(), "");
}

TEST(LoginCrypto, LoginFieldIsOneBlockUnderTheConfiguredKey) {
    // The configuration is shared by the whole process, so a copy is kept to restore it for later
    // tests. The reference key below also comes from this copy.
    const NetConfig saved = GetNetConfig();
    Bytes field(24);
    for (size_t i = 0; i < field.size(); ++i) field[i] = static_cast<uint8_t>('a' + i);
    // The output has 16 bytes more than the field, filled with a marker, to show that nothing is
    // written past byte 24.
    Bytes out(40, 0xCC);
    ASSERT_TRUE(EncryptLoginField(field.data(), out.data(), 24));
    for (size_t i = 24; i < out.size(); ++i) EXPECT_EQ(out[i], 0xCC) << i;

    CAES reference;
    ASSERT_TRUE(reference.SetKey(saved.loginKey.data(), nullptr, 24, 24));
    Bytes expected(24);
    ASSERT_TRUE(reference.CipherBlock(field.data(), expected.data()));
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 24), expected);

    // The chain block has no say; the key has.
    GetNetConfig().loginChain.fill(0x5A);
    Bytes again(24);
    ASSERT_TRUE(EncryptLoginField(field.data(), again.data(), 24));
    EXPECT_EQ(again, expected);
    // One flipped bit is enough to change the result. It also shows that the key is read from the
    // configuration on each call, not kept from an earlier one.
    GetNetConfig().loginKey[0] ^= 1;
    ASSERT_TRUE(EncryptLoginField(field.data(), again.data(), 24));
    EXPECT_NE(again, expected);
    GetNetConfig() = saved;

    // Only the length differs from the calls that succeed: 20 bytes do not make up a 24-byte
    // block.
    EXPECT_FALSE(EncryptLoginField(field.data(), again.data(), 20));
}

TEST(LoginCrypto, ChallengeDigestOrder) {
    const Bytes key = {0x01, 0x02, 0x03, 0x04, 0x05};
    uint8_t d[16];
    // The flag picks the order: false digests the key bytes and then the text, true the text and
    // then the key bytes.
    DigestLoginChallenge(key.data(), 5, "secret", false, d);
    EXPECT_EQ(ToHex(d, 16), Md5Hex(std::string("\x01\x02\x03\x04\x05", 5) + "secret"));
    DigestLoginChallenge(key.data(), 5, "secret", true, d);
    EXPECT_EQ(ToHex(d, 16), Md5Hex("secret" + std::string("\x01\x02\x03\x04\x05", 5)));
}

TEST(LoginCrypto, FileDigests) {
    // An array and not a pointer to a literal, because mkdtemp writes the real name over the six X
    // characters.
    char dir[] = "/tmp/qv_net_digest_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/file.bin";
    std::string content(3000, 'x');
    // The pattern has a zero byte at every multiple of 251, so a digest that stopped at the first
    // zero would not match.
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i % 251);
    ASSERT_TRUE(platform::WriteFile(path, content.data(), content.size()));
    uint8_t d[16];
    ASSERT_EQ(DigestFile(path.c_str(), d), 1);
    EXPECT_EQ(ToHex(d, 16), Md5Hex(content));
    EXPECT_EQ(DigestFile((std::string(dir) + "/missing").c_str(), d), 0);
    platform::RemoveTree(dir);

    // The running program's own file.
    auto self = platform::ReadFile(platform::ExecutablePath());
    // Stops here if the program file could not be read, as the comparison below dereferences the
    // result.
    ASSERT_TRUE(self.has_value());
    ASSERT_EQ(DigestProgramFile(d), 1);
    EXPECT_EQ(ToHex(d, 16), Md5Hex(std::string(self->begin(), self->end())));
}

} // namespace
