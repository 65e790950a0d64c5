// Draws the game's icon at every size the desktop's icon theme uses, as the build installs them:
// FOLDER/<size>x<size>/apps/pobbin.png. Usage: render_icon FOLDER
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/HeroIcon.hpp"
#include "platform/render/PngEncoder.hpp"

using namespace pobbin;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_icon FOLDER\n");
        return 2;
    }
    for (int size : HeroIcon::SIZES) {
        std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path folder = std::filesystem::path(argv[1]) / dimensions / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::filesystem::path file = folder / "pobbin.png";
        if (ec || !PngEncoder::Write(HeroIcon::Draw(size), file.string())) {
            std::fprintf(stderr, "render_icon: %s was not written\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
