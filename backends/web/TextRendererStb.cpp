// The browser's glyphs: the desktop renderer's TextRenderer, rasterised with stb_truetype from the
// fonts packed with the page instead of SDL_ttf (which the browser build does not have); the cache
// is the desktop's (backends/sdl/TextRenderer.cpp).
#include "backends/sdl/TextRenderer.hpp"

#include "backends/web/StbFont.hpp"
#include "platform/Log.hpp"

namespace pobbin {

namespace {
constexpr const char* TEXT_FACE = "/fonts/text.ttf";
constexpr const char* FALLBACK_FACE = "/fonts/fallback.ttf";

// The page has one renderer and so one set of faces; they are read once.
StbFont& Faces() {
    static StbFont faces;
    return faces;
}
}  // namespace

std::string TextRenderer::FindFontFile() { return TEXT_FACE; }

TextRenderer::~TextRenderer() { DropTextures(); }

bool TextRenderer::Initialise() {
    std::string error;
    if (!Faces().ready() && !Faces().Load(TEXT_FACE, FALLBACK_FACE, error)) {
        Log::Error("render", error + "; text is not drawn");
        return false;
    }
    fontPath_ = TEXT_FACE;
    ttfStarted_ = false;  // there is no SDL_ttf to stop
    return true;
}

_TTF_Font* TextRenderer::Font(int) { return nullptr; }

Bitmap TextRenderer::Rasterise(std::string_view text, int pixelSize) { return Faces().Render(text, pixelSize); }

}  // namespace pobbin
