/*
 * Walks a pedestrian along sidewalk edges, each held as a pair of road points plus a lane number.
 * Only the end of the lane is passed to the base class, as its move point; the base's Update does
 * the turning and walking each frame, while a separate half-second tick here decides when to take
 * the next edge or turn back. A null `currentFromPoint` means the pedestrian is off the graph, and
 * the tick then does nothing. A change of edge must be followed by RecalcMovePoint, or the
 * pedestrian keeps walking to the old lane's end.
 */
#include "combat/npc/controllers/pedestrian_humanoid_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "combat/npc/base_npc.h"
#include "vehicles_traffic/roads/road_point.h"
#include "vehicles_traffic/traffic/traffic_manager.h"

namespace game {

void PedestrianHumanoidController::Awake() {
    SimpleHumanoidController::Awake();
    // This member hides the base's one of the same name: the base call above binds the 0.3 s
    // turning tick, and this line leaves that one untouched.
    slowUpdateProc = SlowUpdateProc([this] { PedestrianSlowUpdate(); }, 0.5f);
}

void PedestrianHumanoidController::FixedUpdate() { slowUpdateProc.ProceedOnFixedUpdate(); }

void PedestrianHumanoidController::Init(BaseNPC* controlledNPC) {
    SimpleHumanoidController::Init(controlledNPC);
    if (currentFromPoint || !controlledNPC) return;
    TrafficManager* traffic = TrafficManager::TryInstance();
    if (!traffic) {
        Debug::LogWarning("Pedestrian '" + controlledNPC->gameObject()->name +
                          "' finds no traffic manager and no sidewalk: it stands");
        return;
    }
    // The search can throw Failure; catching it lets Init finish with a pedestrian that merely
    // stands.
    try {
        currentFromPoint = traffic->FindClosestPedestrianPoint(controlledNPC->transform()->position());
    } catch (const Failure& failure) {
        Debug::LogWarning("Pedestrian '" + controlledNPC->gameObject()->name + "' finds no sidewalk (" +
                          failure.what() + "): it stands");
        currentFromPoint = nullptr;
    }
    if (!currentFromPoint) return;   // no sidewalk in its sector: it stands
    // The upper bound is one past the last lane: a LineCount of 3 gives Range(1, 4), and a count
    // of 0 is raised to 1 and gives Range(1, 2).
    currentLine = Random::Range(1, std::max(currentFromPoint->LineCount, 1) + 1);
    currentToPoint = TrafficManager::BestDestinationPoint(*currentFromPoint);
    RecalcMovePoint();
}

void PedestrianHumanoidController::DeInit() {
    // A point left here would make the next Init return early and keep the old edge.
    currentFromPoint = nullptr;
    currentToPoint = nullptr;
    SimpleHumanoidController::DeInit();
}

void PedestrianHumanoidController::InitPedestrianPath(std::shared_ptr<RoadPoint> fromPoint,
                                                      std::shared_ptr<RoadPoint> toPoint, int line) {
    currentFromPoint = std::move(fromPoint);
    currentToPoint = std::move(toPoint);
    currentLine = line;
    RecalcMovePoint();
}

void PedestrianHumanoidController::StandStill(const char* why) {
    BaseNPC* npc = CurrentControlledNpc.get();
    Debug::LogWarning("Pedestrian '" + (npc ? npc->gameObject()->name : gameObject()->name) + "' " + why +
                      ": it stands");
    currentFromPoint = nullptr;
    currentToPoint = nullptr;
    // A move point at its own feet makes the distance 0, so RefreshMoving finds nothing to walk
    // to.
    if (npc) SetMovePoint(npc->transform()->position());
}

void PedestrianHumanoidController::RecalcMovePoint() {
    if (!currentFromPoint || !currentToPoint) {
        StandStill("has no sidewalk edge to walk");
        return;
    }
    TrafficManager* traffic = TrafficManager::TryInstance();
    if (!traffic) {
        StandStill("finds no traffic manager for its sidewalk lane");
        return;
    }
    Vector3 start, end;
    traffic->CalcTargetSidewalkPoint(*currentFromPoint, *currentToPoint, currentLine, start, end);
    // RefreshMoving compares a distance to this point, which means nothing with a NaN or infinite
    // coordinate.
    if (!std::isfinite(end.x) || !std::isfinite(end.y) || !std::isfinite(end.z)) {
        StandStill("was given a sidewalk lane that ends nowhere");
        return;
    }
    SetMovePoint(end);
    stayingTime = 0.0f;
    // Walking starts with the new point, so a slow update before the next frame does not take
    // the pedestrian for arrived.
    RefreshMoving();
}

void PedestrianHumanoidController::PedestrianSlowUpdate() {
    if (!isInited_ || !currentFromPoint) return;
    // Arrived and not blocked: on to the next edge.
    if (!isMoving && ObstacleAllowsMoving()) {
        TrafficManager::GetNextRoute(currentFromPoint, currentToPoint, currentLine);
        RecalcMovePoint();
        // RecalcMovePoint may have ended in StandStill, which clears both points.
        if (!currentFromPoint) return;
    }
    // Standing too long (blocked): back the way it came, on the same lane number.
    if (stayingTime > StayTimeout) {
        std::swap(currentFromPoint, currentToPoint);
        RecalcMovePoint();
        if (!currentFromPoint) return;
    }
    // Added after the timeout test, which is strict: with steps of 0.5 s the ninth standing tick
    // reaches 4.5 and the tenth turns back.
    if (!isMoving) stayingTime += slowUpdateProc.DeltaTime();
    else stayingTime = 0.0f;
}

} // namespace game
