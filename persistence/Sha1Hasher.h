// SHA-1 of a text or of bytes through OpenSSL's libcrypto, written as 40 lower-case hexadecimal
// digits. Integrity hashes of the user database and file hashes both use this form.
#pragma once

#include <string>
#include <string_view>

namespace unbroken {

class Sha1Hasher {
  public:
    std::string HexDigest(std::string_view bytes);
};

}  // namespace unbroken
