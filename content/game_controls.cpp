// The hero's and the vehicles' on-screen controls. Every panel object carries the menu
// panels' animator, so that the switcher beside the panel manager opens one at a time; the
// panels the game does not show at start are built hidden, and a panel's widgets write their
// axes and buttons only while it is shown.
#include "content/game_controls.h"

#include <string>

#include "camera_input/controls/bike_control_panel.h"
#include "camera_input/controls/car_control_panel.h"
#include "camera_input/controls/character_control_panel.h"
#include "camera_input/controls/controls_panel_manager.h"
#include "camera_input/controls/helicopter_control_panel.h"
#include "camera_input/controls/mech_control_panel.h"
#include "camera_input/controls/tank_control_panel.h"
#include "camera_input/widgets/control_button_manager.h"
#include "camera_input/widgets/joy_pad.h"
#include "camera_input/widgets/look_controls_switcher.h"
#include "character/abilities/super_kick.h"
#include "character/flight/hero_flight.h"
#include "character/rope/rope_shooter.h"
#include "character/vehicles/player_interactions_manager.h"
#include "content/ui_kit.h"
#include "platform/ui/event_trigger.h"
#include "ui/menus/menu_panel_manager.h"

namespace content {

using namespace game;

namespace {

// Where the widgets sit on the screen (anchors of the controls root, which fills the HUD).
const Vector2 kBottomLeft(0, 0);
const Vector2 kBottomRight(1, 0);
const Vector2 kRightHalf(0.75f, 0.5f);

// A panel object under `parent`: the menu panels' animator and the panel component of kind.
template <class P>
P* MakePanel(const char* name, Transform* parent, ControlsType kind, bool shown) {
    GameObject* object = ui_kit::Panel(name, parent);
    object->AddComponent<Animator>()->set_runtimeAnimatorController(ui_kit::PanelController());
    P* panel = object->AddComponent<P>();
    panel->ControlsType = kind;
    object->SetActive(shown);
    return panel;
}

// A round image under `parent` that takes pointer events.
GameObject* Pad(const char* name, Transform* parent, Vector2 anchor, Vector2 offset, Vector2 size,
                const char* sprite = "UI/Common/Knob") {
    GameObject* object = ui_kit::Element(name, parent, anchor, offset, size);
    object->AddComponent<Image>()->sprite = Resources::Load<Sprite>(sprite);
    return object;
}

// A button that holds the virtual button `button` while pressed.
GameObject* PressButton(const char* name, Transform* parent, const char* button, Vector2 offset, bool shown = true) {
    GameObject* object = Pad(name, parent, kBottomRight, offset, Vector2(140, 140), "UI/Common/UISprite");
    ui_kit::Panel("Text", object->transform())->AddComponent<Text>()->text = button;
    auto* presser = object->AddComponent<ButtonHandler>();
    presser->Name = button;
    object->SetActive(shown);
    return object;
}

// A button that pushes the axis of `manager` to `value` while pressed and back to 0.
GameObject* AxisButton(const char* name, Transform* parent, ControlButtonManager* manager, float value, Vector2 anchor,
                       Vector2 offset) {
    GameObject* object = Pad(name, parent, anchor, offset, Vector2(140, 140), "UI/Common/UISprite");
    ui_kit::Panel("Text", object->transform())->AddComponent<Text>()->text = value > 0.0f ? "+" : "-";
    auto* events = object->AddComponent<EventTrigger>();
    events->Add(EventTriggerType::PointerDown).AddPersistentListener(manager, "SetAxis", value);
    events->Add(EventTriggerType::PointerUp).AddPersistentListener(manager, "SetAxis", 0.0f);
    return object;
}

// The movement stick, bottom left: its knob writes "Horizontal" and "Vertical".
Joystick* MoveStick(Transform* parent) {
    GameObject* ring = Pad("MoveJoystick", parent, kBottomLeft, Vector2(220, 220), Vector2(300, 300), "UI/Common/Background");
    GameObject* knob = Pad("Knob", ring->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(120, 120));
    auto* stick = knob->AddComponent<Joystick>();
    stick->movementRange = 100.0f;
    stick->horizontalAxisName = "Horizontal";
    stick->verticalAxisName = "Vertical";
    return stick;
}

// The view's touch pad over the right half of the screen: "Horizontal_R" and "Vertical_R".
TouchPad* RotatePad(Transform* parent) {
    GameObject* area = ui_kit::Element("RotatePad", parent, kRightHalf, Vector2(0, 0), Vector2(960, 1080));
    area->AddComponent<Image>()->color = Color(1, 1, 1, 0);   // invisible, but it takes the touches
    auto* pad = area->AddComponent<TouchPad>();
    pad->controlStyle = TouchPad::ControlStyle::Delta;
    pad->horizontalAxisName = "Horizontal_R";
    pad->verticalAxisName = "Vertical_R";
    pad->Xsensitivity = 0.1f;
    pad->Ysensitivity = 0.1f;
    return pad;
}

// The fire area: touching it holds "Aim" and "Fire" and turns the view with the aim stick
// instead of the touch pad. The aim stick is off until a finger is on the area.
JoyPad* FireArea(Transform* parent) {
    GameObject* area = Pad("FireArea", parent, kBottomRight, Vector2(-420, 260), Vector2(220, 220));
    // The ring sits left of and above the area's origin (the area is anchored bottom right).
    GameObject* ring = Pad("Base", area->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(200, 200),
                           "UI/Common/Background");
    GameObject* knob = Pad("Thumb", ring->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(100, 100));
    auto* aim = area->AddComponent<JoyPad>();
    aim->Thumb = knob;
    aim->Base = ring;
    aim->HorizontalAxisName = "Horizontal_R";
    aim->VerticalAxisName = "Vertical_R";
    aim->PadControlStyle = JoyPad::ControlStyle::Swipe;
    aim->set_enabled(false);
    auto* presser = area->AddComponent<ButtonHandler>();
    presser->Name = "Fire";
    auto* switcher = area->AddComponent<LookControlsSwitcher>();
    switcher->JoyPad = aim;
    switcher->ButtonHandler = presser;
    return aim;
}

// The hero's sticks on a sub-panel, as the panel opens them: the aim stick off, the touch
// pad and the movement stick on.
void CharacterSticks(SubCharacterPanel* panel) {
    Transform* t = panel->transform();
    panel->RotatePad = RotatePad(t);
    panel->MoveJoystick = MoveStick(t);
    panel->AimJoystick = FireArea(t);
    panel->RotatePad->set_enabled(panel->gameObject()->activeSelf());
    panel->MoveJoystick->set_enabled(panel->gameObject()->activeSelf());
}

// A vehicle panel's get-out button: hidden until the panel shows it, it leaves the vehicle.
GameObject* GetOutButton(Transform* panel, Component* interactions) {
    Button* button = ui_kit::MakeButton("GetOutButton", panel, "GET OUT", Vector2(1, 1), Vector2(-200, -300),
                                        interactions, interactions ? "GetOutFromVehicle" : "");
    button->gameObject()->SetActive(false);
    return button->gameObject();
}

Image* ReloadIndicator(Transform* panel) {
    auto* image = ui_kit::Element("ReloadIndicator", panel, kBottomRight, Vector2(-420, 480), Vector2(120, 120))
                      ->AddComponent<Image>();
    image->type = Image::Type::Filled;
    image->set_fillAmount(0.0f);
    return image;
}

// An axis the panel owns while shown (the lean, the radio, the helicopter's climb) and its two
// buttons.
ControlButtonManager* AxisButtons(Transform* panel, const char* name, const char* axis, Vector2 anchor, Vector2 at) {
    GameObject* group = ui_kit::Element(name, panel, anchor, at, Vector2(320, 160));
    auto* manager = group->AddComponent<ControlButtonManager>();
    manager->AxisName = axis;
    AxisButton("Negative", group->transform(), manager, -1.0f, Vector2(0, 0.5f), Vector2(70, 0));
    AxisButton("Positive", group->transform(), manager, 1.0f, Vector2(1, 0.5f), Vector2(-70, 0));
    return manager;
}

// The hero's buttons on a sub-panel. On foot: jump, crouch, sprint, the rope, take-off, the
// kick and the transformation (action) button; flying: sprint, the rope and landing.
struct HeroButtons {
    GameObject* sprint = nullptr;
    GameObject* rope = nullptr;
    GameObject* fly = nullptr;
    GameObject* kick = nullptr;
};

HeroButtons OnFootButtons(Transform* panel) {
    HeroButtons b;
    PressButton("Jump", panel, "Jump", Vector2(-130, 130));
    PressButton("Crouch", panel, "Crouch", Vector2(-130, 300));
    b.sprint = PressButton("Sprint", panel, "Sprint", Vector2(-300, 130));
    b.rope = PressButton("ShootRope", panel, "ShootRope", Vector2(-130, 470));
    b.fly = PressButton("Fly", panel, "Fly", Vector2(-300, 470));
    // Shown while there is something to kick within reach.
    b.kick = PressButton("SuperKick", panel, "SuperKick", Vector2(-470, 470), false);
    // The robot hero's transformation (the action button): shown for a hero who transforms.
    PressButton("Transformation", panel, "Action", Vector2(-470, 130), false);
    return b;
}

HeroButtons FlyingButtons(Transform* panel) {
    HeroButtons b;
    PressButton("Sprint", panel, "Sprint", Vector2(-300, 130));
    b.rope = PressButton("ShootRope", panel, "ShootRope", Vector2(-130, 470));
    b.fly = PressButton("Fly", panel, "Fly", Vector2(-300, 470));
    return b;
}

// Closed vehicle panels keep their sticks off, as closing them leaves them.
template <class W>
W* Off(W* widget) {
    widget->set_enabled(false);
    return widget;
}

} // namespace

void BuildGameControls(Scene& scene) {
    GameObject* canvas = ui_kit::FindCanvas(scene);
    if (!canvas) canvas = ui_kit::MakeCanvas();
    Transform* gameHud = canvas->transform()->Find("Game");
    if (!gameHud) gameHud = ui_kit::Panel("Game", canvas->transform())->transform();

    // Built inactive, woken once the panels below it are in place.
    GameObject* root = ui_kit::Panel("Controls", gameHud);
    // Below the rest of the HUD, so the view's touch pad never takes a tap meant for a button.
    root->transform()->SetAsFirstSibling();
    root->SetActive(false);
    auto* switcher = root->AddComponent<MenuPanelManager>();
    Transform* r = root->transform();

    // The vehicle panels' get-out buttons leave the vehicle through the interactions manager.
    GameObject* interactionsObject = GameObject::Find("PlayerInteractionsManager", true);
    Component* interactions =
        interactionsObject ? interactionsObject->GetComponent<PlayerInteractionsManager>() : nullptr;

    // The hero: on foot (index 0, shown first) and flying (index 1).
    auto* character = MakePanel<SubPanelsController>("Character", r, ControlsType::Character, true);
    auto* onFoot = MakePanel<SubCharacterPanel>("OnGroundControls", character->transform(), ControlsType::OnFoot, true);
    auto* flying = MakePanel<SubCharacterPanel>("FlyControls", character->transform(), ControlsType::OnFly, false);
    CharacterSticks(onFoot);
    CharacterSticks(flying);
    const HeroButtons foot = OnFootButtons(onFoot->transform());
    const HeroButtons air = FlyingButtons(flying->transform());
    character->ControlPanels = {onFoot->gameObject(), flying->gameObject()};
    character->IndexForFirstPanel = 0;
    switcher->FirstOpen = character->GetComponent<Animator>();

    // The car: the steering stick and the radio's station buttons.
    auto* car = MakePanel<CarControlPanel>("Car", r, ControlsType::Car, false);
    Off(MoveStick(car->transform()));
    AxisButtons(car->transform(), "Radio", "Radio", Vector2(0.5f, 1), Vector2(0, -120));
    // The robot hero's car form turns back into the robot with the action button.
    PressButton("Transformation", car->transform(), "Action", Vector2(-130, 130), false);

    // The motorcycle: the stick, the lean buttons, its gun's crosshair and fire button.
    auto* moto = MakePanel<BikeControlPanel>("Moto", r, ControlsType::Moto, false);
    moto->Joysticks = {Off(MoveStick(moto->transform()))};
    moto->ButtonManager = Off(AxisButtons(moto->transform(), "Lean", "Lean", kBottomRight, Vector2(-260, 130)));
    moto->GetOutButton = GetOutButton(moto->transform(), interactions);
    GameObject* crosshair = ui_kit::Element("AttackCrosshair", moto->transform(), Vector2(0.5f, 0.55f), Vector2(0, 0),
                                            Vector2(64, 64));
    crosshair->AddComponent<Image>();
    crosshair->SetActive(false);
    moto->AttackCrosshair = crosshair;
    moto->FireButton = PressButton("FireButton", moto->transform(), "Fire", Vector2(-260, 330), false);
    moto->GetInAnimationLength = 1.0f;

    // The bicycle: the stick, the lean buttons and the jump.
    auto* bike = MakePanel<CarControlPanel>("Bike", r, ControlsType::Bike, false);
    Off(MoveStick(bike->transform()));
    AxisButtons(bike->transform(), "Lean", "Lean", kBottomRight, Vector2(-260, 130));
    PressButton("Jump", bike->transform(), "Jump", Vector2(-130, 330));
    GetOutButton(bike->transform(), interactions);

    // The tank: the drive stick, the gun's fire button and reload indicator.
    auto* tank = MakePanel<TankControlPanel>("Tank", r, ControlsType::Tank, false);
    tank->Joysticks = {Off(MoveStick(tank->transform()))};
    tank->ButtonManager = Off(AxisButtons(tank->transform(), "Radio", "Radio", Vector2(0.5f, 1), Vector2(0, -120)));
    PressButton("Fire", tank->transform(), "Fire", Vector2(-130, 130));
    tank->ReloadIndicator = ReloadIndicator(tank->transform());
    tank->GetOutButton = GetOutButton(tank->transform(), interactions);
    tank->GetInAnimationLength = 2.0f;

    // The helicopter: the hero's sticks, the climb buttons and both guns.
    auto* copter = MakePanel<HelicopterControlPanel>("Copter", r, ControlsType::Copter, false);
    copter->RotatePad = Off(RotatePad(copter->transform()));
    copter->MoveJoystick = Off(MoveStick(copter->transform()));
    copter->AimJoystick = FireArea(copter->transform());
    AxisButtons(copter->transform(), "Altitude", "Vertical_Heli", Vector2(0, 0.5f), Vector2(200, 0));
    PressButton("Fire2", copter->transform(), "Fire2", Vector2(-130, 130));
    copter->ReloadIndicator = ReloadIndicator(copter->transform());
    copter->GetOutButton = GetOutButton(copter->transform(), interactions);

    // The walking machine: the hero's sticks, both guns and the side turns of the big foot.
    auto* mech = MakePanel<MechControlPanel>("Mech", r, ControlsType::Mech, false);
    mech->RotatePad = Off(RotatePad(mech->transform()));
    mech->MoveJoystick = Off(MoveStick(mech->transform()));
    mech->AimJoystick = FireArea(mech->transform());
    PressButton("Fire2", mech->transform(), "Fire2", Vector2(-130, 130));
    mech->RotateLeft = PressButton("RotateLeft", mech->transform(), "TurnLeft", Vector2(-470, 130), false);
    mech->RotateRight = PressButton("RotateRight", mech->transform(), "TurnRight", Vector2(-300, 130), false);
    mech->ReloadIndicator = ReloadIndicator(mech->transform());
    mech->GetOutButton = GetOutButton(mech->transform(), interactions);
    mech->GetInAnimationLength = 1.5f;

    root->AddComponent<ControlsPanelManager>();
    root->SetActive(true);

    // The hero's links to his buttons.
    GameObject* heroObject = GameObject::Find("Hero", true);
    if (!heroObject) return;
    if (auto* rope = heroObject->GetComponent<RopeShooter>()) {
        rope->SprintButton = foot.sprint;
        rope->ShootRopeButtons = {foot.rope, air.rope};
    }
    if (auto* flight = heroObject->GetComponent<HeroFlight>()) flight->FlyInputs = {foot.fly, air.fly};
    if (Transform* kickObject = heroObject->transform()->Find("SuperKick"))
        if (auto* kick = kickObject->GetComponent<SuperKick>()) kick->SuperKickButton = foot.kick;
}

} // namespace content
