/*
 * Makes, checks, hashes and compares tokens. Kernel random bytes become a hex token, and hashing
 * works on that text, not on the raw bytes behind it. A failing random source or digest throws, so
 * no partly filled result is returned. No state is shared between calls.
 */
#include "Tokens.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace leaderboard_service {

namespace {

constexpr char kHex[] = "0123456789abcdef";

std::string ToHex(const unsigned char* bytes, std::size_t n) {
    std::string out(n * 2, '0');
    for (std::size_t i = 0; i < n; ++i) {
        // High half first: 0xa7 becomes "a7".
        out[2 * i] = kHex[bytes[i] >> 4];
        out[2 * i + 1] = kHex[bytes[i] & 0x0f];
    }
    return out;
}

// Falls back to the device only on kernels without getrandom.
void ReadUrandom(unsigned char* into, std::size_t n) {
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("no random source");
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, into + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        // A read of 0 bytes counts as failure too; otherwise the loop would never end.
        if (r <= 0) {
            ::close(fd);
            throw std::runtime_error("random source failed");
        }
        got += static_cast<std::size_t>(r);
    }
    ::close(fd);
}

void FillRandom(unsigned char* into, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::getrandom(into + got, n - got, 0);
        if (r < 0 && errno == EINTR) continue;
        // Continues at got, so bytes already delivered are kept.
        if (r < 0 && errno == ENOSYS) return ReadUrandom(into + got, n - got);
        if (r < 0) throw std::runtime_error("random source failed");
        got += static_cast<std::size_t>(r);
    }
}

}  // namespace

std::string Tokens::Issue() {
    std::array<unsigned char, kLength / 2> bytes{};
    FillRandom(bytes.data(), bytes.size());
    std::string token = ToHex(bytes.data(), bytes.size());
    // A plain memset on a buffer about to die could be optimised away; this call is not.
    OPENSSL_cleanse(bytes.data(), bytes.size());
    return token;
}

bool Tokens::WellFormed(std::string_view token) {
    if (token.size() != kLength) return false;
    // Uppercase is refused, since Hash would give a different result for the same digits in
    // another case.
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string Tokens::Hash(std::string_view token) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    // Only the first length bytes are the digest, 32 for SHA-256; the buffer is sized for the
    // largest one.
    return ToHex(digest.data(), length);
}

bool Tokens::SameHash(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The time taken depends on the length, not on where the first difference lies.
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace leaderboard_service
