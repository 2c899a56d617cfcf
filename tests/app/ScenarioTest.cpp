/*
 * Checks how Scenario turns script text into numbered steps with arguments, and how it words its
 * refusals. One test inspects the steps of a well-formed script; the other feeds in bad scripts
 * one by one and compares the error text.
 */
#include "app/runner/Scenario.h"

#include <gtest/gtest.h>

using app::Scenario;

TEST(ScenarioTest, ParsesCommandsQuotesAndComments)
{
    std::string error;
    // The carriage return, the indent and the blank line must leave no trace in the arguments. The
    // name "s" serves as the file name in messages.
    std::optional<Scenario> scenario = Scenario::parse("# setup\n"
                                                       "load test_core_basic\r\n"
                                                       "\n"
                                                       "   type Canvas/Name \"two words \\\"quoted\\\" \\\\\"\n"
                                                       "expect-text \"Main Camera/Label\" \"\"\n",
                                                       "s", error);
    ASSERT_TRUE(scenario) << error;
    ASSERT_EQ(scenario->steps().size(), 3u);
    EXPECT_EQ(scenario->steps()[0].line, 2);
    EXPECT_EQ(scenario->steps()[0].args, std::vector<std::string>{"test_core_basic"});
    EXPECT_EQ(scenario->steps()[1].args, (std::vector<std::string>{"Canvas/Name", "two words \"quoted\" \\"}));
    EXPECT_EQ(scenario->steps()[2].line, 5);
    // A pair of empty quotes is an argument of its own, which gives expect-text the two it takes.
    EXPECT_EQ(scenario->steps()[2].args, (std::vector<std::string>{"Main Camera/Label", ""}));
}

TEST(ScenarioTest, MalformedLinesAreRefusedWithTheirPlace)
{
    // In the two-line scripts a valid first line shows that the reported line follows the bad
    // command. A command nested in wait-for meets the same count and value checks as one standing
    // alone.
    const std::pair<const char*, const char*> cases[] = {
        {"load a\njump b", "s:2: unknown command \"jump\""},
        {"click", "s:1: \"click\" takes 1 argument(s), got 0"},
        {"expect-pref a b c", "s:1: \"expect-pref\" takes 2 argument(s), got 3"},
        {"type x \"open", "s:1: unclosed quote"},
        {"load a\nframes many", "s:2: not a frame count: \"many\""},
        {"frames -1", "s:1: not a frame count: \"-1\""},
        {"seconds 0,5", "s:1: not a number of seconds: \"0,5\""},
        {"seconds inf", "s:1: not a number of seconds: \"inf\""},
        {"expect-active Canvas yes", "s:1: expect-active takes true or false, got \"yes\""},
        {"set-pref bool a 1", "s:1: set-pref takes int, float or string, got \"bool\""},
        {"set-pref int coins 2.5", "s:1: not an int: \"2.5\""},
        {"set-pref float gold x", "s:1: not a float: \"x\""},
        {"wait-for 0 expect-scene a", "s:1: wait-for takes a positive number of seconds, got \"0\""},
        {"wait-for 5 click Canvas", "s:1: wait-for repeats an expect- command, got \"click\""},
        {"wait-for 5 expect-text Canvas", "s:1: \"expect-text\" takes 2 argument(s), got 1"},
        {"wait-for 5 expect-active Canvas maybe", "s:1: expect-active takes true or false, got \"maybe\""},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(Scenario::parse(text, "s", error)) << text;
        EXPECT_EQ(error, expected);
    }
    std::string error;
    EXPECT_FALSE(Scenario::load("/nonexistent/file.scenario", error));
    // No line was read, so the message has a path but no line number.
    EXPECT_EQ(error, "/nonexistent/file.scenario: cannot read the scenario file");
}
