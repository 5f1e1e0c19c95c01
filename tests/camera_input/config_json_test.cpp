/*
 * Feeds camera parameter text to the config components from a temporary data folder and checks the
 * resulting sets, current values, warnings and written text. A component loads its text as soon as
 * it is added to an active object, so each test writes its files first and then calls Make. Reads
 * that name a set return what that set stores; reads without one return the current values, which
 * ease toward the selected set as frames pass. Written text is checked by making a second
 * component that loads it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "camera_input/config/collision_config.h"
#include "camera_input/config/dead_config.h"
#include "camera_input/config/io.h"
#include "camera_input/config/third_person_config.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

// A data folder of its own: the file form under Prefabs/Managers/GameCamera/Resources/Config/,
// the built-in resource under Config/.
class ConfigJsonTest : public fixtures::EngineTest {
protected:
    // Root of this process's data folder, which exists from SetUp to TearDown.
    std::filesystem::path data;

    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's files.
        // Clearing the folder first removes what an earlier run with the same id may have left,
        // which would otherwise be loaded as parameters.
        data = std::filesystem::temp_directory_path() / ("camera_config_json_" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Application::SetDataPath(data.string());
    }
    void TearDown() override {
        Application::SetDataPath("");
        std::filesystem::remove_all(data);
        EngineTest::TearDown();
    }
    void WriteFile(const std::string& className, const std::string& text) {
        // ResourceDir follows the data path, so this works only after SetUp has set it.
        IO::WriteTextFile(Config::ResourceDir() + className + ".json", text);
    }
    void WriteResource(const std::string& className, const std::string& text) {
        IO::WriteTextFile((data / "Config" / (className + ".json")).string(), text);
    }
    template <class C>
    C* Make() {
        // Every call makes a new object and component, so a second Make reads the files again
        // while the first component keeps its values.
        return GameObject::Create("Mode")->AddComponent<C>();
    }
};

TEST_F(ConfigJsonTest, PathsFollowTheDataFolderAndTheClassName) {
    auto* config = Make<ThirdPersonConfig>();
    EXPECT_EQ(Config::ResourceDir(), data.string() + "/Prefabs/Managers/GameCamera/Resources/Config/");
    EXPECT_EQ(config->DefaultConfigPath(), Config::ResourceDir() + "ThirdPersonConfig.json");
    // Having neither a file nor a resource is a normal case: the built-in sets apply and nothing
    // is logged.
    EXPECT_EQ(config->ResourceAsset, nullptr);   // no resource in this folder
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(ConfigJsonTest, AResourceTextOverridesOneParameter) {
    // A Range lists its value, minimum and maximum, so 30 is the value and 120 the maximum. Only
    // what the text names changes: the FOV of MeleeAim stays at 40. The comment inside the text is
    // there to show that the reader accepts one.
    WriteResource("ThirdPersonConfig", R"({
        // hand-written: no type names
        "Aim": {"FOV": ["Range", 30, 10, 120]},
        "Transitions": {"Aim": 0.5}
    })");
    auto* config = Make<ThirdPersonConfig>();
    ASSERT_NE(config->ResourceAsset, nullptr);
    EXPECT_FLOAT_EQ(config->GetFloat("Aim", "FOV"), 30.0f);
    EXPECT_FLOAT_EQ(config->GetFloatMax("Aim", "FOV"), 120.0f);
    EXPECT_FLOAT_EQ(config->GetFloat("MeleeAim", "FOV"), 40.0f);
    EXPECT_FLOAT_EQ(*config->Transitions.Find("Aim"), 0.5f);
    EXPECT_EQ(config->GetCurrentMode(), "Default");
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 60.0f);
    EXPECT_EQ(log.Count(LogType::Warning), 0);

    // The switch eases over the text's 0.5 s.
    config->SetCameraMode("Aim");
    Frames(12, 0.02f);   // t = 0.48
    EXPECT_GT(config->GetFloat("FOV"), 30.0f);
    // 12 + 13 frames of 0.02 s make 0.5 s, the whole transition, so the value has to be on the
    // goal and not just near it.
    Frames(13, 0.02f);
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 30.0f);
}

TEST_F(ConfigJsonTest, TheDataFolderFileTakesPrecedenceOverTheResource) {
    // Each text sets a different parameter, which shows that the two are not merged: with the file
    // present, MinDistance keeps its built-in 0.5 instead of the resource's 1.
    WriteResource("CollisionConfig", R"({"Default": {"MinDistance": ["Range", 1, 0, 10]}})");
    WriteFile("CollisionConfig", R"({"Default": {"ClipSpeed": ["Range", 0.2, 0, 1]}})");
    auto* config = Make<CollisionConfig>();
    EXPECT_FLOAT_EQ(config->GetFloat("Default", "ClipSpeed"), 0.2f);
    EXPECT_FLOAT_EQ(config->GetFloat("Default", "MinDistance"), 0.5f);   // the resource was not read
    EXPECT_FLOAT_EQ(config->GetFloat("ClipSpeed"), 0.2f);                 // current values start from it

    // An empty file counts as none: the resource is read instead.
    WriteFile("CollisionConfig", "");
    auto* second = Make<CollisionConfig>();
    EXPECT_FLOAT_EQ(second->GetFloat("Default", "MinDistance"), 1.0f);
}

TEST_F(ConfigJsonTest, APresetResourceAssetIsUsed) {
    GameObject* go = GameObject::Create("Mode");
    // The object is inactive while the component is added, which holds back loading until
    // SetActive(true). Assigning the asset after loading would be too late for its text to count.
    go->SetActive(false);
    auto* config = go->AddComponent<DeadConfig>();
    auto asset = std::make_shared<TextAsset>();
    asset->name = "DeadConfig";
    asset->text = R"({"Default": {"Angle": ["Range", 30, 0, 80], "Collision": ["Bool", false]}})";
    config->ResourceAsset = asset;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(config->GetFloat("Angle"), 30.0f);
    EXPECT_FALSE(config->GetBool("Collision"));
}

TEST_F(ConfigJsonTest, MalformedTextLeavesTheBuiltInSetsWithAWarningNamingTheFile) {
    // Covers text that is cut off, text that is no JSON, and valid JSON whose top level is not an
    // object. All of them must leave the 12 built-in sets whole.
    const char* texts[] = {"{\"Aim\": {\"FOV\": [\"Range\", 30, 10", "not json at all", "[1, 2, 3]", "42", "null"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Without this a warning from the previous text would satisfy the check for the current
        // one.
        log.Clear();
        WriteFile("ThirdPersonConfig", text);
        auto* config = Make<ThirdPersonConfig>();
        EXPECT_TRUE(log.ContainsSubstring(config->DefaultConfigPath() + ": the camera parameter text"))
            << (log.Texts(LogType::Warning).empty() ? std::string("no warning") : log.Texts(LogType::Warning)[0]);
        EXPECT_EQ(config->Params.Count(), 12);
        EXPECT_FLOAT_EQ(config->GetFloat("Aim", "FOV"), 40.0f);
        EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 60.0f);
    }
}

TEST_F(ConfigJsonTest, MissingParametersAndTransitionsAndChangedKinds) {
    // FOV arrives as a Bool where the built-in set has a Range, so that entry alone is dropped and
    // Distance from the same set still applies. Swim is no built-in set and gives just one
    // parameter.
    WriteFile("ThirdPersonConfig", R"({
        "Default": {"FOV": ["Bool", true], "Distance": ["Range", 3, 0, 10]},
        "Swim": {"FollowCoef": ["Range", 0.5, 0, 10]}
    })");
    auto* config = Make<ThirdPersonConfig>();
    const std::string file = config->DefaultConfigPath();
    EXPECT_TRUE(log.Contains(LogType::Warning, file + ": camera parameter 'FOV' of set 'Default' is of kind Bool "
                                                      "where the set \"Default\" has Range; ignored"));
    // The camera reads FOV as a number as always.
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 60.0f);
    EXPECT_FLOAT_EQ(config->GetFloat("Distance"), 3.0f);
    // The new set: its own value, the rest from "Default", 0.25 s.
    EXPECT_EQ(config->Params.NameAt(config->Params.Count() - 1), "Swim");
    EXPECT_FLOAT_EQ(config->GetFloat("Swim", "FollowCoef"), 0.5f);
    // The 3 comes from this file's "Default", not from the built-in one: a new set is filled up
    // after the text's changes to "Default" are in.
    EXPECT_FLOAT_EQ(config->GetFloat("Swim", "Distance"), 3.0f);
    EXPECT_FLOAT_EQ(config->GetTransitionTime("Swim"), 0.0f);
    ASSERT_TRUE(config->SetCameraMode("Swim"));
    // 13 frames make 0.26 s, just past the 0.25 s transition.
    Frames(13, 0.02f);
    EXPECT_FLOAT_EQ(config->GetFloat("FollowCoef"), 0.5f);
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 60.0f);
}

TEST_F(ConfigJsonTest, WrittenTextReadsBack) {
    auto* config = Make<CollisionConfig>();
    config->SetFloat("Transformer", "MinDistance", 1.25f);
    // The quotes have to be escaped when written, and the characters outside ASCII must survive
    // both directions.
    config->SetString("Transformer", "IgnoreCollisionTag", "Robot \"X\" 机器人");
    config->SetSelection("Transformer", "CollisionAlgorithm", std::string("Spherical"));
    config->SetVector2("Default", "ConeRadius", Vector2(0.25f, 2.0f));
    config->Transitions.Put("Transformer", 0.1f);
    config->Serialize(config->DefaultConfigPath());
    const std::string text = *IO::ReadTextFile(config->DefaultConfigPath());
    EXPECT_NE(text.find("\"Transitions\""), std::string::npos);

    auto* copy = Make<CollisionConfig>();
    // The message indexes the first warning without a check, which works because it is evaluated
    // only when the count is not 0.
    EXPECT_EQ(log.Count(LogType::Warning), 0) << log.Texts(LogType::Warning)[0];
    EXPECT_FLOAT_EQ(copy->GetFloat("Transformer", "MinDistance"), 1.25f);
    EXPECT_EQ(copy->GetString("Transformer", "IgnoreCollisionTag"), "Robot \"X\" 机器人");
    EXPECT_EQ(copy->GetSelection("Transformer", "CollisionAlgorithm"), "Spherical");
    EXPECT_EQ(copy->GetSelection("Default", "CollisionAlgorithm"), "Simple");
    EXPECT_EQ(copy->GetVector2("Default", "ConeRadius"), Vector2(0.25f, 2.0f));
    EXPECT_FLOAT_EQ(*copy->Transitions.Find("Transformer"), 0.1f);
    EXPECT_EQ(copy->Params.Names(), config->Params.Names());
}

TEST_F(ConfigJsonTest, SetsAndParametersAreReadAndWrittenInFileOrder) {
    // The names are out of alphabetical order on purpose, so a container that sorts its keys would
    // fail. "Default" is not in the text and still comes first, as the built-in set is there
    // before the file is read.
    WriteFile("DeadConfig", R"({
        "Zulu": {"Distance": ["Range", 4, 0, 10], "Angle": ["Range", 30, 0, 80]},
        "Alpha": {"TargetOffset": ["Vector3", 0, 1, 0], "FOV": ["Range", 50, 20, 100]},
        "Mid": {"Collision": ["Bool", false]},
        "Transitions": {"Mid": 1.5, "Zulu": 0.5}
    })");
    auto* config = Make<DeadConfig>();
    EXPECT_EQ(config->Params.Names(), (std::vector<std::string>{"Default", "Zulu", "Alpha", "Mid"}));
    // A new set holds its own parameters in the file's order, then the rest of "Default" in its order.
    EXPECT_EQ(config->Params.Find("Zulu")->Names(),
              (std::vector<std::string>{"Distance", "Angle", "FOV", "RotationSpeed", "TargetOffset", "Collision", "Orthographic"}));
    EXPECT_EQ(config->Params.Find("Alpha")->Names(),
              (std::vector<std::string>{"TargetOffset", "FOV", "Distance", "RotationSpeed", "Angle", "Collision", "Orthographic"}));
    ASSERT_NE(config->Transitions.Find("Mid"), nullptr);
    EXPECT_FLOAT_EQ(*config->Transitions.Find("Mid"), 1.5f);

    // Written back in the same order: sets, then the parameters of each.
    config->Serialize(config->DefaultConfigPath());
    const std::string text = *IO::ReadTextFile(config->DefaultConfigPath());
    const auto at = [&text](const std::string& part) { return text.find(part); };
    // The ":{" after each name matches the set itself and not the entry of the same name under
    // "Transitions", where a number follows.
    EXPECT_LT(at("\"Default\":{"), at("\"Zulu\":{"));
    EXPECT_LT(at("\"Zulu\":{"), at("\"Alpha\":{"));
    EXPECT_LT(at("\"Alpha\":{"), at("\"Mid\":{"));
    EXPECT_LT(at("\"Mid\":{"), at("\"Transitions\":{"));
    // rfind with position 0 can match only at the start, so this tests that the text begins with
    // "Default" and its FOV. The parameter searches below find the first occurrence, which
    // therefore lies in "Default".
    EXPECT_EQ(text.rfind("{\"Default\":{\"FOV\":", 0), 0u) << text;
    EXPECT_LT(at("\"FOV\""), at("\"Distance\""));
    EXPECT_LT(at("\"Distance\""), at("\"RotationSpeed\""));
    EXPECT_LT(at("\"RotationSpeed\""), at("\"Angle\""));
    auto* copy = Make<DeadConfig>();
    EXPECT_EQ(copy->Params.Names(), config->Params.Names());
    EXPECT_EQ(copy->Params.Find("Alpha")->Names(), config->Params.Find("Alpha")->Names());
}

TEST_F(ConfigJsonTest, ASingleSetIsWrittenWithoutTransitions) {
    auto* config = Make<DeadConfig>();
    // With one set there is nothing to switch between, so this 2.0 is not written and the copy has
    // the usual 0.25.
    config->Transitions.Put("Default", 2.0f);
    config->Serialize(config->DefaultConfigPath());
    const std::string text = *IO::ReadTextFile(config->DefaultConfigPath());
    EXPECT_EQ(text.find("Transitions"), std::string::npos);
    EXPECT_NE(text.find("\"Angle\""), std::string::npos);
    auto* copy = Make<DeadConfig>();
    EXPECT_FLOAT_EQ(*copy->Transitions.Find("Default"), 0.25f);
    EXPECT_FLOAT_EQ(copy->GetFloat("Angle"), 50.0f);
}

} // namespace
} // namespace game
