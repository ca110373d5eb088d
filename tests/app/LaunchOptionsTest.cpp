/*
 * Feeds argument lists to the command-line parser and checks both the options it fills in and its
 * verdict: whether to run, the exit code and the message. A helper supplies the program name, so
 * the tests list only real options.
 */
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace palomir {
namespace {

// The name goes in at index 0, where a C program expects its own name. The list is taken by value,
// so callers can still use args[0] for the first option in their messages.
LaunchParse Parse(std::vector<const char*> args, LaunchOptions& options)
{
    args.insert(args.begin(), "palomir");
    return ParseLaunchOptions(static_cast<int>(args.size()), args.data(), options);
}

TEST(LaunchOptions, ReadEveryOption)
{
    LaunchOptions options;
    const auto parse =
        Parse({"--data-dir", "/tmp/d", "--server", "http://127.0.0.1:8080/", "--size", "1024x768",
               "--fullscreen", "--developer", "--open-world", "Snow", "--seed", "-999999"},
              options);
    ASSERT_TRUE(parse.run) << parse.message;
    EXPECT_EQ(options.dataDir, "/tmp/d");
    // The trailing slash of the given address is dropped.
    EXPECT_EQ(options.serverUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(options.width, 1024);
    EXPECT_EQ(options.height, 768);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_TRUE(options.developer);
    EXPECT_EQ(options.openWorld, "Snow");
    // A value may start with a dash: after --seed the next argument is read as a number and not as
    // an option.
    EXPECT_EQ(options.openWorldSeed, -999999);
}

TEST(LaunchOptions, DefaultToAWindowedPlayerGame)
{
    LaunchOptions options;
    ASSERT_TRUE(Parse({}, options).run);
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
    EXPECT_FALSE(options.developer);
    EXPECT_TRUE(options.serverUrl.empty());
}

// Leaving without running is no failure here: run is false as for a bad option, but the exit code
// is 0 and not 1.
TEST(LaunchOptions, HelpAndVersionExitCleanly)
{
    for (const char* option : {"--help", "--version"}) {
        LaunchOptions options;
        const auto parse = Parse({option}, options);
        EXPECT_FALSE(parse.run);
        EXPECT_EQ(parse.exitCode, 0);
        EXPECT_FALSE(parse.message.empty());
    }
    LaunchOptions options;
    const auto help = Parse({"--help"}, options);
    for (const char* named :
         {"--data-dir", "--server", "--size", "--fullscreen", "--developer", "--version"}) {
        EXPECT_NE(help.message.find(named), std::string::npos) << named;
    }
}

TEST(LaunchOptions, ABadOptionIsOneSentenceAndExitOne)
{
    // The lists cover an unknown option, sizes with one part, three parts, a non-number or too
    // small a value, a server with the wrong scheme or no host, and an option whose value is
    // missing.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},
        {"--size", "1280"},
        {"--size", "10x10"},
        {"--size", "ax720"},
        {"--size", "1280x720x3"},
        {"--server", "ftp://host"},
        {"--server", "http://"},
        {"--data-dir"},
    };
    for (const auto& args : bad) {
        LaunchOptions options;
        const auto parse = Parse(args, options);
        EXPECT_FALSE(parse.run) << args[0];
        EXPECT_EQ(parse.exitCode, 1) << args[0];
        EXPECT_EQ(parse.message.find('\n'), std::string::npos) << parse.message;
    }
}

} // namespace
} // namespace palomir
