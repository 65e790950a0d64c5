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
    // A picture's smaller levels are averaged here with levelsOnProcessor, else the driver makes
    // them: a software renderer compiles a drawing program of its own for each picture's levels
    // (tenths of a second over the menu's first frames), a GPU makes them for nothing.
    static GLuint Upload(const Bitmap& image, bool mipmaps, bool levelsOnProcessor = false);
    static GLuint Upload(int width, int height, const std::uint8_t* rgba, bool mipmaps, bool levelsOnProcessor = false);

    bool levelsOnProcessor = false;  // for the pictures Get uploads

private:
    std::unordered_map<std::string, GLuint> textures_;
    GLuint white_ = 0;
};

}  // namespace pobbin
