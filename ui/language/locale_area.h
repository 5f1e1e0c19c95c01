#pragma once
// The build's locale area, "EN", "CN" or "APP": a setting of the build that the app fixes at
// start (`city --locale`). Every area other than EN is the domestic market, whose players
// see the interface in Chinese.
#include <string>

namespace game {

class LocaleArea {
public:
    // Sets the area; an unknown text logs a warning and keeps the area as it was.
    static void Set(const std::string& area);
    static const std::string& Get();
    // The build is for the domestic market: the area is not EN.
    static bool isGuoNei() { return Get() != "EN"; }
};

} // namespace game
