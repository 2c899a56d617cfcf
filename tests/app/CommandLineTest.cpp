/*
 * Checks how CommandLine::parse turns an argument list into options, or refuses it with a message.
 * The first test covers accepted lists, including an empty one, and the second runs a table of
 * refused lists against their exact error texts. Parsing returns an optional, so the accepted
 * cases assert that it is filled before reading through it.
 */
#include "app/runner/CommandLine.h"

#include <gtest/gtest.h>

using app::CommandLine;

TEST(CommandLineTest, ReadsEveryOption)
{
    std::string error;
    // "b=" is a valid setting with an empty value, whereas the second test has "=x" refused for
    // its empty key. Repeated --set options add up in the order given.
    std::optional<CommandLine> options = CommandLine::parse(
        {"--data-dir", "/tmp/d", "--content", "c", "--set", "a=1", "--set", "b=", "--scene", "Roulete", "--frames", "5",
         "--seconds", "2.5", "--scenario", "f.scenario", "--headless"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(*options->dataDir, "/tmp/d");
    EXPECT_EQ(*options->contentDir, "c");
    EXPECT_EQ(options->settings, (std::vector<std::string>{"a=1", "b="}));
    EXPECT_EQ(*options->scene, "Roulete");
    EXPECT_EQ(*options->frames, 5);
    EXPECT_FLOAT_EQ(*options->seconds, 2.5f);
    EXPECT_EQ(*options->scenario, "f.scenario");
    EXPECT_TRUE(options->headless);

    // A second list is needed because --headless and --window exclude each other. The scenario may
    // take a screenshot here only because --window is present.
    std::optional<CommandLine> windowed =
        CommandLine::parse({"--scenario", "f.scenario", "--window", "--screenshot", "s.png", "--size", "300x400"}, error);
    ASSERT_TRUE(windowed) << error;
    EXPECT_TRUE(windowed->window);
    EXPECT_EQ(*windowed->screenshot, "s.png");
    EXPECT_EQ(*windowed->windowSize, "300x400");

    std::optional<CommandLine> none = CommandLine::parse({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->frames || none->seconds || none->scenario || none->scene || none->screenshot);
    EXPECT_FALSE(none->headless || none->window);
}

TEST(CommandLineTest, BadOptionsAreRefused)
{
    // "3x" guards against accepting a number with trailing text, and "nan" against a value that
    // number parsers commonly accept. A lone "--fly" must be reported as unknown, not as lacking a
    // value. The two --headless rows put it first and last, so the conflict must be found in
    // either order.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames takes a whole number, got -1"},
        {{"--frames", "3x"}, "--frames takes a whole number, got 3x"},
        {{"--seconds", "nan"}, "--seconds takes a number, got nan"},
        {{"--set", "novalue"}, "--set takes KEY=VALUE, got novalue"},
        {{"--set", "=x"}, "--set takes KEY=VALUE, got =x"},
        {{"--fly", "high"}, "unknown option --fly"},
        {{"--fly"}, "unknown option --fly"},
        {{"--data-dir", ""}, "--data-dir needs a name, got an empty one"},
        {{"--content", ""}, "--content needs a name, got an empty one"},
        {{"--scenario", ""}, "--scenario needs a name, got an empty one"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"stray"}, "unknown option stray"},
        {{"--headless", "--window"}, "--headless cannot go with --window, --screenshot or --size"},
        {{"--screenshot", "s.png", "--headless"}, "--headless cannot go with --window, --screenshot or --size"},
        {{"--scenario", "f", "--screenshot", "s.png"}, "a scenario runs headless: --screenshot needs --window"},
    };
    for (const auto& [args, expected] : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(args, error)) << expected;
        EXPECT_EQ(error, expected);
    }
}
