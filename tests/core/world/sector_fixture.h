/*
 * Supplies the camera, the manager and a recorder for its announcements. A test usually places the
 * camera, makes the manager, calls Listen, moves the camera and advances frames, then reads the
 * recorded calls.
 */
#pragma once
// A sector grid around a main camera that tests move by hand.
#include <string>
#include <vector>

#include "core/world/sector_manager.h"
#include "platform/render/camera.h"
#include "tests/fixtures/engine_fixture.h"

namespace fixtures {

class SectorTest : public EngineTest {
protected:
    // One announcement as received, in the order of arrival.
    struct Call {
        std::string kind;
        std::vector<int> sectors;
        bool sawOldSet = true;   // the manager's set was still the previous one
    };

    platform::Ref<platform::GameObject> camera;
    game::SectorManager* manager = nullptr;
    std::vector<Call> calls;

    // Places the main camera, creating it on first use.
    void MoveCamera(const platform::Vector3& position) {
        // Also true after the camera was destroyed or the reference cleared, so the next move
        // builds a new one.
        if (!camera) {
            camera = platform::GameObject::Create("Main Camera");
            camera->tag = "MainCamera";
            camera->AddComponent<platform::Camera>();
        }
        camera->transform()->set_position(position);
    }

    game::SectorManager* MakeManager(const platform::Vector3& position, bool debug = false) {
        platform::GameObject* go = platform::GameObject::Create("SectorManager");
        // Inactive until position and debug flag are set, so waking sees both.
        go->SetActive(false);
        go->transform()->set_position(position);
        manager = go->AddComponent<game::SectorManager>();
        manager->IsDebug = debug;
        go->SetActive(true);
        return manager;
    }

    // Needs a manager, so it comes after MakeManager; the first set is already in place by then.
    void Listen() {
        manager->AddOnActivateListener([this](const std::vector<int>& sectors) {
            Call call{"activate", sectors};
            // Sectors about to be activated must not be in the set yet.
            for (int s : sectors)
                for (int a : manager->ActiveSectors()) call.sawOldSet = call.sawOldSet && a != s;
            calls.push_back(call);
        });
        manager->AddOnDeactivateListener([this](const std::vector<int>& sectors) {
            Call call{"deactivate", sectors};
            // Sectors about to be dropped must all still be in it.
            for (int s : sectors) {
                bool present = false;
                for (int a : manager->ActiveSectors()) present = present || a == s;
                call.sawOldSet = call.sawOldSet && present;
            }
            calls.push_back(call);
        });
    }
};

} // namespace fixtures
