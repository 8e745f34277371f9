#pragma once
// The Rijndael block cipher with 16-, 24- or 32-byte keys and blocks (with
// 16-byte blocks it is AES). Failures are reported by a false result and a
// text from LastError(); the key material is wiped when the object dies.
#include <cstdint>

class CAES {
public:
    enum Mode { kECB = 0, kCBC = 1, kCFB = 2 };

    CAES() = default;
    virtual ~CAES();
    CAES(const CAES&) = delete;
    CAES& operator=(const CAES&) = delete;

    // Checks the lengths, copies the first block-length bytes of `chain`
    // (may be null: a zero chain) and expands the key. Fails with "Empty
    // key", "Incorrect key length" or "Incorrect block length".
    bool SetKey(const uint8_t* key, const uint8_t* chain, int keyLength, int blockLength);
    // One block of m_blockLen bytes. Fails with "Object not Initialized".
    bool CipherBlock(const uint8_t* in, uint8_t* out);
    // The inverse of CipherBlock.
    bool DecipherBlock(const uint8_t* in, uint8_t* out);
    // A whole number of blocks in ECB, CBC or CFB mode. Fails with "Object
    // not Initialized" or "Data not multiple of Block Size".
    bool EncryptBuffer(const uint8_t* in, uint8_t* out, int length, int mode);

    // The text of the last failure; empty after success.
    const char* LastError() const { return m_error; }
    int Rounds() const { return m_rounds; }
    int BlockLength() const { return m_blockLen; }

private:
    bool Fail(const char* text);
    void EncryptGeneric(const uint8_t* in, uint8_t* out) const;
    void Encrypt16(const uint8_t* in, uint8_t* out) const;
    void Wipe();

    bool m_isKeySet = false;
    uint32_t m_encKeys[15][8] = {};
    uint32_t m_decKeys[15][8] = {};
    int m_keyLen = 0;
    int m_blockLen = 0;
    int m_rounds = 0;
    uint8_t m_initChain[32] = {};
    uint8_t m_chain[32] = {};
    const char* m_error = "";
};
