// Reading road maps: shared points, the text the preprocessor writes, and damaged texts.
#include <gtest/gtest.h>

#include <string>

#include "tests/fixtures/engine_fixture.h"
#include "vehicles_traffic/roads/road_map.h"

namespace {

using namespace game;

class RoadMapTest : public fixtures::EngineTest {};

std::string Point(const std::string& at, const std::string& links, const std::string& before = "",
                  const std::string& after = "") {
    return "{" + before + "\"Point\":{" + at + "},\"RoadLinks\":[" + links + "],\"LineCount\":2,\"SpeedLimit\":3.4028235E+38" +
           after + "}";
}
std::string Link(const std::string& to, const std::string& width = "0.0") {
    return "{\"Link\":" + to + ",\"SpacerLineWidth\":" + width + "}";
}
std::string Document(const std::string& content) {
    return "{\"$type\":\"Game.Traffic.RoadPoint[]\",\"$content\":[" + content + "]}";
}

// A point defined once with "$id" (before or after its members) and referenced from inside its
// own neighbour's definition and from the array is one shared instance.
TEST_F(RoadMapTest, SharedPointsAreOneInstance) {
    for (bool idFirst : {true, false}) {
        auto id = [idFirst](const char* n, bool first) {
            return first == idFirst ? std::string("\"$id\":\"") + n + "\"" + (first ? "," : "") : std::string();
        };
        auto withId = [&](const char* n, const std::string& at, const std::string& links) {
            return idFirst ? Point(at, links, id(n, true)) : Point(at, links, "", "," + id(n, false));
        };
        const std::string neighbour = withId("2", "\"x\":0,\"y\":0,\"z\":10", Link("{\"$ref\":\"1\"}", "1.5"));
        const std::string first = withId("1", "\"x\":0,\"y\":0,\"z\":0", Link(neighbour));
        RoadMap map = RoadMap::Read(Document(first + ",{\"$ref\":\"2\"}"), "shared");
        ASSERT_EQ(map.Points().size(), 2u) << idFirst;
        const auto& a = map.Points()[0];
        const auto& b = map.Points()[1];
        ASSERT_EQ(a->RoadLinks.size(), 1u);
        ASSERT_EQ(b->RoadLinks.size(), 1u);
        EXPECT_EQ(a->RoadLinks[0]->Link, b);
        EXPECT_EQ(b->RoadLinks[0]->Link, a);
        EXPECT_FLOAT_EQ(b->RoadLinks[0]->SpacerLineWidth, 1.5f);
        EXPECT_EQ(b->Point, Vector3(0, 0, 10));
        EXPECT_EQ(a->LineCount, 2);
        EXPECT_EQ(a->SpeedLimit, RoadPoint::NoSpeedLimit);
    }
    EXPECT_EQ(log.Count(platform::LogType::Warning), 0);
}

// The written form: the array's run-time type, each point met again carries "$id", later
// meetings are references, and it reads back to the same graph.
TEST_F(RoadMapTest, WrittenMapsReadBack) {
    RoadPointArray points;
    for (int i = 0; i < 3; ++i) {
        auto p = std::make_shared<RoadPoint>();
        p->Point = Vector3(static_cast<float>(i) * 10.0f, 0.25f, 0);
        p->LineCount = i + 1;
        points.push_back(p);
    }
    points[1]->SpeedLimit = 40.0f;
    auto link = [](const std::shared_ptr<RoadPoint>& a, const std::shared_ptr<RoadPoint>& b) {
        auto l = std::make_shared<RoadLink>();
        l->Link = b;
        l->SpacerLineWidth = 0.5f;
        a->RoadLinks.push_back(l);
    };
    link(points[0], points[1]);
    link(points[1], points[0]);
    link(points[1], points[2]);
    link(points[2], points[1]);
    const std::string text = RoadMap::Write(points);
    RoadMap owner(std::move(points));
    EXPECT_NE(text.find("\"$type\":\"Game.Traffic.RoadPoint[]\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"$ref\":"), std::string::npos);
    EXPECT_EQ(text.find("Game.Traffic.RoadLink"), std::string::npos) << "links carry no type";

    RoadMap map = RoadMap::Read(text, "written");
    ASSERT_EQ(map.Points().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(map.Points()[i]->Point, Vector3(static_cast<float>(i) * 10.0f, 0.25f, 0));
        EXPECT_EQ(map.Points()[i]->LineCount, i + 1);
    }
    EXPECT_EQ(map.Points()[1]->SpeedLimit, 40.0f);
    ASSERT_EQ(map.Points()[1]->RoadLinks.size(), 2u);
    EXPECT_EQ(map.Points()[1]->RoadLinks[1]->Link, map.Points()[2]);
    EXPECT_EQ(map.Points()[2]->RoadLinks[0]->Link, map.Points()[1]);
    EXPECT_EQ(RoadMap::Write(map.Points()), text);
}

// Texts that cannot be a road map fail with the map's name; the traffic start-up that reads them
// stops there.
TEST_F(RoadMapTest, TextsThatAreNoRoadMapFail) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "Road map 'bad' is not JSON: "},
        {"{\"$type\":\"Game.Traffic.RoadPoint[]\",\"$content\":[", "Road map 'bad' is not JSON: "},
        {"42", "Road map 'bad' is not a road point array"},
        {"{\"$type\":\"Game.Traffic.RoadPoint\",\"Point\":{\"x\":1,\"y\":2,\"z\":3}}", "Road map 'bad' is not a road point array"},
        {"{\"$type\":\"System.String\",\"$content\":\"roads\"}", "Road map 'bad' is not a road point array"},
    };
    for (const Case& k : cases) {
        try {
            RoadMap::Read(k.text, "bad");
            ADD_FAILURE() << "read: " << k.text;
        } catch (const platform::Failure& failure) {
            EXPECT_EQ(std::string(failure.what()).rfind(k.message, 0), 0u) << failure.what();
        }
    }
}

// Damaged parts are mended or left out, each kind with one warning: a dangling reference, a point
// at a position that is no finite number (with the links to it), a point without lanes, a speed
// limit that is not a number. A point without links stays.
TEST_F(RoadMapTest, DamagedPartsAreMendedWithAWarning) {
    const std::string nan = Point("\"x\":NaN,\"y\":0,\"z\":5", Link("{\"$ref\":\"1\"}"), "\"$id\":\"3\",");
    const std::string good = Point("\"x\":0,\"y\":0,\"z\":0", Link("{\"$ref\":\"9\"}") + "," + Link(nan), "\"$id\":\"1\",");
    const std::string noLanes =
        "{\"Point\":{\"x\":0,\"y\":0,\"z\":20},\"RoadLinks\":[],\"LineCount\":0,\"SpeedLimit\":NaN}";
    const std::string infinite = Point("\"x\":Infinity,\"y\":0,\"z\":5", "");
    RoadMap map = RoadMap::Read(Document(good + ",{\"$ref\":\"3\"}," + noLanes + "," + infinite), "damaged");
    ASSERT_EQ(map.Points().size(), 2u);
    EXPECT_TRUE(map.Points()[0]->RoadLinks.empty()) << "the link to nowhere and the link to the NaN point";
    EXPECT_EQ(map.Points()[1]->LineCount, 1);
    EXPECT_EQ(map.Points()[1]->SpeedLimit, RoadPoint::NoSpeedLimit);
    EXPECT_TRUE(log.Contains(platform::LogType::Warning,
                             "Road map 'damaged': 2 points are missing or not at a finite position and were left out"));
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "Road map 'damaged': 1 links lead to no point and were left out"));
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "Road map 'damaged': 1 points have no lanes and were given 1"));
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "Road map 'damaged': 1 speed limits are not numbers and were lifted"));
}

// A chain of 100,000 points, each defined inside the link of the one before, reads, mends and
// goes without exhausting the stack; a text nested 100,000 arrays deep reads as an empty map.
TEST_F(RoadMapTest, DeepNestingIsSafe) {
    constexpr int kDepth = 100000;
    std::string text = "{\"$type\":\"Game.Traffic.RoadPoint[]\",\"$content\":[";
    for (int i = 0; i < kDepth; ++i)
        text += "{\"Point\":{\"x\":" + std::to_string(i) + ",\"y\":0,\"z\":0},\"LineCount\":1,\"RoadLinks\":[{\"Link\":";
    text += "null";
    for (int i = 0; i < kDepth; ++i) text += "}]}";
    text += "]}";
    {
        RoadMap map = RoadMap::Read(text, "deep");
        ASSERT_EQ(map.Points().size(), 1u);
        const RoadPoint* p = map.Points()[0].get();
        int length = 1;
        while (!p->RoadLinks.empty()) {
            p = p->RoadLinks[0]->Link.get();
            ++length;
        }
        EXPECT_EQ(length, kDepth);
    }
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "Road map 'deep': 1 links lead to no point and were left out"));

    // The arrays inside are no points: an empty map.
    const std::string arrays = std::string(kDepth, '[') + std::string(kDepth, ']');
    EXPECT_TRUE(RoadMap::Read(arrays, "arrays").Empty());
}

} // namespace
