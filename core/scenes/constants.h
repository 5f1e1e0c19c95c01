#pragma once
#include <string>

namespace game {

// Names shared by the scenes: the build settings' scenes and the panel the menu opens with.
struct Constants {
    // A scene is loaded by the name of its value.
    enum class Scenes { Menu = 0, Game = 1, PerformanceDetecting = 2 };

    // None: the menu opens as usual; Levels: on its level-selection panel.
    enum class MenuState { None = 0, Levels = 1 };

    // The scene's name ("Menu", "Game", "PerformanceDetecting"); "" for a value outside the list.
    static std::string SceneName(Scenes scene) {
        switch (scene) {
            case Scenes::Menu: return "Menu";
            case Scenes::Game: return "Game";
            case Scenes::PerformanceDetecting: return "PerformanceDetecting";
        }
        return "";
    }
};

} // namespace game
