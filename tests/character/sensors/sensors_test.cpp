// Ground and water sensors: the water volumes a sensor is in, the heights of the ground and
// the water under it, the drowning depth of a watched body and the fast-spawn areas.
#include <gtest/gtest.h>

#include <vector>

#include "character/damage/hit_entity.h"
#include "character/sensors/character_water_sensor.h"
#include "character/sensors/fast_spawn_area.h"
#include "character/sensors/surface_sensor.h"
#include "combat/registry/entity_manager.h"
#include "tests/fixtures/engine_fixture.h"

using namespace game;

namespace {

// These numbers get their layer names in SetUp and build both the objects' layers and the sensors'
// ray mask, so the three must stay in step.
constexpr int WaterLayer = 4;
constexpr int TerrainLayer = 8;

// Records drowning calls of the watched entity.
class Swimmer : public HitEntity {
    COMPONENT(Swimmer)
public:
    // One entry per Drowning call, holding the height it was given: the size tells how often the
    // body drowned, and an empty list that it did not.
    std::vector<float> drownedAt;
    void Drowning(float waterHeight, float factor) override {
        drownedAt.push_back(waterHeight);
        EXPECT_FLOAT_EQ(factor, 1.0f);
    }
};

// Builds flat ground, water volumes and down-looking sensors at chosen heights. Tests either call
// a sensor's handlers directly or move things and synchronise physics before asking for a check.
class Sensors : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LayerMask::SetLayerName(WaterLayer, "Water");
        LayerMask::SetLayerName(TerrainLayer, "Terrain");
    }
    // A flat box whose top face is at `top`.
    Collider* Slab(const char* name, int layer, float top, bool trigger) {
        GameObject* object = GameObject::Create(name);
        object->layer = layer;
        // The box is 1 high, so its centre lies half a unit under the wanted top: a top of 95 puts
        // the centre at 94.5 and the underside at 94.
        object->transform()->set_position(Vector3(0, top - 0.5f, 0));
        auto* box = object->AddComponent<BoxCollider>();
        box->set_size(Vector3(50, 1, 50));
        box->set_isTrigger(trigger);
        return box;
    }
    // A water volume whose surface height is its object's height.
    Collider* WaterVolume(const char* name, float surface) {
        GameObject* object = GameObject::Create(name);
        object->layer = WaterLayer;
        object->transform()->set_position(Vector3(0, surface, 0));
        auto* box = object->AddComponent<BoxCollider>();
        box->set_size(Vector3(50, 0.2f, 50));
        // The box is 0.2 high and shifted down by half of that, so its top meets the object's own
        // height: a surface at 1 fills 0.8 to 1.
        box->set_center(Vector3(0, -0.1f, 0));
        box->set_isTrigger(true);
        return box;
    }
    SurfaceSensor* SensorAt(const Vector3& position) {
        GameObject* object = GameObject::Create("Sensor");
        object->transform()->set_position(position);
        auto* sensor = object->AddComponent<SurfaceSensor>();
        // The mask has one bit per layer, 16 for water and 256 for terrain, so colliders on other
        // layers stay out of the ray's results.
        sensor->SurfaceLayerMask = (1 << WaterLayer) | (1 << TerrainLayer);
        sensor->CheckingRayLenght = 10.0f;
        return sensor;
    }
};

} // namespace

TEST_F(Sensors, WaterTriggersAreCountedOnceAndNeverBelowZero) {
    GameObject* object = GameObject::Create("Sensor");
    auto* sensor = object->AddComponent<WaterSensor>();
    Collider* sea = WaterVolume("Sea", -0.5f);
    Collider* river = WaterVolume("River", 2.0f);
    // -1000 stands for no water surface known, and Reset() brings it back at the end of this test.
    EXPECT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), -1000.0f);
    sensor->OnTriggerEnter(*sea);
    sensor->OnTriggerEnter(*sea);   // the same trigger again
    EXPECT_EQ(sensor->waterTriggersCount, 1);
    EXPECT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), -0.5f);
    sensor->OnTriggerEnter(*river);
    EXPECT_EQ(sensor->waterTriggersCount, 2);
    EXPECT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), 2.0f);
    // The trigger calls change the count and the height; InWater() is read after CheckSurface()
    // has taken the new count into account.
    sensor->CheckSurface();
    EXPECT_TRUE(sensor->InWater());
    sensor->OnTriggerExit(*river);
    sensor->OnTriggerExit(*sea);
    // The sea was already taken off, so a second exit must leave the count at 0. A count of -1
    // would make the next real entry look like no water at all.
    sensor->OnTriggerExit(*sea);    // one that was no longer counted
    EXPECT_EQ(sensor->waterTriggersCount, 0);
    sensor->CheckSurface();
    EXPECT_FALSE(sensor->InWater());
    // Only the water layer counts.
    Collider* ground = Slab("Ground", TerrainLayer, 0.0f, true);
    sensor->OnTriggerEnter(*ground);
    EXPECT_EQ(sensor->waterTriggersCount, 0);
    sensor->OnTriggerEnter(*sea);
    sensor->Reset();
    EXPECT_EQ(sensor->waterTriggersCount, 0);
    EXPECT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), -1000.0f);
}

TEST_F(Sensors, TheDownRayReadsGroundAndWaterHeights) {
    // Both slabs lie within the 10 units of ray below a sensor at y = 4, which reaches down to -6.
    // The upper one at 0 must win over the bed at -3.
    Slab("Ground", TerrainLayer, 0.0f, false);
    Slab("Riverbed", TerrainLayer, -3.0f, false);
    struct Case {
        const char* name;
        bool water;          // a water surface at y = 1 over the ground
        bool inWater;        // the sensor is inside the water volume
        bool aboveGround, aboveWater;
        float ground, waterHeight;
    };
    const std::vector<Case> cases = {
        {"over ground", false, false, true, false, 0.0f, -1000.0f},
        {"over water", true, false, true, true, 0.0f, 1.0f},
        {"in water", true, true, true, false, 0.0f, -1000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider* water = c.water ? WaterVolume("Water", 1.0f) : nullptr;
        SurfaceSensor* sensor = SensorAt(Vector3(0, 4, 0));
        // Setting the count by hand names no volume, so no height comes from a trigger. In this
        // state the water at y = 1 is not reported as being below, and its height stays at -1000.
        if (c.inWater) sensor->waterTriggersCount = 1;   // as if its trigger touched the volume
        Frame();
        // The colliders were just created and placed; the ray sees them at these positions once
        // the transforms have been passed to physics.
        Physics::SyncTransforms();
        sensor->CheckSurface();
        EXPECT_EQ(sensor->AboveGround(), c.aboveGround);
        EXPECT_EQ(sensor->AboveWater(), c.aboveWater);
        EXPECT_EQ(sensor->InWater(), c.inWater);
        EXPECT_FLOAT_EQ(sensor->CurrGroundSurfaceHeight(), c.ground);
        EXPECT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), c.waterHeight);
        // Removal is immediate because the next case starts at once, and a leftover water volume
        // would be hit by its ray.
        Object::DestroyImmediate(sensor->gameObject());
        if (water) Object::DestroyImmediate(water->gameObject());
    }
}

TEST_F(Sensors, NothingUnderTheSensorKeepsTheLastHeights) {
    // From y = 100 the ray ends at 90, so it finds nothing until the slab with its top at 95
    // appears.
    SurfaceSensor* sensor = SensorAt(Vector3(0, 100, 0));
    Frame();
    sensor->CheckSurface();
    EXPECT_FALSE(sensor->AboveGround());
    EXPECT_FALSE(sensor->AboveWater());
    EXPECT_FLOAT_EQ(sensor->CurrGroundSurfaceHeight(), -1000.0f);
    Slab("Ground", TerrainLayer, 95.0f, false);
    Physics::SyncTransforms();
    sensor->CheckSurface();
    EXPECT_FLOAT_EQ(sensor->CurrGroundSurfaceHeight(), 95.0f);
    // The slab reaches 25 units to each side, so at x = 500 nothing is below. The height keeps its
    // old 95 while AboveGround() turns false, so a caller must ask the flag before trusting the
    // height.
    sensor->transform()->set_position(Vector3(500, 100, 0));
    Physics::SyncTransforms();
    sensor->CheckSurface();
    EXPECT_FALSE(sensor->AboveGround());
    EXPECT_FLOAT_EQ(sensor->CurrGroundSurfaceHeight(), 95.0f);
}

TEST_F(Sensors, ABodyDrownsFromOnePointSixBelowTheSurface) {
    GameObject* body = GameObject::Create("Body");
    auto* swimmer = body->AddComponent<Swimmer>();
    auto* sensor = body->AddComponent<CharacterWaterSensor>();
    Collider* sea = WaterVolume("Sea", 0.0f);
    sensor->Init(swimmer);
    sensor->OnTriggerEnter(*sea);
    struct Case {
        float height;
        bool drowns;
    };
    // With the surface at 0 the limit is -1.6 and counts as drowning itself. The height reported
    // is that limit and not the body's own, so a body at -3 still gets -1.6.
    for (const Case c : {Case{-1.59f, false}, Case{-1.6f, true}, Case{-3.0f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.height);
        swimmer->drownedAt.clear();
        // The flag starts true so that finding it false afterwards shows that the check cleared it
        // for a body that is not drowning.
        swimmer->IsInWater = true;
        body->transform()->set_position(Vector3(0, c.height, 0));
        // Calling the check directly makes each case independent of the timer, which is tested on
        // its own below.
        sensor->SlowUpdate();
        EXPECT_EQ(!swimmer->drownedAt.empty(), c.drowns);
        if (c.drowns) EXPECT_FLOAT_EQ(swimmer->drownedAt.front(), -1.6f);
        else EXPECT_FALSE(swimmer->IsInWater);
    }
    // Four checks a second from the fixed step.
    body->transform()->set_position(Vector3(0, -2.0f, 0));
    swimmer->drownedAt.clear();
    // 50 frames of 0.02 s make one second, hence four calls.
    Frames(50);
    EXPECT_EQ(swimmer->drownedAt.size(), 4u);
}

TEST_F(Sensors, TheHeroIsInAFastSpawnAreaForOneSecondAfterLeaving) {
    // The answer is static and needs no area object, so it must also hold before one exists.
    EXPECT_FALSE(FastSpawnArea::PlayerInArea());
    auto* area = GameObject::Create("Area")->AddComponent<FastSpawnArea>();
    GameObject* hero = GameObject::Create("Hero");
    hero->tag = "Player";
    auto* heroCollider = hero->AddComponent<SphereCollider>();
    GameObject* other = GameObject::Create("Passer");
    auto* otherCollider = other->AddComponent<SphereCollider>();
    // The clock is set by hand to place the checks exactly around the one-second limit.
    Time::time = 10.0f;
    area->OnTriggerStay(*otherCollider);
    EXPECT_FALSE(FastSpawnArea::PlayerInArea());
    // The stay at 10 is what counts, as no exit is ever reported: 0.99 s later the hero is still
    // inside, and at exactly 1 s no longer.
    area->OnTriggerStay(*heroCollider);
    Time::time = 10.99f;
    EXPECT_TRUE(FastSpawnArea::PlayerInArea());
    Time::time = 11.0f;
    EXPECT_FALSE(FastSpawnArea::PlayerInArea());
}
