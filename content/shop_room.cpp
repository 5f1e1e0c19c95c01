// The shop's preview room "ShopRoom", loaded on top of the game by the shop: a small room far
// below the city with a counter, a wardrobe, a weaponry and a garage, the camera's spots before
// each, and the dummy, a copy of the hero's outfit holder that the room dresses.
#include "content/shop_canvas.h"
#include "content/templates/item_catalogue.h"
#include "platform/animation/animator_controller_builder.h"
#include "ui/shop_room/preview_ik_handler.h"
#include "ui/shop_room/preview_manager.h"

namespace content {

using namespace game;

namespace {

// The room sits far below the city, where nothing of the game reaches.
const Vector3 kRoomOrigin(0, -500, 0);

Transform* Spot(const char* name, Transform* parent, const Vector3& at, float heading) {
    GameObject* spot = GameObject::Create(name, parent);
    spot->transform()->set_localPosition(at);
    spot->transform()->set_localRotation(Quaternion::Euler(0, heading, 0));
    return spot->transform();
}

std::shared_ptr<AnimatorController> PoseController() {
    static std::shared_ptr<AnimatorController> controller =
        AnimatorControllerBuilder("PreviewPoses").Int("AnimationType", -1).State("Pose").Clip("PreviewPose", 1.0f, true).Build();
    return controller;
}

} // namespace

void BuildShopRoomScene(Scene&) {
    GameObject* managerObject = GameObject::Create("PreviewManager");
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<PreviewManager>();

    GameObject* room = GameObject::Create("ShopRoom");
    room->transform()->set_position(kRoomOrigin);
    Transform* r = room->transform();
    manager->ShopObject = room;

    // The places the dummy and the items stand at.
    Transform* wardrobe = Spot("Wardrobe", r, Vector3(-6, 0, 4), 180);
    Transform* weaponry = Spot("Weaponry", r, Vector3(0, 0, 4), 180);
    Transform* garage = Spot("Garage", r, Vector3(8, 0, 6), 180);
    Transform* counter = Spot("Counter", r, Vector3(0, 1, 2), 180);
    manager->DummyPositionsToTransforms = {{PreviewDummyPositions::Wardrobe, wardrobe},
                                           {PreviewDummyPositions::Weaponry, weaponry},
                                           {PreviewDummyPositions::Garage, garage}};
    manager->ItemPositionsToTransforms = {{PreviewItemPositions::Counter, counter}, {PreviewItemPositions::Garage, garage}};
    // The camera's spots, looking at the places from the south.
    Transform* cameras = GameObject::Create("CameraSpots", r)->transform();
    manager->CamPositionsToTransforms = {
        {PreviewCameraPositions::Counter, Spot("Counter", cameras, Vector3(0, 1.5f, -1), 0)},
        {PreviewCameraPositions::CounterHigh, Spot("CounterHigh", cameras, Vector3(0, 2.5f, -1), 0)},
        {PreviewCameraPositions::Wardrobe, Spot("Wardrobe", cameras, Vector3(-6, 1.2f, 0.5f), 0)},
        {PreviewCameraPositions::WardrobeHead, Spot("WardrobeHead", cameras, Vector3(-6, 1.7f, 2.8f), 0)},
        {PreviewCameraPositions::WardrobeLegs, Spot("WardrobeLegs", cameras, Vector3(-6, 0.5f, 2.5f), 0)},
        {PreviewCameraPositions::Weaponry, Spot("Weaponry", cameras, Vector3(0, 1.3f, 1.5f), 0)},
        {PreviewCameraPositions::Garage, Spot("Garage", cameras, Vector3(8, 2, -2), 0)},
        {PreviewCameraPositions::GarageRobot, Spot("GarageRobot", cameras, Vector3(8, 4, -4), 0)},
    };

    GameObject* cameraObject = GameObject::Create("PreviewCamera", r);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->depth = -2.0f;
    manager->PreviewCamera = camera;

    // The dummy: the hero's outfit holder and its pose.
    GameObject* dummy = GameObject::Create("PreviewDummy", weaponry);
    auto* helper = dummy->AddComponent<PreviewStuffHelper>();
    BuildEquipmentDisplay(*helper, dummy->transform());
    const auto placeholder = [&](Ref<GameObject>& field, const char* name, const Vector3& at) {
        if (field) return;
        GameObject* p = GameObject::Create(name, dummy->transform());
        p->transform()->set_localPosition(at);
        field = p;
    };
    placeholder(helper->HatPlaceholder, "HatPlaceholder", Vector3(0, 1.85f, 0));
    placeholder(helper->BackPlaceholder, "BackPlaceholder", Vector3(0, 1.4f, -0.15f));
    placeholder(helper->TiePlaceholder, "TiePlaceholder", Vector3(0, 1.45f, 0.12f));
    placeholder(helper->LeftBraceletPlaceholder, "LeftBraceletPlaceholder", Vector3(-0.45f, 1.0f, 0));
    placeholder(helper->RightBraceletPlaceholder, "RightBraceletPlaceholder", Vector3(0.45f, 1.0f, 0));
    helper->PreviewWeaponPlaceholder = Spot("WeaponPlaceholder", dummy->transform(), Vector3(0.3f, 1.2f, 0.3f), 0);
    auto* animator = dummy->AddComponent<Animator>();
    animator->set_runtimeAnimatorController(PoseController());
    dummy->AddComponent<PrevewAnimationController>()->animator = animator;
    // The left hand goes to the grip of the weapon on show, the elbow bent out to the left.
    auto* ik = dummy->AddComponent<PreviewIKHandler>();
    ik->animator = animator;
    ik->leftIKHandTarget = Spot("LeftHandIKTarget", dummy->transform(), Vector3(-0.2f, 1.2f, 0.4f), 0);
    ik->leftIKHandHint = Spot("LeftElbowIKHint", dummy->transform(), Vector3(-0.5f, 1.1f, 0.1f), 0);
    manager->PreviewDummy = dummy;

    auto* rotator = managerObject->AddComponent<PreviewRotator>();
    rotator->RotatableTransforms = {dummy->transform()};
    managerObject->SetActive(true);
}

} // namespace content
