/*
 * Turns triangles into a Detour navigation mesh that can be rebuilt around obstacles. Bake cleans
 * the settings, drops unusable triangles, sorts the rest into a grid of tiles and has
 * RasterizeTile turn each tile into compact layers. The layers then go into a tile cache, which
 * builds the polygons of the mesh and calls back into the support objects here to copy layer data
 * and set polygon flags. Later, UpdateObstacles lets the same cache rebuild the tiles that
 * obstacles touch. Ownership of the layer memory moves from the bake to the cache when a layer is
 * added.
 */
#include "platform/navigation/nav_mesh_data.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/navigation/nav_mesh_areas.h"

namespace platform {

namespace {

// The tile cache keeps its layers as they are: they are small, and skipping compression
// keeps the rebuild of a tile around an obstacle cheap.
struct CopyCompressor final : dtTileCacheCompressor {
    // A plain copy never grows, so a buffer of the input's size is enough for compress to succeed.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Polygon flags from polygon areas, for every tile the cache builds.
struct AreaFlagsProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            // Jump (2) is stored as Detour area 3 and gets flag 4. The highest area, 15, gives
            // 32768, the top bit of the 16-bit flags, so more than 16 areas would not fit. Flags
            // of 0 match no area mask.
            const int area = NavMeshData::AreaOfDetourArea(polyAreas[i]);
            polyFlags[i] = area >= 0 ? static_cast<unsigned short>(1u << area) : 0;
        }
    }
};

// One heightfield layer of one tile, ready for the tile cache.
struct LayerData {
    // Allocated by Detour; whoever holds the layer must release it with dtFree until the tile
    // cache takes it over.
    unsigned char* data = nullptr;
    int size = 0;
    int tx = 0;
    int ty = 0;
};

constexpr int kMaxLayersPerTile = 32;
constexpr int kMaxTileBits = 20;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Makes any settings usable: non-finite numbers fall back to defaults and the rest are forced into
// range. The voxel size must be settled before the cell height, which may derive from it. With a
// radius of 0.5 and both sizes 0, voxels become about 0.167 wide and 0.083 high.
NavMeshBuildSettings Sanitised(NavMeshBuildSettings s) {
    auto finiteOr = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
    s.agentRadius = std::max(0.0f, finiteOr(s.agentRadius, 0.5f));
    s.agentHeight = std::max(0.05f, finiteOr(s.agentHeight, 2.0f));
    s.agentSlope = std::clamp(finiteOr(s.agentSlope, 45.0f), 0.0f, 89.9f);
    s.agentClimb = std::max(0.0f, finiteOr(s.agentClimb, 0.4f));
    s.voxelSize = finiteOr(s.voxelSize, 0.0f);
    if (s.voxelSize <= 0.0f) s.voxelSize = s.agentRadius > 0.0f ? s.agentRadius / 3.0f : 0.1f;
    s.voxelSize = std::max(s.voxelSize, 0.01f);
    s.cellHeight = finiteOr(s.cellHeight, 0.0f);
    if (s.cellHeight <= 0.0f) s.cellHeight = s.voxelSize * 0.5f;
    s.cellHeight = std::max(s.cellHeight, 0.01f);
    s.minRegionArea = std::max(0.0f, finiteOr(s.minRegionArea, 0.0f));
    // A layer's width and height are stored as unsigned char in its header, so a tile cannot have
    // more than 255 voxels per side.
    s.tileSize = std::clamp(s.tileSize, 16, 255);
    s.maxObstacles = std::clamp(s.maxObstacles, 1, 8192);
    return s;
}

// Heightfield layers of one tile.
void RasterizeTile(rcContext& ctx, const std::vector<float>& verts, const std::vector<int>& tris,
                   const std::vector<unsigned char>& areas, const std::vector<int>& tileTris, int tx, int ty,
                   const float* bmin, const float* bmax, const NavMeshBuildSettings& s, float cs, float ch,
                   dtTileCacheCompressor& compressor, std::vector<LayerData>& out) {
    // Radius and height round up and climb rounds down, so voxel rounding does not make the agent
    // smaller or more able than asked. The defaults give a radius of 3 cells, a height of 24 and a
    // climb of 4 (0.4 / 0.083 is 4.8).
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    const int walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / ch)));
    const int walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
    // Extra cells around the tile let erosion see the neighbouring geometry; without them each
    // tile edge would count as a wall and be eroded, leaving gaps at the seams. With the defaults
    // the border is 6 cells and the grid 64 + 12 = 76 cells wide.
    const int border = walkableRadius + 3;
    const int size = s.tileSize + border * 2;
    const float tileWorld = static_cast<float>(s.tileSize) * cs;

    // Tiles are laid out in x and z, so `ty` steps along z, while the full height range is kept in
    // every tile.
    float tbmin[3] = {bmin[0] + static_cast<float>(tx) * tileWorld - static_cast<float>(border) * cs, bmin[1],
                      bmin[2] + static_cast<float>(ty) * tileWorld - static_cast<float>(border) * cs};
    float tbmax[3] = {bmin[0] + static_cast<float>(tx + 1) * tileWorld + static_cast<float>(border) * cs, bmax[1],
                      bmin[2] + static_cast<float>(ty + 1) * tileWorld + static_cast<float>(border) * cs};

    rcHeightfield* solid = rcAllocHeightfield();
    if (!solid || !rcCreateHeightfield(&ctx, *solid, size, size, tbmin, tbmax, cs, ch)) {
        // Each early return leaves `out` without layers for this tile, and the bake goes on with
        // the next one.
        rcFreeHeightField(solid);
        return;
    }
    const int nt = static_cast<int>(tileTris.size());
    // Only the triangles and areas are copied; the indices still point into the shared vertex
    // array. The areas need a copy per tile because the slope test below overwrites them.
    std::vector<int> localTris(static_cast<size_t>(nt) * 3);
    std::vector<unsigned char> localAreas(static_cast<size_t>(nt));
    for (int i = 0; i < nt; ++i) {
        const int t = tileTris[static_cast<size_t>(i)];
        for (int k = 0; k < 3; ++k) localTris[static_cast<size_t>(i * 3 + k)] = tris[static_cast<size_t>(t * 3 + k)];
        localAreas[static_cast<size_t>(i)] = areas[static_cast<size_t>(t)];
    }
    const int nv = static_cast<int>(verts.size() / 3);
    // Triangles that are too steep get the null area but are still rasterized, so they keep
    // blocking the space they occupy.
    rcClearUnwalkableTriangles(&ctx, s.agentSlope, verts.data(), nv, localTris.data(), nt, localAreas.data());
    const bool rasterized =
        rcRasterizeTriangles(&ctx, verts.data(), nv, localTris.data(), localAreas.data(), nt, *solid, walkableClimb);
    if (!rasterized) {
        rcFreeHeightField(solid);
        return;
    }
    // This filter goes first because it can make low steps walkable again, and the ledge and
    // clearance filters must have the last word on those spans.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    const bool compacted = chf && rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf);
    rcFreeHeightField(solid);
    // Shrinks the walkable area by the agent's radius, so a path for the agent's centre keeps its
    // body clear of walls. A radius of 0 skips the step.
    if (!compacted || (walkableRadius > 0 && !rcErodeWalkableArea(&ctx, walkableRadius, *chf))) {
        rcFreeCompactHeightfield(chf);
        return;
    }
    if (s.minRegionArea > 0.0f) {
        // Islands below the least area lose their walkable area before the layers are cut.
        // Recast keeps the regions that reach the tile's border, so a large island crossing
        // tiles is never cut up at their seams.
        const int minCells = static_cast<int>(std::ceil(s.minRegionArea / (cs * cs)));
        // The regions are grown from the distance field, so it has to be built first. The least
        // size is in cells: 2 square metres with 0.25 voxels is 2 / 0.0625 = 32 cells.
        if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, border, minCells, 0)) {
            rcFreeCompactHeightfield(chf);
            return;
        }
        // Region 0 means the span ended up in no region, which is how the islands that were too
        // small show up.
        for (int i = 0; i < chf->spanCount; ++i)
            if (chf->spans[i].reg == 0) chf->areas[i] = RC_NULL_AREA;
    }
    // Floors that lie above one another are split into separate layers, since each layer holds a
    // single height per cell. The border is cut off here, so a layer covers just the tile itself.
    rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
    const bool layered = lset && rcBuildHeightfieldLayers(&ctx, *chf, border, walkableHeight, *lset);
    rcFreeCompactHeightfield(chf);
    if (!layered) {
        rcFreeHeightfieldLayerSet(lset);
        return;
    }
    // Layers beyond the limit are left out of the mesh.
    const int layers = std::min(lset->nlayers, kMaxLayersPerTile);
    for (int i = 0; i < layers; ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        // Layers of the same tile share `tx` and `ty`; this index is what tells them apart in the
        // cache.
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        LayerData d;
        d.tx = tx;
        d.ty = ty;
        // On success Detour allocates `d.data`, and pushing the struct hands that memory on to the
        // caller. A layer that cannot be built is skipped.
        if (dtStatusSucceed(
                dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &d.data, &d.size)))
            out.push_back(d);
    }
    rcFreeHeightfieldLayerSet(lset);
}

} // namespace

// The tile cache stores raw pointers to these objects and calls them whenever it builds a tile, so
// they must live as long as the cache.
struct NavMeshData::Support {
    CopyCompressor compressor;
    dtTileCacheAlloc allocator;
    AreaFlagsProcess process;
};

NavMeshData::NavMeshData() : support_(std::make_unique<Support>()) {}

NavMeshData::~NavMeshData() {
    // Runs before the members are destroyed, so `support_` still exists while the cache is freed.
    // Both calls accept null, which a bake that stopped early can leave behind.
    dtFreeTileCache(tileCache_);
    dtFreeNavMesh(navMesh_);
}

// Shifts areas by one to keep 0 free for "no area": Walkable becomes 1 and Water (3) becomes 4.
// Not Walkable maps to 0 and so yields no polygons, and an index out of range counts as Walkable.
unsigned char NavMeshData::DetourArea(int area) {
    if (area == NavMeshAreas::kNotWalkable) return RC_NULL_AREA;
    if (!NavMeshAreas::IsValid(area)) area = NavMeshAreas::kWalkable;
    return static_cast<unsigned char>(area + 1);
}

int NavMeshData::AreaOfDetourArea(unsigned char detourArea) {
    if (detourArea == RC_NULL_AREA) return -1;
    const int area = static_cast<int>(detourArea) - 1;
    // Values above 16 match no navigation area and are read as Walkable; 0 was already answered
    // with -1.
    return NavMeshAreas::IsValid(area) ? area : NavMeshAreas::kWalkable;
}

int NavMeshData::polygonCount() const {
    int count = 0;
    // The pointer to const selects Detour's public `getTile`; the non-const overload is private.
    const dtNavMesh* mesh = navMesh_;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // Unused tile slots have no header.
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

bool NavMeshData::UpdateObstacles(int maxTiles) {
    bool upToDate = false;
    // Each update call rebuilds at most one tile, which is how `maxTiles` limits the work. With
    // three tiles waiting and a limit of 2, this call returns false and the next one finishes the
    // third. False therefore means either work left or a failure.
    for (int i = 0; i < maxTiles && !upToDate; ++i)
        if (dtStatusFailed(tileCache_->update(0.0f, navMesh_, &upToDate))) return false;
    return upToDate;
}

std::unique_ptr<NavMeshData> NavMeshData::Bake(const NavGeometry& geometry, const NavMeshBuildSettings& requested,
                                               std::string& error) {
    const NavMeshBuildSettings s = Sanitised(requested);

    // Triangles with finite corners, their Detour areas and their bounds.
    std::vector<float> verts;
    verts.reserve(geometry.vertices.size() * 3);
    // Unusable vertices are copied too, so that the triangle indices stay valid without remapping;
    // the loop below drops the triangles that use them.
    for (const Vector3& v : geometry.vertices) {
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
    }
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    float bmin[3] = {INFINITY, INFINITY, INFINITY};
    float bmax[3] = {-INFINITY, -INFINITY, -INFINITY};
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    for (int t = 0; t < geometry.triangleCount(); ++t) {
        const int* idx = &geometry.indices[static_cast<size_t>(t) * 3];
        bool ok = true;
        // The range tests come before the vertex lookup, and the short circuit keeps a bad index
        // from reading outside the array.
        for (int k = 0; k < 3; ++k)
            ok = ok && idx[k] >= 0 && idx[k] < vertexCount && Finite(geometry.vertices[static_cast<size_t>(idx[k])]);
        if (!ok) continue;
        for (int k = 0; k < 3; ++k) {
            tris.push_back(idx[k]);
            const float* p = &verts[static_cast<size_t>(idx[k]) * 3];
            dtVmin(bmin, p);
            dtVmax(bmax, p);
        }
        // The area list may be shorter than the triangle list; triangles without an entry are
        // Walkable.
        const int area = static_cast<size_t>(t) < geometry.areas.size() ? geometry.areas[static_cast<size_t>(t)]
                                                                         : NavMeshAreas::kWalkable;
        areas.push_back(DetourArea(area < 0 ? NavMeshAreas::kWalkable : area));
    }
    if (tris.empty()) {
        error = "no geometry to bake";
        return nullptr;
    }
    // Room above the highest surface for the agent, and a margin around everything.
    bmin[0] -= 0.1f;
    bmin[1] -= 0.1f;
    bmin[2] -= 0.1f;
    bmax[0] += 0.1f;
    bmax[1] += s.agentHeight + 0.1f;
    bmax[2] += 0.1f;

    const float cs = s.voxelSize;
    const float ch = s.cellHeight;
    const int ts = s.tileSize;
    const float tileWorld = static_cast<float>(ts) * cs;
    // Counted in double and compared with the limit before the casts, since a huge extent would
    // overflow an int. With the defaults a tile is about 10.67 wide, so geometry 100 long plus its
    // margins needs 10 tiles.
    const double tilesXd = std::ceil((static_cast<double>(bmax[0]) - bmin[0]) / tileWorld);
    const double tilesZd = std::ceil((static_cast<double>(bmax[2]) - bmin[2]) / tileWorld);
    if (tilesXd * tilesZd > static_cast<double>(1 << kMaxTileBits)) {
        error = "the mesh would have too many tiles; use larger voxels or tiles";
        return nullptr;
    }
    const int tw = std::max(1, static_cast<int>(tilesXd));
    const int th = std::max(1, static_cast<int>(tilesZd));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    // Must match the border used in RasterizeTile, or triangles that lie within a tile's border
    // would be missing there.
    const float borderWorld = static_cast<float>(walkableRadius + 3) * cs;

    // Triangles per tile (by their bounds, with the tile's border).
    std::vector<std::vector<int>> tileTris(static_cast<size_t>(tw) * static_cast<size_t>(th));
    const int nt = static_cast<int>(areas.size());
    for (int t = 0; t < nt; ++t) {
        float tmin[3] = {INFINITY, INFINITY, INFINITY};
        float tmax[3] = {-INFINITY, -INFINITY, -INFINITY};
        for (int k = 0; k < 3; ++k) {
            const float* p = &verts[static_cast<size_t>(tris[static_cast<size_t>(t * 3 + k)]) * 3];
            dtVmin(tmin, p);
            dtVmax(tmax, p);
        }
        // A triangle is listed in every tile whose bordered square its bounds reach. With the
        // defaults the border is 1 wide, so a triangle ending 10 from the origin also goes to tile
        // 1, since 11 / 10.67 is above 1. The clamp keeps the border from pointing past the grid.
        const int x0 = std::clamp(static_cast<int>(std::floor((tmin[0] - bmin[0] - borderWorld) / tileWorld)), 0, tw - 1);
        const int x1 = std::clamp(static_cast<int>(std::floor((tmax[0] - bmin[0] + borderWorld) / tileWorld)), 0, tw - 1);
        const int z0 = std::clamp(static_cast<int>(std::floor((tmin[2] - bmin[2] - borderWorld) / tileWorld)), 0, th - 1);
        const int z1 = std::clamp(static_cast<int>(std::floor((tmax[2] - bmin[2] + borderWorld) / tileWorld)), 0, th - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) tileTris[static_cast<size_t>(z * tw + x)].push_back(t);
    }

    // The constructor is private, so make_unique cannot be used. From here on each early return
    // also frees the cache and mesh created so far.
    auto data = std::unique_ptr<NavMeshData>(new NavMeshData());
    data->settings_ = s;
    data->cellSize_ = cs;
    data->cellHeight_ = ch;
    data->boundsMin_ = Vector3(bmin[0], bmin[1], bmin[2]);
    data->boundsMax_ = Vector3(bmax[0], bmax[1], bmax[2]);

    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    std::vector<LayerData> layers;
    for (int z = 0; z < th; ++z)
        for (int x = 0; x < tw; ++x) {
            const auto& list = tileTris[static_cast<size_t>(z * tw + x)];
            if (!list.empty())
                RasterizeTile(ctx, verts, tris, areas, list, x, z, bmin, bmax, s, cs, ch, data->support_->compressor,
                              layers);
        }
    // Needed on failures before the layers are handed over, because LayerData does not free its
    // own memory.
    auto freeLayers = [&layers](size_t from) {
        for (size_t i = from; i < layers.size(); ++i) dtFree(layers[i].data);
    };
    if (layers.empty()) {
        error = "nothing walkable in the geometry";
        return nullptr;
    }
    // Each layer takes a tile slot of its own, so the count can exceed the grid size checked
    // above. Detour packs the slot number into bits, hence the power of two: 5 layers give 8 slots
    // and 3 bits.
    const unsigned int maxTiles = dtNextPow2(static_cast<unsigned int>(layers.size()));
    const int tileBits = static_cast<int>(dtIlog2(maxTiles));
    if (tileBits > kMaxTileBits) {
        freeLayers(0);
        error = "the mesh would have too many tiles; use larger voxels or tiles";
        return nullptr;
    }
    // A 32-bit polygon reference holds a salt, the tile and the polygon, and Detour refuses a mesh
    // with fewer than 10 salt bits, which leaves 22 to share. With 1000 layers the tile takes 10
    // bits and the polygon 12, so a tile can hold 4096 polygons.
    const int polyBits = std::min(16, 22 - tileBits);

    dtTileCacheParams tcp{};
    // Cache and mesh must share the origin and the tile size (`ts` cells of `cs`), or the tiles
    // built by one would not line up in the other.
    dtVcopy(tcp.orig, bmin);
    tcp.cs = cs;
    tcp.ch = ch;
    tcp.width = ts;
    tcp.height = ts;
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = static_cast<int>(maxTiles);
    tcp.maxObstacles = s.maxObstacles;
    data->tileCache_ = dtAllocTileCache();
    if (!data->tileCache_ || dtStatusFailed(data->tileCache_->init(&tcp, &data->support_->allocator,
                                                                   &data->support_->compressor,
                                                                   &data->support_->process))) {
        freeLayers(0);
        error = "the tile cache could not be created";
        return nullptr;
    }
    dtNavMeshParams np{};
    dtVcopy(np.orig, bmin);
    np.tileWidth = tileWorld;
    np.tileHeight = tileWorld;
    np.maxTiles = static_cast<int>(maxTiles);
    np.maxPolys = 1 << polyBits;
    data->navMesh_ = dtAllocNavMesh();
    if (!data->navMesh_ || dtStatusFailed(data->navMesh_->init(&np))) {
        freeLayers(0);
        error = "the navigation mesh could not be created";
        return nullptr;
    }
    for (auto& layer : layers) {
        // With this flag the cache owns the data once the call succeeds; on failure it is still
        // ours to free. Clearing the pointer ends our claim either way.
        if (dtStatusFailed(
                data->tileCache_->addTile(layer.data, layer.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
            dtFree(layer.data);
        layer.data = nullptr;
    }
    // Building starts only after all layers are added, because one call builds every layer at a
    // grid position. The marks keep a tile with several layers from being built once for each.
    std::vector<char> built(static_cast<size_t>(tw) * static_cast<size_t>(th), 0);
    for (const auto& layer : layers) {
        char& done = built[static_cast<size_t>(layer.ty * tw + layer.tx)];
        if (done) continue;
        done = 1;
        data->tileCache_->buildNavMeshTilesAt(layer.tx, layer.ty, data->navMesh_);
    }
    // Counts layers, so a tile with two stacked floors counts as two.
    data->tileCount_ = static_cast<int>(layers.size());
    return data;
}

} // namespace platform
