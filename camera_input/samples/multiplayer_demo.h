#pragma once
#include "camera_input/samples/dummy_demo.h"
#include "character/people/human.h"

namespace game {

class Human;

// The dummy demo with several heroes under one object: one is local (played and followed by
// the camera), the others remote; buttons pass the camera from one to another.
class MultiplayerDemo : public DummyDemo {
    COMPONENT(MultiplayerDemo)
public:
    // editor values
    Ref<GameObject> Players;

    bool showPlayers = true;

    void Awake() override;

    std::vector<std::string> ModeButtons() const override;
    // "Select None" or "Select Player N" (N from 1).
    bool Select(const std::string& button);
    Human* Current() const { return current_.get(); }

protected:
    void DrawExtra(float& y) override;

private:
    std::vector<Human*> Heroes() const;
    Ref<Human> current_;
};

} // namespace game
