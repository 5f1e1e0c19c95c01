// city: boots the engine the way the game starts on a phone: the menu, on a first run the
// benchmark that picks the quality level and back to the menu, then (with --new-game) a new
// game through the menu's loader, and plays on headless, or plays a scripted session
// (--script FILE, --demo) with its expectations on the log.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/hero_placer.h"
#include "app/options.h"
#include "app/script_player.h"
#include "app/script_reader.h"
#include "app/simulated_clock.h"
#include "app/temporary_folder.h"
#include "app/trace_probe.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "core/scenes/async_scene_loader.h"
#include "core/saved_data/base_profile.h"
#include "core/scenes/load_scene_controller.h"
#include "core/benchmark/performance_detecting.h"
#include "core/quality/quality_manager.h"
#include "progression/bonuses/daily_bonuses_manager.h"
#include "ui/language/locale_area.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/universal_yes_no_panel.h"
#include "platform/app/app.h"
#include "platform/platform.h"

using namespace platform;

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;        // game time at 60 frames a second
constexpr int kFramesPerSecond = 60;
constexpr float kBootLimitSeconds = 600.0f;       // the menu must be up within this much game time
constexpr float kLoadLimitSeconds = 120.0f;       // and a new game loaded within this
constexpr int kSettleFrames = 3;                  // a scene's quality settings apply two frames after it starts

const char* LevelName(game::QualityLvls lvl) {
    switch (lvl) {
        case game::QualityLvls::Low: return "Low";
        case game::QualityLvls::Mid: return "Mid";
        case game::QualityLvls::High: return "High";
        case game::QualityLvls::Ultra: return "Ultra";
    }
    return "?";
}

std::string ActiveSceneName() { return SceneManager::GetActiveScene().name(); }

// What the run has said: every line of the engine's log (the game's, the HUD's) and every
// line the app prints, for a script's expectations.
class SessionLog {
public:
    void Say(const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        lines_.push_back(line);
    }
    bool Contains(const std::string& text) const {
        if (capture_.ContainsSubstring(text)) return true;
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

private:
    LogCapture capture_;
    std::vector<std::string> lines_;
};

std::string Printf(const char* format, double value) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The session: the frame loop with what the run prints and the scenes it visits.
class Session {
public:
    explicit Session(bool trace) : trace_(trace) {
        loadedToken_ = SceneManager::sceneLoaded().Subscribe([this](Scene& scene, LoadSceneMode mode) {
            // A scene loaded on top (the shop's preview room) is no visit: the game stays.
            if (mode == LoadSceneMode::Additive) {
                if (playing_) log_.Say("city: scene \"" + scene.name() + "\" loaded on top");
                return;
            }
            visited_.push_back(scene.name());
            framesInScene_ = 0;
            // The loading screen is part of a scene as built: look for it once per load, not
            // every frame (a search of every component of the city).
            loader_ = FindObjectOfType<game::AsyncSceneLoader>();
            if (playing_) log_.Say("city: scene \"" + scene.name() + "\"");
        });
    }
    ~Session() { SceneManager::sceneLoaded().Unsubscribe(loadedToken_); }

    // Runs frames until `done` holds (checked after each frame) or `limit` seconds of game
    // time have passed; false at the limit or when the application asked to quit.
    bool RunUntil(const std::function<bool()>& done, float limit) {
        const int maxFrames = static_cast<int>(limit / kFrameTime);
        for (int i = 0; i < maxFrames; ++i) {
            if (Application::IsQuitRequested()) return false;
            Step();
            if (done()) return true;
        }
        return false;
    }

    // The menu is up: its scene has run long enough for its quality settings to apply, and
    // the benchmark has run (on this run or an earlier one).
    bool MenuUp() const {
        return ActiveSceneName() == "Menu" && framesInScene_ >= kSettleFrames &&
               game::BaseProfile::ResolveValue<bool>("PerformanceDetected", false);
    }

    bool SawBenchmark() const {
        for (auto& name : visited_)
            if (name == "PerformanceDetecting") return true;
        return false;
    }
    float benchmarkScore() const { return benchmarkScore_; }
    const std::vector<std::string>& visited() const { return visited_; }
    SessionLog& log() { return log_; }

    // Plays `frames` frames from here on as the session proper (its time starts at 0), with
    // the script's steps carried out as they come due and, with --trace, a line per second.
    // Returns the session time reached.
    double Play(int frames, app::ScriptPlayer* script) {
        playing_ = true;
        double now = 0.0;
        for (int frame = 0;; ++frame) {
            now = static_cast<double>(frame) / kFramesPerSecond;
            if (trace_ && frame % kFramesPerSecond == 0) {
                std::printf("%s\n", app::TraceProbe::Line(now).c_str());
                // Whole lines, whatever the game logs to stderr next, when both go to one file.
                std::fflush(stdout);
            }
            if (script) script->PlayDue(now);
            if (frame >= frames || Application::IsQuitRequested()) break;
            Step();
        }
        playing_ = false;
        return now;
    }

    void Say(const std::string& line) { log_.Say(line); }

    // A new game's player takes the daily bonus that greets him as the game scene starts (on a
    // first run, always), the moment it shows, so the game it pauses runs on without losing a
    // frame.
    void TakeTheFirstDailyBonus() { takeFirstBonus_ = true; }

private:
    void Step() {
        Engine::Instance().Frame(kFrameTime);
        ++framesInScene_;
        WatchBenchmark();
        WatchLoadingBar();
        WatchFirstDailyBonus();
    }

    void WatchFirstDailyBonus() {
        if (!takeFirstBonus_) return;
        // The greeting comes with the scene's first frames, or not at all.
        constexpr int kGreetingFrames = 10;
        if (framesInScene_ > kGreetingFrames) {
            takeFirstBonus_ = false;
            return;
        }
        game::DailyBonusesManager* bonuses = game::DailyBonusesManager::Instance();
        if (!bonuses || !bonuses->PanelShown() || !bonuses->GetBonusButton) return;
        takeFirstBonus_ = false;
        Say("city: the new game takes the daily bonus that greets it");
        bonuses->GetBonusButton->Press();
    }

    void WatchBenchmark() {
        if (benchmarkSeen_ || ActiveSceneName() != "PerformanceDetecting") return;
        auto* benchmark = FindObjectOfType<game::PerformanceDetecting>();
        if (!benchmark || !benchmark->concluded()) return;
        benchmarkSeen_ = true;
        benchmarkScore_ = benchmark->concludedResult();
        if (std::isnan(benchmarkScore_)) Say("city: benchmark concluded without a score");
        else Say(Printf("city: benchmark concluded with score %.1f", static_cast<double>(benchmarkScore_)));
    }

    // Prints the loading bar's progress whenever it moves.
    void WatchLoadingBar() {
        game::AsyncSceneLoader* loader = loader_.get();
        if (!loader || !loader->loading) return;
        const int percent = static_cast<int>(loader->progress * 100.0f + 0.5f);
        if (percent == lastPercent_) return;
        lastPercent_ = percent;
        Say("city: loading " + std::to_string(percent) + "%");
    }

    SessionLog log_;
    std::vector<std::string> visited_;
    Ref<game::AsyncSceneLoader> loader_;
    EventToken loadedToken_ = 0;
    bool trace_ = false;
    bool playing_ = false;
    int framesInScene_ = 0;
    int lastPercent_ = -1;
    bool takeFirstBonus_ = false;
    bool benchmarkSeen_ = false;
    float benchmarkScore_ = NAN;
};

// Starts a new game the way a player does: the menu's new-game button, then yes in the
// dialog; the saved progress goes (the settings stay) and the menu's new-game loader loads
// "Game".
bool StartNewGame() {
    auto* menu = FindObjectOfType<game::UIMenu>();
    if (!menu) return false;
    menu->StartNewGame();
    game::UniversalYesNoPanel* dialog = game::UniversalYesNoPanel::Instance();
    if (!dialog || !dialog->IsShown()) return false;
    dialog->YesClick();
    return true;
}

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (auto& name : names) text += (text.empty() ? "" : " > ") + name;
    return text;
}

std::string StoredSettings() {
    using game::QualityManager;
    return "QualityLevel=" + std::to_string(QualityManager::QualityLevel()) +
           " FarClipPlane=" + std::to_string(QualityManager::FarClipPlane()) +
           " MaxCountVehicles=" + std::to_string(QualityManager::CountVehicles()) +
           " MaxCountPedestrians=" + std::to_string(QualityManager::CountPedestrians()) + " PerformanceDetected=" +
           (game::BaseProfile::ResolveValue<bool>("PerformanceDetected", false) ? "true" : "false");
}

int Play(const app::Options& options, const app::Script* script, app::SimulatedClock* clock) {
    const auto wallStart = std::chrono::steady_clock::now();
    Session session(options.trace);
    if (!options.scene.empty()) {
        // A camera sample scene, opened on its own instead of the game.
        SceneManager::LoadScene(options.scene);
        if (!session.RunUntil([&] { return ActiveSceneName() == options.scene; }, kLoadLimitSeconds)) {
            std::fprintf(stderr, "city: the sample scene \"%s\" did not open\n", options.scene.c_str());
            return 1;
        }
        session.Say("city: sample scene \"" + options.scene + "\"");
    } else {
        SceneManager::LoadScene(0);

        // The menu, by way of the benchmark on a first run.
        if (!session.RunUntil([&] { return session.MenuUp(); }, kBootLimitSeconds)) {
            std::fprintf(stderr, "city: the menu did not come up (scene \"%s\")\n", ActiveSceneName().c_str());
            return 1;
        }
        const auto lvl = game::QualityManager::QualityLvl();
        session.Say(std::string("city: ") + (session.SawBenchmark() ? "benchmark chose" : "stored") + " quality level " +
                    std::to_string(game::QualityManager::QualityLevel()) + " (" + LevelName(lvl) + ")");
    }

    // The demo always plays a new game.
    if (options.newGame || options.demo) {
        if (!StartNewGame()) {
            std::fprintf(stderr, "city: the menu has no new-game loader\n");
            return 1;
        }
        if (!session.RunUntil([] { return ActiveSceneName() == "Game"; }, kLoadLimitSeconds)) {
            std::fprintf(stderr, "city: \"Game\" did not load\n");
            return 1;
        }
        session.Say("city: loading 100%, scene \"Game\"");
        session.TakeTheFirstDailyBonus();
    }

    // A script plays to its last line (or longer, with --seconds); otherwise --seconds.
    std::unique_ptr<app::ScriptPlayer> player;
    double seconds = options.seconds;
    if (script) {
        SessionLog& log = session.log();
        player = std::make_unique<app::ScriptPlayer>(
            *script, [&log](const std::string& text) { return log.Contains(text); },
            [&log](const std::string& line) { log.Say(line); });
        player->SetPlacer(&app::HeroPlacer::Place);
        player->SetClock(clock);
        seconds = options.secondsGiven ? std::max(options.seconds, script->EndSeconds()) : script->EndSeconds();
    }
    const int frames = app::ScriptPlayer::FramesToReach(seconds, kFramesPerSecond);
    const double ended = session.Play(frames, player.get());
    if (frames == 0) Engine::Instance().Frame(0.0f);

    Engine& engine = Engine::Instance();
    char summary[160];
    std::snprintf(summary, sizeof summary, "city: %d frames, %d fixed steps, %.2f s of game time, scene ",
                  engine.frames(), engine.fixedSteps(), static_cast<double>(Time::time));
    session.Say(summary + ("\"" + ActiveSceneName() + "\", scenes ") + Join(session.visited()) + ", settings " +
                StoredSettings());
    if (!player) return 0;
    // A step the run never reached (the game asked to quit first) is named, so a script that
    // did not play to its end says where it stopped.
    for (const app::ScriptStep* step : player->Unplayed())
        session.Say("city: " + player->Where(*step) + ": the step \"" +
                    app::ScriptActionName(step->action) + "\" at " + Printf("%.3f", step->seconds) +
                    " s was not played (the session ended at " + Printf("%.3f", ended) + " s)");
    session.Say("city: script " + script->file + ": " + std::to_string(player->stepsPlayed()) + " of " +
                std::to_string(player->stepCount()) + " steps played, " + std::to_string(player->expectsMet()) +
                " expectations met, " + std::to_string(player->expectsMissed()) + " missed");
    // How fast the session played on this machine (never part of the trace).
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    char speed[128];
    std::snprintf(speed, sizeof speed, "city: %.2f s of wall time, %.0f frames a wall second", wall,
                  wall > 0.0 ? engine.frames() / wall : 0.0);
    session.Say(speed);
    return player->expectsMissed() == 0 && player->finished() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        if (!error.empty()) std::fprintf(stderr, "city: %s\n", error.c_str());
        std::fprintf(stderr, "%s", app::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }

    // A session that cannot be played as a whole is refused before anything starts.
    app::Script script;
    const bool scripted = options.demo || !options.script.empty();
    if (scripted) {
        const std::string path = options.demo ? Application::dataPath() + "/sessions/demo.txt" : options.script;
        app::ScriptError scriptError;
        if (!app::ScriptReader::ReadFile(path, script, scriptError)) {
            std::fprintf(stderr, "city: %s\n", scriptError.Message().c_str());
            return 2;
        }
        // A session with nothing to play is a wrong file, not a session that passed.
        if (script.steps.empty()) {
            std::fprintf(stderr, "city: %s: the script holds no steps (only blank lines and comments)\n", path.c_str());
            return 2;
        }
    }

    // The demo's timeline starts from a first run: it plays in a fresh data folder of its own,
    // so it neither depends on nor touches the player's saved progress, and plays the same
    // every time. It is removed when the demo ends.
    app::TemporaryFolder demoData;
    if (options.demo && options.dataDir.empty()) {
        if (!demoData.Create("city-demo", error)) {
            std::fprintf(stderr, "city: %s\n", error.c_str());
            return 2;
        }
        options.dataDir = demoData.path();
    }
    if (!options.dataDir.empty()) {
        if (!app::PrepareDataFolder(options.dataDir, error)) {
            std::fprintf(stderr, "city: %s\n", error.c_str());
            return 2;
        }
        Application::SetPersistentDataPath(options.dataDir);
    }
    if (!PlayerPrefs::OpenDefault()) {
        std::fprintf(stderr, "city: the preference store in '%s' cannot be opened; nothing would be saved\n",
                     Application::persistentDataPath().c_str());
        return 2;
    }
    // The stand-in for the phone's host application; it answers the language query for the
    // chosen locale.
    SimulatedHost host;
    host.set_languageType(app::HostLanguageType(options.locale));
    game::LocaleArea::Set(options.locale);   // the build's locale area decides the language
    if (scripted) {
        host.SetDefaultPolicies();   // ads play out and answer as on a phone
        // A scripted run measures the first-run benchmark on the engine's fixed clock, not the
        // wall clock, so the same script and seed choose the same quality level (and with it
        // the traffic) on every machine and every run.
        Stopwatch::SetTickSource([] {
            return static_cast<int64_t>(static_cast<double>(Time::realtimeSinceStartup) * TimeSpan::TicksPerSecond);
        });
    }
    // A scripted run lives on the phone's simulated clock (the same dates on every run and in
    // every time zone), which its `clock` steps set and move.
    app::SimulatedClock clock;
    if (scripted) clock.Install();
    host.Install();
    std::printf("city: locale %s, host language type %d\n", options.locale.c_str(), host.languageType());
    std::fflush(stdout);
    HostMessages::Attach();   // the host's messages are delivered on this thread
    Random::InitState(options.seed);

    content::RegisterLayersAndTags();
    content::RegisterScenes();
    const int status = Play(options, scripted ? &script : nullptr, scripted ? &clock : nullptr);

    Engine& engine = Engine::Instance();
    engine.Quit();
    PlayerPrefs::Save();
    // A run whose progress was not written says so and does not pass as a good one.
    const int failedSaves = PlayerPrefs::FailedSaves();
    if (failedSaves > 0) {
        std::printf("city: %d save(s) of the preference store '%s' failed (the last: %s); the progress is not kept\n",
                    failedSaves, PlayerPrefs::FilePath().c_str(), PlayerPrefs::LastSaveError().c_str());
        std::fflush(stdout);
    }
    engine.Reset();
    PlayerPrefs::Close();
    return failedSaves > 0 && status == 0 ? 1 : status;
}
