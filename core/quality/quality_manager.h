#pragma once
#include "core/game.h"

namespace game {

// The four quality levels the settings offer.
enum class QualityLvls { Low = 0, Mid = 1, High = 2, Ultra = 3 };

// The player's graphics settings: the quality level (an engine quality level with a
// camera far-clip distance), the far clip on its own, the distance fog tied to it and the
// traffic counts. They live in the profile store; a scene's manager applies them behind
// the waiting panel when it starts, and the settings widgets refresh on `updateQuality`.
class QualityManager : public Behaviour {
    COMPONENT(QualityManager)
public:
    // Engine quality levels and far clips of the four levels.
    static constexpr int LowQualityLevelIndex = 6;
    static constexpr int MidQualityLevelIndex = 7;
    static constexpr int HighQualityLevelIndex = 8;
    static constexpr int UltraQualityLevelIndex = 9;
    static constexpr int LowQualityClipPlane = 100;
    static constexpr int MidQualityClipPlane = 250;
    static constexpr int HighQualityClipPlane = 450;
    static constexpr int UltraQualityClipPlane = 650;
    static constexpr int MinFarClipPlane = 100;
    static constexpr int MaxFarClipPlane = 650;
    static constexpr int MinCountVehicles = 3;
    static constexpr int MaxCountVehicles = 10;
    static constexpr int MinCountPedestrians = 3;
    static constexpr int MaxCountPedestrians = 10;

    // Raised inside SetQuality, before the settings are applied.
    using UpdateQuality = Delegate<void()>;
    static inline Event<> updateQuality;

    // The manager; fails with "QualityManager is not initialized" when none has woken.
    static QualityManager& Instance();

    // The stored settings (their defaults are stored on a first read).
    static int QualityLevel();
    static void set_QualityLevel(int level);
    static int FarClipPlane();
    static void set_FarClipPlane(int farClip);
    static int CountVehicles();
    static void set_CountVehicles(int count);        // stored within 3 to 10
    static int CountPedestrians();
    static void set_CountPedestrians(int count);     // stored within 3 to 10
    // The stored level as one of the four: 7 Mid, 8 High, 9 Ultra, anything else Low.
    static QualityLvls QualityLvl();

    static void ChangeQuality(QualityLvls lvl, bool setNow);
    static void ChangeQuality(int level, bool setNow);
    // Stores a level and far clip, applies the traffic counts and raises `updateQuality`;
    // with `change`, the engine level, fog and camera far clip follow two frames later.
    static void SetQuality(int level, int farClip, bool change);
    // Switches the distance fog off (level 6 or `disable`), else on from a quarter of the
    // far clip to the far clip.
    static void ChangeFog(bool disable);
    static void ChangeTrafficDensity(int qualityLevel);
    static void SetCountPedestrians(int value);
    static void SetCountVehicles(int value);

    // Sets the main camera's far clip and stores it.
    void ChangeCameraCliping(float farClip);

    // lifecycle
    void Awake() override;
    void Start() override;

private:
    static void ApplyToEngine(int level, int farClip);
    static inline Ref<QualityManager> instance;
};

} // namespace game
