// Writes the demo city's two road maps from its layout:
//     road_map_writer [ASSETS_DIR]
// into ASSETS_DIR/roads/ (default: the source tree's assets/). Run it when the city's avenues
// or sidewalks change, and commit the texts; a test fails while they differ from the layout.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/city/road_nets.h"
#include "platform/platform.h"

namespace {

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "road_map_writer: cannot write %s\n", path.string().c_str());
        return false;
    }
    std::printf("%s: %zu bytes\n", path.string().c_str(), text.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path assets = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(CITY_SOURCE_DIR) / "assets";
    platform::Engine::Instance().Reset();
    const content::city::RoadMapTexts texts = content::city::WriteRoadMaps();
    std::error_code error;
    std::filesystem::create_directories(assets / "roads", error);
    if (error) {
        std::fprintf(stderr, "road_map_writer: cannot make %s: %s\n", (assets / "roads").string().c_str(), error.message().c_str());
        return 1;
    }
    const bool written = WriteText(assets / (std::string(content::city::VehicleRoadMapAsset) + ".json"), texts.vehicle) &&
                         WriteText(assets / (std::string(content::city::PedestrianRoadMapAsset) + ".json"), texts.pedestrian);
    platform::Engine::Instance().Reset();
    return written ? 0 : 1;
}
