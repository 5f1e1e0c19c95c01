/*
 * Fills one scene container with copies of light templates, placed either at the crossings of the
 * car graph or over marker objects. Both ways empty the container through PrepareContainer first,
 * so running one removes what the other placed there. The node container or the workpiece template
 * is checked before that, so a run that fails on it leaves the old lights standing. Clearing dead
 * links is a separate pass over the lights in the scene.
 */
#include "vehicles_traffic/lights/traffic_lights_generator.h"

#include <algorithm>
#include <string>
#include <vector>

#include "vehicles_traffic/lights/traffic_light.h"
#include "vehicles_traffic/roads/node.h"

namespace game {

namespace {

// The first object named `name` in the tree below `root` (not `root` itself), inactive too.
Transform* FindDescendant(Transform* root, const std::string& name) {
    // Depth first: a child's whole subtree is searched before its next sibling, so a deep match
    // can win over a shallower later one.
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (child->gameObject()->name == name) return child;
        if (Transform* deeper = FindDescendant(child, name)) return deeper;
    }
    return nullptr;
}

} // namespace

GameObject* TrafficLightsGenerator::PrepareContainer() {
    GameObject* container = nullptr;
    for (GameObject* object : GameObject::AllObjects(true))
        if (!object->IsTemplate() && object->name == TrafficLightsContainerName) {
            container = object;
            break;
        }
    if (container) {
        Transform* t = container->transform();
        // Listed before any is destroyed, because destroying a child shifts the indices the loop
        // reads.
        std::vector<GameObject*> children;
        for (int i = 0; i < t->childCount(); ++i) children.push_back(t->GetChild(i)->gameObject());
        // At once, as an editor tool does: the lights placed next must not find the old ones.
        for (GameObject* child : children) Object::DestroyImmediate(child);
    } else {
        container = GameObject::Create(TrafficLightsContainerName);
    }
    trafficLightsContainer = container;
    return container;
}

void TrafficLightsGenerator::GenerateTrafficLightsPacks() {
    GameObject* nodes = VehicleNodesContainer.get();
    if (!nodes) throw Failure("Vehicle nodes container not found!");
    GameObject* container = PrepareContainer();
    for (Node* node : nodes->GetComponentsInChildren<Node>(true)) {
        const size_t links = node->NodeLinks.size();
        if (links <= 2) continue;
        GameObject* prefab = (links == 3 ? TripleTrafficLights : FourthTrafficLights).get();
        if (!prefab) {
            Debug::LogError("Traffic lights generator: no template for a crossing of " + std::to_string(links) +
                            " links; node '" + node->gameObject()->name + "' gets no lights");
            continue;
        }
        GameObject* copy = Instantiate(prefab, node->transform()->position(), Quaternion::identity, container->transform());
        copy->name = node->gameObject()->name + "_" + copy->name;
    }
}

void TrafficLightsGenerator::GenerateTrafficLightsOnWorkpiece() {
    GameObject* prefab = ConfigurateWorkpiecePrefab.get();
    if (!prefab) {
        Debug::LogError("Traffic lights generator: no workpiece template; no lights placed");
        return;
    }
    Transform* anchor = FindDescendant(prefab->transform(), WorkpieceName);
    if (!anchor) {
        Debug::LogError("Traffic lights generator: the workpiece template '" + prefab->name + "' has no child '" +
                        WorkpieceName + "'; no lights placed");
        return;
    }
    // The anchor's pose in the template's root frame.
    Quaternion anchorRotation = Quaternion::identity;
    Vector3 anchorPosition = Vector3::zero;
    // Climbs from the anchor, applying each parent's turn and then its offset, and stops before
    // the root. An anchor at (1,0,0) below a part at (0,0,5) turned 90 degrees about y ends at
    // (0,0,4). Scale is not counted.
    for (Transform* t = anchor; t && t != prefab->transform(); t = t->parent()) {
        anchorPosition = t->localRotation() * anchorPosition + t->localPosition();
        anchorRotation = t->localRotation() * anchorRotation;
    }

    GameObject* container = PrepareContainer();
    // Gathered before any copy exists: each copy brings a child with this same name, which would
    // otherwise be taken for another workpiece.
    std::vector<GameObject*> workpieces;
    for (GameObject* object : GameObject::AllObjects(true))
        if (!object->IsTemplate() && object->name == WorkpieceName && object != prefab) workpieces.push_back(object);

    bool redFirst = false;
    for (GameObject* workpiece : workpieces) {
        // Solves for the root pose that puts the anchor on the workpiece: with no turns, an anchor
        // at (0,0,4) and a workpiece at (10,0,0) give a root at (10,0,-4).
        const Quaternion rotation = workpiece->transform()->rotation() * Quaternion::Inverse(anchorRotation);
        const Vector3 position = workpiece->transform()->position() - rotation * anchorPosition;
        GameObject* copy = Instantiate(prefab, position, rotation, container->transform());
        if (auto* light = copy->GetComponentInChildren<TrafficLight>(true)) light->RedFirst = redFirst;
        redFirst = !redFirst;
        workpiece->SetActive(false);
    }
}

void TrafficLightsGenerator::ClearTrafficLightsLinks() {
    // The entries stay even when their lists run empty, since TrafficLight uses an entry's index
    // as its colour's value.
    for (TrafficLight* light : FindObjectsOfType<TrafficLight>(true))
        for (TrafficLight::LightObjects& entry : light->LightAndObjects)
            entry.Objects.erase(std::remove_if(entry.Objects.begin(), entry.Objects.end(),
                                               [](const Ref<GameObject>& o) { return !o; }),
                                entry.Objects.end());
}

} // namespace game
