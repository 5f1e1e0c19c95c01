#pragma once
// The authoring tool that puts the city's traffic lights in place: the scene builder runs it
// the way a designer presses its buttons. Every light it places goes under the scene object
// "Traffic Lights", which it empties first (or creates when there is none).
#include <string>

#include "core/game.h"

namespace game {

class TrafficLightsGenerator : public Behaviour {
    COMPONENT(TrafficLightsGenerator)
public:
    static constexpr const char* TrafficLightsContainerName = "Traffic Lights";

    // editor values
    // The scene object holding the car graph's nodes.
    Ref<GameObject> VehicleNodesContainer;
    // The templates for crossings of 4 or more links and of 3 links of the car graph.
    Ref<GameObject> FourthTrafficLights;
    Ref<GameObject> TripleTrafficLights;
    // The name of the stand-in objects a designer puts where a light goes, and the template
    // that replaces each of them (it holds a child of the same name, which takes the stand-in's
    // place).
    std::string WorkpieceName;
    Ref<GameObject> ConfigurateWorkpiecePrefab;

    // A copy of `TripleTrafficLights` (exactly 3 links) or `FourthTrafficLights` (more) at every
    // node below `VehicleNodesContainer` with more than 2 links, unturned, under the container,
    // named node name + "_" + copy name. Fails with "Vehicle nodes container not found!"
    // without a container; a node whose template is missing is skipped with an error.
    void GenerateTrafficLightsPacks();
    // For every scene object named `WorkpieceName` (in the order the scene holds them): a copy
    // of `ConfigurateWorkpiecePrefab` placed so that its child of that name takes the object's
    // position and rotation, under the container, its light's `RedFirst` alternately false,
    // true, false...; the object itself is switched off. Logs an error and places nothing
    // without a template, or when the template has no child of that name.
    void GenerateTrafficLightsOnWorkpiece();
    // Removes the empty (destroyed) objects from the colour lists of every light of the scene.
    void ClearTrafficLightsLinks();

    // The container, emptied, or made when missing.
    GameObject* PrepareContainer();

private:
    Ref<GameObject> trafficLightsContainer;
};

} // namespace game
