// Code-point strings: lengths, indexes and substrings by code point, encodings of one code
// point, and truncated sequences.
#include <gtest/gtest.h>

#include <stdexcept>

#include "rovurivo/utils/Utf8String.hpp"

using rovurivo::utils::Utf8String;

namespace {
// Five code points of 1, 2, 3, 4 and 1 bytes, 11 bytes in all, so from index 2 on a byte offset
// and a code point index no longer agree.
const std::string kText = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z
}

TEST(Utf8String, LengthAndIndexCountCodePoints) {
    EXPECT_EQ(Utf8String::get_length(""), 0);
    EXPECT_EQ(Utf8String::get_length("\xC3\xA9\xC3\xA8"), 2);
    EXPECT_EQ(Utf8String::get_length(kText), 5);
    struct Case {
        int pos;
        std::int32_t code;
    };
    // A negative index reads the first code point, and one at or past the end gives 0 instead of
    // raising.
    for (const Case c : {Case{-3, 'a'}, Case{0, 'a'}, Case{1, 0xE9}, Case{2, 0x20AC}, Case{3, 0x1F600}, Case{4, 'z'},
                         Case{5, 0}, Case{99, 0}})
        EXPECT_EQ(Utf8String::charCodeAt(kText, c.pos), c.code) << "pos " << c.pos;
}

TEST(Utf8String, CharAtSubstrConcat) {
    EXPECT_EQ(Utf8String::charAt(kText, 1), "\xC3\xA9");
    EXPECT_EQ(Utf8String::charAt(kText, 2), "\xE2\x82\xAC");
    EXPECT_EQ(Utf8String::charAt(kText, 3), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8String::get_length(Utf8String::charAt(kText, 3)), 1);
    // Start and count are both in code points: two of them from index 1 are five bytes here. A
    // count past the end is cut short, a start at the end gives an empty string, and a negative
    // start counts as 0.
    EXPECT_EQ(Utf8String::substr(kText, 1, 2), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(Utf8String::substr(kText, 5, 3), "");
    EXPECT_EQ(Utf8String::substr(kText, 3, 100), "\xF0\x9F\x98\x80z");
    EXPECT_EQ(Utf8String::substr(kText, -1, 1), "a");
    EXPECT_EQ(Utf8String::substr(kText, 0, 0), "");
    EXPECT_EQ(Utf8String::concat("", "\xC3\xA9"), "\xC3\xA9");
}

TEST(Utf8String, FromCharCodeEncodesEveryLength) {
    EXPECT_EQ(Utf8String::fromCharCode('A'), "A");
    EXPECT_EQ(Utf8String::fromCharCode(0xE9), "\xC3\xA9");
    EXPECT_EQ(Utf8String::fromCharCode(8364), "\xE2\x82\xAC");
    EXPECT_EQ(Utf8String::fromCharCode(0x1F600), "\xF0\x9F\x98\x80");
    // Not a code point: the replacement character instead of bytes no decoder accepts.
    EXPECT_EQ(Utf8String::fromCharCode(-1), "\xEF\xBF\xBD");
    // The first value above the Unicode range, which ends at 0x10FFFF.
    EXPECT_EQ(Utf8String::fromCharCode(0x110000), "\xEF\xBF\xBD");
}

TEST(Utf8String, TruncatedSequencesRaise) {
    // Each string lacks just the last byte of a sequence of two, three or four bytes; the middle
    // one has valid text before it.
    for (const std::string bad : {"\xC3", "ab\xE2\x82", "\xF0\x9F\x98"}) {
        // The inner handler checks the message and then rethrows, because EXPECT_THROW has to see
        // the exception leave the block.
        EXPECT_THROW(
            {
                try {
                    Utf8String::get_length(bad);
                } catch (const std::runtime_error& e) {
                    EXPECT_STREQ(e.what(), "Invalid UTF8");
                    throw;
                }
            },
            std::runtime_error);
        // The count of 5 exceeds what each string holds, so the walk has to reach the broken end.
        EXPECT_THROW(Utf8String::substr(bad, 0, 5), std::runtime_error);
    }
    // A stray continuation byte starts a two-byte step; the index past the end reads 0.
    EXPECT_EQ(Utf8String::get_length("\x80x"), 1);
    EXPECT_EQ(Utf8String::charCodeAt("ab", 2), 0);
}
