/*
 * Tests host::decode_base64 as a strict decoder of standard Base64. Valid padded text must decode
 * to the expected bytes, and malformed text must fail with its own message and no bytes. Text
 * built here from all 256 byte values must decode back to those bytes.
 */
#include <gtest/gtest.h>

#include "base64.hpp"

namespace {

TEST(Base64, DecodesStandardTextWithPadding) {
    const struct {
        const char* text;
        std::string bytes;
    } cases[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYmFy", "foobar"},
        {"+/+/", "\xfb\xff\xbf"},
        {"AAEC", std::string("\x00\x01\x02", 3)},
        {"44GC", "あ"},
    };
    // The decoder's error is printed only when the check fails, so a failing case shows both the
    // text and the reason.
    for (const auto& c : cases) {
        const host::Base64Decoded out = host::decode_base64(c.text);
        EXPECT_TRUE(out.ok) << c.text << ": " << out.error;
        EXPECT_EQ(out.bytes, c.bytes) << c.text;
    }
}

// Length is checked before characters: "Zm9v\nYmFy" has 9 characters, so it fails on length even
// though the newline is not allowed either. Positions in the messages count from 1.
TEST(Base64, RefusesWhatIsNotStrictStandardBase64) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"Zg", "長さが4の倍数ではありません（2文字）"},
        {"Zm9vY", "長さが4の倍数ではありません（5文字）"},
        {"Zg=", "長さが4の倍数ではありません（3文字）"},
        {"Zm9v\nYmFy", "長さが4の倍数ではありません（9文字）"},
        {"Zm9-", "4文字目に使えない文字があります"},  // URL-safe alphabet
        {"Zm_v", "3文字目に使えない文字があります"},
        {"Zm 9", "3文字目に使えない文字があります"},
        {"Zm9vYmF\xe3", "8文字目に使えない文字があります"},
        {"=Zm9", "1文字目の「=」の位置が正しくありません"},
        {"Z===", "2文字目の「=」の位置が正しくありません"},
        {"Zg==Zm9v", "3文字目の「=」の位置が正しくありません"},  // padding inside the text
        {"Zm=v", "4文字目の「=」の位置が正しくありません"},
        {"Zh==", "最後の文字に余分なビットがあります"},
        {"Zm9=", "最後の文字に余分なビットがあります"},
    };
    for (const auto& c : cases) {
        const host::Base64Decoded out = host::decode_base64(c.text);
        EXPECT_FALSE(out.ok) << c.text;
        EXPECT_EQ(out.error, c.error) << c.text;
        EXPECT_TRUE(out.bytes.empty()) << c.text;
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // Made with: printf '\x00…\xff' | base64 -w0
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Each pass encodes three bytes. 256 = 3 × 85 + 1, so the last group holds only byte 255:
    // group 0xFF0000 gives indexes 63 and 48, which are "/w", then two "=" for the missing bytes.
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned b0 = static_cast<unsigned char>(bytes[i]);
        const unsigned b1 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const unsigned b2 = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        const unsigned group = b0 << 16 | b1 << 8 | b2;
        text += alphabet[group >> 18 & 63];
        text += alphabet[group >> 12 & 63];
        text += i + 1 < bytes.size() ? alphabet[group >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
    const host::Base64Decoded out = host::decode_base64(text);
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(out.bytes, bytes);
}

}  // namespace
