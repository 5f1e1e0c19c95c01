#pragma once
// The demo city's fixed places, defined once so that every builder puts its content where
// the others expect it. World units are metres; y is up, the ground's top is y = 0.
//
// The grid: 10 x 10 sectors of 100 m centred on the origin (x and z from -500 to 500).
// Avenues run along x and along z on the sector borders (-400, -300, ..., 400), 14 m wide:
// a 8 m carriageway of two lanes each way between two 3 m sidewalks. The sea lies south of
// z = -450 with its surface at y = -0.5; a river runs north-south on the west side with a
// bridge carrying the avenue z = 0 over it.
#include "platform/math/vector3.h"

namespace content::city {

using platform::Vector3;

// ---- the grid and the avenues ----
constexpr float HalfSize = 500.0f;           // the city spans -HalfSize..HalfSize in x and z
constexpr float SectorSize = 100.0f;
constexpr int SectorLineCount = 10;
constexpr float AvenueFirst = -400.0f;        // avenues at -400, -300, ..., 400
constexpr float AvenueSpacing = 100.0f;
constexpr int AvenueCount = 9;
constexpr float AvenueWidth = 14.0f;          // kerb to kerb plus both sidewalks
constexpr float SidewalkWidth = 3.0f;
constexpr float LaneWidth = 2.0f;             // two lanes each way
constexpr float SidewalkHeight = 0.15f;       // the kerb: blocks and their sidewalks are raised this much

// The centre line of a sidewalk beside an avenue: ±5.5 m from the avenue's axis.
constexpr float SidewalkOffset = AvenueWidth * 0.5f - SidewalkWidth * 0.5f;

// ---- the sea and the ports ----
constexpr float SeaLevel = -0.5f;             // the sea's (and the river's) surface height
constexpr float ShoreZ = -450.0f;             // the sea lies south of this
constexpr float SeaBedY = -12.0f;
constexpr float PierWidth = 12.0f;
constexpr float PierLength = 40.0f;           // from the shore into the sea
constexpr float PierDeckY = 0.0f;             // the deck's top, level with the quay
constexpr Vector3 PierWest(-250.0f, 0.0f, ShoreZ - PierLength * 0.5f);   // centre of each pier
constexpr Vector3 PierEast(250.0f, 0.0f, ShoreZ - PierLength * 0.5f);
// Where a boat takes or leaves the hero (and a port's resurrection point): on each pier's
// deck, 12 m out from the shore.
constexpr Vector3 PortWest(-250.0f, 0.0f, ShoreZ - 12.0f);
constexpr Vector3 PortEast(250.0f, 0.0f, ShoreZ - 12.0f);

// ---- the river and its bridge ----
constexpr float RiverCenterX = -455.0f;
constexpr float RiverWidth = 30.0f;           // x from -470 to -440
constexpr float RiverBedY = -6.0f;
constexpr float BridgeZ = 0.0f;               // the avenue z = 0 crosses on the bridge
constexpr float BridgeLength = RiverWidth + 10.0f;
constexpr float BridgeDeckThickness = 0.4f;   // its top at y = 0, clear of the water
constexpr Vector3 OverRiver(RiverCenterX, 0.0f, BridgeZ);         // on the bridge, over the water
constexpr Vector3 InRiver(RiverCenterX, SeaLevel, 60.0f);         // in the water, off the bridge

// ---- the hero's home ----
// The garage stands in the block north-east of the central crossing; the hero starts on
// the sidewalk of the avenue x = 0 in front of it, facing north along the avenue.
constexpr Vector3 Garage(30.0f, 0.0f, 30.0f);
constexpr Vector3 GarageSize(30.0f, 8.0f, 24.0f);
constexpr Vector3 SpawnPoint(SidewalkOffset, SidewalkHeight, 30.0f);
constexpr float SpawnHeading = 0.0f;          // degrees about y: facing +z
// The hero's parked car: on the forecourt south of the garage, facing east.
constexpr Vector3 ParkedCar(24.0f, SidewalkHeight, 12.0f);
constexpr float ParkedCarHeading = 90.0f;
// A passer-by on the hero's sidewalk 16 m north of the spawn point, beside the line the hero
// runs along, facing north.
constexpr Vector3 PasserBy(SidewalkOffset + 1.2f, SidewalkHeight, 46.0f);
constexpr float PasserByHeading = 0.0f;
// A bystander farther up the same sidewalk, by the wall of the block north of the garage,
// looking back down towards the spawn point.
constexpr Vector3 Bystander(11.2f, SidewalkHeight, 56.0f);
constexpr float BystanderHeading = 200.0f;
// Three people chatting at the east end of the garage's forecourt, facing the garage.
constexpr Vector3 ForecourtGroup[] = {Vector3(56.0f, SidewalkHeight, 14.0f), Vector3(57.0f, SidewalkHeight, 15.6f),
                                      Vector3(55.6f, SidewalkHeight, 16.8f)};
constexpr float ForecourtGroupHeading = 280.0f;
// A gas bottle on the same sidewalk, 10 m south of the spawn point.
constexpr Vector3 GasBottle(SidewalkOffset, SidewalkHeight, 20.0f);

// ---- services ----
// Each building's centre (its footprint on the ground) and the point in front of it where
// the hero is put back on his feet or hands himself in. Points on sidewalks stand on the
// kerb's height (SidewalkHeight); the blocks between the avenues are raised that much.
constexpr Vector3 Hospital(150.0f, 0.0f, 150.0f);
constexpr Vector3 HospitalSize(50.0f, 30.0f, 40.0f);
constexpr Vector3 HospitalPoint(150.0f, SidewalkHeight, 108.0f);   // facing the avenue z = 100
constexpr Vector3 PoliceStation(-150.0f, 0.0f, 150.0f);
constexpr Vector3 PoliceStationSize(40.0f, 20.0f, 40.0f);
constexpr Vector3 PoliceStationPoint(-150.0f, SidewalkHeight, 108.0f);   // facing the avenue z = 100
// The shop's entrance, on the south sidewalk of the avenue z = 0 in the block south-east
// of the centre.
constexpr Vector3 Shop(50.0f, 0.0f, -30.0f);
constexpr Vector3 ShopSize(30.0f, 12.0f, 30.0f);
constexpr Vector3 ShopEntrance(50.0f, SidewalkHeight, -SidewalkOffset);

// ---- metro stations (their entrances, on sidewalks beside crossings) ----
constexpr int MetroCount = 3;
constexpr Vector3 MetroStations[MetroCount] = {
    Vector3(-200.0f + 12.0f, SidewalkHeight, 200.0f + SidewalkOffset),
    Vector3(300.0f + SidewalkOffset, SidewalkHeight, -200.0f + 12.0f),
    Vector3(100.0f + 12.0f, SidewalkHeight, 400.0f - SidewalkOffset),
};

// ---- quests and collection items ----
constexpr int QuestStartCount = 3;
constexpr Vector3 QuestStarts[QuestStartCount] = {
    Vector3(-SidewalkOffset, SidewalkHeight, 80.0f),
    Vector3(250.0f, SidewalkHeight, 300.0f + SidewalkOffset),
    Vector3(-300.0f - SidewalkOffset, SidewalkHeight, -250.0f),
};
constexpr int CollectionItemCount = 6;   // half a metre above the ground they lie on
constexpr Vector3 CollectionItems[CollectionItemCount] = {
    Vector3(-50.0f, SidewalkHeight + 0.5f, 250.0f),   // in the central park
    Vector3(350.0f, SidewalkHeight + 0.5f, 350.0f),
    Vector3(-350.0f, SidewalkHeight + 0.5f, 350.0f),
    Vector3(250.0f, SidewalkHeight + 0.5f, -350.0f),
    Vector3(PierWest.x, 0.5f, PortWest.z + 2.0f),
    Vector3(-250.0f, SidewalkHeight + 0.5f, -50.0f),
};

// ---- two cars waiting on the north sidewalk of the avenue z = -100, a driver at each wheel,
// facing west ----
constexpr int WaitingCarCount = 2;
constexpr Vector3 WaitingCars[WaitingCarCount] = {Vector3(240.0f, SidewalkHeight, -100.0f + SidewalkOffset),
                                                  Vector3(232.0f, SidewalkHeight, -100.0f + SidewalkOffset)};
constexpr float WaitingCarsHeading = 270.0f;

// ---- parks: blocks without buildings, with trees and benches ----
struct Area {
    Vector3 center;
    Vector3 size;
};
constexpr int ParkCount = 2;
constexpr Area Parks[ParkCount] = {
    {Vector3(-50.0f, 0.0f, 250.0f), Vector3(86.0f, 0.0f, 86.0f)},
    {Vector3(250.0f, 0.0f, -250.0f), Vector3(86.0f, 0.0f, 86.0f)},
};

// ---- ambient sound zones (trigger boxes on "AmbiantSound") ----
constexpr Area ParkZone{Vector3(-50.0f, 5.0f, 250.0f), Vector3(86.0f, 10.0f, 86.0f)};
constexpr Area HarbourZone{Vector3(0.0f, 5.0f, ShoreZ - 10.0f), Vector3(1000.0f, 20.0f, 60.0f)};
constexpr Area TrafficZone{Vector3(0.0f, 5.0f, 0.0f), Vector3(214.0f, 20.0f, 214.0f)};

// ---- the benchmark's run: north along the avenue x = 0 from the spawn point ----
constexpr Vector3 AvenueRunStart = SpawnPoint;
constexpr Vector3 AvenueRunEnd(SidewalkOffset, SidewalkHeight, 380.0f);

} // namespace content::city
