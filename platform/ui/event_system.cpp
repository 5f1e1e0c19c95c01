/*
 * Keeps the one selected object and the list of enabled event systems in function-local statics,
 * and merges the hits of the active raycasters into one list, topmost first. Instances enlist
 * themselves and forward: selection changes made through a system or through event data all end in
 * SetSelected, and RaycastAll ends in RaycastAllRaycasters. Both therefore work when no
 * EventSystem is enabled. The system at the front of the list is the current one and supplies the
 * drag threshold.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <sstream>

#include "platform/object/game_object.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/ui_camera_hooks.h"
#include "platform/ui/ui_module.h"

namespace platform {

namespace {

// One selection is shared by all event systems. The Ref reads as null once its object is
// destroyed, so a destroyed selection counts as none.
struct Selection {
    Ref<GameObject> selected;
    // True while SetSelected is sending its deselect and select events.
    bool selecting = false;
};

Selection& Sel() {
    static Selection selection;
    return selection;
}

std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> all;
    return all;
}

// True when `a` is drawn above `b`.
bool Above(const RaycastResult& a, const RaycastResult& b) {
    const BaseRaycaster* ma = a.module.get();
    const BaseRaycaster* mb = b.module.get();
    // Hits from two different raycasters are ordered by camera depth, then by the two priorities;
    // a tie on one key falls through to the next.
    if (ma != mb && ma && mb) {
        const Camera* ca = ma->eventCamera();
        const Camera* cb = mb->eventCamera();
        if (ca && cb) {
            const UICameraHooks* hooks = GetUICameraHooks();
            if (hooks && hooks->cameraDepth) {
                const float da = hooks->cameraDepth(ca), db = hooks->cameraDepth(cb);
                if (da != db) return da > db;
            }
        }
        if (ma->sortOrderPriority() != mb->sortOrderPriority()) return ma->sortOrderPriority() > mb->sortOrderPriority();
        if (ma->renderOrderPriority() != mb->renderOrderPriority())
            return ma->renderOrderPriority() > mb->renderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depth counts only between hits under the same root raycaster. With different roots, depths 7
    // and 3 are not compared and the nearer distance decides.
    if (a.depth != b.depth && ma && mb && ma->rootRaycaster() == mb->rootRaycaster()) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

} // namespace

bool RaycastResult::isValid() const { return gameObject && module; }

std::string RaycastResult::ToString() const {
    std::ostringstream out;
    out << "Name: " << (gameObject ? gameObject->name : std::string("None")) << "\ndistance: " << distance
        << "\ndepth: " << depth << "\nsortingOrder: " << sortingOrder;
    return out.str();
}

std::string PointerEventData::ToString() const {
    std::ostringstream out;
    out << "<b>Position</b>: " << position.ToString() << "\n<b>delta</b>: " << delta.ToString()
        << "\n<b>eligibleForClick</b>: " << (eligibleForClick ? "True" : "False")
        << "\n<b>pointerEnter</b>: " << (pointerEnter ? pointerEnter->name : std::string("None"))
        << "\n<b>pointerPress</b>: " << (pointerPress ? pointerPress->name : std::string("None"))
        << "\n<b>pointerDrag</b>: " << (pointerDrag ? pointerDrag->name : std::string("None"))
        << "\n<b>Use Drag Threshold</b>: " << (useDragThreshold ? "True" : "False");
    return out.str();
}

// Event data stores no selection of its own. The getter reads the shared one, and the setter
// passes this event on as the data its handlers receive.
GameObject* BaseEventData::selectedObject() const { return EventSystem::SelectedObject(); }
void BaseEventData::set_selectedObject(GameObject* object) { EventSystem::SetSelected(object, this); }

EventSystem* EventSystem::current() {
    auto& all = Systems();
    return all.empty() ? nullptr : all.front();
}

void EventSystem::OnEnable() {
    UIModule::Ensure();
    auto& all = Systems();
    // A system that is already listed keeps its place, so enabling it again does not change which
    // one is current.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void EventSystem::OnDisable() {
    auto& all = Systems();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void EventSystem::Start() {
    // An object selected before Start runs is kept.
    if (firstSelectedGameObject && !SelectedObject()) SetSelectedGameObject(firstSelectedGameObject.get());
}

GameObject* EventSystem::currentSelectedGameObject() const { return SelectedObject(); }
bool EventSystem::alreadySelecting() const { return Sel().selecting; }
void EventSystem::SetSelectedGameObject(GameObject* selected) { SetSelected(selected, nullptr); }
void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* data) { SetSelected(selected, data); }

GameObject* EventSystem::SelectedObject() { return Sel().selected.get(); }

void EventSystem::SetSelected(GameObject* selected, BaseEventData* data) {
    Selection& s = Sel();
    // A select or deselect handler that tries to change the selection ends up here: the request is
    // logged and dropped, not queued, even for the object already selected.
    if (s.selecting) {
        Debug::LogError("Attempting to select " + (selected ? selected->name : std::string("null")) +
                        " while already selecting an object.");
        return;
    }
    if (selected == s.selected.get()) return;
    s.selecting = true;
    BaseEventData fallback;
    BaseEventData& d = data ? *data : fallback;
    // The old object is told first, while SelectedObject() still returns it; select handlers then
    // already see the new one.
    if (GameObject* old = s.selected.get()) ExecuteEvents::Execute(old, d, ExecuteEvents::deselectHandler);
    s.selected = selected;
    if (selected) ExecuteEvents::Execute(selected, d, ExecuteEvents::selectHandler);
    // Reached even if a handler fails, because Execute guards each call. A flag left set would
    // block later selections.
    s.selecting = false;
}

// Clears the selecting flag too, and sends no deselect event.
void EventSystem::ResetSelection() { Sel() = Selection(); }

int EventSystem::DragThreshold() {
    EventSystem* es = current();
    return es ? es->pixelDragThreshold : 10;
}

void EventSystem::RaycastAllRaycasters(PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    for (BaseRaycaster* r : BaseRaycaster::all()) {
        if (!r->IsActive()) continue;
        r->Raycast(eventData, results);
    }
    // Stable, so hits that tie on every key keep the order in which they were gathered.
    std::stable_sort(results.begin(), results.end(), Above);
}

void EventSystem::RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const {
    RaycastAllRaycasters(eventData, raycastResults);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const { return PointerInput::IsPointerOverGameObject(pointerId); }

} // namespace platform
