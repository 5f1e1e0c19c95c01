/*
 * Checks that a LogCapture keeps messages logged during its lifetime under their own level.
 */
#include <gtest/gtest.h>
#include "platform/log/debug.h"

using namespace platform;

TEST(DebugLog, CaptureReadsExactTextsPerLevel) {
    LogCapture capture;
    Debug::SetConsoleEcho(false);
    Debug::Log("a");
    Debug::LogWarning("b");
    Debug::LogError("c");
    Debug::LogException(Failure("PoolManager is not initialized"));
    Debug::SetConsoleEcho(true);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "b"));
    EXPECT_FALSE(capture.Contains(LogType::Error, "b"));
    // Comparing the whole list shows that the exception's message is stored once, without a
    // prefix.
    EXPECT_EQ(capture.Texts(LogType::Exception), std::vector<std::string>{"PoolManager is not initialized"});
    EXPECT_EQ(capture.Count(LogType::Log), 1);
}
