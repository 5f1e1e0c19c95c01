#pragma once
// The quiet controller of a pedestrian: it walks the sidewalk lanes of the traffic manager's
// sidewalk graph. Its move point is the end of its lane on the current edge; arrived (and not
// blocked) it asks the graph for the next edge; blocked or standing for more than
// `StayTimeout` it turns back along the same edge, on the same lane number.
//
// On `Init` it starts from the sidewalk point closest to it in its own sector, on a random lane,
// toward that point's best destination; the traffic manager then sets the path it spawned it
// on (`InitPedestrianPath`). Without a sidewalk point in its sector (or without a traffic
// manager) it stands where it is and never routes.
#include <memory>

#include "combat/npc/controllers/simple_humanoid_controller.h"

namespace game {

class RoadPoint;

class PedestrianHumanoidController : public SimpleHumanoidController {
    COMPONENT(PedestrianHumanoidController)
public:
    static constexpr float StayTimeout = 4.0f;

    // lifecycle
    void Awake() override;
    // Ticks the pedestrian's own slow update (every 0.5 s).
    void FixedUpdate() override;

    void Init(BaseNPC* controlledNPC) override;
    void DeInit() override;

    // The edge from `fromPoint` to `toPoint` on sidewalk lane `line` (from 1), and the move
    // point at its lane's end.
    void InitPedestrianPath(std::shared_ptr<RoadPoint> fromPoint, std::shared_ptr<RoadPoint> toPoint, int line);
    // The move point at the end of the current lane; the standing time starts again.
    void RecalcMovePoint();

    // run-time state, for tests and tools
    const std::shared_ptr<RoadPoint>& CurrentFromPoint() const { return currentFromPoint; }
    const std::shared_ptr<RoadPoint>& CurrentToPoint() const { return currentToPoint; }
    int CurrentLine() const { return currentLine; }
    float StayingTime() const { return stayingTime; }

private:
    void PedestrianSlowUpdate();
    // Leaves the graph: the pedestrian stands where it is.
    void StandStill(const char* why);

    // The pedestrian's own slow update, beside the inherited one of the simple controller.
    SlowUpdateProc slowUpdateProc;
    std::shared_ptr<RoadPoint> currentFromPoint;
    std::shared_ptr<RoadPoint> currentToPoint;
    int currentLine = 1;
    float stayingTime = 0.0f;
};

} // namespace game
