/*
 * Runs the touch controls of one game object and answers input queries by name. Each Update first
 * has the shared TouchProcessor scan the fingers and then steps the controls, so that they work on
 * the touches of the same frame; a query looks a control up by its input keys and reads the state
 * that step left. The controls are components, listed afresh from the game object for each pass,
 * so there is no second list to keep in step. Layouts travel as text, and loading one replaces the
 * whole set of controls.
 */
#include "camera_input/input/mobile_controls.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/saved_data/zorva_serializier.h"
#include "platform/gui/gui.h"

namespace game {

using namespace mobile;

// Only the editor values are copied. The processor has a single owner and cannot be shared, so a
// copy starts without one and gets its own in EnsureInitialised; isPanning starts false.
MobileControls::MobileControls(const MobileControls& other)
    : Behaviour(other), controlPriority(other.controlPriority), LeftPanelIndex(other.LeftPanelIndex),
      RightPanelIndex(other.RightPanelIndex) {}

void MobileControls::Awake() { EnsureInitialised(); }

// Another host may have registered itself since, so instance_ is cleared only while it still
// points here.
void MobileControls::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

// Assigning a new processor destroys the previous one, so every control has to be given the new
// pointer in the same step.
void MobileControls::EnsureInitialised() {
    instance_ = this;
    touchProcessor = std::make_unique<TouchProcessor>();
    for (BaseControl* control : Controls()) control->Init(touchProcessor.get());
}

// The result is a separate list of non-owning pointers, which lets callers destroy components
// while they loop over it. Components already being destroyed are left out, so they are neither
// stepped, drawn nor found by name.
std::vector<BaseControl*> MobileControls::Controls() {
    std::vector<BaseControl*> out;
    for (BaseControl* control : GetComponents<BaseControl>())
        if (control && !control->IsDestroying()) out.push_back(control);
    return out;
}

void MobileControls::Update() {
    // instance_ can become empty while this host lives on, for example when a host that registered
    // later is destroyed; this one then registers again and sets its controls up anew.
    if (!instance_) EnsureInitialised();
    if (!touchProcessor) return;
    touchProcessor->ScanInput();
    for (BaseControl* control : Controls()) control->GameUpdate();
}

void MobileControls::OnGUI() {
    // An immediate-mode GUI also calls this for events other than painting, so the controls draw
    // at Repaint only.
    if (GUIEvent::current().type != EventType::Repaint) return;
    for (BaseControl* control : Controls())
        if (!control->HideGUI) control->Draw();
}

// When two controls share a name, the first in component order answers, which makes that order
// part of a layout's meaning.
BaseControl* MobileControls::TryGetControl(const std::string& key) {
    for (BaseControl* control : Controls())
        if (control->InputKey0 == key || control->InputKey1 == key) return control;
    return nullptr;
}

// One control serves two names: InputKey0 reads x and InputKey1 reads y. With the keys
// "Horizontal" and "Vertical" and an axis of (0.3, -0.8), asking for "Vertical" gives -0.8. If
// both keys are the same, x is returned.
float MobileControls::GetAxis(const std::string& key) {
    BaseControl* control = TryGetControl(key);
    if (!control || (control->Type() != ControlType::Stick && control->Type() != ControlType::CameraPanel)) return 0.0f;
    const Vector2 axis = control->GetInputAxis();
    if (control->InputKey0 == key) return axis.x;
    return axis.y;
}

// The cast gives null both for an unknown name and for a control of another kind, so either reads
// as not pressed.
bool MobileControls::GetButton(const std::string& key) {
    auto* button = dynamic_cast<mobile::Button*>(TryGetControl(key));
    return button && button->pressed;
}

// The query does not use the press up: it stays true for every caller as long as the button is in
// the Begin state. GetButtonUp treats End the same way.
bool MobileControls::GetButtonDown(const std::string& key) {
    auto* button = dynamic_cast<mobile::Button*>(TryGetControl(key));
    return button && button->State == mobile::Button::ButtonState::Begin;
}

bool MobileControls::GetButtonUp(const std::string& key) {
    auto* button = dynamic_cast<mobile::Button*>(TryGetControl(key));
    return button && button->State == mobile::Button::ButtonState::End;
}

// A pan in progress suppresses zoom and rotation. isPanning holds the outcome of the latest GetPan
// call, so a zoom asked for before this frame's GetPan is judged by the earlier outcome.
float MobileControls::GetZoom(const std::string& key) {
    if (isPanning) return 0.0f;
    auto* zoom = dynamic_cast<mobile::Zoom*>(TryGetControl(key));
    return zoom && zoom->Active ? zoom->ZoomDelta : 0.0f;
}

float MobileControls::GetRotation(const std::string& key) {
    if (isPanning) return 0.0f;
    auto* rotate = dynamic_cast<mobile::Rotate*>(TryGetControl(key));
    return rotate && rotate->Active ? rotate->RotateAngle : 0.0f;
}

// A pan counts once Operations is above 3: at 3 the answer is still zero, at 4 it is PanPosition.
// Every call also sets or clears isPanning, even when the key names no pan control, and GetZoom
// and GetRotation rely on that.
Vector2 MobileControls::GetPan(const std::string& key) {
    auto* pan = dynamic_cast<mobile::Pan*>(TryGetControl(key));
    if (pan && pan->Active && pan->Operations > 3) {
        isPanning = true;
        return pan->PanPosition;
    }
    isPanning = false;
    return Vector2::zero;
}

// The name becomes part of the resource path, so it must match the stored layout: RPG leads to
// "Config/MobileLayouts/RPGLayout".
std::string MobileControls::LayoutName(Layout layout) {
    switch (layout) {
        case Layout::Empty: return "Empty";
        case Layout::FPS: return "FPS";
        case Layout::Orbit: return "Orbit";
        case Layout::RPG: return "RPG";
        case Layout::RTS: return "RTS";
        case Layout::ThirdPerson: return "ThirdPerson";
    }
    return "";
}

bool MobileControls::LoadLayout(Layout layout) {
    const std::string path = LayoutFolder + LayoutName(layout) + "Layout";
    auto asset = Resources::Load<TextAsset>(path);
    if (!asset) {
        Debug::LogWarning("MobileControls: no touch layout at '" + path + "'; the controls are unchanged");
        return false;
    }
    if (!DeserializeText(asset->text)) {
        Debug::LogWarning("MobileControls: the touch layout '" + path + "' cannot be read; the controls are unchanged");
        return false;
    }
    return true;
}

// The order has to survive a round trip because TryGetControl returns the first match. The map
// sorts its keys by itself, so the number in the key carries the order.
std::string MobileControls::Serialize() {
    std::map<std::string, ControlData> layout;
    int index = 0;
    for (BaseControl* control : Controls()) layout[std::to_string(index++)] = control->SerializeJSON();
    return ZorvaSerializier::JSONSerialize(layout);
}

// Everything that can reject the text comes before the call to Deserialize, which begins by
// removing the old controls; this is what leaves them untouched on failure.
bool MobileControls::DeserializeText(const std::string& text) {
    using LayoutData = std::map<std::string, ControlData>;
    // A layout is a JSON object of controls; anything else is not one.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Blank text gives npos, which must be ruled out before text[first] is read.
    if (first == std::string::npos || text[first] != '{') return false;
    std::optional<LayoutData> layout;
    // An exception thrown while reading ends here as a warning and a false result, so LoadLayout
    // needs no handler of its own.
    try {
        ZorvaSerializier::ReadResult result = ZorvaSerializier::Read(text, &Reflect::TypeOf<LayoutData>());
        for (const std::string& warning : result.warnings) Debug::LogWarning("MobileControls: " + warning);
        layout = result.value.TryAs<LayoutData>();
    } catch (const std::exception& failure) {
        Debug::LogWarning(std::string("MobileControls: ") + failure.what());
        return false;
    }
    if (!layout) return false;
    Deserialize(*layout);
    return true;
}

namespace {

// The number a layout key "0", "1", ... stands for; none for any other key.
std::optional<unsigned long long> ControlIndex(const std::string& key) {
    // Eighteen digits stay below 10^18 and fit the 64-bit number; longer keys could overflow it
    // and count as having no number.
    if (key.empty() || key.size() > 18) return std::nullopt;
    unsigned long long n = 0;
    for (char ch : key) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = n * 10 + static_cast<unsigned long long>(ch - '0');
    }
    return n;
}

} // namespace

void MobileControls::Deserialize(const std::map<std::string, ControlData>& layout) {
    RemoveAllControls();
    // The keys are the controls' places in component order; the map sorts them as text
    // ("10" before "2"), so they are put back in number order, any other key after them.
    std::vector<std::pair<const std::string*, const ControlData*>> ordered;
    ordered.reserve(layout.size());
    for (const auto& [key, data] : layout) ordered.emplace_back(&key, &data);
    // Keys without a number compare as equal, and the stable sort leaves them in the map's text
    // order. The map order "0", "10", "2", "pad" becomes "0", "2", "10", "pad".
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        const auto ia = ControlIndex(*a.first);
        const auto ib = ControlIndex(*b.first);
        if (ia && ib) return *ia < *ib;
        return ia.has_value() && !ib.has_value();
    });
    for (const auto& [keyPtr, dataPtr] : ordered) {
        const std::string& key = *keyPtr;
        const ControlData& data = *dataPtr;
        const int type = ReadInt(data, "Type", 0);
        // The test relies on Stick being the lowest and Pan the highest control type; a new type
        // outside that range would be skipped here even if AddControl could build it.
        if (type < static_cast<int>(ControlType::Stick) || type > static_cast<int>(ControlType::Pan)) {
            Debug::LogWarning("MobileControls: control '" + key + "' has an unknown type " + std::to_string(type) +
                              "; skipped");
            continue;
        }
        if (BaseControl* control = AddControl(static_cast<ControlType>(type))) control->DeserializeJSON(data);
    }
}

// The game object owns the new component; the returned pointer is only for setting it up. Before
// EnsureInitialised has run, Init receives a null processor, and EnsureInitialised later calls
// Init again with the real one. None gives null.
BaseControl* MobileControls::AddControl(ControlType type) {
    BaseControl* control = nullptr;
    switch (type) {
        case ControlType::Stick: control = gameObject()->AddComponent<mobile::Stick>(); break;
        case ControlType::CameraPanel: control = gameObject()->AddComponent<mobile::CameraPanel>(); break;
        case ControlType::Button: control = gameObject()->AddComponent<mobile::Button>(); break;
        case ControlType::Zoom: control = gameObject()->AddComponent<mobile::Zoom>(); break;
        case ControlType::Rotate: control = gameObject()->AddComponent<mobile::Rotate>(); break;
        case ControlType::Pan: control = gameObject()->AddComponent<mobile::Pan>(); break;
        case ControlType::None: break;
    }
    if (control) control->Init(touchProcessor.get());
    return control;
}

// Destruction is immediate so that the old controls are gone before new ones with the same names
// are added.
void MobileControls::RemoveAllControls() {
    for (BaseControl* control : Controls()) Object::DestroyImmediate(control);
}

// The type is checked before anything is removed, so a wrong type changes nothing. Right gets x
// 0.5 and width 0.5, Arbitrary x 0 and width 1, any other side x 0 and width 0.5. Only a master
// control with the same side value is replaced, so an Arbitrary one can overlap a one-sided one.
BaseControl* MobileControls::CreateMasterControl(const std::string& axis0, const std::string& axis1, ControlType type,
                                                 ControlSide side) {
    if (type != ControlType::Stick && type != ControlType::CameraPanel) return nullptr;
    RemoveMasterControl(side);
    BaseControl* control = AddControl(type);
    control->InputKey0 = axis0;
    control->InputKey1 = axis1;
    control->Side = side;
    control->Position = Vector2(side == ControlSide::Right ? 0.5f : 0.0f, 0.0f);
    control->Size = Vector2(side == ControlSide::Arbitrary ? 1.0f : 0.5f, 1.0f);
    return control;
}

void MobileControls::RemoveMasterControl(ControlSide side) {
    for (BaseControl* control : Controls())
        if ((control->Type() == ControlType::Stick || control->Type() == ControlType::CameraPanel) && control->Side == side)
            Object::DestroyImmediate(control);
}

// The static cast holds because AddControl builds exactly this class for ControlType::Button. The
// button keeps its default Position until the caller places it.
mobile::Button* MobileControls::CreateButton(const std::string& key) {
    auto* button = static_cast<mobile::Button*>(AddControl(ControlType::Button));
    button->InputKey0 = key;
    button->Size = Vector2(0.1f, 0.1f);
    return button;
}

mobile::Zoom* MobileControls::CreateZoom(const std::string& key) {
    auto* zoom = static_cast<mobile::Zoom*>(AddControl(ControlType::Zoom));
    zoom->InputKey0 = key;
    zoom->Size = Vector2(1.0f, 1.0f);
    return zoom;
}

mobile::Rotate* MobileControls::CreateRotation(const std::string& key) {
    auto* rotate = static_cast<mobile::Rotate*>(AddControl(ControlType::Rotate));
    rotate->InputKey0 = key;
    rotate->Size = Vector2(1.0f, 1.0f);
    return rotate;
}

mobile::Pan* MobileControls::CreatePan(const std::string& key) {
    auto* pan = static_cast<mobile::Pan*>(AddControl(ControlType::Pan));
    pan->InputKey0 = key;
    pan->Size = Vector2(1.0f, 1.0f);
    return pan;
}

// The owner check keeps this host from destroying a control of another game object; null is
// ignored.
void MobileControls::RemoveControl(BaseControl* control) {
    if (control && control->gameObject() == gameObject()) Object::DestroyImmediate(control);
}

// A setting added to BaseControl has to be added here too, or duplicates lose it. Both input keys
// are copied, so if the two controls share a host, a lookup finds only the first until one is
// renamed.
void MobileControls::DuplicateBasicValues(BaseControl& target, const BaseControl& source) {
    target.Position = source.Position;
    target.Size = source.Size;
    target.PreserveTextureRatio = source.PreserveTextureRatio;
    target.Side = source.Side;
    target.DisableInputGroup = source.DisableInputGroup;
    target.InputKey0 = source.InputKey0;
    target.InputKey1 = source.InputKey1;
    target.HideGUI = source.HideGUI;
    target.Priority = source.Priority;
}

// Only settings are copied; pressed and State stay the target's own, so duplicating a held button
// does not press the copy.
void MobileControls::DuplicateButtonValues(mobile::Button& target, const mobile::Button& source) {
    DuplicateBasicValues(target, source);
    target.Toggle = source.Toggle;
    target.HoldDrag = source.HoldDrag;
    target.HoldTimeout = source.HoldTimeout;
    target.InvalidateOnDrag = source.InvalidateOnDrag;
    target.TextureDefault = source.TextureDefault;
    target.TexturePressed = source.TexturePressed;
}

} // namespace game
