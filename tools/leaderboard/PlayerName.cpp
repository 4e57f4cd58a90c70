#include "PlayerName.h"

namespace leaderboard_service {

namespace {

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0 when it is not one
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t SequenceLength(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;  // allowed range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    return length;
}

}  // namespace

std::optional<std::string> PlayerName::Cap(std::string_view raw) {
    if (raw.empty()) return std::nullopt;
    // The whole text must be valid, also the part past the cap that is dropped.
    std::size_t at = 0, kept = 0, count = 0;
    while (at < raw.size()) {
        const std::size_t n = SequenceLength(raw.substr(at));
        if (n == 0) return std::nullopt;
        at += n;
        if (++count <= kMaxCodePoints) kept = at;
    }
    return std::string(raw.substr(0, kept));
}

}  // namespace leaderboard_service
