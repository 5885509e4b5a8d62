#include <gtest/gtest.h>

#include "project/cipher.h"
#include "project/settings.h"

using namespace qingwu;

namespace {
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}
}  // namespace

// Expected bytes come from an independent DES (OpenSSL's des-ecb with the
// bit-reversed folded key d66ef62e4ea60e00 for "kvotrep"), not from this code.
TEST(Cipher, MatchesIndependentDes) {
    struct Case { std::string plain; std::string cipherHex; };
    const Case cases[] = {
        {"hello", "79434179843858c9a8ed7bb35fe67b25"},
        {"abcd", "ce49ef8ca146fe83"},
        {"\xB6\xA8\xD2\xE5\xD4\xAA\xCB\xD8" "abcd", "282d92a703085cb2dcadee482e1c55a3"},  // 定义元素abcd in GBK
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex(encipherData(c.plain, kProjectPassword)), c.cipherHex) << c.plain;
    }
}

TEST(Cipher, LengthsFollowTheFraming) {
    EXPECT_EQ(encipherData("", kProjectPassword), "");
    EXPECT_EQ(decipherData("", kProjectPassword), "");
    EXPECT_EQ(encipherData("1234", kProjectPassword).size(), 8u);
    EXPECT_EQ(encipherData("12345", kProjectPassword).size(), 16u);
    EXPECT_EQ(encipherData(std::string(12, 'x'), kProjectPassword).size(), 16u);
    EXPECT_EQ(encipherData(std::string(13, 'x'), kProjectPassword).size(), 24u);
}

TEST(Cipher, RoundTripsAnyBytes) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    for (size_t n : {1u, 3u, 4u, 5u, 8u, 255u, 256u}) {
        std::string plain = all.substr(0, n);
        EXPECT_EQ(decipherData(encipherData(plain, kProjectPassword), kProjectPassword), plain) << n;
    }
}

TEST(Cipher, RejectsDamagedInput) {
    std::string good = encipherData("hello world", kProjectPassword);  // 16 bytes
    EXPECT_EQ(decipherData(good.substr(0, 15), kProjectPassword), "");    // not a multiple of 8
    EXPECT_EQ(decipherData(good + good.substr(0, 8), kProjectPassword), "");  // stored length too short for 24
    EXPECT_EQ(decipherData(std::string(8, '\0'), kProjectPassword), "");  // garbage length
    EXPECT_EQ(decipherData(good, "another"), "");                          // wrong password
    // Only the first 8 bytes: stored length 11 no longer fits.
    EXPECT_EQ(decipherData(good.substr(0, 8), kProjectPassword), "");
}
