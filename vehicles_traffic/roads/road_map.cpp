/*
 * Loads a road map from JSON, mends it and takes it apart again. Points hold each other through
 * shared pointers, usually in cycles, so dropping the array alone would not release them; Unlink
 * cuts the links first. Both it and Read rely on Reachable, since links can lead to points that
 * the array does not list. Read rejects text of the wrong form with a Failure, but repairs bad
 * values inside a valid map and logs how many it met.
 */
#include "vehicles_traffic/roads/road_map.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/saved_data/zorva_serializier.h"

namespace game {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Every point reachable from the array through links, each once, without recursion.
std::vector<std::shared_ptr<RoadPoint>> Reachable(const RoadPointArray& points) {
    std::vector<std::shared_ptr<RoadPoint>> found;
    std::unordered_set<const RoadPoint*> seen;
    std::vector<std::shared_ptr<RoadPoint>> pending;
    for (const auto& point : points)
        if (point && seen.insert(point.get()).second) pending.push_back(point);
    while (!pending.empty()) {
        std::shared_ptr<RoadPoint> point = std::move(pending.back());
        pending.pop_back();
        // A point is marked as seen when it is queued, not when it is popped, so one with several
        // neighbours is queued once and cycles end. In a triangle A, B, C, popping A queues B and
        // C, and neither queues anything more.
        for (const auto& link : point->RoadLinks)
            if (link && link->Link && seen.insert(link->Link.get()).second) pending.push_back(link->Link);
        found.push_back(std::move(point));
    }
    return found;
}

} // namespace

RoadMap& RoadMap::operator=(RoadMap&& other) noexcept {
    if (this != &other) {
        // The old graph has to be undone before its array is replaced, or its cycles would keep it
        // in memory with nothing left to reach it.
        Unlink();
        points_ = std::move(other.points_);
        other.points_.clear();
    }
    return *this;
}

void RoadMap::Unlink() {
    // Held here until every link is undone, so that no point's release reaches another's.
    std::vector<std::shared_ptr<RoadPoint>> all = Reachable(points_);
    for (const auto& point : all) point->RoadLinks.clear();
    points_.clear();
}

RoadMap RoadMap::Read(std::string_view text, const std::string& name) {
    RegisterRoadTypes();
    ZorvaSerializier::ReadResult result;
    try {
        result = ZorvaSerializier::Read(text, &Reflect::TypeOf<RoadPointArray>());
    } catch (const JsonParseFailure& failure) {
        throw Failure("Road map '" + name + "' is not JSON: " + failure.what());
    }
    std::optional<RoadPointArray> read = result.value.TryAs<RoadPointArray>();
    if (!read) throw Failure("Road map '" + name + "' is not a road point array");
    RoadMap map(std::move(*read));
    if (!result.warnings.empty())
        Debug::LogWarning("Road map '" + name + "': " + std::to_string(result.warnings.size()) +
                          " parts could not be read, the first: " + result.warnings.front());

    // Mend what the points themselves carry, over every point the links reach.
    int badPoints = 0, badLinks = 0, noLanes = 0, badLimits = 0, badSpacers = 0;
    // Taken before any link is cut, so points reached only through a dropped one are mended too.
    // It also keeps every point alive, so the raw pointers in dropped stay valid.
    const std::vector<std::shared_ptr<RoadPoint>> all = Reachable(map.points_);
    std::unordered_set<const RoadPoint*> dropped;
    // This set must be complete before links are filtered, because a link may lead to a point that
    // comes later in the list.
    for (const auto& point : all)
        if (!Finite(point->Point)) dropped.insert(point.get());
    for (const auto& point : all) {
        if (point->LineCount < 1) {
            point->LineCount = 1;
            ++noLanes;
        }
        // Only NaN is replaced; an infinite limit passes through.
        if (std::isnan(point->SpeedLimit)) {
            point->SpeedLimit = RoadPoint::NoSpeedLimit;
            ++badLimits;
        }
        auto& links = point->RoadLinks;
        std::size_t kept = 0;
        // Packs the good links to the front in their old order: for a, null, b, the link b moves
        // from index 2 to 1, and the resize cuts the list to 2.
        for (std::size_t i = 0; i < links.size(); ++i) {
            std::shared_ptr<RoadLink>& link = links[i];
            if (!link || !link->Link) {
                ++badLinks;
                continue;
            }
            if (dropped.count(link->Link.get()) != 0) continue;
            if (!std::isfinite(link->SpacerLineWidth)) {
                link->SpacerLineWidth = 0.0f;
                ++badSpacers;
            }
            if (kept != i) links[kept] = std::move(link);
            ++kept;
        }
        links.resize(kept);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < map.points_.size(); ++i) {
        std::shared_ptr<RoadPoint>& point = map.points_[i];
        // Covers empty entries of the array as well as dropped points, and packs the rest in the
        // same way as the links.
        if (!point || dropped.count(point.get()) != 0) {
            ++badPoints;
            continue;
        }
        if (kept != i) map.points_[kept] = std::move(point);
        ++kept;
    }
    map.points_.resize(kept);
    // The points left out lose their links too, so that nothing keeps them.
    for (const auto& point : all)
        if (dropped.count(point.get()) != 0) point->RoadLinks.clear();

    const auto report = [&name](int count, const char* what) {
        if (count > 0) Debug::LogWarning("Road map '" + name + "': " + std::to_string(count) + " " + what);
    };
    report(badPoints, "points are missing or not at a finite position and were left out");
    report(badLinks, "links lead to no point and were left out");
    report(noLanes, "points have no lanes and were given 1");
    report(badLimits, "speed limits are not numbers and were lifted");
    report(badSpacers, "spacer widths are not finite and were set to 0");
    return map;
}

std::string RoadMap::Write(const RoadPointArray& points) {
    RegisterRoadTypes();
    return ZorvaSerializier::JSONSerialize(Box::Of(points));
}

} // namespace game
