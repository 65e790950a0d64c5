// Draws the game's icon at every size the desktop's icon theme uses, as the build installs them:
// FOLDER/<size>x<size>/apps/pobbin.png. With --web, at the sizes a browser asks for, as the browser
// build ships them: FOLDER/icon-<size>.png.
// Usage: render_icon FOLDER | render_icon --web FOLDER
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "content/HeroIcon.hpp"
#include "platform/render/PngEncoder.hpp"

using namespace pobbin;

namespace {

using PathOfSize = std::filesystem::path (*)(const std::filesystem::path& root, int size);

std::filesystem::path ThemePath(const std::filesystem::path& root, int size) {
    const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
    return root / dimensions / "apps" / "pobbin.png";
}

std::filesystem::path WebPath(const std::filesystem::path& root, int size) {
    return root / ("icon-" + std::to_string(size) + ".png");
}

int DrawAll(const std::filesystem::path& root, std::span<const int> sizes, PathOfSize pathOf) {
    for (int size : sizes) {
        const std::filesystem::path file = pathOf(root, size);
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec || !PngEncoder::Write(HeroIcon::Draw(size), file.string())) {
            std::fprintf(stderr, "render_icon: %s was not written\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) != "--web") return DrawAll(argv[1], HeroIcon::SIZES, ThemePath);
    if (argc == 3 && std::string(argv[1]) == "--web") return DrawAll(argv[2], HeroIcon::WEB_SIZES, WebPath);
    std::fprintf(stderr, "usage: render_icon FOLDER | render_icon --web FOLDER\n");
    return 2;
}
