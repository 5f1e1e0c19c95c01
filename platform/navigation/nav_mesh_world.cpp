/*
 * Keeps one scene's navigation mesh and crowd: it bakes the mesh from the scene's sources, answers
 * position, path and ray queries, carves obstacles and steps agents. The bake is lazy: Update and
 * the queries that take an area mask go through EnsureBuilt, which bakes again after a source or
 * the settings changed. A bake replaces the mesh, the query object and the crowd, so agents are
 * saved before it and restored after it, while obstacles forget their handles and are carved anew.
 * A frame refreshes the filters, updates the obstacles, then runs the agents' PreStep, the crowd
 * and the agents' PostStep, in that order.
 */
#include "platform/navigation/nav_mesh_world.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/frame/engine.h"
#include "platform/log/debug.h"
#include "platform/math/mathf.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_areas.h"
#include "platform/navigation/nav_mesh_data.h"
#include "platform/navigation/nav_mesh_obstacle.h"
#include "platform/navigation/nav_mesh_source.h"
#include "platform/navigation/navigation_module.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"

// Detour can be built with 64-bit references. StraightPath passes uint32_t arrays straight to it,
// which needs both types to be the same size.
static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "navigation paths store 32-bit polygon references");

namespace platform {

namespace {

// All bits set; ConfigureFilter keeps the low 16, giving 0xffff.
constexpr int kAllAreas = -1;
constexpr int kQueryNodes = 8192;
// A route over more polygons than this is cut short. Its last polygon then differs from the
// target's, so CalculatePath reports it as partial.
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 4096;
constexpr int kInitialCrowd = 64;
// Lower bound for the largest agent radius a crowd is created for. A wider agent makes
// AddCrowdAgent rebuild the crowd.
constexpr float kMinCrowdRadius = 2.0f;
constexpr int kMaxTileRebuildsPerFrame = 512;
// How far around a point the start and end of a planned path are looked for.
const Vector3 kQueryExtents(2.0f, 4.0f, 2.0f);

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void ToFloats(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vector3 FromFloats(const float* f) { return Vector3(f[0], f[1], f[2]); }

// An object counts when it and all its parents are active (true before it wakes, so that a
// scene builder can bake) and it is not part of a template.
bool ActiveInTree(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        if (!g->activeSelf() || g->IsTemplate()) return false;
    return true;
}

// Fills avoidance slots 0 to 3 from coarse to fine sampling. It starts from a copy of slot 0, so
// parameters not set here keep Detour's defaults in all four slots.
void SetAvoidanceParams(dtCrowd& crowd) {
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
    const unsigned char divs[4] = {5, 5, 7, 7};
    const unsigned char rings[4] = {2, 2, 2, 3};
    const unsigned char depth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = divs[i];
        params.adaptiveRings = rings[i];
        params.adaptiveDepth = depth[i];
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

} // namespace

// An obstacle of this world and what is carved for it.
struct NavMeshWorld::Obstacle {
    // Tests false once the component is destroyed; UpdateObstacles then drops the record.
    Ref<NavMeshObstacle> component;
    // RemoveObstacle finds the record by this address. Carve reads through it, so it may only run
    // while `component` is alive.
    NavMeshObstacle* raw = nullptr;
    // Tile cache handle of the carve, to be used only while `carved` is true. A bake makes it
    // stale.
    dtObstacleRef carvedRef = 0;
    bool carved = false;
    // Shape and pose at the time of the last carve, compared with the current ones to decide
    // whether to carve again.
    NavMeshObstacleShape carvedShape = NavMeshObstacleShape::Box;
    Vector3 carvedCenter;
    Vector3 carvedHalf;
    float carvedYaw = 0.0f;
    Vector3 lastCenter;
    bool hasLast = false;
    // Seconds without a move of more than 0.001 between two updates, for obstacles that carve only
    // when stationary.
    float stillTime = 0.0f;
    // Index of the crowd agent that stands in for the obstacle while it is not carved, or -1.
    // Rebuilding the crowd makes old indices meaningless, so it is reset there.
    int avoidIndex = -1;
};

NavMeshWorld::NavMeshWorld(Scene& scene) : scene_(&scene) { NavigationModule::Instance(); }

NavMeshWorld::~NavMeshWorld() {
    // Agents are unplaced while the crowd still exists; only then is the mesh dropped.
    DetachAll(nullptr, nullptr);
    DropMesh();
}

// Chooses the object's own scene, or the active scene when the object has none or lives in the
// scene that survives loading. Returns null when that leaves no loaded scene.
NavMeshWorld* NavMeshWorld::For(GameObject* object) {
    if (!object) return nullptr;
    Engine& engine = Engine::Instance();
    Scene* scene = object->scene();
    if (!scene || scene == engine.dontDestroyScene()) scene = engine.activeScene();
    if (!scene || !scene->isLoaded()) return nullptr;
    return &scene->Service<NavMeshWorld>();
}

// ---------------------------------------------------------------- baking

bool NavMeshWorld::Build(const NavMeshBuildSettings& settings) {
    settings_ = settings;
    Bake();
    return hasMesh();
}

void NavMeshWorld::SetBuildSettings(const NavMeshBuildSettings& settings) {
    settings_ = settings;
    if (baked_) sourcesChanged_ = true;  // the mesh no longer matches its settings
}

// `baked_` means a bake was attempted, not that it succeeded. A scene whose bake failed is
// therefore not baked again on each query, only after a source or settings change.
bool NavMeshWorld::EnsureBuilt() {
    if (!baked_ || sourcesChanged_) Bake();
    return hasMesh();
}

// Compares the new state with what the last bake used, so enabling a source that is already in the
// mesh costs nothing. The flag is not lowered here: a source switched off and on again still
// causes a rebake.
void NavMeshWorld::OnSourceChanged(const NavMeshSource& source, bool enabled) {
    if (!baked_) return;
    const bool inBake = bakedSources_.count(source.GetInstanceID()) != 0;
    if (enabled != inBake) sourcesChanged_ = true;
}

// The crowd and the query point into the mesh owned by `data_`, so they are freed before it.
void NavMeshWorld::DropMesh() {
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    crowdCapacity_ = 0;
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
    data_.reset();
}

// Saves the agents, drops the old mesh, gathers triangles from the enabled sources of active
// objects, then builds mesh, query and crowd and puts the agents back. On failure hasMesh() has
// nothing to report and the queries return false.
void NavMeshWorld::Bake() {
    baked_ = true;
    sourcesChanged_ = false;
    for (auto& ref : agents_)
        if (NavMeshAgent* a = ref.get()) a->SaveForRebuild();
    // These handles belong to the tile cache and crowd about to be freed. With the records
    // cleared, the next UpdateObstacles carves or places each obstacle afresh.
    for (auto& o : obstacles_) {
        o->carved = false;
        o->carvedRef = 0;
        o->avoidIndex = -1;
        if (NavMeshObstacle* ob = o->component.get()) ob->link_.carved = false;
    }
    pendingUncarves_.clear();
    DropMesh();
    // Raised even if the bake below fails, so a path stamped by FillPath with an earlier serial no
    // longer matches this world.
    ++meshSerial_;
    ++shapeSerial_;

    NavGeometry geometry;
    bakedSources_.clear();
    for (const auto& object : scene_->objects()) {
        if (!object || !ActiveInTree(object.get())) continue;
        for (NavMeshSource* source : object->GetComponents<NavMeshSource>()) {
            if (!source->enabled()) continue;
            // Recorded before collecting, so a source that yields no triangles still counts as
            // part of the bake in OnSourceChanged.
            bakedSources_.insert(source->GetInstanceID());
            source->CollectGeometry(geometry);
        }
    }
    std::string error;
    data_ = NavMeshData::Bake(geometry, settings_, error);
    if (!data_) {
        Debug::LogWarning("NavMesh of scene '" + scene_->name() + "' was not built: " + error);
        // Without a mesh there is nowhere to restore the agents to, so their saved positions are
        // discarded.
        for (auto& ref : agents_)
            if (NavMeshAgent* a = ref.get()) a->rt_.hasSavedPosition = false;
        return;
    }
    query_ = dtAllocNavMeshQuery();
    query_->init(data_->navMesh(), kQueryNodes);
    // Slot 0 holds the all-areas mask, which CrowdFilter falls back to and obstacles use for their
    // lookups. The list must be set before CreateCrowd, which writes its masks into the new crowd.
    filterMasks_.assign(1, kAllAreas);
    filterSerial_ = 0;
    float maxRadius = kMinCrowdRadius;
    for (auto& ref : agents_)
        if (NavMeshAgent* a = ref.get()) maxRadius = std::max(maxRadius, a->radius());
    // Doubles until agents and obstacles both fit, as each uncarved obstacle can take a crowd slot
    // too. With 100 agents and 50 obstacles it goes 64, 128, 256.
    int capacity = kInitialCrowd;
    while (capacity < static_cast<int>(agents_.size() + obstacles_.size())) capacity *= 2;
    CreateCrowd(capacity, maxRadius);
    for (auto& ref : agents_)
        if (NavMeshAgent* a = ref.get()) a->RestoreAfterRebuild();
}

void NavMeshWorld::CreateCrowd(int capacity, float maxRadius) {
    crowd_ = dtAllocCrowd();
    crowd_->init(capacity, maxRadius, data_->navMesh());
    SetAvoidanceParams(*crowd_);
    crowdCapacity_ = capacity;
    crowdMaxRadius_ = maxRadius;
    // A new crowd has default filters. Clearing the serial makes RefreshFilters write all masks
    // again, which relies on NavMeshAreas::serial() not being 0.
    filterSerial_ = 0;
    RefreshFilters();
}

// A dtCrowd gets its capacity and largest radius at init, so growing either means a new crowd.
// Mesh and query stay, but crowd indices do not: agents are saved and restored around the swap,
// and obstacles rejoin in their next update.
void NavMeshWorld::RebuildCrowd(int capacity, float maxRadius) {
    for (auto& ref : agents_)
        if (NavMeshAgent* a = ref.get()) a->SaveForRebuild();
    for (auto& o : obstacles_) o->avoidIndex = -1;
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    CreateCrowd(capacity, maxRadius);
    for (auto& ref : agents_)
        if (NavMeshAgent* a = ref.get()) a->RestoreAfterRebuild();
}

// ---------------------------------------------------------------- filters

void NavMeshWorld::ConfigureFilter(dtQueryFilter& filter, int areaMask) const {
    for (int area = 0; area < NavMeshAreas::kCount; ++area)
        if (area != NavMeshAreas::kNotWalkable)
            filter.setAreaCost(NavMeshData::DetourArea(area), NavMeshAreas::Cost(area));
    // Detour's polygon flags are 16 bits wide, with bit n standing for area n. A mask of 9 (binary
    // 1001) admits areas 0 and 3, and -1 becomes 0xffff.
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
}

// The crowd holds its own copies of the area costs, so they are rewritten when
// NavMeshAreas::serial() differs from the one last applied. Otherwise the call costs one
// comparison.
void NavMeshWorld::RefreshFilters() {
    if (!crowd_ || filterSerial_ == NavMeshAreas::serial()) return;
    filterSerial_ = NavMeshAreas::serial();
    for (size_t i = 0; i < filterMasks_.size(); ++i)
        ConfigureFilter(*crowd_->getEditableFilter(static_cast<int>(i)), filterMasks_[i]);
}

// Maps an area mask to a crowd filter slot, sharing slots between agents with equal masks. Slots
// are added at the end and kept until the next bake, so a returned index stays good until then.
int NavMeshWorld::CrowdFilter(int areaMask) {
    // Masks that differ only above bit 15 but have the low 16 all set act the same. 0xffff and -1
    // both become kAllAreas and share slot 0.
    const int mask = (static_cast<unsigned int>(areaMask) & 0xffffu) == 0xffffu ? kAllAreas : areaMask;
    for (size_t i = 0; i < filterMasks_.size(); ++i)
        if (filterMasks_[i] == mask) return static_cast<int>(i);
    // With no crowd, slot 0 is returned quietly. With all slots taken the warning is given once
    // per world, and slot 0 lets the agent use all areas.
    if (!crowd_ || filterMasks_.size() >= static_cast<size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) {
        if (crowd_ && !filtersFullWarned_) {
            filtersFullWarned_ = true;
            Debug::LogWarning("More than 16 different agent area masks in scene '" + scene_->name() +
                              "'; the others use all areas");
        }
        return 0;
    }
    filterMasks_.push_back(mask);
    const int slot = static_cast<int>(filterMasks_.size() - 1);
    ConfigureFilter(*crowd_->getEditableFilter(slot), mask);
    return slot;
}

const dtQueryFilter* NavMeshWorld::FilterOf(int slot) const { return crowd_ ? crowd_->getFilter(slot) : nullptr; }

// ---------------------------------------------------------------- crowd agents

int NavMeshWorld::AddCrowdAgent(const float* position, const dtCrowdAgentParams& params) {
    if (!crowd_) return -1;
    // The crowd was set up for agents up to crowdMaxRadius_, so a wider one needs a new crowd
    // first.
    if (params.radius > crowdMaxRadius_) RebuildCrowd(crowdCapacity_, params.radius);
    int index = crowd_->addAgent(position, &params);
    // A negative index means no slot was free, so the capacity is doubled, for example from 64 to
    // 128, and the agent added again. Either rebuild renumbers the crowd: an index read before
    // this call may be stale after it.
    if (index < 0) {
        RebuildCrowd(crowdCapacity_ * 2, crowdMaxRadius_);
        index = crowd_->addAgent(position, &params);
    }
    return index;
}

void NavMeshWorld::RemoveCrowdAgent(int index) {
    if (crowd_ && index >= 0) crowd_->removeAgent(index);
}

// Tests whether a search box touches the mesh bounds, and turns away NaN, infinite or negative
// input before Detour sees it. On an axis with bounds 0 to 10, centre -1 and half extent 2 span -3
// to 1 and so overlap; all three axes must.
bool NavMeshWorld::InReach(const float* center, const float* halfExtents) const {
    if (!data_) return false;
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(center[k]) || !std::isfinite(halfExtents[k]) || halfExtents[k] < 0.0f) return false;
    const Vector3 lo = data_->boundsMin();
    const Vector3 hi = data_->boundsMax();
    return center[0] + halfExtents[0] >= lo.x && center[0] - halfExtents[0] <= hi.x &&
           center[1] + halfExtents[1] >= lo.y && center[1] - halfExtents[1] <= hi.y &&
           center[2] + halfExtents[2] >= lo.z && center[2] - halfExtents[2] <= hi.z;
}

// Returns 0 and leaves `nearest` untouched when no polygon passes the filter within the box.
// Unlike the queries below, it never triggers a bake, so it also gives 0 while there is no mesh.
uint32_t NavMeshWorld::NearestPoly(const Vector3& position, const Vector3& halfExtents, int filterSlot,
                                   Vector3& nearest) const {
    const dtQueryFilter* filter = FilterOf(filterSlot);
    if (!query_ || !filter) return 0;
    float c[3], e[3], n[3];
    ToFloats(position, c);
    ToFloats(halfExtents, e);
    if (!InReach(c, e)) return 0;
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(c, e, filter, &ref, n)) || !ref) return 0;
    nearest = FromFloats(n);
    return ref;
}

// Pulls a string through the polygon corridor, so corners appear only where the path bends, plus
// both ends. With `crossings` a point is added at each polygon edge passed as well. `legPolys`
// runs parallel to `corners` and holds the polygon entered at each point; Detour gives 0 for the
// end point.
void NavMeshWorld::StraightPath(const float* start, const float* end, const uint32_t* polys, int count,
                                std::vector<Vector3>& corners, std::vector<uint32_t>* legPolys,
                                bool crossings) const {
    corners.clear();
    if (legPolys) legPolys->clear();
    if (!query_ || count <= 0) return;
    std::vector<float> points(static_cast<size_t>(kMaxCorners) * 3);
    std::vector<unsigned char> flags(kMaxCorners);
    std::vector<dtPolyRef> refs(kMaxCorners);
    int n = 0;
    query_->findStraightPath(start, end, polys, count, points.data(), flags.data(), refs.data(), &n, kMaxCorners,
                             crossings ? DT_STRAIGHTPATH_ALL_CROSSINGS : 0);
    // `n` stays 0 when Detour rejects the input, which leaves both outputs empty. At most
    // kMaxCorners points are returned.
    for (int i = 0; i < n; ++i) {
        corners.push_back(FromFloats(&points[static_cast<size_t>(i) * 3]));
        if (legPolys) legPolys->push_back(refs[static_cast<size_t>(i)]);
    }
}

// Gives the polygon's area as a mask bit, so area 3 gives 8. No mesh, a null or stale reference,
// or an area without a number gives 0.
int NavMeshWorld::AreaMaskOf(uint32_t poly) const {
    if (!data_ || !poly) return 0;
    unsigned char area = 0;
    if (dtStatusFailed(data_->navMesh()->getPolyArea(poly, &area))) return 0;
    const int a = NavMeshData::AreaOfDetourArea(area);
    return a >= 0 ? (1 << a) : 0;
}

Vector3 NavMeshWorld::PolyNormal(uint32_t poly) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* p = nullptr;
    if (!data_ || dtStatusFailed(data_->navMesh()->getTileAndPolyByRef(poly, &tile, &p))) return Vector3::up;
    // Newell's method over the polygon's corners.
    Vector3 n;
    // Each edge adds its share, and the sum points along the normal. For the unit square (0,0,0),
    // (0,0,1), (1,0,1), (1,0,0) only the third edge counts: n.y = (1 - 0) * (1 + 1) = 2.
    for (int i = 0; i < p->vertCount; ++i) {
        const Vector3 a = FromFloats(&tile->verts[p->verts[i] * 3]);
        const Vector3 b = FromFloats(&tile->verts[p->verts[(i + 1) % p->vertCount] * 3]);
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    // The opposite corner order would give -2 for that square; the flip makes the normal face up
    // for either order.
    if (n.y < 0.0f) n = -n;
    const float m = n.magnitude();
    // A polygon with almost no area has no usable direction and would mean dividing by nearly
    // zero.
    return m > 1e-6f ? n / m : Vector3::up;
}

// Stamps the path with this world and the mesh serial, which tie its polygon references to the
// mesh they came from.
void NavMeshWorld::FillPath(NavMeshPath& path, const std::vector<uint32_t>& polys, const std::vector<Vector3>& corners,
                            NavMeshPathStatus status) const {
    path.corners = corners;
    path.polygons_ = polys;
    path.status = status;
    path.world_ = this;
    path.meshSerial_ = meshSerial_;
}

// ---------------------------------------------------------------- queries

bool NavMeshWorld::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit();
    // Stays like this on a miss: position and distance are infinite, so they cannot pass for a
    // point at the origin.
    hit.position = Vector3::positiveInfinity;
    hit.distance = Mathf::Infinity;
    // Written as a negated comparison so that a NaN distance is refused too.
    if (!Finite(sourcePosition) || !(maxDistance > 0.0f) || areaMask == 0) return false;
    if (!EnsureBuilt()) return false;
    // An infinite reach is cut to what can reach the whole mesh.
    const Vector3 lo = data_->boundsMin(), hi = data_->boundsMax();
    // The point of the mesh bounds closest to the source. From there the bounds' diagonal reaches
    // any point of the mesh: 100 away from bounds with a diagonal of 50, an infinite maxDistance
    // becomes 150.
    const Vector3 inside(std::clamp(sourcePosition.x, lo.x, hi.x), std::clamp(sourcePosition.y, lo.y, hi.y),
                         std::clamp(sourcePosition.z, lo.z, hi.z));
    const float reach =
        std::min(maxDistance, Vector3::Distance(sourcePosition, inside) + (hi - lo).magnitude());
    dtQueryFilter filter;
    ConfigureFilter(filter, areaMask);
    float c[3], e[3] = {reach, reach, reach}, n[3];
    ToFloats(sourcePosition, c);
    if (!InReach(c, e)) return false;
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(c, e, &filter, &ref, n)) || !ref) return false;
    const Vector3 nearest = FromFloats(n);
    const float distance = Vector3::Distance(sourcePosition, nearest);
    // The search volume is a box, whose corners lie about 1.73 times the reach away. A polygon
    // found there can be too far, so the true distance decides.
    if (distance > maxDistance) return false;
    hit.position = nearest;
    hit.normal = PolyNormal(ref);
    hit.distance = distance;
    hit.mask = AreaMaskOf(ref);
    hit.hit = true;
    return true;
}

// Moves both ends to the nearest polygons, finds a polygon corridor between them and straightens
// it into corners. A partial path also returns true, so callers must read the status to know
// whether the target is reached. On false the path has been cleared.
bool NavMeshWorld::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    if (!Finite(source) || !Finite(target) || areaMask == 0) return false;
    if (!EnsureBuilt()) return false;
    dtQueryFilter filter;
    ConfigureFilter(filter, areaMask);
    float s[3], t[3], e[3], ns[3], nt[3];
    ToFloats(source, s);
    ToFloats(target, t);
    ToFloats(kQueryExtents, e);
    if (!InReach(s, e) || !InReach(t, e)) return false;
    dtPolyRef startRef = 0, endRef = 0;
    query_->findNearestPoly(s, e, &filter, &startRef, ns);
    query_->findNearestPoly(t, e, &filter, &endRef, nt);
    if (!startRef || !endRef) return false;
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, ns, nt, &filter, polys.data(), &count, kMaxPathPolys)) ||
        count == 0)
        return false;
    polys.resize(static_cast<size_t>(count));
    float end[3];
    dtVcopy(end, nt);
    // When the target cannot be reached, findPath ends at the polygon it found nearest to it. The
    // path then stops at the point of that polygon closest to the target, since the target itself
    // lies outside the corridor.
    const bool partial = polys.back() != endRef;
    if (partial) query_->closestPointOnPoly(polys.back(), nt, end, nullptr);
    std::vector<Vector3> corners;
    StraightPath(ns, end, polys.data(), count, corners, nullptr, false);
    FillPath(path, polys, corners, partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete);
    return true;
}

// Walks from the mesh point nearest to `source` straight towards `target` and returns true when
// something blocks the way. False means either a clear line or a refused query; `hit` is filled in
// for the clear line.
bool NavMeshWorld::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit();
    if (!Finite(source) || !Finite(target) || areaMask == 0) return false;
    if (!EnsureBuilt()) return false;
    dtQueryFilter filter;
    ConfigureFilter(filter, areaMask);
    float s[3], t[3], e[3], ns[3];
    ToFloats(source, s);
    ToFloats(target, t);
    ToFloats(kQueryExtents, e);
    dtPolyRef startRef = 0;
    if (InReach(s, e)) query_->findNearestPoly(s, e, &filter, &startRef, ns);
    if (!startRef) {
        // Off the mesh: blocked where it starts.
        hit.position = source;
        hit.hit = true;
        return true;
    }
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    dtRaycastHit rh{};
    rh.path = polys.data();
    rh.maxPath = kMaxPathPolys;
    if (dtStatusFailed(query_->raycast(startRef, ns, t, &filter, 0, &rh, 0))) return false;
    // With no polygons recorded, the start polygon serves for the height and area lookups below.
    const dtPolyRef last = rh.pathCount > 0 ? polys[static_cast<size_t>(rh.pathCount - 1)] : startRef;
    // Detour reports the fraction of the way to the wall, or a huge value when the end is reached.
    // From x = 0 to x = 10, a value of 0.4 puts the hit at x = 4.
    const bool blocked = rh.t <= 1.0f;
    float p[3];
    if (blocked) dtVlerp(p, ns, t, rh.t);
    else dtVcopy(p, t);
    // The ray runs in the horizontal plane, so the interpolated height can be off the surface. It
    // is replaced by the polygon's height at that spot, or kept if the lookup fails.
    float h = p[1];
    if (dtStatusSucceed(query_->getPolyHeight(last, p, &h))) p[1] = h;
    hit.position = FromFloats(p);
    hit.normal = blocked ? FromFloats(rh.hitNormal) : Vector3::zero;
    // Measured from the snapped start on the mesh, not from `source`.
    hit.distance = Vector3::Distance(FromFloats(ns), hit.position);
    hit.mask = AreaMaskOf(last);
    hit.hit = blocked;
    return blocked;
}

bool NavMeshWorld::FindClosestEdge(const Vector3& sourcePosition, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit();
    if (!Finite(sourcePosition) || areaMask == 0) return false;
    if (!EnsureBuilt()) return false;
    dtQueryFilter filter;
    ConfigureFilter(filter, areaMask);
    float s[3], e[3], ns[3];
    ToFloats(sourcePosition, s);
    ToFloats(kQueryExtents, e);
    dtPolyRef startRef = 0;
    if (InReach(s, e)) query_->findNearestPoly(s, e, &filter, &startRef, ns);
    if (!startRef) return false;
    // The diagonal of the bounds, so the search radius does not cut off an edge anywhere on the
    // mesh.
    const float radius = (data_->boundsMax() - data_->boundsMin()).magnitude();
    float distance = 0.0f, p[3], normal[3];
    if (dtStatusFailed(query_->findDistanceToWall(startRef, ns, radius, &filter, &distance, p, normal))) return false;
    hit.position = FromFloats(p);
    hit.normal = FromFloats(normal);
    // Distance and mask both refer to the snapped start point: the distance runs from there to the
    // edge, and the mask is that of its polygon.
    hit.distance = distance;
    hit.mask = AreaMaskOf(startRef);
    hit.hit = true;
    return true;
}

// ---------------------------------------------------------------- agents and obstacles

void NavMeshWorld::AddAgent(NavMeshAgent& agent) {
    // Starts from a blank runtime state, so nothing from an earlier world, such as a crowd index,
    // carries over.
    agent.rt_ = NavMeshAgent::Runtime();
    agent.rt_.world = this;
    agents_.emplace_back(&agent);
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& agent) {
    // Must come before rt_ is reset, while the agent still knows its world and place in the crowd.
    agent.Unplace();
    // Also sweeps out references whose agents are already destroyed.
    agents_.erase(std::remove_if(agents_.begin(), agents_.end(),
                                 [&](const Ref<NavMeshAgent>& r) { return r.get() == &agent || !r; }),
                  agents_.end());
    agent.rt_ = NavMeshAgent::Runtime();
}

// Only registers the obstacle. The first UpdateObstacles after this carves it or gives it a crowd
// agent.
void NavMeshWorld::AddObstacle(NavMeshObstacle& obstacle) {
    auto o = std::make_unique<Obstacle>();
    o->component = Ref<NavMeshObstacle>(&obstacle);
    o->raw = &obstacle;
    obstacle.link_ = NavMeshObstacle::Link();
    obstacle.link_.world = this;
    obstacles_.push_back(std::move(o));
}

void NavMeshWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
    for (size_t i = 0; i < obstacles_.size(); ++i) {
        Obstacle& o = *obstacles_[i];
        if (o.raw != &obstacle) continue;
        // A removal refused because the tile cache's request queue is full is kept for later. Once
        // the record is erased, nothing else would remember the handle and the hole would stay in
        // the mesh.
        if (o.carved && !Uncarve(o.carvedRef)) pendingUncarves_.push_back(o.carvedRef);
        RemoveCrowdAgent(o.avoidIndex);
        obstacles_.erase(obstacles_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    obstacle.link_ = NavMeshObstacle::Link();
}

int NavMeshWorld::carvedObstacleCount() const {
    int count = 0;
    for (const auto& o : obstacles_) count += o->carved ? 1 : 0;
    return count;
}

// Empties the world and hands the components that still exist to the caller's lists, if given. The
// members are moved out first, so the loops run over private lists whatever Unplace does to
// agents_.
void NavMeshWorld::DetachAll(std::vector<Ref<NavMeshAgent>>* agents, std::vector<Ref<NavMeshObstacle>>* obstacles) {
    auto oldAgents = std::move(agents_);
    agents_.clear();
    for (auto& ref : oldAgents)
        if (NavMeshAgent* a = ref.get()) {
            a->Unplace();
            a->rt_ = NavMeshAgent::Runtime();
            if (agents) agents->push_back(ref);
        }
    auto oldObstacles = std::move(obstacles_);
    obstacles_.clear();
    for (auto& o : oldObstacles)
        if (NavMeshObstacle* ob = o->component.get()) {
            ob->link_ = NavMeshObstacle::Link();
            if (obstacles) obstacles->push_back(o->component);
        }
    pendingUncarves_.clear();
}

// ---------------------------------------------------------------- carving

bool NavMeshWorld::Carve(Obstacle& o, const Vector3& center, const Vector3& half, float yaw) {
    dtTileCache* cache = data_->tileCache();
    const NavMeshBuildSettings& s = data_->settings();
    // Grown by the agent radius around, and down by the agent height: an agent cannot
    // stand under something lower than itself.
    const float bottom = center.y - half.y - s.agentHeight;
    const float top = center.y + half.y;
    dtObstacleRef ref = 0;
    dtStatus status;
    if (o.raw->shape == NavMeshObstacleShape::Box) {
        // Detour wants the centre and half extents of the grown box. For a centre at y = 1, half
        // height 1 and agent height 2, bottom is -2 and top is 2, giving centre height 0 and half
        // height 2.
        const float c[3] = {center.x, (bottom + top) * 0.5f, center.z};
        const float h[3] = {half.x + s.agentRadius, (top - bottom) * 0.5f, half.z + s.agentRadius};
        status = cache->addBoxObstacle(c, h, yaw, &ref);
    } else {
        // A cylinder is given by the centre of its base, not its middle, hence `bottom`.
        const float p[3] = {center.x, bottom, center.z};
        status = cache->addObstacle(p, half.x + s.agentRadius, top - bottom, &ref);
    }
    if (dtStatusFailed(status)) {
        // Out of memory here means no obstacle slot is left, which is reported once per world.
        // Other failures, such as a full request queue, are quiet: `carved` stays false and a
        // later frame tries again.
        if (dtStatusDetail(status, DT_OUT_OF_MEMORY) && !carvingFullWarned_) {
            carvingFullWarned_ = true;
            Debug::LogWarning("NavMesh of scene '" + scene_->name() + "' cannot carve more than " +
                              std::to_string(s.maxObstacles) + " obstacles at once");
        }
        return false;
    }
    o.carved = true;
    o.carvedRef = ref;
    o.carvedShape = o.raw->shape;
    o.carvedCenter = center;
    o.carvedHalf = half;
    o.carvedYaw = yaw;
    return true;
}

// Returns true when the handle can be forgotten, false when the caller must keep it and try again.
// Without a mesh there is nothing left to remove.
bool NavMeshWorld::Uncarve(uint32_t ref) {
    if (!data_) return true;
    const dtStatus status = data_->tileCache()->removeObstacle(ref);
    // A full request queue is retried next frame; anything else means it is already gone.
    return !(dtStatusFailed(status) && dtStatusDetail(status, DT_BUFFER_TOO_SMALL));
}

// Lets other agents steer around an obstacle that is not carved, by keeping a crowd agent with
// zero speed in its place. If it is not wanted or no polygon is near its foot, that agent is
// removed.
void NavMeshWorld::UpdateAvoidanceAgent(Obstacle& o, bool wanted, const Vector3& center, const Vector3& half) {
    // Crowd agents are round, so a box takes its longer horizontal half side: 2 by 0.5 gives
    // radius 2.
    const float radius = std::max(half.x, half.z);
    Vector3 nearest;
    dtPolyRef ref = 0;
    if (wanted && crowd_) {
        const Vector3 feet(center.x, center.y - half.y, center.z);
        const float reach = radius + 1.0f;
        ref = NearestPoly(feet, Vector3(reach, half.y + data_->settings().agentHeight, reach), 0, nearest);
    }
    if (!ref) {
        RemoveCrowdAgent(o.avoidIndex);
        o.avoidIndex = -1;
        return;
    }
    if (o.avoidIndex < 0) {
        dtCrowdAgentParams params{};
        params.radius = radius;
        params.height = std::max(half.y * 2.0f, 0.1f);
        params.maxAcceleration = 0.0f;
        params.maxSpeed = 0.0f;
        params.collisionQueryRange = radius * 2.0f;
        params.pathOptimizationRange = radius * 2.0f;
        params.separationWeight = 0.0f;
        params.updateFlags = 0;
        float p[3];
        ToFloats(nearest, p);
        // AddCrowdAgent may rebuild the crowd and reset every avoidIndex to -1. Assigning its
        // result afterwards keeps this obstacle's new index.
        o.avoidIndex = AddCrowdAgent(p, params);
        return;
    }
    // Held where the obstacle is, whatever the crowd's agents pushed it to.
    if (dtCrowdAgent* ag = crowd_->getEditableAgent(o.avoidIndex)) {
        float p[3];
        ToFloats(nearest, p);
        ag->corridor.reset(ref, p);
        dtVcopy(ag->npos, p);
        dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
        dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
        dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
    }
}

void NavMeshWorld::UpdateObstacles(float dt) {
    // Removals refused earlier because the request queue was full.
    const bool retried = !pendingUncarves_.empty();
    pendingUncarves_.erase(std::remove_if(pendingUncarves_.begin(), pendingUncarves_.end(),
                                          [this](uint32_t ref) { return Uncarve(ref); }),
                           pendingUncarves_.end());
    bool changed = retried;
    // Records of obstacles destroyed without being switched off.
    obstacles_.erase(std::remove_if(obstacles_.begin(), obstacles_.end(),
                                    [this](const std::unique_ptr<Obstacle>& o) {
                                        if (o->component) return false;
                                        // The component is gone, so the record's own handle is the
                                        // last way to close its hole; a refused removal joins the
                                        // retry list.
                                        if (o->carved && !Uncarve(o->carvedRef)) pendingUncarves_.push_back(o->carvedRef);
                                        RemoveCrowdAgent(o->avoidIndex);
                                        return true;
                                    }),
                     obstacles_.end());
    for (auto& owned : obstacles_) {
        Obstacle& o = *owned;
        NavMeshObstacle* ob = o.component.get();
        if (!ob) continue;
        const bool wasCarved = o.carved;
        // An obstacle carved anew in the same update is carved both before and after, so only a
        // different handle shows the change.
        const dtObstacleRef wasRef = o.carvedRef;
        Transform* t = ob->transform();
        const Vector3 center = t->TransformPoint(ob->center);
        const Vector3 scale = t->lossyScale();
        const Vector3 absScale(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
        Vector3 half;
        if (ob->shape == NavMeshObstacleShape::Box) {
            half = Vector3::Scale(ob->size, absScale) * 0.5f;
            half = Vector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z));
        } else {
            // A cylinder stays round under uneven scale by taking the larger horizontal one:
            // radius 0.5 at scale (2, 1, 3) becomes 1.5.
            const float r = std::fabs(ob->radius) * std::max(absScale.x, absScale.z);
            half = Vector3(r, std::fabs(ob->height) * absScale.y * 0.5f, r);
        }
        // Heading from the forward vector seen from above, so that a tilted object keeps it.
        Vector3 heading = t->forward();
        // An object facing straight up or down has no horizontal forward part to take an angle
        // from. Its right vector crossed with up gives a level heading instead.
        if (heading.x * heading.x + heading.z * heading.z < 1e-6f) heading = Vector3::Cross(t->right(), Vector3::up);
        const float yaw = std::atan2(heading.x, heading.z);
        // An obstacle with a NaN or infinite pose is skipped and keeps its present carve or crowd
        // agent until its values are finite again.
        if (!Finite(center) || !Finite(half)) continue;

        if (o.hasLast && Vector3::Distance(center, o.lastCenter) > 0.001f) o.stillTime = 0.0f;
        else o.stillTime += dt;
        o.lastCenter = center;
        o.hasLast = true;

        // An obstacle that carves only when stationary loses its hole as soon as it moves, because
        // stillTime restarts. Its crowd agent takes over until it has rested long enough.
        const bool wantCarve =
            ob->carving && (!ob->carveOnlyStationary || o.stillTime >= ob->carvingTimeToStationary);
        if (wantCarve) {
            const float threshold = std::max(ob->carvingMoveThreshold, 0.0f);
            // Compared with the carved pose, not the previous frame's, so slow drift adds up. With
            // a threshold of 0.1 and steps of 0.04, the third step (0.12) carves again. Turning by
            // more than one degree counts too.
            const bool changed = !o.carved || o.carvedShape != ob->shape ||
                                 Vector3::Distance(center, o.carvedCenter) > threshold ||
                                 Vector3::Distance(half, o.carvedHalf) > threshold ||
                                 std::fabs(Mathf::DeltaAngle(o.carvedYaw * Mathf::Rad2Deg, yaw * Mathf::Rad2Deg)) >
                                     1.0f;
            if (changed) {
                // The old hole must go before a new one is cut. If its removal is refused,
                // `carved` stays true, the old hole remains and the next frame tries again.
                if (o.carved) {
                    if (Uncarve(o.carvedRef)) o.carved = false;
                }
                if (!o.carved) Carve(o, center, half, yaw);
            }
        } else if (o.carved && Uncarve(o.carvedRef)) {
            o.carved = false;
        }
        ob->link_.carved = o.carved;
        changed |= o.carved != wasCarved || o.carvedRef != wasRef;
        // Paths already lead around a carved hole, so the crowd agent is needed only while there
        // is none, including when carving failed.
        UpdateAvoidanceAgent(o, !o.carved, center, half);
    }
    // Adding and removing obstacles only queues requests in the tile cache. The tiles are updated
    // after the loop, so that this frame's requests are taken together.
    data_->UpdateObstacles(kMaxTileRebuildsPerFrame);
    if (changed) ++shapeSerial_;
}

// ---------------------------------------------------------------- the frame

void NavMeshWorld::Update(float dt) {
    agents_.erase(std::remove_if(agents_.begin(), agents_.end(), [](const Ref<NavMeshAgent>& r) { return !r; }),
                  agents_.end());
    // A scene with neither agents nor obstacles is not baked by the frame; its first query does
    // that.
    if (agents_.empty() && obstacles_.empty()) return;
    if (!EnsureBuilt()) return;
    RefreshFilters();
    // Runs before the agents' PreStep, so that they work with this frame's obstacles.
    UpdateObstacles(dt);
    // Iterates over a copy, because a step may add or remove agents. RemoveAgent clears rt_.world,
    // so the check below skips an agent that left during this frame.
    const std::vector<Ref<NavMeshAgent>> agents = agents_;
    for (const auto& ref : agents)
        if (NavMeshAgent* a = ref.get(); a && a->rt_.world == this) a->PreStep(dt);
    if (crowd_) crowd_->update(dt, nullptr);
    for (const auto& ref : agents)
        if (NavMeshAgent* a = ref.get(); a && a->rt_.world == this) a->PostStep(dt);
}

} // namespace platform
