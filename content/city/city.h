#pragma once
// The demo city of the "Game" scene: 10 x 10 sectors of 100 m with their avenues, raised
// blocks and sidewalks, buildings, parks and props, the sea with its piers in the south,
// the river with its bridge in the west and the places the game looks up (city_places.h).
#include "core/game.h"

namespace content::city {

// Builds the whole city under a "City" root in the scene being built, with the stash that
// files its props by sector; its walkable and solid shapes are the scene's navigation
// sources (baked on the first navigation use). Returns the root.
platform::GameObject* BuildCity(platform::Scene& scene);

// The parts, each under its own group of `root`.
void BuildGround(platform::Transform* root);      // the land, the city's edge
void BuildRoads(platform::Transform* root);       // crossings and the stand-ins of their traffic lights
// The traffic lights in place of the stand-ins, under "Traffic Lights" in the roads' group.
void PlaceTrafficLights(platform::Scene& scene, platform::Transform* root);
void BuildBlocks(platform::Transform* root);      // raised blocks, buildings, parks, props
void BuildSea(platform::Transform* root);         // sea bed, water, piers
void BuildRiver(platform::Transform* root);       // river bed, water, bridge
void BuildPlaces(platform::Transform* root);      // garage, services, shop, metro, markers, zones
// A trigger inside each building that sets a hero who got in back out on the street.
void GuardBuildings(platform::Transform* root);
// The volumes where traffic spawns faster while the hero is in them (a scene root
// "FastSpawnAreas"); the hero's own reach triggers never pair with them.
void BuildFastSpawnAreas(platform::GameObject* hero);

} // namespace content::city
