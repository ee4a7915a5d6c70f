/*
 * Runs a UTF-8 validity check over a table of well-formed and malformed byte strings and compares
 * the answer for each row with the expected one.
 */
#include "platform/framework/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

struct Utf8Case
{
    const char* what;
    // A std::string carries its own length, so the NUL row passes all three bytes; a bare literal
    // would end after the first.
    std::string bytes;
    bool valid;
};

} // namespace

TEST(Utf8Test, AcceptsShortestFormCodePointsAndRefusesEverythingElse)
{
    const Utf8Case cases[] = {
        {"empty", "", true},
        {"ASCII with a NUL", std::string("a\0b", 3), true},
        {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8E\xB2", true},
        {"last code point", "\xF4\x8F\xBF\xBF", true},
        {"stray continuation byte", "\x80", false},
        {"lead byte at the end", "a\xE4\xB8", false},
        {"continuation missing",
         "\xC3"
         "a",
         false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.what;
}
