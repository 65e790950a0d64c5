#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "backends/sdl/Gl.hpp"
#include "platform/render/Bitmap.hpp"

struct _TTF_Font;

namespace pobbin {

// Text in the game's font. Each distinct (text, size) becomes a white texture that the renderer
// tints; textures nobody drew for a while are freed. The glyphs come from SDL2_ttf on the desktop
// (TextRendererTtf.cpp) and from stb_truetype in the browser (backends/web/TextRendererStb.cpp).
class TextRenderer {
public:
    struct Texture {
        GLuint id = 0;
        int width = 0;   // pixels
        int height = 0;
        std::uint64_t lastUsedFrame = 0;
    };

    TextRenderer() = default;
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;
    ~TextRenderer();

    // False (and a log line) when no font is found; text is then skipped.
    bool Initialise();
    bool ready() const { return !fontPath_.empty(); }
    // The texture of the text at a pixel size; null for empty text or without a font.
    const Texture* Get(std::string_view text, int pixelSize);
    void EndFrame();

    // Through fontconfig first, then a search of the usual font folders.
    static std::string FindFontFile();

private:
    _TTF_Font* Font(int pixelSize);
    // The text in white on clear, one pixel per texel; empty when it cannot be drawn.
    Bitmap Rasterise(std::string_view text, int pixelSize);
    void DropTextures();

    std::string fontPath_;
    std::unordered_map<int, _TTF_Font*> fonts_;
    std::unordered_map<std::string, Texture> cache_;
    std::uint64_t frame_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace pobbin
