#include "vehicles_traffic/lights/traffic_lights_generator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/engine_fixture.h"
#include "vehicles_traffic/lights/traffic_light.h"
#include "vehicles_traffic/roads/node.h"

namespace game {
namespace {

class TrafficLightsGeneratorTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        generator = GameObject::Create("Generator")->AddComponent<TrafficLightsGenerator>();
    }

    // A light template whose post ("Stand", 2 m up and 1 m to the right of the root, turned a
    // quarter to the left) is what takes a stand-in's place.
    GameObject* WorkpieceTemplate() {
        GameObject* root = SceneManager::GetActiveScene().CreateTemplate("Configured");
        GameObject* post = GameObject::Create("Stand", root->transform());
        post->transform()->set_localPosition(Vector3(1, 2, 0));
        post->transform()->set_localRotation(Quaternion::Euler(0, -90, 0));
        auto* light = root->AddComponent<TrafficLight>();
        light->LightAndObjects = {{TrafficLight::TrafficLightColor::Red, 10, {post}}};
        return root;
    }

    std::vector<GameObject*> Children(GameObject* parent) {
        std::vector<GameObject*> out;
        for (int i = 0; i < parent->transform()->childCount(); ++i)
            out.push_back(parent->transform()->GetChild(i)->gameObject());
        return out;
    }

    TrafficLightsGenerator* generator = nullptr;
};

// Each stand-in is replaced by a copy whose post takes its place and turn; the lights' RedFirst
// alternates false, true, false in the order the scene holds the stand-ins; the stand-ins are
// switched off; a second run starts from an emptied container.
TEST_F(TrafficLightsGeneratorTest, ReplacesEachStandInWithALightWhosePostTakesItsPlace) {
    generator->WorkpieceName = "Stand";
    generator->ConfigurateWorkpiecePrefab = WorkpieceTemplate();
    const struct {
        Vector3 at;
        float heading;
    } stands[] = {{{10, 2, 0}, 0.0f}, {{0, 2, 10}, 90.0f}, {{-10, 2, 0}, 180.0f}};
    std::vector<GameObject*> placed;
    for (const auto& s : stands) {
        GameObject* stand = GameObject::Create("Stand");
        stand->transform()->set_position(s.at);
        stand->transform()->set_rotation(Quaternion::Euler(0, s.heading, 0));
        placed.push_back(stand);
    }
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 1)
            for (GameObject* stand : placed) stand->SetActive(true);
        generator->GenerateTrafficLightsOnWorkpiece();
        Frame();
        GameObject* container = GameObject::Find("Traffic Lights", true);
        ASSERT_NE(container, nullptr);
        const auto lights = Children(container);
        ASSERT_EQ(lights.size(), 3u);
        for (size_t i = 0; i < lights.size(); ++i) {
            Transform* post = lights[i]->transform()->Find("Stand");
            ASSERT_NE(post, nullptr);
            EXPECT_LT(Vector3::Distance(post->position(), stands[i].at), 1e-4f) << i;
            EXPECT_LT(Quaternion::Angle(post->rotation(), Quaternion::Euler(0, stands[i].heading, 0)), 0.2f) << i;
            EXPECT_NEAR(lights[i]->transform()->position().y, 0.0f, 1e-4f) << i;
            EXPECT_EQ(lights[i]->GetComponent<TrafficLight>()->RedFirst, i % 2 == 1) << i;
            EXPECT_FALSE(placed[i]->activeSelf()) << i;
        }
    }
}

// A light set at every node of more than 2 links, by its number of links, named after the
// node; none at a plain node; without a container the generator fails with its text.
TEST_F(TrafficLightsGeneratorTest, PlacesALightSetAtEveryCrossingOfTheCarGraph) {
    Scene& scene = SceneManager::GetActiveScene();
    generator->TripleTrafficLights = scene.CreateTemplate("Triple");
    generator->FourthTrafficLights = scene.CreateTemplate("Fourth");
    EXPECT_THROW(
        {
            try {
                generator->GenerateTrafficLightsPacks();
            } catch (const Failure& failure) {
                EXPECT_STREQ(failure.what(), "Vehicle nodes container not found!");
                throw;
            }
        },
        Failure);

    GameObject* nodes = GameObject::Create("VehicleNodes");
    auto node = [&](const char* name, const Vector3& at) {
        GameObject* object = GameObject::Create(name, nodes->transform());
        object->transform()->set_position(at);
        return object->AddComponent<Node>();
    };
    Node* centre = node("Centre", {0, 0, 0});
    Node* t = node("Tee", {100, 0, 0});
    Node* plain = node("Plain", {0, 0, 100});
    std::vector<Node*> ends;
    for (int i = 0; i < 5; ++i) ends.push_back(node("End", {static_cast<float>(i) * 7, 0, -50}));
    for (Node* other : {t, plain, ends[0], ends[1]}) centre->AddLink(other);
    for (Node* other : {centre, ends[2], ends[3]}) t->AddLink(other);
    for (Node* other : {centre, ends[4]}) plain->AddLink(other);
    generator->VehicleNodesContainer = nodes;
    generator->GenerateTrafficLightsPacks();
    Frame();

    GameObject* container = GameObject::Find("Traffic Lights", true);
    ASSERT_NE(container, nullptr);
    const auto sets = Children(container);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0]->name, "Centre_Fourth(Clone)");
    EXPECT_EQ(sets[1]->name, "Tee_Triple(Clone)");
    EXPECT_LT(Vector3::Distance(sets[1]->transform()->position(), Vector3(100, 0, 0)), 1e-4f);
    EXPECT_EQ(sets[1]->transform()->rotation(), Quaternion::identity);
}

// Removing the emptied entries: a destroyed lamp leaves its light's list.
TEST_F(TrafficLightsGeneratorTest, ClearsDestroyedObjectsFromTheLightsLists) {
    GameObject* object = GameObject::Create("Light");
    object->SetActive(false);
    auto* light = object->AddComponent<TrafficLight>();
    GameObject* kept = GameObject::Create("Kept");
    GameObject* gone = GameObject::Create("Gone");
    light->LightAndObjects = {{TrafficLight::TrafficLightColor::Red, 10, {kept, gone}},
                              {TrafficLight::TrafficLightColor::Green, 10, {gone}}};
    Object::Destroy(gone);
    Frame();
    generator->ClearTrafficLightsLinks();
    ASSERT_EQ(light->LightAndObjects[0].Objects.size(), 1u);
    EXPECT_EQ(light->LightAndObjects[0].Objects[0].get(), kept);
    EXPECT_TRUE(light->LightAndObjects[1].Objects.empty());
}

} // namespace
} // namespace game
