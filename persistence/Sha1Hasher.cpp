// SHA-1 through OpenSSL's own SHA-1 calls rather than its EVP interface: EVP finds the digest
// through OpenSSL's providers, and a static link (the web page's) then carries nearly every
// algorithm with them, about a fifth of the page's code. The calls are marked deprecated in
// OpenSSL 3 but kept, and give the same digest.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "persistence/Sha1Hasher.h"

#include <openssl/sha.h>

#include "persistence/DBException.h"

namespace unbroken {

std::string Sha1Hasher::HexDigest(std::string_view bytes) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA_CTX context;
    if (SHA1_Init(&context) != 1 || SHA1_Update(&context, bytes.data(), bytes.size()) != 1 ||
        SHA1_Final(digest, &context) != 1)
        throw DBException("SHA-1 failed");
    static const char* digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(SHA_DIGEST_LENGTH * 2);
    for (unsigned char byte : digest) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

}  // namespace unbroken
