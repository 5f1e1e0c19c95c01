// The city's traffic light for one approach: the post, three lamps, and the barrier that
// shows with red and yellow on the layer "TrafficPseudoObstacles", where traffic drivers see
// it as an obstacle.
#include "content/templates/traffic_lights.h"

#include "content/layers.h"
#include "vehicles_traffic/lights/traffic_light.h"

namespace content {

using namespace game;

namespace {

// Returns the lamp's object and not its Light, so that it can stand in a phase's list beside the
// barrier. The lamp sits 0.3 m forward of the post's axis, which is 0.15 m clear of the post's
// face, on the side of the oncoming cars.
GameObject* Lamp(const char* name, Transform* parent, float height, const Color& color) {
    GameObject* lamp = GameObject::Create(name, parent);
    lamp->transform()->set_localPosition(Vector3(0.0f, height, TrafficLightPostSide));
    auto* light = lamp->AddComponent<Light>();
    light->color = color;
    light->range = 3.0f;
    return lamp;
}

} // namespace

// Does not look for an existing template first, so it is up to the caller to build it once.
GameObject* BuildTrafficLightTemplate(Scene& scene) {
    GameObject* root = scene.CreateTemplate("TrafficLightPost");

    GameObject* post = GameObject::Create(TrafficLightWorkpieceName, root->transform());
    post->layer = layers::SimpleStaticObject;
    // A cube is placed by its centre, hence the half height: 0.15 + 2.0 = 2.15 m, and the post
    // spans 0.15 to 4.15 m.
    post->transform()->set_localPosition(Vector3(0.0f, TrafficLightKerbHeight + TrafficLightPostHeight * 0.5f, 0.0f));
    // Only the post is scaled. The lamps and the barrier hang on the unscaled root, so their
    // offsets stay in metres.
    post->transform()->set_localScale(Vector3(TrafficLightPostSide, TrafficLightPostHeight, TrafficLightPostSide));
    post->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    post->AddComponent<MeshRenderer>();
    post->AddComponent<BoxCollider>();

    // From a top of 4.15 m the lamps hang at 3.85, 3.55 and 3.25 m.
    const float top = TrafficLightKerbHeight + TrafficLightPostHeight;
    GameObject* red = Lamp("RedLamp", root->transform(), top - 0.3f, Color(1, 0, 0, 1));
    GameObject* yellow = Lamp("YellowLamp", root->transform(), top - 0.6f, Color(1, 0.8f, 0, 1));
    GameObject* green = Lamp("GreenLamp", root->transform(), top - 0.9f, Color(0, 1, 0, 1));

    // Drivers probe for it with overlaps; nothing stops against it.
    GameObject* barrier = GameObject::Create("Barrier", root->transform());
    barrier->layer = layers::TrafficPseudoObstacles;
    barrier->transform()->set_localPosition(TrafficLightBarrierCenter);
    auto* box = barrier->AddComponent<BoxCollider>();
    box->set_size(TrafficLightBarrierSize);
    box->set_isTrigger(true);

    auto* light = root->AddComponent<TrafficLight>();
    light->RedFirst = true;
    // Red and yellow list the same barrier object, so it belongs to both phases; green lists its
    // lamp alone, which leaves the lanes open.
    light->LightAndObjects = {{TrafficLight::TrafficLightColor::Red, TrafficLightRedTime, {red, barrier}},
                              {TrafficLight::TrafficLightColor::Yellow, TrafficLightYellowTime, {yellow, barrier}},
                              {TrafficLight::TrafficLightColor::Green, TrafficLightGreenTime, {green}}};
    return root;
}

} // namespace content
