/*
 * Checks how calls made through JavaBridge reach the installed host and how answers and failures
 * come back. With no host, a call is logged and yields the default of its result type. With a
 * SimulatedHost, the call is recorded along with its typed arguments and then answered from
 * policies or settings, and a missing method or a result of the wrong type throws Failure. The
 * bridge holds one host at a time, so the tests also cover who owns that place after an install
 * and after a host is destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/host/host_names.h"
#include "platform/host/java_bridge.h"
#include "platform/host/simulated_host.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;
namespace names = platform::host_names;

namespace {

const std::string kActivity = names::MainActivityClass;

class JavaBridgeTest : public fixtures::EngineTest {
protected:
    // Installs the host after the engine set-up, so every test of this fixture starts with a host
    // that answers. Its action log is off to keep its own lines out of the captured log.
    void SetUp() override {
        EngineTest::SetUp();
        host.logActions = false;
        host.Install();
    }
    SimulatedHost host;
};

// Uses no fixture, because the fixture would install a host. It therefore captures the log itself
// and has to switch the console echo back on before it ends.
TEST(JavaBridgeWithoutHost, CallsAreLoggedAndResultsAreDefaults) {
    Debug::SetConsoleEcho(false);
    LogCapture log;
    // Clears the bridge explicitly, so that the result does not depend on which tests ran earlier
    // in the process.
    JavaBridge::SetHost(nullptr);
    JavaBridge::CallStatic(kActivity, names::ShowNative, 1, 2, 3);
    EXPECT_EQ(JavaBridge::CallStatic<int>(kActivity, "count"), 0);
    EXPECT_EQ(JavaBridge::CallStatic<std::string>(kActivity, "name", "x"), "");
    EXPECT_FALSE(JavaBridge::CallStatic<bool>(kActivity, "flag"));
    EXPECT_EQ(JavaBridge::CallActivityInt(names::GetGGtype), 0);
    EXPECT_EQ(JavaBridge::CallObjectString(names::CountryCodeClass, names::GetCountryCode), "");
    Debug::SetConsoleEcho(true);
    EXPECT_TRUE(log.Contains(LogType::Log,
                             "JavaBridge: no host; com.game.common.VelmoMainActivity.showNative(1, 2, 3) ignored"));
    EXPECT_TRUE(log.Contains(LogType::Log, "JavaBridge: no host; currentActivity.getGGtype() ignored"));
    // Six calls were made above, and each leaves one line.
    EXPECT_EQ(log.Count(LogType::Log), 6);
}

TEST_F(JavaBridgeTest, StaticCallsReachTheHostWithTheirTypedArguments) {
    JavaBridge::CallStatic(kActivity, names::Slts, 7, "tip");
    JavaBridge::CallStatic(kActivity, "setVolume", 0.5f, true, std::string("music"));
    JavaBridge::CallStatic(kActivity, names::HideBanner);

    ASSERT_EQ(host.calls().size(), 3u);
    const HostCall& slts = host.calls()[0];
    EXPECT_EQ(slts.className, kActivity);
    EXPECT_EQ(slts.method, "slts");
    ASSERT_EQ(slts.args.size(), 2u);
    // std::get throws when the variant holds another type, so these lines check the argument's
    // type as well as its value. The literal "tip" arrives as a std::string.
    EXPECT_EQ(std::get<int>(slts.args[0]), 7);
    EXPECT_EQ(std::get<std::string>(slts.args[1]), "tip");
    EXPECT_EQ(slts.Text(), "com.game.common.VelmoMainActivity.slts(7, \"tip\")");

    const HostCall& volume = host.calls()[1];
    EXPECT_EQ(std::get<float>(volume.args[0]), 0.5f);
    EXPECT_EQ(std::get<bool>(volume.args[1]), true);
    EXPECT_EQ(std::get<std::string>(volume.args[2]), "music");
    EXPECT_TRUE(host.calls()[2].args.empty());
    EXPECT_EQ(host.CallCount(names::HideBanner), 1);
}

TEST_F(JavaBridgeTest, ResultsComeBackAsTheirTypeAndAnotherTypeFails) {
    host.SetPolicy("getChannel", HostPolicy::Returns(std::string("store")));
    host.SetPolicy("getCoins", HostPolicy::Returns(40));
    EXPECT_EQ(JavaBridge::CallStatic<std::string>(kActivity, "getChannel"), "store");
    EXPECT_EQ(JavaBridge::CallStatic<int>(kActivity, "getCoins"), 40);
    EXPECT_EQ(JavaBridge::CallStatic<float>(kActivity, "unscripted"), 0.0f);   // nothing: the default
    // A try block rather than EXPECT_THROW, because the message is compared too. ADD_FAILURE
    // covers the path where nothing is thrown.
    try {
        JavaBridge::CallStatic<int>(kActivity, "getChannel");
        ADD_FAILURE() << "a string answered an int call";
    } catch (const Failure& f) {
        EXPECT_STREQ(f.what(), "JavaBridge: com.game.common.VelmoMainActivity.getChannel returned string, not int");
    }
}

// A component that asks the activity for the ad mode in its Update, as the ad manager does.
class ModeReader : public Behaviour {
    COMPONENT(ModeReader)
public:
    // Starts at a value the host never answers with in these tests, so -1 afterwards means the
    // assignment did not happen.
    int mode = -1;
    bool finishedStep = false;
    void Update() override {
        mode = JavaBridge::CallActivityInt(host_names::GetGGtype);
        finishedStep = true;
    }
};

TEST_F(JavaBridgeTest, ActivityQueriesAnswerFromTheSettingsAndAMissingOneFails) {
    // 3 and 0 are the simulated host's settings before a test changes them.
    EXPECT_EQ(JavaBridge::CallActivityInt(names::GetGGtype), 3);
    EXPECT_EQ(JavaBridge::CallActivityInt(names::GetLanguageType), 0);
    host.set_adMode(1);
    host.set_languageType(2);
    EXPECT_EQ(JavaBridge::CallActivityInt(names::GetGGtype), 1);
    EXPECT_EQ(JavaBridge::CallActivityInt(names::GetLanguageType), 2);

    host.RemoveActivityMethod(names::GetGGtype);
    EXPECT_THROW(JavaBridge::CallActivityInt(names::GetGGtype), Failure);
    EXPECT_THROW(JavaBridge::CallActivityInt("getNothing"), Failure);
    // A failed call is still recorded, marked as failed, so the host's history shows attempts as
    // well as successes.
    const HostCall* last = host.LastCall(names::GetGGtype);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->failed);
    EXPECT_EQ(last->className, SimulatedHost::activityName);

    // In a hook the failure aborts the rest of the step and the engine logs it.
    auto* reader = GameObject::Create("ADManager")->AddComponent<ModeReader>();
    Frame();
    // The exception leaves Update before either field is written, yet Frame itself returns
    // normally and the next frame calls Update again.
    EXPECT_FALSE(reader->finishedStep);
    EXPECT_EQ(reader->mode, -1);
    EXPECT_TRUE(log.Contains(LogType::Exception, "NoSuchMethodError: no method getGGtype()I on the current activity"));

    host.set_adMode(0);   // the method is back
    Frame();
    EXPECT_TRUE(reader->finishedStep);
    EXPECT_EQ(reader->mode, 0);
}

TEST_F(JavaBridgeTest, AStaticMethodTheHostLacksFailsWithoutSideEffects) {
    // The Missing policy makes the call throw. The checks below make sure that it neither
    // schedules an outcome nor marks a video as showing.
    host.SetPolicy(names::ShowVideo, HostPolicy::Missing());
    try {
        JavaBridge::CallStatic(kActivity, names::ShowVideo);
        ADD_FAILURE() << "the missing method answered";
    } catch (const Failure& f) {
        EXPECT_STREQ(f.what(), "NoSuchMethodError: no static method showVideo in class com.game.common.VelmoMainActivity");
    }
    EXPECT_TRUE(host.LastCall(names::ShowVideo)->failed);
    EXPECT_EQ(host.scheduledCount(), 0u);
    EXPECT_FALSE(host.IsShowing("video"));
}

TEST_F(JavaBridgeTest, JavaObjectStringMethods) {
    EXPECT_EQ(JavaBridge::CallObjectString(names::CountryCodeClass, names::GetCountryCode), "US");
    host.SetObjectString(names::CountryCodeClass, names::GetCountryCode, "CN");
    EXPECT_EQ(JavaBridge::CallObjectString(names::CountryCodeClass, names::GetCountryCode), "CN");
    // A class with no string set for it throws rather than giving an empty result, unlike a call
    // made without a host.
    EXPECT_THROW(JavaBridge::CallObjectString("com.tool.Missing", names::GetCountryCode), Failure);
}

TEST_F(JavaBridgeTest, TheHostLeavesTheBridgeWhenDestroyed) {
    {
        // Installing a second host pushes the fixture's host out. When this one is destroyed at
        // the end of the block, the bridge is left empty; the earlier host does not get its place
        // back.
        SimulatedHost other;
        other.Install();
        EXPECT_EQ(JavaBridge::host(), &other);
        EXPECT_FALSE(host.installed());
    }
    EXPECT_EQ(JavaBridge::host(), nullptr);
    // Being replaced also took the fixture's host off the engine's module list.
    EXPECT_FALSE(Engine::Instance().HasModule(&host));
}

} // namespace
