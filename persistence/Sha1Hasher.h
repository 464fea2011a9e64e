// SHA-1 of a text or of bytes through OpenSSL's libcrypto, written as 40 lower-case hexadecimal
// digits. Integrity hashes of the user database and file hashes both use this form.
#pragma once

#include <string>
#include <string_view>

typedef struct evp_md_ctx_st EVP_MD_CTX;

namespace unbroken {

class Sha1Hasher {
  public:
    Sha1Hasher();
    ~Sha1Hasher();
    Sha1Hasher(const Sha1Hasher&) = delete;
    Sha1Hasher& operator=(const Sha1Hasher&) = delete;

    std::string HexDigest(std::string_view bytes);

  private:
    // Kept across calls: a table hashes once per protected field it loads or saves.
    EVP_MD_CTX* _context;
};

}  // namespace unbroken
