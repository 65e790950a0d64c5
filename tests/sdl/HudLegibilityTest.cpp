// The HUD must be readable: its title, counters and medal limits are read back from the window by
// OCR at the 1280x720 reference size.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "backends/headless/InputInjector.hpp"
#include "platform/render/PngEncoder.hpp"
#include "tests/sdl/WindowFixture.hpp"

using namespace pobbin;

namespace {

bool HaveTesseract() { return std::system("command -v tesseract >/dev/null 2>&1") == 0; }

Bitmap Crop(const Bitmap& img, int x, int y, int w, int h) {
    Bitmap out(w, h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) std::copy_n(img.At(x + col, y + row), 4, out.At(col, row));
    return out;
}

// What OCR reads in that part of the picture (pixels from the top-left).
std::string Read(const Bitmap& img, int x, int y, int w, int h) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "pobbin-hud-ocr.png";
    if (!PngEncoder::Write(Crop(img, x, y, w, h), file.string())) return "(not written)";
    std::string command = "tesseract '" + file.string() + "' stdout --psm 6 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string text;
    std::array<char, 256> buffer{};
    while (pipe && std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get())) text += buffer.data();
    std::filesystem::remove(file);
    return text;
}

using HudLegibilityTest = WindowFixture;

TEST_F(HudLegibilityTest, TitleCountersAndMedalLimitsReadBackByOcr) {
    if (!HaveTesseract()) GTEST_SKIP() << "tesseract is not installed; the HUD's legibility is not checked";
    Run(240);  // after the opening show
    ASSERT_EQ(backend->drawableWidth(), 1280);
    h->input().Press("Up");
    Run(1);
    h->input().Release("Up");
    Bitmap frame = Run(40);
    ASSERT_EQ(frame.height, 720);
    // OCR hears the spaces around the dash or not; the words and digits are what must come through.
    std::string title = Read(frame, 20, 16, 340, 90);
    std::erase(title, ' ');
    EXPECT_NE(title.find("Stage1-1"), std::string::npos) << title;
    const std::string counts = Read(frame, 915, 16, 152, 90);
    EXPECT_NE(counts.find("steps"), std::string::npos) << counts;
    EXPECT_NE(counts.find('1'), std::string::npos) << "one step so far: " << counts;
    const std::string medal = Read(frame, 1040, 124, 225, 100);
    EXPECT_NE(medal.find("max steps"), std::string::npos) << medal;
    EXPECT_NE(medal.find('5'), std::string::npos) << "the gold limit: " << medal;
}

}  // namespace
