// Log levels' texts and line format, and the log entry points.

#include <string>

#include <gtest/gtest.h>

#include "rovurivo/utils/LibraryInfo.hpp"
#include "rovurivo/utils/Log.hpp"
#include "rovurivo/utils/LogLevel.hpp"

using rovurivo::utils::LibraryInfo;
using rovurivo::utils::Log;
using rovurivo::utils::LogLevel;
using rovurivo::utils::PosInfos;

class LogLevelTest : public testing::Test {
protected:
    // The widest file name seen so far is static and sets the padding of later lines. Resetting it
    // after each test, failed ones included, keeps the expected widths independent of the order of
    // tests.
    void TearDown() override { LogLevel::reset(); }
};

TEST_F(LogLevelTest, Texts) {
    const struct {
        int level;
        const char* text;
    } cases[] = {{10, "DBG"}, {20, "INF"}, {30, "WRN"}, {40, "ERR"}, {50, "!!!"}, {35, "DBG"}, {0, "DBG"}};
    for (const auto& c : cases) EXPECT_EQ(LogLevel::toString(LogLevel(c.level)), c.text) << c.level;
}

TEST_F(LogLevelTest, FormatLines) {
    const std::string d = "2024-01-02 03:04:05";
    const std::string esc = "\x1b";
    const std::string main = " " + std::string(13, ' ') + "Main.hx";  // 7 characters filled to 20
    // With colour on, an escape code replaces the level text, except when the system is Windows,
    // where the plain form is kept. Line numbers are filled to 4 characters but not cut, as 12345
    // shows. Level 35 falls back to the debug text or, in colour, to code 6.
    const struct {
        LogLevel level;
        bool color;
        const char* system;
        PosInfos pos;
        std::string want;
    } cases[] = {
        {LogLevel::Info, false, "Linux", {"Main.hx", 7},
         d + main + ":   7:  INF: hi"},
        {LogLevel::Error, true, "Windows", {"Main.hx", 12345},
         d + main + ":12345:  ERR: hi"},
        {LogLevel(35), false, "Linux", {"a", 1}, d + " " + std::string(19, ' ') + "a:   1:  DBG: hi"},
        {LogLevel::Warning, true, "Linux", {"Main.hx", 7},
         esc + "[38;5;3m" + d + main + ":   7:  hi" + esc + "[m"},
        {LogLevel(35), true, "Linux", {"Main.hx", 7},
         esc + "[38;5;6m" + d + main + ":   7:  hi" + esc + "[m"},
    };
    // The date and the system name are passed in, so the expected lines depend neither on the
    // clock nor on the platform running the test.
    for (const auto& c : cases)
        EXPECT_EQ(LogLevel::formatWith(c.level, "hi", c.color, c.pos, d, c.system), c.want);
}

TEST_F(LogLevelTest, LongFileNameWidensLaterLinesOnly) {
    const std::string d = "D";
    const std::string name25 = "abcdefghijklmnopqrstuvwxy";
    // A name of 25 characters exceeds the initial width of 20, so it is printed in full without
    // filling and becomes the new width.
    EXPECT_EQ(LogLevel::formatWith(LogLevel::Info, "m", false, {name25, 1}, d, "Linux"),
              "D " + name25 + ":   1:  INF: m");
    EXPECT_EQ(LogLevel::longest, 25);
    // The 5 characters of "short" are now filled to 25, which takes 20 spaces after the one that
    // separates the date. The width does not shrink again.
    EXPECT_EQ(LogLevel::formatWith(LogLevel::Info, "m", false, {"short", 1}, d, "Linux"),
              "D " + std::string(20, ' ') + "short:   1:  INF: m");
    EXPECT_EQ(LogLevel::longest, 25);

    // The real clock gives the date in its fixed shape.
    const std::string line = LogLevel::format(LogLevel::Info, "m", false, {"f", 2});
    // The length check is fatal because the lines after it index into the text. The 19 characters
    // are those of a date, a space and a time.
    ASSERT_GE(line.size(), 19u);
    EXPECT_EQ(line[4], '-');
    EXPECT_EQ(line[10], ' ');
    EXPECT_EQ(line[13], ':');
}

TEST(Log, EntryPointsAcceptAnythingAndDoNothing) {
    // Both captures must begin before the first log call, or output written earlier would go
    // unnoticed.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The calls mix an int, a string object, literals and a double, and the second one leaves the
    // level to its default.
    Log::write(42, LogLevel::Critical);
    Log::write(std::string("x"));
    Log::debug("d");
    Log::info(1.5);
    Log::warning("w");
    Log::error("e");
    Log::critical("c");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_STREQ(LibraryInfo::version, "4.0.1");
    EXPECT_STREQ(LibraryInfo::releasenote, "See CHANGELOG.md");
}
