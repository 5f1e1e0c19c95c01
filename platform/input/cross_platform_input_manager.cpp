/*
 * Keeps named axes and buttons plus a virtual mouse position in one static registry, and routes
 * reads and writes to them by name. A write to an unknown name adds an entry marked implicit,
 * which Register later hands over to a widget's own object. Most reads try the registry first and
 * turn to Input only when the name is absent. Names stay unique within each list because both ways
 * of adding an entry search with Find first. All access goes through Reg, which ties this state to
 * Input's reset.
 */
#include "platform/input/cross_platform_input_manager.h"

#include <algorithm>

#include "platform/frame/time.h"
#include "platform/input/input.h"
#include "platform/log/debug.h"

namespace platform {

namespace {

// Shares ownership of item with whoever registered it, so the holder's object survives the erasing
// of its entry.
template <class T>
struct Entry {
    std::shared_ptr<T> item;
    bool implicit = false;   // created by a Set call, not by a widget
};

struct Registry {
    std::vector<Entry<CrossPlatformInputManager::VirtualAxis>> axes;
    std::vector<Entry<CrossPlatformInputManager::VirtualButton>> buttons;
    Vector3 virtualMouse;
};

// The registry is cleared with Input on an engine reset, so any use registers Input's module.
Registry& Reg() {
    static Registry registry;
    Input::EnsureModule();
    return registry;
}

// Linear search by exact name, null when absent. The result points into the vector, so it must not
// be kept across a call that adds or erases entries.
template <class T>
Entry<T>* Find(std::vector<Entry<T>>& list, const std::string& name) {
    for (auto& e : list)
        if (e.item->name() == name) return &e;
    return nullptr;
}

template <class T>
bool Register(std::vector<Entry<T>>& list, std::shared_ptr<T> item, const char* kind) {
    if (!item) return false;
    if (Entry<T>* existing = Find(list, item->name())) {
        // A takeover swaps the object and copies no state: an axis written to 1 before its widget
        // exists reads 0 after a newly built VirtualAxis registers.
        if (existing->implicit) {
            existing->item = std::move(item);
            existing->implicit = false;
            return true;
        }
        // Registering the same object twice also returns false, but without the error, which is
        // meant for a different object under the same name.
        if (existing->item != item)
            Debug::LogError(std::string("There is already a virtual ") + kind + " named " + item->name() +
                            " registered.");
        return false;
    }
    list.push_back({std::move(item), false});
    return true;
}

// Removes by name, whoever registered the entry; an unknown name is a no-op.
template <class T>
void Unregister(std::vector<Entry<T>>& list, const std::string& name) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry<T>& e) { return e.item->name() == name; }),
               list.end());
}

// Compares addresses instead of names, so an object whose registration was refused cannot remove
// the entry that holds its name.
template <class T>
void UnregisterItem(std::vector<Entry<T>>& list, const T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry<T>& e) { return e.item.get() == item; }),
               list.end());
}

using Axis = CrossPlatformInputManager::VirtualAxis;
using Button = CrossPlatformInputManager::VirtualButton;

// Returns the heap object and not the vector element, so the reference stays good when the list
// grows, as long as something still owns the object.
Axis& AxisForWriting(const std::string& name) {
    if (Entry<Axis>* e = Find(Reg().axes, name)) return *e->item;
    Reg().axes.push_back({std::make_shared<Axis>(name), true});
    return *Reg().axes.back().item;
}

// Also serves releases: SetButtonUp on an unknown name creates the button and records a release
// edge on it.
Button& ButtonForWriting(const std::string& name) {
    if (Entry<Button>* e = Find(Reg().buttons, name)) return *e->item;
    Reg().buttons.push_back({std::make_shared<Button>(name), true});
    return *Reg().buttons.back().item;
}

} // namespace

// ---------------------------------------------------------------- VirtualAxis / VirtualButton

CrossPlatformInputManager::VirtualAxis::VirtualAxis(std::string name, bool matchToInputSettings)
    : name_(std::move(name)), matchWithInputManager_(matchToInputSettings) {}

// Erasing the entry may drop the last shared_ptr to this object, so no member may be touched after
// the call.
void CrossPlatformInputManager::VirtualAxis::Remove() { UnregisterItem(Reg().axes, this); }

CrossPlatformInputManager::VirtualButton::VirtualButton(std::string name, bool matchToInputSettings)
    : name_(std::move(name)), matchWithInputManager_(matchToInputSettings) {}

void CrossPlatformInputManager::VirtualButton::Pressed() {
    // Keeps the frame of the first press; a repeated SetButtonDown during a hold yields no new
    // down edge.
    if (pressed_) return;
    pressed_ = true;
    lastPressedFrame_ = Time::frameCount;
}

// Unlike Pressed this has no guard, so releasing a button that is not held still makes GetButtonUp
// true in the next frame.
void CrossPlatformInputManager::VirtualButton::Released() {
    pressed_ = false;
    releasedFrame_ = Time::frameCount;
}

void CrossPlatformInputManager::VirtualButton::Remove() { UnregisterItem(Reg().buttons, this); }

// Pressed in frame 10, this gives 10 - 11 = -1 in frame 11 and so true, then -2 in frame 12 and
// false. GetButton, by contrast, turns true at once. The starting value -5 keeps a new button from
// showing an edge in frame 0.
bool CrossPlatformInputManager::VirtualButton::GetButtonDown() const {
    return lastPressedFrame_ - Time::frameCount == -1;
}

bool CrossPlatformInputManager::VirtualButton::GetButtonUp() const { return releasedFrame_ == Time::frameCount - 1; }

// ---------------------------------------------------------------- registry

bool CrossPlatformInputManager::RegisterVirtualAxis(std::shared_ptr<VirtualAxis> axis) {
    return Register(Reg().axes, std::move(axis), "axis");
}

bool CrossPlatformInputManager::RegisterVirtualButton(std::shared_ptr<VirtualButton> button) {
    return Register(Reg().buttons, std::move(button), "button");
}

void CrossPlatformInputManager::UnRegisterVirtualAxis(const std::string& name) { Unregister(Reg().axes, name); }
void CrossPlatformInputManager::UnRegisterVirtualButton(const std::string& name) { Unregister(Reg().buttons, name); }

// Gives shared access to the registered object, or null. A caller that keeps it may end up holding
// an object no longer in the registry.
std::shared_ptr<CrossPlatformInputManager::VirtualAxis> CrossPlatformInputManager::VirtualAxisReference(
    const std::string& name) {
    Entry<Axis>* e = Find(Reg().axes, name);
    return e ? e->item : nullptr;
}

std::shared_ptr<CrossPlatformInputManager::VirtualButton> CrossPlatformInputManager::VirtualButtonReference(
    const std::string& name) {
    Entry<Button>* e = Find(Reg().buttons, name);
    return e ? e->item : nullptr;
}

bool CrossPlatformInputManager::AxisExists(const std::string& name) { return Find(Reg().axes, name) != nullptr; }
bool CrossPlatformInputManager::ButtonExists(const std::string& name) { return Find(Reg().buttons, name) != nullptr; }

// ---------------------------------------------------------------- reading

float CrossPlatformInputManager::GetAxis(const std::string& name, bool raw) {
    // A registered axis hides a configured one of the same name even while it reads 0; the two are
    // not combined.
    if (Entry<Axis>* e = Find(Reg().axes, name)) return raw ? e->item->GetValueRaw() : e->item->GetValue();
    if (Input::HasAxis(name)) return raw ? Input::GetAxisRaw(name) : Input::GetAxis(name);
    return 0.0f;
}

float CrossPlatformInputManager::GetVirtualOnlyAxis(const std::string& name, bool raw) {
    if (Entry<Axis>* e = Find(Reg().axes, name)) return raw ? e->item->GetValueRaw() : e->item->GetValue();
    return 0.0f;
}

bool CrossPlatformInputManager::GetButton(const std::string& name) {
    if (Entry<Button>* e = Find(Reg().buttons, name)) return e->item->GetButton();
    // HasAxis must be asked first, because Input::GetButton throws for a name that is not
    // configured.
    return Input::HasAxis(name) && Input::GetButton(name);
}

bool CrossPlatformInputManager::GetButtonDown(const std::string& name) {
    if (Entry<Button>* e = Find(Reg().buttons, name)) return e->item->GetButtonDown();
    return Input::HasAxis(name) && Input::GetButtonDown(name);
}

bool CrossPlatformInputManager::GetButtonUp(const std::string& name) {
    if (Entry<Button>* e = Find(Reg().buttons, name)) return e->item->GetButtonUp();
    return Input::HasAxis(name) && Input::GetButtonUp(name);
}

// ---------------------------------------------------------------- writing

void CrossPlatformInputManager::SetButtonDown(const std::string& name) { ButtonForWriting(name).Pressed(); }
void CrossPlatformInputManager::SetButtonUp(const std::string& name) { ButtonForWriting(name).Released(); }
void CrossPlatformInputManager::SetAxis(const std::string& name, float value) { AxisForWriting(name).Update(value); }

Vector3 CrossPlatformInputManager::mousePosition() { return Reg().virtualMouse; }
void CrossPlatformInputManager::SetVirtualMousePositionX(float x) { Reg().virtualMouse.x = x; }
void CrossPlatformInputManager::SetVirtualMousePositionY(float y) { Reg().virtualMouse.y = y; }
void CrossPlatformInputManager::SetVirtualMousePositionZ(float z) { Reg().virtualMouse.z = z; }

// An implicit entry taken over by a widget keeps its earlier place in this order.
std::vector<std::string> CrossPlatformInputManager::AxisNames() {
    std::vector<std::string> out;
    for (auto& e : Reg().axes) out.push_back(e.item->name());
    return out;
}

std::vector<std::string> CrossPlatformInputManager::ButtonNames() {
    std::vector<std::string> out;
    for (auto& e : Reg().buttons) out.push_back(e.item->name());
    return out;
}

// Drops the registry's shares and the virtual mouse position. Widgets may still hold their
// objects, but lookups no longer find them and their later Remove erases nothing.
void CrossPlatformInputManager::Reset() { Reg() = Registry(); }

} // namespace platform
