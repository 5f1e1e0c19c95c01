/*
 * Builds the metro rides, the meeting with the guide, the cutscene and dialogue panels and the
 * first tutorial hints by creating scene objects and linking their components. BuildStory checks
 * the canvas first, then passes its transform, the menu panel manager, the HUD's animator and one
 * shared camera template to the builders that need them. Controls, metro entrances and map marks
 * are looked up by object name, so they must exist before BuildStory runs; a failed lookup leaves
 * its part out or falls back to a bare object. At run time StoryMeeting watches the hero's
 * distance each frame, starts the two-frame meeting cutscene, and hands it a callback that opens
 * the dialogue.
 */
#include "content/story.h"

#include <string>

#include "camera_input/modes/further_camera_modes.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "content/city/city_places.h"
#include "content/ui_kit.h"
#include "core/world/stash_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/cutscenes/cutscene_manager.h"
#include "progression/cutscenes/cutscene_steps.h"
#include "progression/dialogs/dialog_manager.h"
#include "progression/metro/metro.h"
#include "progression/metro/metro_manager.h"
#include "progression/metro/metro_panel.h"
#include "progression/respawners/object_respawner.h"
#include "progression/tutorial/clickable_reverse.h"
#include "progression/tutorial/training_base.h"
#include "progression/tutorial/training_manager.h"
#include "ui/map/mark_for_mini_map.h"
#include "ui/menus/menu_panel_manager.h"

namespace content {

using namespace game;

// One JSON object cut into adjacent raw literals, which the compiler joins with nothing between
// them. The comma after a reply therefore has to stand inside its own piece, and the last piece
// closes both the array and the object.
const char* const MeetingDialog =
    R"({"DialogName":"Metro guide","SaveDialog":false,"Replics":[)"
    R"({"Actor":"Guide","Replica":"Welcome to the north station. The trains run under the whole city."},)"
    R"({"Actor":"Hero","Replica":"Good to know. I will take them again."},)"
    R"({"Actor":"Guide","Replica":"Any station, any time: just tap it twice on the map."}]})";

namespace {

// The scene's interactions manager, while the scene is being built.
PlayerInteractionsManager* Interactions() {
    // Looks the object up by name and gives null when the object or its component is absent; the
    // callers test for that and then leave the metro button unwired or its hint out.
    GameObject* object = GameObject::Find("PlayerInteractionsManager", true);
    return object ? object->GetComponent<PlayerInteractionsManager>() : nullptr;
}

// The menu panels' shape: a full panel of the canvas, inactive until the panel manager opens it.
GameObject* StoryPanel(const std::string& name, Transform* canvas, const std::string& title) {
    GameObject* panel = ui_kit::Panel(name, canvas);
    // BuildStations and BuildCutscenePanel fetch this animator back from the returned panel to
    // link it, so it has to be added here.
    panel->AddComponent<Animator>()->set_runtimeAnimatorController(ui_kit::PanelController());
    // An empty title makes no label at all, which is how the cutscene and dialogue panels ask for
    // a bare panel.
    if (!title.empty()) {
        Text* text = ui_kit::Label("Title", panel->transform(), title, Vector2(0.5f, 0.93f), Vector2(0, 0), Vector2(800, 90), 56);
        text->raycastTarget = false;
    }
    panel->SetActive(false);
    return panel;
}

// Position and rotation are set in world space after parenting, so `at` is a world point whatever
// the parent's own place is. The heading is in degrees about the vertical: 0 faces +z, 90 faces
// +x, 180 faces -z and 270 faces -x.
GameObject* Point(const std::string& name, Transform* parent, const Vector3& at, float heading) {
    GameObject* point = GameObject::Create(name, parent);
    point->transform()->set_position(at);
    point->transform()->set_rotation(Quaternion::Euler(0, heading, 0));
    return point;
}

// A camera place looking at `lookAt`.
GameObject* CameraPoint(const std::string& name, Transform* parent, const Vector3& at, const Vector3& lookAt) {
    GameObject* point = GameObject::Create(name, parent);
    point->transform()->set_position(at);
    // The rotation is worked out from where the point stands now, so the position has to be set
    // before this call.
    point->transform()->LookAt(lookAt);
    return point;
}

// Puts the step on a child object of its own under the cutscene's object. This does not enter it
// in a frame: the caller still has to list the returned step in the frame's Scenes.
template <class Step>
Step* AddStep(GameObject* owner, const std::string& name, bool main) {
    GameObject* object = GameObject::Create(name, owner->transform());
    auto* step = object->AddComponent<Step>();
    step->Name = name;
    step->IsMainAction = main;
    return step;
}

// A frame of a walk (its main step: the frame ends when the hero arrives), the camera held at
// `cameraAt`, and the panel's colour fading from `from` to `to`.
CutsceneManager::Frame WalkFrame(GameObject* owner, const std::string& name, Transform* walkTo, Transform* cameraAt,
                                 GameObject* cameraMode, const Color& from, const Color& to) {
    // The walk is the one step marked main, so the camera and the fade do not decide when the
    // frame ends. The frame is returned by value, while its steps live on as children of `owner`.
    CutsceneManager::Frame frame;
    frame.Name = name;
    frame.EndMainAction = true;
    frame.Time = 8.0f;
    auto* walk = AddStep<CutscenePlayerMoveToPoint>(owner, name + "Walk", true);
    walk->EndPosition = walkTo;
    walk->MoveSpeed = 0.6f;
    auto* camera = AddStep<CustscenCameraControl>(owner, name + "Camera", false);
    camera->CameraMode = cameraMode;
    camera->CameraPosition = cameraAt;
    auto* fade = AddStep<AnimatePanel>(owner, name + "Fade", false);
    fade->StartColor = from;
    fade->EndColor = to;
    fade->TimeOut = 1.2f;
    fade->Speed = 2.0f;
    frame.Scenes = {walk, camera, fade};
    return frame;
}

// Plays its cutscene once when the hero, on foot and out of the metro, comes to its place,
// and then its dialogue: the meeting with the station's guide.
class StoryMeeting : public Behaviour {
    // Sits on the place itself and measures from its own transform. The links are filled in after
    // the component is added, so Update has to put up with an empty Scene.
    COMPONENT(StoryMeeting)
public:
    Ref<CutsceneManager> Scene;
    std::string Dialogue;

    static constexpr float Reach = 1.2f;   // metres from the place, on the ground plane

    // The conditions are tested again each frame until all hold at once. A hero who arrives in a
    // vehicle, or is still marked as in the metro, can thus set the meeting off later without
    // leaving the spot and coming back.
    void Update() override {
        if (played_ || !Scene || Scene->Inited()) return;
        PlayerManager* players = PlayerManager::Instance();
        Player* hero = players ? players->Player.get() : nullptr;
        if (!hero || hero->IsDead() || !hero->gameObject()->activeInHierarchy()) return;
        // The height difference is dropped before measuring, so uneven ground cannot keep the hero
        // out of reach. An offset of (1, 5, 0.5) counts as about 1.12 metres and passes the 1.2
        // limit.
        Vector3 offset = hero->transform()->position() - transform()->position();
        offset.y = 0.0f;
        if (offset.magnitude() > Reach) return;
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance(); interactions && interactions->inVehicle)
            return;
        // Riding hides nothing from the distance test by itself, so this keeps the meeting from
        // starting while the metro still has the hero. With no metro manager the hero counts as
        // being outside.
        if (MetroManager* metros = MetroManager::TryInstance(); metros && metros->InMetro) return;
        // Set before Init, so the next Update cannot start the cutscene a second time. The flag
        // lives in this component alone and begins false whenever the scene is built.
        played_ = true;
        // The callback takes its own copy of the text and no pointer to this component, so it
        // stays valid even if the place is gone by the time it is called.
        const std::string dialogue = Dialogue;
        Scene->Init(
            [dialogue] {
                if (DialogManager* dialogs = DialogManager::TryInstance()) dialogs->StartDialog(dialogue);
            },
            nullptr);
    }

private:
    bool played_ = false;
};

// Gives each station a descent and an ascent cutscene, its points and its map mark, all tied
// together through its Metro component. The shared manager and the destination panel are made
// first because the buttons and links below point at them.
void BuildStations(Scene& scene, Transform* canvas, MenuPanelManager* panels, GameObject* cameraMode) {
    auto* metros = GameObject::Create("MetroManager")->AddComponent<MetroManager>();

    // The metro's panel: the full map to choose the destination on, and a way back out.
    GameObject* panel = StoryPanel("Metro", canvas, "METRO");
    GameObject* map = ui_kit::Panel("Map", panel->transform());
    // The title was added before the map, and later siblings draw on top. Moving the map to the
    // front of the list puts it behind the title; the exit button is added afterwards and so lands
    // above it too.
    map->transform()->SetAsFirstSibling();
    auto* area = map->AddComponent<Image>();
    area->color = Color(0, 0, 0, 0.2f);
    auto* touch = map->AddComponent<TouchPadForUserMark>();
    touch->MainRect = dynamic_cast<RectTransform*>(map->transform());
    auto* metroPanel = panel->AddComponent<MetroPanel>();
    metroPanel->MetroPaneleAnimator = panel->GetComponent<Animator>();
    metroPanel->MenuManager = panels;
    metroPanel->MenuMapSprite = Resources::Load<Sprite>("UI/Map/mark_metro");
    metroPanel->MetroMapSprite = Resources::Load<Sprite>("UI/Map/mark_metro");
    metroPanel->NormalScale = 30.0f;   // the marks' icon scale on the map
    metroPanel->AnimationSettings.Scale = 1.6f;
    metroPanel->AnimationSettings.StartColor = Color::green;
    metroPanel->AnimationSettings.EndColor = Color::white;
    metros->MetroPanel = metroPanel;
    // The button is bound to the manager's method by its name as text, so renaming that method
    // means changing this string as well.
    ui_kit::MakeButton("Exit", panel->transform(), "EXIT", Vector2(0.5f, 0.08f), Vector2(0, 0), metros, "ExitMetro");

    // The get-in button takes the hero down at the station he stands at.
    if (PlayerInteractionsManager* interactions = Interactions(); interactions && interactions->GetInMetroButton)
        if (auto* button = interactions->GetInMetroButton->GetComponent<Button>())
            button->onClick.AddPersistentListener(metros, "GetInMetro");

    Transform* root = GameObject::Create("MetroStations")->transform();
    for (int k = 0; k < city::MetroCount; ++k) {
        const Vector3 p = city::MetroStations[k];
        // Entrance names count from one while the map marks below count from zero: k = 0 pairs
        // "Metro_1" with "Metro0MapMark".
        const std::string name = "Metro_" + std::to_string(k + 1);
        // The entrance the city built there (its low walls), else a bare one.
        GameObject* station = GameObject::Find("City/Places/" + name, true);
        if (!station) {
            Debug::LogWarning("BuildStory: the city has no " + name + "; a bare station stands there");
            // Only a station missing from the city is put under this root; one that was found
            // keeps its place in the city's hierarchy.
            station = Point(name, root, p, 0.0f);
        }
        auto* metro = station->AddComponent<Metro>();
        // Along the sidewalk, out of the entrance: east on the avenues along x, south on the
        // avenue x = 300.
        const bool alongX = k != 1;
        // The points outside follow this direction. For k = 1 the exit point is p + (0, 0, -3.5)
        // facing 180; for the others it is p + (3.5, 0, 0) facing 90.
        const Vector3 out = alongX ? Vector3(1, 0, 0) : Vector3(0, 0, -1);
        const float heading = alongX ? 90.0f : 180.0f;
        Transform* group = GameObject::Create("Cutscenes", station->transform())->transform();
        // Measured from the city's table position p and not from the found object's transform, so
        // the points keep to the table even if the entrance model's origin lies elsewhere.
        metro->EnterPoint = Point("ExitPoint", station->transform(), p + out * 3.5f, heading)->transform();
        Transform* inside = Point("Inside", group, p + Vector3(0, 0, 1.2f), 0.0f)->transform();
        // For a station that opens to the east this is p + (6.5, 0, 0), the same spot BuildMeeting
        // uses for its meeting place. Moving one without the other by more than
        // StoryMeeting::Reach would let the hero finish his walk without setting off the meeting.
        Transform* street = Point("Street", group, p + out * 6.5f, heading)->transform();
        Transform* downCamera = CameraPoint("DownCamera", group, p + Vector3(2.5f, 3.0f, -5.0f), p)->transform();
        // Stands farther out than the walk's end and looks back at a point 5 metres out, so the
        // hero comes towards it. To the east that is a camera at p + (10, 2.5, -3) looking at p +
        // (5, 0, 0).
        Transform* upCamera = CameraPoint("UpCamera", group, p + out * 10.0f + Vector3(0, 2.5f, -3.0f), p + out * 5.0f)->transform();

        auto* descent = GameObject::Create("Descent_" + std::to_string(k + 1), group)->AddComponent<CutsceneManager>();
        // The descent fades from clear to black and the ascent from black to clear. The two have
        // to mirror each other, or the picture would jump between going down and coming up.
        descent->Scenes = {WalkFrame(descent->gameObject(), "Down", inside, downCamera, cameraMode, Color(0, 0, 0, 0), Color::black)};
        auto* ascent = GameObject::Create("Ascent_" + std::to_string(k + 1), group)->AddComponent<CutsceneManager>();
        ascent->Scenes = {WalkFrame(ascent->gameObject(), "Up", street, upCamera, cameraMode, Color::black, Color(0, 0, 0, 0))};
        metro->MainEnterCutsceneManager = descent;
        metro->MainExitCutsceneManager = ascent;

        // Its mark on the map is the station's button there.
        if (GameObject* markObject = GameObject::Find("Metro" + std::to_string(k) + "MapMark", true))
            if (auto* mark = markObject->GetComponent<MetroMarkForMiniMap>()) {
                // The link goes both ways, the mark to the station object and the Metro to the
                // mark. Without a mark the station is still built, but its MetroMark stays unset.
                mark->MainMetro = station;
                metro->MetroMark = mark;
            }
    }
    (void)scene;
}

// Two frames played from one manager: the hero walks up to the guide in a wide shot, then a closer
// camera rests on the guide. The trigger is a separate object, placed where the walk out of the
// station ends.
void BuildMeeting(GameObject* cameraMode) {
    const Vector3 p = city::MetroStations[MeetingStation];
    Transform* root = GameObject::Create("MetroMeeting")->transform();
    // The guide waits on the sidewalk a few steps east of where the hero comes out.
    const Vector3 guideAt = p + Vector3(10.0f, 0, 1.0f);
    // (a figure of the scene the camera frames; no body of its own, so it never alters
    // the city's physics or its people)
    Point("Guide", root, guideAt, 270.0f);
    auto* meeting = GameObject::Create("Meeting", root)->AddComponent<CutsceneManager>();
    // The hero stops 1.5 metres short of the guide along x and 1 metre to the side, about 1.8
    // metres away, facing east while the guide faces west.
    Transform* toGuide = Point("ToGuide", root, p + Vector3(8.5f, 0, 0), 90.0f)->transform();
    Transform* wide = CameraPoint("WideCamera", root, p + Vector3(7.0f, 3.0f, -5.0f), p + Vector3(9.0f, 1.0f, 0))->transform();
    Transform* close = CameraPoint("GuideCamera", root, p + Vector3(7.0f, 1.8f, -1.5f), guideAt + Vector3(0, 1.6f, 0))->transform();
    // Both colours are fully transparent, so the walk frame's usual fade leaves the picture clear
    // here.
    CutsceneManager::Frame meet = WalkFrame(meeting->gameObject(), "Meet", toGuide, wide, cameraMode, Color(0, 0, 0, 0),
                                            Color(0, 0, 0, 0));
    // The second frame holds the camera on the guide while the panel dims a moment.
    CutsceneManager::Frame look;
    look.Name = "Guide";
    // This frame has no walk, so the dimming step below is marked main in its place; with no main
    // step there would be nothing for this setting to wait on.
    look.EndMainAction = true;
    look.Time = 5.0f;
    auto* camera = AddStep<CustscenCameraControl>(meeting->gameObject(), "GuideCamera", false);
    camera->CameraMode = cameraMode;
    camera->CameraPosition = close;
    auto* dim = AddStep<AnimatePanel>(meeting->gameObject(), "GuideDim", true);
    dim->StartColor = Color(0, 0, 0, 0);
    dim->EndColor = Color(0, 0, 0, 0.5f);
    dim->TimeOut = 1.5f;
    look.Scenes = {camera, dim};
    // The frames are copied into the list in playing order, so each has to be complete before this
    // line.
    meeting->Scenes = {meet, look};

    // Where the hero's walk out of the station ends.
    GameObject* place = Point("MeetingPlace", root, p + Vector3(6.5f, 0, 0), 90.0f);
    auto* story = place->AddComponent<StoryMeeting>();
    story->Scene = meeting;
    story->Dialogue = MeetingDialog;
}

void BuildCutscenePanel(Transform* canvas, MenuPanelManager* panels, Animator* hud) {
    GameObject* panel = StoryPanel("Cutscene", canvas, "");
    auto* image = panel->AddComponent<Image>();
    // Starts fully transparent, so opening the panel does not darken the picture before a fade
    // step changes the colour.
    image->color = Color(0, 0, 0, 0);
    // The component gets an active object of its own because the panel starts inactive, and a
    // component on an inactive object is not woken or updated.
    auto* cutscenes = GameObject::Create("CutscenePanel")->AddComponent<CutscenePanel>();
    cutscenes->CutsceneAnimator = panel->GetComponent<Animator>();
    cutscenes->mainAnimator = hud;
    cutscenes->MenuManager = panels;
}

void BuildDialogPanel(Transform* canvas, MenuPanelManager* panels) {
    GameObject* dialogObject = GameObject::Find("DialogManager", true);
    auto* dialogs = dialogObject ? dialogObject->GetComponent<DialogManager>() : nullptr;
    // A dialogue manager already in the scene is reused, so the panel is linked to that one and no
    // second manager appears beside it.
    if (!dialogs) dialogs = GameObject::Create("DialogManager")->AddComponent<DialogManager>();
    GameObject* panel = StoryPanel("Dialog", canvas, "");
    // A tap anywhere goes on.
    Button* next = ui_kit::MakeButton("Continue", panel->transform(), "", Vector2(0.5f, 0.5f), Vector2(0, 0), dialogs, "Continue");
    // Stretched to 1920 by 1080 units about the centre to catch taps across the screen. The box is
    // added later and draws above it, so the box's image and both texts must not be raycast
    // targets or they would swallow the taps made on them.
    next->GetComponent<RectTransform>()->set_sizeDelta(Vector2(1920, 1080));
    GameObject* box = ui_kit::Element("Box", panel->transform(), Vector2(0.5f, 0.2f), Vector2(0, 0), Vector2(1500, 300));
    auto* boxImage = box->AddComponent<Image>();
    boxImage->color = Color(0, 0, 0, 0.7f);
    boxImage->raycastTarget = false;
    dialogs->ActorText = ui_kit::Label("Actor", box->transform(), "", Vector2(0.1f, 0.85f), Vector2(0, 0), Vector2(400, 60), 36);
    dialogs->DialogText = ui_kit::Label("Text", box->transform(), "", Vector2(0.5f, 0.45f), Vector2(0, 0), Vector2(1400, 180), 32);
    dialogs->ActorText->raycastTarget = false;
    dialogs->DialogText->raycastTarget = false;
    dialogs->DialogPanel = panel;
    dialogs->MenuManager = panels;
}

// Makes one hint that tests a single input axis, and leaves its object inactive. It does not
// register the hint: the caller adds the returned pointer to one of the manager's lists, and that
// order is kept.
TrainingInput* InputHint(Transform* parent, const std::string& name, RectTransform* widget, const std::string& text,
                         const std::string& axis, float hold, bool isButton) {
    GameObject* object = GameObject::Create(name, parent);
    auto* hint = object->AddComponent<TrainingInput>();
    hint->TrainingName = name;
    hint->ObjectForActive = widget;
    hint->ObjectDescription = text;
    hint->AdditionalPointerScalling = 0.2f;
    TrainingInput::TestAxis test;
    test.AxisName = axis;
    test.HoldTime = hold;
    // A stick may be pushed either way, so negative values are allowed for it and ruled out for a
    // button. "Vertical" with isButton false gives true here, and "Jump" with isButton true gives
    // false.
    test.CanBeNegative = !isButton;
    test.IsButton = isButton;
    hint->TestableAxis = {test};
    object->SetActive(false);
    return hint;
}

void BuildTutorial(Transform* canvas) {
    GameObject* managerObject = GameObject::Create("TrainingManager");
    managerObject->SetActive(false);   // woken with its links in place
    auto* tutorial = managerObject->AddComponent<TrainingManager>();
    tutorial->TimeToStartTrainings = 0.5f;
    tutorial->TimeBetweenTrainings = 1.5f;

    // The blocker with the message (a tap on it goes to the hint), the frame round the widget,
    // and over them all a layer that hands every touch on to the controls below, so the game
    // plays on under an input hint.
    GameObject* panel = ui_kit::Panel("Training", canvas);
    auto* shade = panel->AddComponent<Image>();
    shade->color = Color(0, 0, 0, 0.35f);
    auto* blocker = panel->AddComponent<Button>();
    blocker->onClick.AddPersistentListener(tutorial, "ClickOnBlockerPanel");
    tutorial->TrainingPanel = panel;
    tutorial->MessageText = ui_kit::Label("Message", panel->transform(), "", Vector2(0.5f, 0.6f), Vector2(0, 0), Vector2(1200, 120), 44);
    tutorial->ToContinueMessageText =
        ui_kit::Label("Continue", panel->transform(), "", Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(1000, 80), 32);
    // Both texts lie over the blocker, so they let touches through; otherwise a tap on the words
    // would miss its button.
    tutorial->MessageText->raycastTarget = false;
    tutorial->ToContinueMessageText->raycastTarget = false;
    GameObject* pointer = ui_kit::Element("Pointer", panel->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(100, 100));
    pointer->AddComponent<Image>()->raycastTarget = false;
    tutorial->Pointers = {dynamic_cast<RectTransform*>(pointer->transform())};
    GameObject* helper = ui_kit::Element("EmptyHelper", panel->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(10, 10));
    tutorial->EmptyHelper = dynamic_cast<RectTransform*>(helper->transform());
    // Added after the other children so that it is the topmost one and meets each touch first. A
    // new child placed after it would cover it.
    GameObject* through = ui_kit::Panel("PassThrough", panel->transform());
    auto* layer = through->AddComponent<Image>();
    // Transparent but still a raycast target, since an image has to be there for touches to land
    // on this layer.
    layer->color = Color(0, 0, 0, 0);
    auto* reverse = through->AddComponent<ClickableReverse>();
    reverse->RootRaycaster = canvas->GetComponent<GraphicRaycaster>();
    panel->SetActive(false);

    // The first steps: move with the stick, then jump; the metro's button when it first shows.
    Transform* hints = GameObject::Create("Hints", managerObject->transform())->transform();
    // Gives null both when the path finds nothing and when the object has no RectTransform, so one
    // test per control below covers both cases.
    auto rect = [](const char* path) -> RectTransform* {
        GameObject* object = GameObject::Find(path, true);
        return object ? dynamic_cast<RectTransform*>(object->transform()) : nullptr;
    };
    const char* onFoot = "UI/Canvas/Game/Controls/Character/OnGroundControls/";
    RectTransform* stick = rect((std::string(onFoot) + "MoveJoystick").c_str());
    RectTransform* jump = rect((std::string(onFoot) + "Jump").c_str());
    // The stick's hint goes in before the jump's. Each is added on its own, so if one control is
    // missing the other still gets its hint.
    if (stick) tutorial->StartTrainings.emplace_back(InputHint(hints, "MoveTraining", stick, "Move with the stick", "Vertical", 1.0f, false));
    if (jump) tutorial->StartTrainings.emplace_back(InputHint(hints, "JumpTraining", jump, "Tap to jump", "Jump", 0.05f, true));
    if (PlayerInteractionsManager* interactions = Interactions(); interactions && interactions->GetInMetroButton) {
        GameObject* object = GameObject::Create("MetroTraining", hints);
        auto* hint = object->AddComponent<TrainingBase>();
        hint->TrainingName = "MetroTraining";
        hint->ObjectForActive = dynamic_cast<RectTransform*>(interactions->GetInMetroButton->transform());
        hint->ObjectDescription = "Ride the metro: tap METRO";
        hint->AdditionalPointerScalling = 0.3f;
        object->SetActive(false);
        // Kept in a list apart from the starting hints, because this one belongs to a button that
        // is not always on show.
        tutorial->OnActiveTrainings.emplace_back(hint);
    }
    if (!stick || !jump) Debug::LogWarning("BuildStory: the on-foot controls are missing; their hints are left out");
    // Activated last, so the manager wakes with its panel, texts and both hint lists already
    // filled.
    managerObject->SetActive(true);
}

} // namespace

void BuildStory(Scene& scene) {
    GameObject* canvasObject = ui_kit::FindCanvas(scene);
    auto* panels = canvasObject ? canvasObject->GetComponent<MenuPanelManager>() : nullptr;
    Transform* gameRoot = canvasObject ? canvasObject->transform()->Find("Game") : nullptr;
    Animator* hud = gameRoot ? gameRoot->GetComponent<Animator>() : nullptr;
    // Checked before anything is created, so a canvas without these parts leaves no half-built
    // story behind, just the logged error.
    if (!panels || !hud) {
        Debug::LogError("BuildStory: the canvas lacks its panel manager or its \"Game\" panel");
        return;
    }
    Transform* canvas = canvasObject->transform();

    // The cutscenes' camera: it stands where the step puts it, looking at the hero.
    GameObject* cameraMode = scene.CreateTemplate("CutsceneCamera");
    // One template serves the station cutscenes and the meeting alike, so a change to this mode
    // shows in all of them.
    cameraMode->AddComponent<EmptyCameraMode>();

    BuildCutscenePanel(canvas, panels, hud);
    BuildStations(scene, canvas, panels, cameraMode);
    BuildMeeting(cameraMode);
    BuildDialogPanel(canvas, panels);
    // Built last so that its panel comes after the other story panels on the canvas and draws over
    // them.
    BuildTutorial(canvas);
}

} // namespace content
