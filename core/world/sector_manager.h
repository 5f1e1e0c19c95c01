#pragma once
#include <memory>
#include <vector>

#include "core/game.h"
#include "core/updates/slow_update_proc.h"

namespace game {

// Divides the world into a square grid of square sectors in the horizontal plane, centred
// on this object, and keeps the set of active sectors: the 3 x 3 block around the sector
// of the main camera, plus a second block ahead of it while the camera moves fast. Things
// that should exist only near the viewer ask it whether a position is active; the stash
// follows its activation and deactivation announcements.
//
// Sector (x, z), 0 <= x, z < SectorLineCount, along world +x and +z, has the number
// x + z * SectorLineCount; -1 stands for no sector (outside the grid).
class SectorManager : public Behaviour {
    COMPONENT(SectorManager)
public:
    // Called with the sector numbers that became active (or inactive).
    using SectorStatusChange = Delegate<void(const std::vector<int>&)>;

    static constexpr float VelocityEpsilon = 0.1f;          // slower counts as standing still
    static constexpr float ExtraSectorsAtVelocity = 15.0f;  // faster adds the look-ahead block

    // editor values
    float SectorUpdateTime = 2.0f;             // base period of the active-set update, s
    float SectorUpdateTimeSpeedFactor = 0.2f;  // how strongly speed shortens that period
    float SectorSize = 100.0f;                 // edge of one sector, world units
    int SectorLineCount = 10;                  // sectors along each edge of the grid
    bool IsDebug = false;                      // keeps the last announcements for drawing

    SectorManager() = default;
    SectorManager(const SectorManager& other);
    ~SectorManager() override;

    // The live manager; fails with "SectorManager is not initialized" when there is none.
    static SectorManager* Instance();

    // lifecycle
    void Awake() override;
    void FixedUpdate() override;

    // The centre's world position (the main camera's).
    Vector3 DynamicWorldCenter();
    // Twice the sector size while the centre moves faster than 15 units per second.
    float DynamicSectorSize() const;
    bool IsExtraSectors() const;
    float SectorCount() const;

    // The grid's low (-x, -z) and high (+x, +z) corners.
    Vector3 StartPoint() const;
    Vector3 EndPoint() const;

    // The sector holding a position; -1 outside the grid ("Out of sector net" is logged
    // unless the position lies exactly on the high edge).
    int GetSector(const Vector3& position) const;
    int SectorByCoords(int x, int z) const;
    void GetSectorCoords(int sector, int& x, int& z) const;
    Vector3 GetSectorCenter(int sector) const;
    float DistanceInSectors(int sector1, int sector2) const;
    // The neighbours that lie inside the grid, by dx then dz from -1 to 1, then the sector
    // itself; empty for a number outside the grid.
    std::vector<int> GetAroundSectors(int centerSector) const;

    bool IsInActiveSector(const Vector3& position) const;
    // The active set followed by the centre sector (so the centre sector appears twice).
    std::vector<int> GetAllActiveSectors() const;
    // Appends the same to a caller's list without clearing it.
    void GetAllActiveSectorsNonAlloc(std::vector<int>& list) const;

    // Announcements, in the order of adding: the newly active sectors first, then the
    // newly inactive ones. None is made for the first active set.
    void AddOnActivateListener(SectorStatusChange callback);
    void AddOnDeactivateListener(SectorStatusChange callback);
    // For components that subscribed and go away before the manager.
    void RemoveOnActivateListener(const SectorStatusChange& callback);
    void RemoveOnDeactivateListener(const SectorStatusChange& callback);

    // Read-only views of the state, for tools and tests.
    const std::vector<int>& ActiveSectors() const { return activeSectors_; }
    int CenterSector() const { return centerSector_; }
    Vector3 CenterVelocity() const { return centerVelocity_; }
    float UpdatePeriod() const;
    const std::vector<int>& LastActivated() const { return lastActivated_; }
    const std::vector<int>& LastDeactivated() const { return lastDeactivated_; }

private:
    void UpdateActiveSectors();
    bool TakeCenter();
    void KeepActivated(const std::vector<int>& sectors) { lastActivated_ = sectors; }
    void KeepDeactivated(const std::vector<int>& sectors) { lastDeactivated_ = sectors; }

    static inline Ref<SectorManager> instance_;

    Event<const std::vector<int>&> onActivate_;
    Event<const std::vector<int>&> onDeactivate_;
    std::unique_ptr<SlowUpdateProc> slowUpdate_;
    Ref<Transform> center_;
    bool warnedNoCenter_ = false;
    int centerSector_ = -1;
    std::vector<int> activeSectors_;
    std::vector<int> lastActivated_;
    std::vector<int> lastDeactivated_;
    Vector3 centerVelocity_;
    Vector3 lastCenterPosition_;
};

} // namespace game
