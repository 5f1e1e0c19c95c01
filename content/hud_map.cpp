#include "content/hud_map.h"

#include "content/city/city_places.h"
#include "content/layers.h"
#include "content/ui_kit.h"
#include "ui/map/mark_for_mini_map.h"
#include "ui/map/mini_map.h"
#include "ui/marks/ui_mark_manager.h"

namespace content {

using namespace game;

namespace {

constexpr float kMapDepth = -3000.0f;   // the map's plane, below the city and its sea bed

std::shared_ptr<Sprite> MapSprite(const std::string& name) { return Resources::Load<Sprite>("UI/Map/" + name); }

template <class Mark = MarkForMiniMap>
Mark* PlaceIcon(const std::string& name, const Vector3& at, const std::string& sprite, const Color& color) {
    GameObject* object = GameObject::Create(name + "MapMark");
    object->transform()->set_position(at);
    auto* mark = object->AddComponent<Mark>();
    mark->IconImage = MapSprite(sprite);
    mark->ArrowImage = MapSprite("edge_arrow");
    mark->Color = color;
    return mark;
}

UIMarkViewBase* MarkView(const std::string& name, Transform* parent, const std::string& sprite, bool withDistance) {
    GameObject* object = ui_kit::Element(name, parent, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(64, 64));
    auto* image = object->AddComponent<Image>();
    image->sprite = Resources::Load<Sprite>("UI/Marks/" + sprite);
    image->raycastTarget = false;
    auto* group = object->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    UIMarkViewBase* view = nullptr;
    if (withDistance) {
        auto* quest = object->AddComponent<UIMarkView>();
        quest->m_DistanceLabel = ui_kit::Label("Distance", object->transform(), "", Vector2(0.5f, 0), Vector2(0, -20),
                                               Vector2(160, 40), 28);
        quest->m_DistanceLabel->raycastTarget = false;
        quest->m_ColorA = Color(1, 1, 1, 1);
        quest->m_ColorB = Color(1, 0.85f, 0.2f, 1);
        quest->m_Curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 0.5f, 1.0f);
        quest->m_Curve.postWrapMode = WrapMode::PingPong;
        view = quest;
    } else {
        view = object->AddComponent<UIMarkViewBase>();
    }
    view->m_Image = image;
    view->m_CanvasGroup = group;
    return view;
}

} // namespace

void BuildHudMap(GameObject* canvas) {
    Transform* c = canvas->transform();
    Transform* gameRoot = c->Find("Game");

    // The world the map covers: the city, 1 km across, centred on the origin. The map's plane
    // and icons lie far below the city, where no cast of the game reaches them; the map camera
    // hangs from its rig half a kilometre above them.
    GameObject* worldObject = GameObject::Create("WorldSpace");
    auto* world = worldObject->AddComponent<RectTransform>();
    world->set_sizeDelta(Vector2(2.0f * city::HalfSize, 2.0f * city::HalfSize));
    world->set_position(Vector3(0, kMapDepth, 0));
    worldObject->AddComponent<WorldSpaceForMiniMap>();

    GameObject* rig = GameObject::Create("MiniMapRig");
    GameObject* cameraObject = GameObject::Create("MiniMapCamera", rig->transform());
    cameraObject->transform()->set_localPosition(Vector3(0, kMapDepth + 500.0f, 0));
    cameraObject->transform()->set_localEulerAngles(Vector3(90, 0, 0));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->farClipPlane = 1000.0f;
    camera->depth = 2.0f;
    auto* map = rig->AddComponent<MiniMap>();
    map->MiniMapCamera = camera;
    map->WorldSpace = world;
    map->MapTexture = nullptr;   // the city from above is drawn by the plane's tint only
    // The game's camera, found by its path: while the scene is built no camera is enabled yet.
    GameObject* mainObject = GameObject::Find("GameCamera/Main Camera", true);
    Camera* mainCamera = mainObject ? mainObject->GetComponent<Camera>() : nullptr;
    if (Camera* main = mainCamera) {
        map->GameCamera = main->transform();
        // The plane and the icons are for the map camera alone.
        if (const int layer = MiniMap::MiniMapLayer(); layer >= 0) main->cullingMask &= ~(1 << layer);
    }
    if (GameObject* hero = GameObject::Find("Hero", true)) map->Target = hero->transform();

    // The HUD corner: the hero's arrow and the view cone over the map camera's picture.
    if (gameRoot) {
        GameObject* corner = ui_kit::Element("MiniMap", gameRoot, Vector2(1, 0), Vector2(-170, 170), Vector2(300, 300));
        auto* cone = ui_kit::Element("VisibleArea", corner->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(200, 200))
                         ->AddComponent<Image>();
        cone->sprite = MapSprite("visible_area");
        cone->raycastTarget = false;
        auto* arrow = ui_kit::Element("PlayerIcon", corner->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(48, 48))
                          ->AddComponent<Image>();
        arrow->sprite = MapSprite("player_icon");
        arrow->raycastTarget = false;
        map->PlayerIcon = arrow->transform();
        map->VisibleAreaImage = cone->transform();
    }

    // The hero's mark on the full map and the user's waypoint.
    MarkForMiniMap* hero = PlaceIcon("Player", Vector3::zero, "player_icon", Color::white);
    hero->ArrowImage = nullptr;
    hero->SortLayer = 2.0f;
    map->PlayerMark = hero->gameObject();
    MarkForMiniMap* user = PlaceIcon("User", Vector3::zero, "user_mark", Color(1, 0.3f, 0.3f, 1));
    user->SortLayer = 1.0f;
    user->gameObject()->name = "UserMark";
    user->gameObject()->SetActive(false);
    map->UserMark = user->gameObject();

    // The places' icons.
    PlaceIcon("Hospital", city::Hospital, "mark_hospital", Color::white);
    PlaceIcon("Police", city::PoliceStation, "mark_police", Color::white);
    PlaceIcon("Garage", city::Garage, "mark_garage", Color::white);
    PlaceIcon("Shop", city::Shop, "mark_shop", Color::white);
    for (int i = 0; i < city::MetroCount; ++i) {
        auto* metro = PlaceIcon<MetroMarkForMiniMap>("Metro" + std::to_string(i), city::MetroStations[i], "mark_metro",
                                                     Color::white);
        metro->ArrowImage = nullptr;
        metro->IconScale = 30.0f;
    }

    // The full map in the pause panel: its touch area places the waypoint and clicks icons.
    if (Transform* page = c->Find("Pause/Map/MiniMap")) {
        auto* area = page->gameObject()->AddComponent<Image>();
        area->color = Color(0, 0, 0, 0.2f);
        auto* touch = page->gameObject()->AddComponent<TouchPadForUserMark>();
        touch->MainRect = dynamic_cast<RectTransform*>(page);
        page->gameObject()->AddComponent<ZoomPinch>();
    }

    // The screen marks: the quest mark (with its distance) and the dynamic marks' look.
    GameObject* marksRoot = ui_kit::Panel("Marks", gameRoot ? gameRoot : c);
    auto* marks = marksRoot->AddComponent<UIMarkManager>();
    marks->m_Camera = mainCamera;
    marks->m_MarkParent = marksRoot->transform();
    marks->m_StaticMark.mark = MarkView("QuestMark", marksRoot->transform(), "static_mark", true);
    marks->m_StaticMark.MinDistanceView = 3.0f;
    marks->m_StaticMark.offset = Vector3(0, 2, 0);
    marks->m_StaticMark.mark->gameObject()->SetActive(false);
    UIMarkViewBase* sample = MarkView("DynamicMark", marksRoot->transform(), "dynamic_mark", false);
    sample->gameObject()->SetActive(false);
    marks->m_MarkViewTemplate = sample;
    auto catalogue = std::make_shared<MarkListBase>();
    const std::pair<const char*, Color> looks[] = {{"quest", Color(1, 0.85f, 0.2f, 1)},
                                                   {"kill", Color(1, 0.2f, 0.2f, 1)},
                                                   {"pickup", Color(0.3f, 1, 0.3f, 1)},
                                                   {"vehicle", Color(0.3f, 0.6f, 1, 1)},
                                                   {"police", Color(0.2f, 0.3f, 1, 1)}};
    for (const auto& [type, color] : looks) {
        MarkDetails details;
        details.markType = type;
        details.icon = Resources::Load<Sprite>("UI/Marks/dynamic_mark");
        details.color = color;
        details.offset = Vector2(0, 2);
        details.hideDistance = 3.0f;
        catalogue->m_Details.push_back(details);
    }
    marks->m_MarksData = catalogue;
}

} // namespace content
