// The text texture cache, shared by the desktop and the browser: each draws its glyphs its own way
// (TextRendererTtf.cpp with SDL_ttf, backends/web/TextRendererStb.cpp with stb_truetype) and both
// keep and free the textures the same way here.
#include "backends/sdl/TextRenderer.hpp"

#include <algorithm>

#include "backends/sdl/TextureCache.hpp"

namespace pobbin {

namespace {
constexpr std::uint64_t EVICT_AFTER_FRAMES = 120;
}  // namespace

const TextRenderer::Texture* TextRenderer::Get(std::string_view text, int pixelSize) {
    if (text.empty() || !ready()) return nullptr;
    pixelSize = std::max(pixelSize, 4);
    std::string key = std::to_string(pixelSize) + '\x1f' + std::string(text);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsedFrame = frame_;
        return &it->second;
    }
    const Bitmap picture = Rasterise(text, pixelSize);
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

void TextRenderer::DropTextures() {
    for (auto& [key, tex] : cache_) glDeleteTextures(1, &tex.id);
    cache_.clear();
}

}  // namespace pobbin
