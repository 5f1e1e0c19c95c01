// The demo city's committed road maps: written from the city's layout, and the graphs they hold.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/city/city_places.h"
#include "content/city/road_nets.h"
#include "platform/app/resources.h"
#include "tests/fixtures/engine_fixture.h"
#include "vehicles_traffic/roads/road_map.h"

namespace {

using namespace game;

class CityRoadMapsTest : public fixtures::EngineTest {};

std::string Committed(const char* asset) {
    std::shared_ptr<platform::TextAsset> text = platform::Resources::Load<platform::TextAsset>(asset);
    return text ? text->text : std::string();
}

// The road-map tool writes exactly the committed texts: run `road_map_writer` and commit its
// output when this fails after a change of the layout.
TEST_F(CityRoadMapsTest, CommittedMapsMatchTheLayout) {
    const content::city::RoadMapTexts texts = content::city::WriteRoadMaps();
    EXPECT_FALSE(texts.vehicle.empty());
    EXPECT_TRUE(texts.vehicle == Committed(content::city::VehicleRoadMapAsset)) << "assets/roads/VehicleRoadMap.json is stale";
    EXPECT_TRUE(texts.pedestrian == Committed(content::city::PedestrianRoadMapAsset))
        << "assets/roads/PedestrianRoadMap.json is stale";
}

// The car map: a point at each of the 81 crossings (4 links inside, 3 at the edge, 2 at the
// corners) and two between neighbouring crossings, every link 33.3 m long and returned.
// The sidewalk map: the 4 corners of every crossing, linked by crosswalks and by the sidewalks
// along the blocks with one point half-way.
TEST_F(CityRoadMapsTest, GraphsOfTheCity) {
    RoadMap cars = RoadMap::Read(Committed(content::city::VehicleRoadMapAsset), "VehicleRoadMap");
    ASSERT_EQ(cars.Points().size(), 81u + 2u * 144u);
    std::map<std::size_t, int> byLinks;
    for (const auto& point : cars.Points()) {
        ++byLinks[point->RoadLinks.size()];
        EXPECT_EQ(point->LineCount, 2);
        for (const auto& link : point->RoadLinks) {
            EXPECT_NEAR(Vector3::Distance(point->Point, link->Link->Point), 100.0f / 3.0f, 1e-3f);
            bool back = false;
            for (const auto& other : link->Link->RoadLinks) back = back || other->Link == point;
            EXPECT_TRUE(back);
        }
    }
    EXPECT_EQ(byLinks, (std::map<std::size_t, int>{{2, 4 + 288}, {3, 4 * 7}, {4, 49}}));

    RoadMap walks = RoadMap::Read(Committed(content::city::PedestrianRoadMapAsset), "PedestrianRoadMap");
    EXPECT_EQ(walks.Points().size(), 81u * 4u + 2u * 144u);
    for (const auto& point : walks.Points()) {
        EXPECT_FLOAT_EQ(point->Point.y, content::city::SidewalkHeight);
        EXPECT_GE(point->RoadLinks.size(), 2u);
    }
    EXPECT_EQ(log.Count(platform::LogType::Warning), 0);
}

} // namespace
