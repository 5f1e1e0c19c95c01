// One HUD frame: 20 screen marks over targets around the camera (some on screen, some off its
// edges, some behind), a full message log (its cap of lines on screen and more waiting), and
// the mini-map following the hero with 50 icons and their edge arrows. Beside it, a bare loop
// that only projects the 20 marks' targets, the marks' least work. The bound: the HUD frame
// within 0.1 ms on the release build. After the timing the marks are checked once to sit where
// their targets put them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "content/layers.h"
#include "content/ui_kit.h"
#include "core/pool/pool_manager.h"
#include "platform/platform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/hud/in_game_log_manager.h"
#include "ui/map/mark_for_mini_map.h"
#include "ui/map/mini_map.h"
#include "ui/marks/ui_mark_manager.h"

using namespace platform;
using namespace game;

namespace {

constexpr int kMarks = 20;
constexpr int kIcons = 50;
constexpr double kBoundSeconds = 100e-6;

struct Hud {
    Camera* camera = nullptr;
    UIMarkManager* marks = nullptr;
    std::vector<GameObject*> targets;
    std::vector<std::shared_ptr<MarkContainer>> dynamic;
    InGameLogManager* log = nullptr;
};

Hud Build() {
    Debug::SetConsoleEcho(false);
    Engine::Instance().Reset();
    PlayerPrefs::OpenInMemory();
    content::RegisterLayersAndTags();
    Hud hud;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    hud.camera = cameraObject->AddComponent<Camera>();
    GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject* canvas = content::ui_kit::MakeCanvas();

    // The marks: targets in a ring around the camera, so that some lie ahead, some off the
    // sides and some behind.
    hud.marks = canvas->AddComponent<UIMarkManager>();
    hud.marks->m_Camera = hud.camera;
    hud.marks->m_MarkParent = canvas->transform();
    auto catalogue = std::make_shared<MarkListBase>();
    catalogue->m_Details.push_back(MarkDetails{"kill", nullptr, Color::red, Vector3::one, Vector2(0, 1), 0.0f});
    hud.marks->m_MarksData = catalogue;
    GameObject* view = content::ui_kit::Element("Mark", canvas->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(64, 64));
    auto* sample = view->AddComponent<UIMarkViewBase>();
    sample->m_Image = view->AddComponent<Image>();
    sample->m_CanvasGroup = view->AddComponent<CanvasGroup>();
    view->SetActive(false);
    hud.marks->m_MarkViewTemplate = sample;

    // The message log, full.
    Scene& scene = SceneManager::GetActiveScene();
    GameObject* line = scene.CreateTemplate("LogLine");
    line->AddComponent<RectTransform>();
    line->AddComponent<Text>();
    GameObject* panel = content::ui_kit::Element("Log", canvas->transform(), Vector2(0.5f, 1), Vector2(0, -200), Vector2(800, 400));
    hud.log = panel->AddComponent<InGameLogManager>();
    hud.log->TextSample = line->GetComponent<Text>();
    hud.log->InGameLogPanel = panel;
    hud.log->StartedShowTime = 0.0f;
    hud.log->MessageLifeTime = 1e9f;

    // The map and its icons.
    GameObject* worldObject = GameObject::Create("WorldSpace");
    auto* world = worldObject->AddComponent<RectTransform>();
    world->set_sizeDelta(Vector2(1000, 1000));
    GameObject* heroObject = GameObject::Create("Hero");
    GameObject* rig = GameObject::Create("MiniMapRig");
    rig->SetActive(false);
    GameObject* mapCameraObject = GameObject::Create("MiniMapCamera", rig->transform());
    mapCameraObject->transform()->set_localPosition(Vector3(0, 500, 0));
    auto* mapCamera = mapCameraObject->AddComponent<Camera>();
    mapCamera->orthographic = true;
    auto* map = rig->AddComponent<MiniMap>();
    map->MiniMapCamera = mapCamera;
    map->WorldSpace = world;
    map->Target = heroObject->transform();
    map->PlayerIcon = GameObject::Create("PlayerIcon")->transform();
    rig->SetActive(true);
    auto icon = std::make_shared<Sprite>();
    for (int i = 0; i < kIcons; ++i) {
        GameObject* object = GameObject::Create("Icon" + std::to_string(i));
        object->SetActive(false);
        const float angle = 0.37f * static_cast<float>(i);
        const float distance = 20.0f + 8.0f * static_cast<float>(i);   // near ones on the map, far ones as arrows
        object->transform()->set_position(Vector3(std::cos(angle) * distance, 0, std::sin(angle) * distance));
        auto* mark = object->AddComponent<MarkForMiniMap>();
        mark->IconImage = icon;
        mark->ArrowImage = icon;
        object->SetActive(true);
    }
    Engine::Instance().Frame(0.02f);   // everything wakes and starts

    for (int i = 0; i < kMarks; ++i) {
        GameObject* target = GameObject::Create("Target" + std::to_string(i));
        const float angle = 6.2831853f * static_cast<float>(i) / kMarks;
        target->transform()->set_position(Vector3(std::sin(angle) * 30.0f, 1.0f + 0.5f * static_cast<float>(i % 5),
                                                  std::cos(angle) * 30.0f));
        hud.targets.push_back(target);
        hud.dynamic.push_back(hud.marks->AddDinamicMark(target->transform(), "kill"));
    }
    for (int i = 0; i < 40; ++i) hud.log->RegisterNewMessage(MessageType::Money, std::to_string(i));
    for (int i = 0; i < 10; ++i) Engine::Instance().Frame(0.02f);   // the log fills its screen
    return hud;
}

// Every mark where its target projects (or on the border toward it), to the pixel.
std::string CheckMarks(const Hud& hud) {
    if (static_cast<int>(hud.dynamic.size()) != kMarks) return "not every mark was added";
    for (int i = 0; i < kMarks; ++i) {
        const auto& mark = hud.dynamic[static_cast<std::size_t>(i)];
        const Vector3 viewport = UIMarkManager::MarkViewportPoint(*hud.camera, hud.targets[static_cast<std::size_t>(i)]->transform()->position(),
                                                                  mark->offset, hud.marks->m_RectView);
        const Vector3 expected = hud.camera->ViewportToScreenPoint(viewport);
        const Vector3 at = mark->mark->Rect()->position();
        if (std::fabs(at.x - expected.x) > 0.5f || std::fabs(at.y - expected.y) > 0.5f)
            return "mark " + std::to_string(i) + " is not where its target puts it";
    }
    if (hud.log->ShownCount() != hud.log->MaxMessageCount - 1) return "the message log is not full";
    return {};
}

void BM_HudFrame(benchmark::State& state) {
    Hud hud = Build();
    Engine& engine = Engine::Instance();
    float turn = 0.0f;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The camera turns a little each frame, so the marks move.
        turn += 0.5f;
        hud.camera->transform()->set_eulerAngles(Vector3(0, turn, 0));
        engine.Frame(0.02f);
    }
    const double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                            static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    engine.Frame(0.0f);   // the marks placed for the camera as it now stands
    if (const std::string error = CheckMarks(hud); !error.empty()) state.SkipWithError(error.c_str());
    else if (state.iterations() >= 1000 && perFrame > kBoundSeconds) state.SkipWithError("the HUD frame is over its bound of 0.1 ms");
    engine.Reset();
    PlayerPrefs::Close();
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

// The peer: only the projections of the 20 marks' targets.
void BM_BareMarkProjections(benchmark::State& state) {
    Hud hud = Build();
    float turn = 0.0f;
    Vector3 sum;
    for (auto _ : state) {
        turn += 0.5f;
        hud.camera->transform()->set_eulerAngles(Vector3(0, turn, 0));
        for (int i = 0; i < kMarks; ++i) {
            const Vector3 v = UIMarkManager::MarkViewportPoint(*hud.camera, hud.targets[static_cast<std::size_t>(i)]->transform()->position(),
                                                               Vector3(0, 1, 0), hud.marks->m_RectView);
            sum += hud.camera->ViewportToScreenPoint(v);
        }
        benchmark::DoNotOptimize(sum);
    }
    if (!std::isfinite(sum.x)) state.SkipWithError("a projection is not a number");
    Engine::Instance().Reset();
    PlayerPrefs::Close();
}
BENCHMARK(BM_BareMarkProjections)->Unit(benchmark::kMicrosecond);

} // namespace
