/*
 * Tracks which cells of a square grid lie around the main camera and tells listeners when cells
 * enter or leave that set. Awake takes the single-instance slot, looks for the camera and fills
 * the first set; from then on FixedUpdate drives a SlowUpdateProc whose callback,
 * UpdateActiveSectors, measures the camera's speed, sets its own next period and rebuilds the set
 * when the camera's cell changes. The grid methods keep no state: they derive cells from the
 * object's position, SectorSize and SectorLineCount at each call. Until a manager's Awake has run,
 * Instance() fails.
 */
#include "core/world/sector_manager.h"

#include <algorithm>
#include <cmath>

#include "core/updates/slow_update_proc.h"
#include "platform/render/camera.h"

namespace game {

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Truncates a grid coordinate toward zero; values that cannot name a column (not a
// number, or beyond the grid) come out as -1 or `lineCount`, which no sector has.
int TruncateCoord(float value, int lineCount) {
    // The range tests come before the cast because converting a float that int cannot hold is
    // undefined in C++. With 10 lines, 3.7 gives 3, and a position exactly on the high edge gives
    // 10, which SectorByCoords turns into -1.
    if (std::isnan(value)) return -1;
    if (value >= static_cast<float>(lineCount)) return lineCount;
    if (value <= -1.0f) return -1;
    return static_cast<int>(value);
}

} // namespace

// Only the editor values are copied. A copy has no centre, no listeners, an empty active set and
// no update timer until its own Awake.
SectorManager::SectorManager(const SectorManager& other)
    : Behaviour(other),
      SectorUpdateTime(other.SectorUpdateTime),
      SectorUpdateTimeSpeedFactor(other.SectorUpdateTimeSpeedFactor),
      SectorSize(other.SectorSize),
      SectorLineCount(other.SectorLineCount),
      IsDebug(other.IsDebug) {}

SectorManager::~SectorManager() = default;

SectorManager* SectorManager::Instance() {
    SectorManager* manager = instance_.get();
    if (!manager) throw Failure("SectorManager is not initialized");
    return manager;
}

// ---------------------------------------------------------------- lifecycle

void SectorManager::Awake() {
    // A second manager stays inert while the first is alive.
    if (instance_) return;
    instance_ = this;
    // Stays null in a manager that returned above, which is what makes its FixedUpdate do nothing.
    slowUpdate_ = std::make_unique<SlowUpdateProc>([this] { UpdateActiveSectors(); }, 1.0f);
    if (IsDebug) {
        AddOnActivateListener(SectorStatusChange(this, &SectorManager::KeepActivated));
        AddOnDeactivateListener(SectorStatusChange(this, &SectorManager::KeepDeactivated));
    }
    if (TakeCenter()) {
        centerSector_ = GetSector(center_->position());
        activeSectors_ = GetAroundSectors(centerSector_);
    } else {
        // Without a viewer nothing is active until a main camera appears.
        centerSector_ = -1;
        activeSectors_.clear();
    }
}

void SectorManager::FixedUpdate() {
    if (slowUpdate_) slowUpdate_->ProceedOnFixedUpdate();
}

// ---------------------------------------------------------------- centre

bool SectorManager::TakeCenter() {
    if (center_) return true;
    // The centre is the main camera.
    Camera* camera = Camera::main();
    if (!camera) {
        if (!warnedNoCenter_) Debug::LogWarning("SectorManager: no main camera to follow");
        warnedNoCenter_ = true;
        return false;
    }
    warnedNoCenter_ = false;
    center_ = camera->transform();
    // Starting from the new camera's own position keeps the jump from the previous centre out of
    // the next speed measurement.
    lastCenterPosition_ = center_->position();
    return true;
}

Vector3 SectorManager::DynamicWorldCenter() {
    if (!TakeCenter()) return lastCenterPosition_;
    return center_->position();
}

float SectorManager::DynamicSectorSize() const { return IsExtraSectors() ? SectorSize * 2.0f : SectorSize; }

bool SectorManager::IsExtraSectors() const { return centerVelocity_.magnitude() > ExtraSectorsAtVelocity; }

float SectorManager::UpdatePeriod() const { return slowUpdate_ ? slowUpdate_->UpdateTime() : 0.0f; }

// ---------------------------------------------------------------- grid

float SectorManager::SectorCount() const { return static_cast<float>(SectorLineCount * SectorLineCount); }

Vector3 SectorManager::StartPoint() const {
    const float half = static_cast<float>(SectorLineCount) * SectorSize / 2.0f;
    return transform()->position() + Vector3::back * half + Vector3::left * half;
}

Vector3 SectorManager::EndPoint() const {
    const float half = static_cast<float>(SectorLineCount) * SectorSize / 2.0f;
    return transform()->position() + Vector3::forward * half + Vector3::right * half;
}

int SectorManager::GetSector(const Vector3& position) const {
    const Vector3 low = StartPoint();
    const Vector3 high = EndPoint();
    // A position with NaN in x or z fails the comparisons on it and can get past this test;
    // TruncateCoord then maps it to -1.
    if (position.z > high.z || position.x < low.x || position.z < low.z || position.x > high.x) {
        Debug::LogError("Out of sector net");
        return -1;
    }
    const int x = TruncateCoord((position.x - low.x) / SectorSize, SectorLineCount);
    const int z = TruncateCoord((position.z - low.z) / SectorSize, SectorLineCount);
    return SectorByCoords(x, z);
}

int SectorManager::SectorByCoords(int x, int z) const {
    // Each coordinate is tested on its own: with 10 lines, x = 10, z = 2 would otherwise yield 30,
    // the first sector of the next row.
    if (x < 0 || x >= SectorLineCount || z < 0 || z >= SectorLineCount) return -1;
    return x + z * SectorLineCount;
}

void SectorManager::GetSectorCoords(int sector, int& x, int& z) const {
    if (SectorLineCount <= 0) {
        // A grid without sectors: no coordinates name a sector.
        x = -1;
        z = 0;
        return;
    }
    // With 10 lines, sector 37 is x = 7, z = 3. For -1 the C++ remainder and quotient give x = -1,
    // z = 0, a pair that SectorByCoords turns back into -1.
    x = sector % SectorLineCount;
    z = sector / SectorLineCount;
}

Vector3 SectorManager::GetSectorCenter(int sector) const {
    int x = 0;
    int z = 0;
    GetSectorCoords(sector, x, z);
    // The half moves from the cell's low corner to its middle: with the default grid around the
    // origin, sector 37 has its centre at x = -500 + 750 = 250, z = -500 + 350 = -150.
    return StartPoint() + Vector3::right * ((static_cast<float>(x) + 0.5f) * SectorSize) +
           Vector3::forward * ((static_cast<float>(z) + 0.5f) * SectorSize);
}

// The straight-line distance in cells: sectors 0 and 34 of a 10-line grid lie 4 and 3 cells apart,
// so the result is 5.
float SectorManager::DistanceInSectors(int sector1, int sector2) const {
    int x1 = 0, z1 = 0, x2 = 0, z2 = 0;
    GetSectorCoords(sector1, x1, z1);
    GetSectorCoords(sector2, x2, z2);
    const float dx = static_cast<float>(x2 - x1);
    const float dz = static_cast<float>(z2 - z1);
    return std::sqrt(dx * dx + dz * dz);
}

std::vector<int> SectorManager::GetAroundSectors(int centerSector) const {
    std::vector<int> block;
    if (SectorLineCount <= 0 || centerSector < 0 || centerSector > SectorLineCount * SectorLineCount - 1) return block;
    int x = 0;
    int z = 0;
    GetSectorCoords(centerSector, x, z);
    block.reserve(9);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) {
            if (dx == 0 && dz == 0) continue;
            const int neighbour = SectorByCoords(x + dx, z + dz);
            // Corner sector 0 of a 10-line grid keeps three neighbours, and the result is 10, 1,
            // 11, 0.
            if (neighbour != -1) block.push_back(neighbour);
        }
    block.push_back(centerSector);
    return block;
}

// ---------------------------------------------------------------- active set

bool SectorManager::IsInActiveSector(const Vector3& position) const {
    const int sector = GetSector(position);
    return sector == centerSector_ || Contains(activeSectors_, sector);
}

std::vector<int> SectorManager::GetAllActiveSectors() const {
    std::vector<int> all;
    all.reserve(activeSectors_.size() + 1);
    GetAllActiveSectorsNonAlloc(all);
    return all;
}

void SectorManager::GetAllActiveSectorsNonAlloc(std::vector<int>& list) const {
    list.insert(list.end(), activeSectors_.begin(), activeSectors_.end());
    list.push_back(centerSector_);
}

void SectorManager::AddOnActivateListener(SectorStatusChange callback) { onActivate_.Add(std::move(callback)); }

void SectorManager::AddOnDeactivateListener(SectorStatusChange callback) { onDeactivate_.Add(std::move(callback)); }

void SectorManager::RemoveOnActivateListener(const SectorStatusChange& callback) { onActivate_.Remove(callback); }

void SectorManager::RemoveOnDeactivateListener(const SectorStatusChange& callback) { onDeactivate_.Remove(callback); }

void SectorManager::UpdateActiveSectors() {
    if (!TakeCenter()) return;
    const Vector3 position = center_->position();

    // The centre's horizontal speed over the time since the previous update.
    const float elapsed = slowUpdate_->DeltaTime();
    Vector3 velocity = Vector3::zero;
    if (elapsed > 0.0f) {
        velocity = (position - lastCenterPosition_) / elapsed;
        velocity.y = 0.0f;
        // Written as a negated comparison so that a NaN speed also becomes zero.
        if (!(velocity.magnitude() >= VelocityEpsilon)) velocity = Vector3::zero;
    }
    centerVelocity_ = velocity;
    const float speed = velocity.magnitude();
    // Faster movement shortens the wait: with the defaults, standing still gives 2 s and 20 units
    // per second gives 2 / (20 * 0.2 + 1) = 0.4 s.
    slowUpdate_->set_UpdateTime(SectorUpdateTime / (speed * SectorUpdateTimeSpeedFactor + 1.0f));

    const int center = GetSector(position);
    // A change of speed within one sector leaves the set as it is; the look-ahead block is decided
    // when the sector changes. Leaving the grid gives an empty new set, so the sectors active
    // until then are all announced as inactive.
    if (center != centerSector_) {
        std::vector<int> newSectors = GetAroundSectors(center);
        if (speed > ExtraSectorsAtVelocity && center != -1) {
            const Vector3 direction = velocity.normalized();
            int x = 0;
            int z = 0;
            GetSectorCoords(center, x, z);
            // A component above 0.3 of the unit direction, about 17 degrees off the other axis,
            // moves the look-ahead centre one sector that way. Heading along +x in sector 55
            // centres it on 56, which adds 47, 57 and 67; a centre beyond the grid adds nothing.
            if (std::fabs(direction.x) > 0.3f) x += direction.x > 0.0f ? 1 : -1;
            if (std::fabs(direction.z) > 0.3f) z += direction.z > 0.0f ? 1 : -1;
            for (int sector : GetAroundSectors(SectorByCoords(x, z)))
                if (!Contains(newSectors, sector)) newSectors.push_back(sector);
        }

        std::vector<int> activated;
        for (int sector : newSectors)
            if (!Contains(activeSectors_, sector)) activated.push_back(sector);
        std::vector<int> deactivated;
        for (int sector : activeSectors_)
            if (!Contains(newSectors, sector)) deactivated.push_back(sector);

        // Listeners still see the previous set while they run.
        onActivate_.Invoke(activated);
        onDeactivate_.Invoke(deactivated);
        activeSectors_ = std::move(newSectors);
        centerSector_ = center;
    }
    lastCenterPosition_ = position;
}

} // namespace game
