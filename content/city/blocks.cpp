// The blocks between the avenues: each is raised by the kerb's height, its outer 3 m are
// the sidewalks, with lamp posts and pseudo-dynamic props (bins, hydrants) along them, and
// inside stand up to four buildings, one per quarter, 20 to 60 m high, on
// "ComplexStaticObject". Two blocks are parks with trees and benches; blocks that hold one of
// the city's places keep their buildings clear of it.
#include <string>
#include <vector>

#include "content/city/city.h"
#include "content/city/city_kit.h"
#include "content/city/city_places.h"
#include "core/world/pseudo_dynamic_object.h"

namespace content::city {

using namespace platform;

namespace {

constexpr float kSetback = 2.0f;      // between a sidewalk's inner edge and a building
constexpr float kClearance = 3.0f;    // kept between a building and a place
constexpr float kMinBuildingSide = 20.0f;
constexpr float kMaxBuildingSide = 34.0f;
constexpr float kMinHeight = 20.0f;
constexpr float kMaxHeight = 60.0f;
constexpr float kRoomForBuildings = 60.0f;   // a narrower block piece has none

// The ground rectangles where generated buildings must not stand.
std::vector<Rect> ReservedAreas() {
    std::vector<Rect> areas = {
        Rect::Around(Garage, GarageSize.x, GarageSize.z),
        Rect::Around(Hospital, HospitalSize.x, HospitalSize.z),
        Rect::Around(PoliceStation, PoliceStationSize.x, PoliceStationSize.z),
        Rect::Around(Shop, ShopSize.x, ShopSize.z),
    };
    for (const Area& park : Parks) areas.push_back(Rect::Around(park.center, park.size.x, park.size.z));
    auto point = [&](const Vector3& p) { areas.push_back(Rect::Around(p, 8.0f, 8.0f)); };
    for (const Vector3& p : MetroStations) point(p);
    for (const Vector3& p : QuestStarts) point(p);
    for (const Vector3& p : CollectionItems) point(p);
    point(SpawnPoint);
    point(ShopEntrance);
    point(HospitalPoint);
    point(PoliceStationPoint);
    return areas;
}

bool Reserved(const Rect& footprint, const std::vector<Rect>& reserved) {
    const Rect grown = footprint.Grown(kClearance);
    for (const Rect& r : reserved)
        if (grown.Overlaps(r)) return true;
    return false;
}

float Between(std::uint32_t hash, int shift, float lo, float hi) {
    const float t = static_cast<float>((hash >> shift) & 0xFFu) / 255.0f;
    return lo + (hi - lo) * t;
}

// The block between the avenues in column i and row j (0..9, along +x and +z), out to the
// carriageways' edges; the southmost row reaches only to the shore.
Rect BlockArea(int i, int j) {
    const float half = AvenueWidth * 0.5f - SidewalkWidth;   // the carriageway's half width
    auto lo = [&](int k) { return k == 0 ? -HalfSize : AvenueFirst + AvenueSpacing * static_cast<float>(k - 1) + half; };
    auto hi = [&](int k) {
        return k == SectorLineCount - 1 ? HalfSize : AvenueFirst + AvenueSpacing * static_cast<float>(k) - half;
    };
    Rect r{lo(i), lo(j), hi(i), hi(j)};
    if (j == 0) r.z0 = ShoreZ;   // the quay
    return r;
}

void SidewalkProps(Transform* block, const Rect& area, int i, int j, int piece) {
    // Lamp posts at a third and two thirds of each side, half a metre in from the kerb (the
    // sidewalk's centre line stays clear); one pseudo-dynamic prop in the middle of each side.
    const float in = 0.5f;
    struct Side {
        Vector3 from, to;
    };
    const Side sides[4] = {
        {Vector3(area.x0 + in, 0, area.z0 + in), Vector3(area.x1 - in, 0, area.z0 + in)},
        {Vector3(area.x0 + in, 0, area.z1 - in), Vector3(area.x1 - in, 0, area.z1 - in)},
        {Vector3(area.x0 + in, 0, area.z0 + in), Vector3(area.x0 + in, 0, area.z1 - in)},
        {Vector3(area.x1 - in, 0, area.z0 + in), Vector3(area.x1 - in, 0, area.z1 - in)},
    };
    for (int s = 0; s < 4; ++s) {
        const Side& side = sides[s];
        for (int k = 1; k <= 2; ++k) {
            Vector3 p = Vector3::Lerp(side.from, side.to, static_cast<float>(k) / 3.0f);
            p.y = SidewalkHeight + 3.0f;
            StaticBox("LampPost_" + std::to_string(s) + "_" + std::to_string(k), block, p, Vector3(0.2f, 6.0f, 0.2f),
                      layer::SimpleStaticObject, false);
        }
        const std::uint32_t h = LayoutHash(i * 10 + j, piece, s);
        const bool bin = (h & 1u) != 0;
        Vector3 p = Vector3::Lerp(side.from, side.to, 0.5f);
        const Vector3 size = bin ? Vector3(0.6f, 1.0f, 0.6f) : Vector3(0.35f, 0.8f, 0.35f);
        p.y = SidewalkHeight + size.y * 0.5f;
        GameObject* prop = StaticBox(bin ? "Bin" : "Hydrant", block, p, size, layer::SimpleStaticObject, false);
        auto* pseudo = prop->AddComponent<game::PseudoDynamicObject>();
        pseudo->BodyMass = bin ? 20 : 60;
        pseudo->StayImpulse = bin ? 200.0f : 1500.0f;
    }
}

void Park(Transform* block, const Rect& area) {
    const Rect inner = area.Grown(-SidewalkWidth - 4.0f);
    int n = 0;
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b) {
            const float x = inner.x0 + inner.width() * (0.125f + 0.25f * static_cast<float>(a));
            const float z = inner.z0 + inner.depth() * (0.125f + 0.25f * static_cast<float>(b));
            if (Rect::Around(area.center(), 10.0f, 10.0f).Contains(x, z)) continue;   // the lawn in the middle
            GameObject* tree = GameObject::Create("Tree_" + std::to_string(n++), block);
            tree->layer = layer::SimpleStaticObject;
            tree->transform()->set_position(Vector3(x, SidewalkHeight + 3.0f, z));
            auto* trunk = tree->AddComponent<CapsuleCollider>();
            trunk->set_radius(0.4f);
            trunk->set_height(6.0f);
            tree->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Capsule));
            tree->AddComponent<MeshRenderer>();
        }
    }
    for (int k = 0; k < 4; ++k) {
        const float angle = 90.0f * static_cast<float>(k);
        const Vector3 offset = Quaternion::Euler(0, angle, 0) * Vector3(0, 0, 8.0f);
        GameObject* bench = StaticBox("Bench_" + std::to_string(k), block,
                                      area.center(SidewalkHeight + 0.25f) + offset, Vector3(2.0f, 0.5f, 0.6f),
                                      layer::SimpleStaticObject, false);
        bench->transform()->set_rotation(Quaternion::Euler(0, angle, 0));
        auto* pseudo = bench->AddComponent<game::PseudoDynamicObject>();
        pseudo->BodyMass = 40;
        pseudo->StayImpulse = 400.0f;
    }
}

void Buildings(Transform* block, const Rect& area, int i, int j, int piece, const std::vector<Rect>& reserved) {
    const Rect inner = area.Grown(-SidewalkWidth - kSetback);
    for (int q = 0; q < 4; ++q) {
        const std::uint32_t h = LayoutHash(i, j, piece * 4 + q);
        const float w = Between(h, 0, kMinBuildingSide, kMaxBuildingSide);
        const float d = Between(h, 8, kMinBuildingSide, kMaxBuildingSide);
        const float height = Between(h, 16, kMinHeight, kMaxHeight);
        // Each building takes the outer corner of its quarter, leaving a yard in the middle.
        Rect f;
        if (q & 1) f.x0 = inner.x1 - w, f.x1 = inner.x1;
        else f.x0 = inner.x0, f.x1 = inner.x0 + w;
        if (q & 2) f.z0 = inner.z1 - d, f.z1 = inner.z1;
        else f.z0 = inner.z0, f.z1 = inner.z0 + d;
        if (Reserved(f, reserved)) continue;
        Slab("Building_" + std::to_string(q), block, f, SidewalkHeight, SidewalkHeight + height,
             layer::ComplexStaticObject, true);
    }
}

bool IsPark(const Rect& area) {
    for (const Area& park : Parks)
        if (area.Contains(park.center.x, park.center.z)) return true;
    return false;
}

} // namespace

void BuildBlocks(Transform* root) {
    Transform* blocks = Group("Blocks", root)->transform();
    const std::vector<Rect> reserved = ReservedAreas();
    const float riverWest = RiverCenterX - RiverWidth * 0.5f;
    const float riverEast = RiverCenterX + RiverWidth * 0.5f;
    for (int j = 0; j < SectorLineCount; ++j) {
        for (int i = 0; i < SectorLineCount; ++i) {
            const Rect area = BlockArea(i, j);
            // The river splits the westmost blocks in two.
            std::vector<Rect> pieces;
            if (area.x0 < riverWest && area.x1 > riverEast) {
                pieces.push_back(Rect{area.x0, area.z0, riverWest, area.z1});
                pieces.push_back(Rect{riverEast, area.z0, area.x1, area.z1});
            } else {
                pieces.push_back(area);
            }
            for (int p = 0; p < static_cast<int>(pieces.size()); ++p) {
                const Rect& piece = pieces[static_cast<size_t>(p)];
                std::string name = "Block_" + std::to_string(i) + "_" + std::to_string(j);
                if (pieces.size() > 1) name += p == 0 ? "W" : "E";
                Slab(name, blocks, piece, 0.0f, SidewalkHeight, layer::Terrain, true);
                // What stands on the block has a group of its own: the slab's scale must not
                // reach it.
                GameObject* contents = Group(name + "_Contents", blocks);
                SidewalkProps(contents->transform(), piece, i, j, p);
                if (IsPark(piece)) Park(contents->transform(), piece);
                else if (piece.width() >= kRoomForBuildings && piece.depth() >= kRoomForBuildings)
                    Buildings(contents->transform(), piece, i, j, p, reserved);
            }
        }
    }
}

} // namespace content::city
