/*
 * Checks that a LogCapture holds the lines logged during its own lifetime, by level, and that a
 * later one starts afresh.
 */
#include "engine/services/LogCapture.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(LogCaptureTest, RecordsLinesByLevelWhileAlive)
{
    Log::info("before");
    {
        LogCapture capture;
        Log::warning("careful");
        Log::error("broken \"x\"");
        EXPECT_TRUE(capture.has(LogLevel::Error, "broken \"x\""));
        EXPECT_FALSE(capture.has(LogLevel::Info, "before"));
        EXPECT_TRUE(capture.hasFragment(LogLevel::Warning, "care"));
        EXPECT_EQ(capture.count(LogLevel::Error), 1u);
    }
    LogCapture later;
    // Only this line may show up, not those the first capture saw.
    Log::info("after");
    EXPECT_EQ(later.lines(LogLevel::Info), std::vector<std::string>{"after"});
}
