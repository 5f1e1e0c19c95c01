#pragma once
// A road graph read from a road-map text asset, and the owner of its points.
#include <string>
#include <string_view>

#include "vehicles_traffic/roads/road_point.h"

namespace game {

// The points of one road map in document order. Links lead both ways, so the points refer to
// each other in cycles: the map undoes every link it can reach when it goes, and points a
// traveller still holds then have no links.
class RoadMap {
public:
    RoadMap() = default;
    explicit RoadMap(RoadPointArray points) : points_(std::move(points)) {}
    RoadMap(const RoadMap&) = delete;
    RoadMap& operator=(const RoadMap&) = delete;
    RoadMap(RoadMap&& other) noexcept : points_(std::move(other.points_)) { other.points_.clear(); }
    RoadMap& operator=(RoadMap&& other) noexcept;
    ~RoadMap() { Unlink(); }

    const RoadPointArray& Points() const { return points_; }
    bool Empty() const { return points_.empty(); }

    // Reads a road map from its saved-value text. Fails (platform::Failure) with
    // "Road map '" + name + "' is not JSON: " + the reason, or "Road map '" + name + "' is not
    // a road point array", when the text cannot be a road map at all. Damaged parts are mended
    // with one warning per kind of damage, naming the map and the count:
    // - a missing point, a point with a coordinate that is not a finite number: left out, with
    //   every link that leads to it;
    // - a link that leads nowhere (a dangling "$ref", a null): left out;
    // - a lane count below 1: 1; a speed limit that is not a number: no limit; a spacer width
    //   that is not a finite number: 0.
    // A point without links stays (it serves as nobody's start). Never recurses, whatever the
    // nesting of the text.
    static RoadMap Read(std::string_view text, const std::string& name);

    // Writes points in the road-map text form ("$id" on every point met again, "$ref" after).
    static std::string Write(const RoadPointArray& points);

private:
    void Unlink();
    RoadPointArray points_;
};

} // namespace game
