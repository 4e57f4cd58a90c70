/*
 * Pins down the token helpers: issued tokens pass the form check and do not repeat, hashes match
 * known digests, and two hashes are the same only when equal in full.
 */
#include "Tokens.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using leaderboard_service::Tokens;

namespace {

TEST(TokensTest, IssuedTokensAreWellFormedAndNeverRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string token = Tokens::Issue();
        EXPECT_TRUE(Tokens::WellFormed(token)) << i;
        // The insert reports false for a token already in the set.
        EXPECT_TRUE(seen.insert(token).second) << i;
    }
}

TEST(TokensTest, HashIsSha256InHex) {
    EXPECT_EQ(Tokens::Hash("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Tokens::Hash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(TokensTest, OnlyIdenticalHashesAreTheSame) {
    const std::string hash = Tokens::Hash("abc");
    // A change in the last of 64 characters, and below a 63-character prefix, catch a comparison
    // that stops early.
    std::string lastDiffers = hash;
    lastDiffers.back() = lastDiffers.back() == '0' ? '1' : '0';
    EXPECT_TRUE(Tokens::SameHash(hash, Tokens::Hash("abc")));
    EXPECT_FALSE(Tokens::SameHash(hash, lastDiffers));
    EXPECT_FALSE(Tokens::SameHash(hash, hash.substr(0, 63)));
    EXPECT_FALSE(Tokens::SameHash(hash, ""));
}

}  // namespace
