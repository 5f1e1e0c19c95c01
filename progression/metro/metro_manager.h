#pragma once
// The metro: the stations, the get-in button, and a ride. Standing at a station shows the
// get-in button; getting in plays the station's descent cutscene, calms a police heat of
// one or two stars, opens the full-screen map in the metro panel and pauses the game; the
// player picks the destination on the map (a first tap selects a station and makes its mark
// pulse, a second tap on it travels); the hero comes out at the destination's exit point
// and its ascent cutscene plays.
#include <vector>

#include "core/game.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class Metro;
class MetroPanel;

class MetroManager : public Behaviour {
    COMPONENT(MetroManager)
public:
    static constexpr int MaxCopStarsToLostAttention = 2;
    static constexpr float DistanceToDisableButton = 7.0f;
    static constexpr float SlowUpdateProcTime = 2.0f;

    // editor values
    Ref<game::MetroPanel> MetroPanel;

    // state
    bool InMetro = false;
    Ref<Metro> CurrentMetro;      // the station the hero is at, or went down at
    std::vector<Ref<Metro>> Metros;
    Ref<Metro> TerminusMetro;     // the destination chosen on the map

    // The manager that woke; fails with "Metro Manager not found" when none did.
    static MetroManager& Instance();
    // The manager that woke, or none (for code that runs every step in any scene).
    static MetroManager* TryInstance() { return instance_.get(); }

    // lifecycle
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // A station joins the list once.
    void RegisterMetro(Metro* m);
    // The get-in button: goes down at the current station, unless already in the metro or no
    // station is known.
    void GetInMetro();
    // Chooses the destination.
    void SetTerminus(Metro* metro);
    // Travels to the destination: the HUD resumes and the hero comes up there. Nothing
    // without a current station and a destination.
    void TakeTheSubway();
    // Leaves the metro at the station the hero went down at.
    void ExitMetro();
    // Hides the get-in button when the hero is farther than DistanceToDisableButton from the
    // current station.
    void CheckDistance();
    // A tap on a station's mark on the map: only while in the metro; a tap on the destination
    // travels there, a tap on any other station makes it the destination; then the panel
    // shows the marks again. Returns true when the tap travelled.
    bool TapStation(Metro* station);

private:
    // The descent's normal end: police, full map, advertisement, the metro panel.
    void DescentEnded();

    Ref<Transform> player;
    SlowUpdateProc slowUpdate;
    Ref<GameObject> getInButton;
    static inline Ref<MetroManager> instance_;
};

} // namespace game
