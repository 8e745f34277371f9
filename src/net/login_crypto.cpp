/*
 * Encrypts login fields with the configured key and computes the MD5 digests of the login
 * challenge and of files. Each function builds its own cipher or digest object, so calls share no
 * state beyond the configuration.
 */
#include "net/login_crypto.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "net/aes.h"
#include "net/md5.h"
#include "net/net_config.h"
#include "platform/core/fs.h"

bool EncryptLoginField(const uint8_t* in, uint8_t* out, int length) {
    if (in == nullptr || out == nullptr || !(length == 16 || length == 24 || length == 32)) return false;
    const NetConfig& config = GetNetConfig();
    uint8_t scratch[128] = {};
    bool ok;
    {
        CAES aes;
        // The length serves as both key and block size, making the field exactly one block. The
        // configured key and chain must each hold at least that many bytes, though ECB does not
        // use the chain.
        ok = aes.SetKey(config.loginKey.data(), config.loginChain.data(), length, length) &&
             aes.EncryptBuffer(in, scratch, length, CAES::kECB);
    } // the cipher wipes its round keys here
    if (ok) std::memcpy(out, scratch, static_cast<size_t>(length));
    explicit_bzero(scratch, sizeof scratch);
    return ok;
}

void DigestLoginChallenge(const uint8_t* key, int keyLength, std::string_view password,
                          bool passwordFirst, uint8_t digest[16]) {
    CMd5 md5;
    const auto* pw = reinterpret_cast<const uint8_t*>(password.data());
    const int pwLength = static_cast<int>(password.size());
    if (passwordFirst) {
        md5.Update(pw, pwLength);
        md5.Update(key, keyLength);
    } else {
        md5.Update(key, keyLength);
        md5.Update(pw, pwLength);
    }
    md5.Final(digest);
}

int DigestFile(const char* path, uint8_t digest[16]) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return 0;
    CMd5 md5;
    uint8_t piece[1024];
    size_t n;
    while ((n = std::fread(piece, 1, sizeof piece, f)) > 0) md5.Update(piece, static_cast<int>(n));
    // fread returns 0 at the end and on an error alike; ferror tells them apart and must be asked
    // before fclose. The digest is written only after a complete read.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return 0;
    md5.Final(digest);
    return 1;
}

int DigestProgramFile(uint8_t digest[16]) {
    const std::string path = platform::ExecutablePath();
    if (path.empty()) return 0;
    return DigestFile(path.c_str(), digest);
}
