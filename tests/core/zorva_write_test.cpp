// The written text form: exact texts of scalars, enumerations, structures, collections and
// identities.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/zorva_serializier.h"
#include "tests/core/zorva_test_types.h"

using namespace game;
using namespace zorva_tests;

namespace {

class ZorvaWrite : public ::testing::Test {
protected:
    // Runs before each test body, so the enumeration and structure names are known by the time
    // values of those types are made.
    void SetUp() override { RegisterTestTypes(); }
};

// One row of the table: a label printed when the row fails, the value to write and its full
// expected text.
struct TextCase {
    const char* what;
    Box value;
    const char* text;
};

} // namespace

TEST_F(ZorvaWrite, TheExampleTableIsWrittenExactly) {
    // Built inside the test, not as a static table, because the Jeep and achievement rows rely on
    // the registration done in SetUp.
    const std::vector<TextCase> cases = {
        {"int 5", Box::Of(std::int32_t{5}), R"({"$content":5,"$type":"System.Int32"})"},
        {"float 0.5", Box::Of(0.5f), R"({"$content":0.5,"$type":"System.Single"})"},
        {"float 2", Box::Of(2.0f), R"({"$content":2.0,"$type":"System.Single"})"},
        {"double 1", Box::Of(1.0), R"({"$content":1.0,"$type":"System.Double"})"},
        {"long 7", Box::Of(std::int64_t{7}), R"({"$content":7,"$type":"System.Int64"})"},
        {"true", Box::Of(true), R"({"$content":true,"$type":"System.Boolean"})"},
        {"string ab", Box::Of("ab"), R"({"$content":"ab","$type":"System.String"})"},
        {"enumeration Jeep", VehicleListValue("Jeep"), R"({"$content":"Jeep","$type":"Game.Vehicle.VehicleList"})"},
        {"structure", AchievementSave(true, 3, 10),
         R"({"isDone":true,"achiveCounter":3,"achiveTarget":10,"$type":"Achievement+SaveLoadAchievmentStruct"})"},
        {"null", Box(), "null"},
    };
    // The comparison is character for character, so order and number form count: $type comes last,
    // a whole float keeps its ".0", and null is written bare, without a wrapper.
    for (const TextCase& c : cases) EXPECT_EQ(ZorvaSerializier::JSONSerialize(c.value), c.text) << c.what;
}
