#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "backends/sdl/Gl.hpp"
#include "platform/render/Bitmap.hpp"

namespace pobbin {

// GPU textures for sprite names, uploaded from the SpriteLibrary on first use. An unknown name
// gets the plain white texture, so a missing picture still shows the tint.
class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    GLuint Get(std::string_view spriteName);
    GLuint white();
    static GLuint Upload(const Bitmap& image, bool mipmaps);
    static GLuint Upload(int width, int height, const std::uint8_t* rgba, bool mipmaps);

private:
    std::unordered_map<std::string, GLuint> textures_;
    GLuint white_ = 0;
};

}  // namespace pobbin
