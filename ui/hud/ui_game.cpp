#include "ui/hud/ui_game.h"

namespace game {

void UIGame::Awake() { instance_ = this; }

void UIGame::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

} // namespace game
