/*
 * Encrypts and decrypts blocks of 16, 24 or 32 bytes with Rijndael. SetKey checks its input and
 * expands the key into one schedule for encryption and a second, reordered and transformed, for
 * decryption; the block calls refuse to run before it has succeeded. The S-box and round tables
 * are computed on first use and shared by all objects. CipherBlock picks a table-driven routine
 * for 16-byte blocks and a byte-wise one for wider blocks, while EncryptBuffer feeds it block by
 * block and carries the chaining state in m_chain.
 */
#include "net/aes.h"

#include <array>
#include <cstring>

namespace {

// Multiplies by 2 in GF(2^8): when the top bit falls out, 0x1B folds it back in, so 0x40 gives
// 0x80 and 0x80 gives 0x1B.
inline uint8_t XTime(uint8_t x) {
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0x00));
}

// Shift-and-add multiplication: a doubles at each step and is XORed in for each set bit of b. For
// b = 3 the result is a ^ XTime(a).
inline uint8_t GfMul(uint8_t a, uint8_t b) {
    uint8_t r = 0;
    while (b != 0) {
        if (b & 1) r ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return r;
}

struct Boxes {
    std::array<uint8_t, 256> sbox{};
    std::array<uint8_t, 256> inv{};
    // Round tables of the 16-byte fast path: one column of SubBytes then
    // MixColumns, rotated per row.
    std::array<uint32_t, 256> te0{}, te1{}, te2{}, te3{};
    std::array<uint8_t, 30> rcon{};
};

Boxes MakeBoxes() {
    Boxes b;
    for (int x = 0; x < 256; ++x) {
        // Multiplicative inverse in GF(2^8) (0 maps to 0), then the affine map.
        uint8_t invx = 0;
        if (x != 0) {
            for (int y = 1; y < 256; ++y) {
                if (GfMul(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1) {
                    invx = static_cast<uint8_t>(y);
                    break;
                }
            }
        }
        uint8_t s = invx;
        uint8_t r = invx;
        // XORs the inverse with its left rotations by 1 to 4 bits. For x = 1 these are 2, 4, 8 and
        // 16, so s becomes 0x1F and the constant below makes it 0x7C; x = 0 yields 0x63.
        for (int i = 0; i < 4; ++i) {
            r = static_cast<uint8_t>((r << 1) | (r >> 7));
            s ^= r;
        }
        s ^= 0x63;
        b.sbox[static_cast<size_t>(x)] = s;
        b.inv[s] = static_cast<uint8_t>(x);
    }
    for (int x = 0; x < 256; ++x) {
        const uint8_t s = b.sbox[static_cast<size_t>(x)];
        // Packs the S-box byte times the MixColumns factors 2, 1, 1, 3, top byte first; te1 to te3
        // hold the same word rotated right by 8, 16 and 24 bits for rows 1 to 3.
        const uint32_t t = (static_cast<uint32_t>(GfMul(s, 2)) << 24) | (static_cast<uint32_t>(s) << 16) |
                           (static_cast<uint32_t>(s) << 8) | GfMul(s, 3);
        b.te0[static_cast<size_t>(x)] = t;
        b.te1[static_cast<size_t>(x)] = (t >> 8) | (t << 24);
        b.te2[static_cast<size_t>(x)] = (t >> 16) | (t << 16);
        b.te3[static_cast<size_t>(x)] = (t >> 24) | (t << 8);
    }
    uint8_t rc = 1;
    // The longest use is a 16-byte key with 32-byte blocks: 120 words, so the highest index read
    // is 119 / 4 - 1 = 28.
    for (size_t i = 0; i < b.rcon.size(); ++i) {
        b.rcon[i] = rc;
        rc = XTime(rc);
    }
    return b;
}

// Built once, on the first call; C++11 makes the initialisation of a local static thread-safe, so
// concurrent first callers wait for one build.
const Boxes& Tables() {
    static const Boxes boxes = MakeBoxes();
    return boxes;
}

// Rounds by key length (rows) and block length (columns), 16/24/32 bytes.
constexpr int kRounds[3][3] = {{10, 12, 14}, {12, 12, 14}, {14, 14, 14}};

inline int SizeIndex(int bytes) { return bytes == 16 ? 0 : bytes == 24 ? 1 : bytes == 32 ? 2 : -1; }

// Row shifts of ShiftRows for 4, 6 and 8 columns.
inline int Shift(int nb, int row) {
    if (nb == 8) return row == 0 ? 0 : row == 1 ? 1 : row == 2 ? 3 : 4;
    return row;
}

inline uint8_t KeyByte(uint32_t word, int row) { return static_cast<uint8_t>(word >> (24 - 8 * row)); }

inline uint32_t SubWord(uint32_t w) {
    return (static_cast<uint32_t>(Tables().sbox[w >> 24]) << 24) |
           (static_cast<uint32_t>(Tables().sbox[(w >> 16) & 0xFF]) << 16) |
           (static_cast<uint32_t>(Tables().sbox[(w >> 8) & 0xFF]) << 8) | Tables().sbox[w & 0xFF];
}

uint32_t InvMixWord(uint32_t w) {
    const uint8_t a0 = KeyByte(w, 0), a1 = KeyByte(w, 1), a2 = KeyByte(w, 2), a3 = KeyByte(w, 3);
    const uint8_t b0 = GfMul(a0, 14) ^ GfMul(a1, 11) ^ GfMul(a2, 13) ^ GfMul(a3, 9);
    const uint8_t b1 = GfMul(a0, 9) ^ GfMul(a1, 14) ^ GfMul(a2, 11) ^ GfMul(a3, 13);
    const uint8_t b2 = GfMul(a0, 13) ^ GfMul(a1, 9) ^ GfMul(a2, 14) ^ GfMul(a3, 11);
    const uint8_t b3 = GfMul(a0, 11) ^ GfMul(a1, 13) ^ GfMul(a2, 9) ^ GfMul(a3, 14);
    return (static_cast<uint32_t>(b0) << 24) | (static_cast<uint32_t>(b1) << 16) |
           (static_cast<uint32_t>(b2) << 8) | b3;
}

inline uint32_t LoadBE(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}
inline void StoreBE(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

} // namespace

CAES::~CAES() { Wipe(); }

void CAES::Wipe() {
    explicit_bzero(m_encKeys, sizeof m_encKeys);
    explicit_bzero(m_decKeys, sizeof m_decKeys);
    explicit_bzero(m_initChain, sizeof m_initChain);
    explicit_bzero(m_chain, sizeof m_chain);
}

// Keeps only the pointer, so the text must outlive its use through LastError; the callers here
// pass literals.
bool CAES::Fail(const char* text) {
    m_error = text;
    return false;
}

bool CAES::SetKey(const uint8_t* key, const uint8_t* chain, int keyLength, int blockLength) {
    if (key == nullptr) return Fail("Empty key");
    const int ki = SizeIndex(keyLength);
    if (ki < 0) return Fail("Incorrect key length");
    const int bi = SizeIndex(blockLength);
    if (bi < 0) return Fail("Incorrect block length");

    // Runs only after the checks pass, so a rejected call leaves the former key and chain in use.
    // It also zeroes m_initChain, which is what turns a null chain into a zero chain.
    Wipe();
    m_keyLen = keyLength;
    m_blockLen = blockLength;
    // The larger of the two sizes decides: a 16-byte key with 24-byte blocks gets 12 rounds.
    m_rounds = kRounds[ki][bi];
    if (chain != nullptr) std::memcpy(m_initChain, chain, static_cast<size_t>(blockLength));
    std::memcpy(m_chain, m_initChain, sizeof m_chain);

    // Key expansion: Nb * (Nr + 1) words, the first Nk of them the key.
    const int nk = keyLength / 4;
    const int nb = blockLength / 4;
    const int total = nb * (m_rounds + 1);
    uint32_t w[120];
    for (int i = 0; i < nk; ++i) w[i] = LoadBE(key + 4 * i);
    for (int i = nk; i < total; ++i) {
        uint32_t t = w[i - 1];
        // The first word of each group of Nk is rotated left by one byte, substituted and given a
        // round constant; a 32-byte key also substitutes the word where i % 8 is 4. Each word then
        // builds on the one Nk places back.
        if (i % nk == 0) {
            t = SubWord((t << 8) | (t >> 24)) ^ (static_cast<uint32_t>(Tables().rcon[static_cast<size_t>(i / nk - 1)]) << 24);
        } else if (nk > 6 && i % nk == 4) {
            t = SubWord(t);
        }
        w[i] = w[i - nk] ^ t;
    }
    for (int r = 0; r <= m_rounds; ++r) {
        for (int c = 0; c < nb; ++c) m_encKeys[r][c] = w[r * nb + c];
    }
    // Decryption keys: reverse round order, inverse column mixing on the
    // inner rounds.
    for (int r = 0; r <= m_rounds; ++r) {
        for (int c = 0; c < nb; ++c) {
            // Inverse mixing is linear: mixing (state ^ k) equals mixing both apart and XORing the
            // results. Premixed inner keys therefore let DecipherBlock add the key after its
            // column step, in the same order as encryption. The first and last keys meet no mixing
            // and stay as they are.
            const uint32_t k = m_encKeys[m_rounds - r][c];
            m_decKeys[r][c] = (r == 0 || r == m_rounds) ? k : InvMixWord(k);
        }
    }
    explicit_bzero(w, sizeof w);
    m_isKeySet = true;
    m_error = "";
    return true;
}

// Needs 16-byte blocks; each key size works. A table lookup does substitution and column mixing
// for one byte, and taking row r from column c + r does ShiftRows.
void CAES::Encrypt16(const uint8_t* in, uint8_t* out) const {
    const Boxes& boxes = Tables();
    const auto& te0 = boxes.te0;
    const auto& te1 = boxes.te1;
    const auto& te2 = boxes.te2;
    const auto& te3 = boxes.te3;
    uint32_t s0 = LoadBE(in) ^ m_encKeys[0][0];
    uint32_t s1 = LoadBE(in + 4) ^ m_encKeys[0][1];
    uint32_t s2 = LoadBE(in + 8) ^ m_encKeys[0][2];
    uint32_t s3 = LoadBE(in + 12) ^ m_encKeys[0][3];
    for (int r = 1; r < m_rounds; ++r) {
        const uint32_t* k = m_encKeys[r];
        // Each new column reads all four old ones, so the results wait in temporaries until the
        // round is complete.
        const uint32_t t0 = te0[s0 >> 24] ^ te1[(s1 >> 16) & 0xFF] ^ te2[(s2 >> 8) & 0xFF] ^ te3[s3 & 0xFF] ^ k[0];
        const uint32_t t1 = te0[s1 >> 24] ^ te1[(s2 >> 16) & 0xFF] ^ te2[(s3 >> 8) & 0xFF] ^ te3[s0 & 0xFF] ^ k[1];
        const uint32_t t2 = te0[s2 >> 24] ^ te1[(s3 >> 16) & 0xFF] ^ te2[(s0 >> 8) & 0xFF] ^ te3[s1 & 0xFF] ^ k[2];
        const uint32_t t3 = te0[s3 >> 24] ^ te1[(s0 >> 16) & 0xFF] ^ te2[(s1 >> 8) & 0xFF] ^ te3[s2 & 0xFF] ^ k[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    const auto& sb = boxes.sbox;
    const uint32_t* k = m_encKeys[m_rounds];
    // The last round has no MixColumns, so it takes bytes from the plain S-box instead of the
    // round tables.
    auto last = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t key) {
        return ((static_cast<uint32_t>(sb[a >> 24]) << 24) | (static_cast<uint32_t>(sb[(b >> 16) & 0xFF]) << 16) |
                (static_cast<uint32_t>(sb[(c >> 8) & 0xFF]) << 8) | sb[d & 0xFF]) ^
               key;
    };
    StoreBE(out, last(s0, s1, s2, s3, k[0]));
    StoreBE(out + 4, last(s1, s2, s3, s0, k[1]));
    StoreBE(out + 8, last(s2, s3, s0, s1, k[2]));
    StoreBE(out + 12, last(s3, s0, s1, s2, k[3]));
}

void CAES::EncryptGeneric(const uint8_t* in, uint8_t* out) const {
    const int nb = m_blockLen / 4;
    uint8_t s[8][4];
    uint8_t t[8][4];
    for (int c = 0; c < nb; ++c) {
        for (int r = 0; r < 4; ++r) s[c][r] = in[4 * c + r] ^ KeyByte(m_encKeys[0][c], r);
    }
    for (int round = 1; round <= m_rounds; ++round) {
        // SubBytes and ShiftRows together.
        for (int c = 0; c < nb; ++c) {
            // Row r is read from a column further right, wrapping around: with 8 columns, row 2 of
            // column 6 comes from column (6 + 3) % 8 = 1.
            for (int r = 0; r < 4; ++r) t[c][r] = Tables().sbox[s[(c + Shift(nb, r)) % nb][r]];
        }
        for (int c = 0; c < nb; ++c) {
            if (round < m_rounds) {
                const uint8_t a0 = t[c][0], a1 = t[c][1], a2 = t[c][2], a3 = t[c][3];
                const uint8_t all = a0 ^ a1 ^ a2 ^ a3;
                // Expands to 2*a0 ^ 3*a1 ^ a2 ^ a3, the MixColumns sum, with a single doubling per
                // output byte.
                t[c][0] = a0 ^ all ^ XTime(a0 ^ a1);
                t[c][1] = a1 ^ all ^ XTime(a1 ^ a2);
                t[c][2] = a2 ^ all ^ XTime(a2 ^ a3);
                t[c][3] = a3 ^ all ^ XTime(a3 ^ a0);
            }
            for (int r = 0; r < 4; ++r) s[c][r] = t[c][r] ^ KeyByte(m_encKeys[round][c], r);
        }
    }
    for (int c = 0; c < nb; ++c) {
        for (int r = 0; r < 4; ++r) out[4 * c + r] = s[c][r];
    }
}

bool CAES::CipherBlock(const uint8_t* in, uint8_t* out) {
    if (!m_isKeySet) return Fail("Object not Initialized");
    if (m_blockLen == 16) {
        Encrypt16(in, out);
    } else {
        EncryptGeneric(in, out);
    }
    return true;
}

bool CAES::DecipherBlock(const uint8_t* in, uint8_t* out) {
    if (!m_isKeySet) return Fail("Object not Initialized");
    const int nb = m_blockLen / 4;
    uint8_t s[8][4];
    uint8_t t[8][4];
    for (int c = 0; c < nb; ++c) {
        for (int r = 0; r < 4; ++r) s[c][r] = in[4 * c + r] ^ KeyByte(m_decKeys[0][c], r);
    }
    for (int round = 1; round <= m_rounds; ++round) {
        // Inverse ShiftRows and inverse SubBytes.
        for (int c = 0; c < nb; ++c) {
            // Writes to the shifted column that encryption read from, which undoes the move.
            for (int r = 0; r < 4; ++r) t[(c + Shift(nb, r)) % nb][r] = Tables().inv[s[c][r]];
        }
        for (int c = 0; c < nb; ++c) {
            if (round < m_rounds) {
                const uint8_t a0 = t[c][0], a1 = t[c][1], a2 = t[c][2], a3 = t[c][3];
                t[c][0] = GfMul(a0, 14) ^ GfMul(a1, 11) ^ GfMul(a2, 13) ^ GfMul(a3, 9);
                t[c][1] = GfMul(a0, 9) ^ GfMul(a1, 14) ^ GfMul(a2, 11) ^ GfMul(a3, 13);
                t[c][2] = GfMul(a0, 13) ^ GfMul(a1, 9) ^ GfMul(a2, 14) ^ GfMul(a3, 11);
                t[c][3] = GfMul(a0, 11) ^ GfMul(a1, 13) ^ GfMul(a2, 9) ^ GfMul(a3, 14);
            }
            for (int r = 0; r < 4; ++r) s[c][r] = t[c][r] ^ KeyByte(m_decKeys[round][c], r);
        }
    }
    for (int c = 0; c < nb; ++c) {
        for (int r = 0; r < 4; ++r) out[4 * c + r] = s[c][r];
    }
    return true;
}

// m_chain survives the call, so consecutive CBC or CFB calls continue one stream until SetKey
// restarts it. A mode other than those two runs as ECB. The output may be the input buffer itself,
// since each block is read before its place is written.
bool CAES::EncryptBuffer(const uint8_t* in, uint8_t* out, int length, int mode) {
    if (!m_isKeySet) return Fail("Object not Initialized");
    if (length <= 0 || length % m_blockLen != 0) return Fail("Data not multiple of Block Size");
    const int bl = m_blockLen;
    for (int off = 0; off < length; off += bl) {
        const uint8_t* src = in + off;
        uint8_t* dst = out + off;
        if (mode == kCBC) {
            for (int i = 0; i < bl; ++i) m_chain[i] ^= src[i];
            CipherBlock(m_chain, dst);
            std::memcpy(m_chain, dst, static_cast<size_t>(bl));
        } else if (mode == kCFB) {
            uint8_t block[32];
            // Encrypts the previous ciphertext block into a keystream; the data is only XORed with
            // it, and the result feeds the next block.
            CipherBlock(m_chain, block);
            for (int i = 0; i < bl; ++i) dst[i] = block[i] ^ src[i];
            std::memcpy(m_chain, dst, static_cast<size_t>(bl));
        } else {
            CipherBlock(src, dst);
        }
    }
    m_error = "";
    return true;
}
