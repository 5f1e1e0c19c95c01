// Writes the demo city's quest list from its net of authoring nodes:
//     qwest_list_writer [ASSETS_DIR]
// into ASSETS_DIR/quests/QwestList.json (default: the source tree's assets/). Run it when the
// city's quests change, and commit the text; a test fails while it differs from the nodes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/quest_net.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    const std::filesystem::path assets = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(CITY_SOURCE_DIR) / "assets";
    platform::Engine::Instance().Reset();
    const std::string text = content::WriteQuestList();
    platform::Engine::Instance().Reset();
    const std::filesystem::path path = assets / (std::string(content::QwestListAsset) + ".json");
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "qwest_list_writer: cannot make %s: %s\n", path.parent_path().string().c_str(), error.message().c_str());
        return 1;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "qwest_list_writer: cannot write %s\n", path.string().c_str());
        return 1;
    }
    std::printf("%s: %zu bytes\n", path.string().c_str(), text.size());
    return 0;
}
