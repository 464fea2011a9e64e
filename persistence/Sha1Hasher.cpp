// SHA-1 through OpenSSL's EVP interface.
#include "persistence/Sha1Hasher.h"

#include <openssl/evp.h>

#include <new>

#include "persistence/DBException.h"

namespace unbroken {

// Owns one OpenSSL digest context for the object's lifetime; each HexDigest call restarts it, so
// no bytes carry over, but two calls must not run on the same object at once.
Sha1Hasher::Sha1Hasher() : _context(EVP_MD_CTX_new()) {
    if (!_context) throw std::bad_alloc();
}

Sha1Hasher::~Sha1Hasher() {
    EVP_MD_CTX_free(_context);
}

std::string Sha1Hasher::HexDigest(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestInit_ex(_context, EVP_sha1(), nullptr) != 1 ||
        EVP_DigestUpdate(_context, bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(_context, digest, &length) != 1)
        throw DBException("SHA-1 failed");
    static const char* digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, and zeros are kept: byte 0x0A becomes "0a", so the length stays fixed.
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 0xF];
    }
    return hex;
}

}  // namespace unbroken
