// The browser's text: the desktop renderer's TextRenderer, rasterised with stb_truetype from the
// fonts packed with the page instead of SDL_ttf (which the browser build does not have).
#include "backends/sdl/TextRenderer.hpp"

#include "backends/sdl/TextureCache.hpp"
#include "backends/web/StbFont.hpp"
#include "platform/Log.hpp"

namespace pobbin {

namespace {
constexpr std::uint64_t EVICT_AFTER_FRAMES = 120;
constexpr const char* TEXT_FACE = "/fonts/text.ttf";
constexpr const char* FALLBACK_FACE = "/fonts/fallback.ttf";

// The page has one renderer and so one set of faces; they are read once.
StbFont& Faces() {
    static StbFont faces;
    return faces;
}
}  // namespace

std::string TextRenderer::FindFontFile() { return TEXT_FACE; }

TextRenderer::~TextRenderer() {
    for (auto& [key, tex] : cache_) glDeleteTextures(1, &tex.id);
}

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

const TextRenderer::Texture* TextRenderer::Get(std::string_view text, int pixelSize) {
    if (text.empty() || !ready()) return nullptr;
    if (pixelSize < 4) pixelSize = 4;
    std::string key = std::to_string(pixelSize) + '\x1f' + std::string(text);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsedFrame = frame_;
        return &it->second;
    }
    Bitmap picture = Faces().Render(text, pixelSize);
    if (picture.empty()) return nullptr;
    Texture tex;
    tex.id = TextureCache::Upload(picture, false);
    tex.width = picture.width;
    tex.height = picture.height;
    tex.lastUsedFrame = frame_;
    return &cache_.emplace(std::move(key), tex).first->second;
}

void TextRenderer::EndFrame() {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsedFrame > EVICT_AFTER_FRAMES) {
            glDeleteTextures(1, &it->second.id);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pobbin
