#pragma once
// The login's uses of the cipher and the digest.
#include <cstdint>
#include <string_view>

// Encrypts one login field of `length` bytes (16, 24 or 32) as a single
// Rijndael block under the configured login key, in ECB mode; the output
// beyond `length` is untouched. False (output untouched) for another length.
bool EncryptLoginField(const uint8_t* in, uint8_t* out, int length);

// The reply to the account server's login challenge: MD5 of the challenge
// key followed by the password text, or of the password followed by the key
// when `passwordFirst` is set (the client information's "passwordencrypt2").
void DigestLoginChallenge(const uint8_t* key, int keyLength, std::string_view password,
                          bool passwordFirst, uint8_t digest[16]);

// MD5 of the running program's own file, read in 1024-byte pieces: 1 when
// written, 0 when the file cannot be opened.
int DigestProgramFile(uint8_t digest[16]);
// The same for a given file.
int DigestFile(const char* path, uint8_t digest[16]);
