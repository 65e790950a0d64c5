/*
 * Turns sprite names into GL textures, uploading each picture on its first request and handing
 * back the stored id afterwards. Both the sprite lookup and the white fallback go through the
 * static Upload, which other code can call for textures it then owns itself. All of it,
 * destruction included, needs the GL context to be current.
 */
#include "backends/sdl/TextureCache.hpp"

#include "platform/render/MipLevels.hpp"
#include "platform/render/SpriteLibrary.hpp"

namespace pobbin {

TextureCache::~TextureCache() {
    // Names without a picture share white_'s id, so it is skipped here and freed once below.
    for (auto& [name, tex] : textures_)
        if (tex != white_) glDeleteTextures(1, &tex);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureCache::Upload(const Bitmap& image, bool mipmaps, bool levelsOnProcessor) {
    return Upload(image.width, image.height, image.rgba.data(), mipmaps, levelsOnProcessor);
}

// Leaves the new texture bound to the active unit, replacing whatever the caller had bound there.
GLuint TextureCache::Upload(int width, int height, const std::uint8_t* rgba, bool mipmaps, bool levelsOnProcessor) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps && !levelsOnProcessor) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else if (mipmaps) {
        const std::vector<Bitmap> levels = MipLevels::Below(width, height, rgba);
        for (std::size_t i = 0; i < levels.size(); ++i)
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, levels[i].width, levels[i].height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, levels[i].rgba.data());
        // With three smaller levels, they fill GL levels 1 to 3 and the maximum is 3; a chain
        // ending early would otherwise be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps, so it must be replaced here.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return tex;
}

GLuint TextureCache::white() {
    if (!white_) {
        Bitmap img(1, 1);
        img.rgba = {255, 255, 255, 255};
        white_ = Upload(img, false);
    }
    return white_;
}

GLuint TextureCache::Get(std::string_view spriteName) {
    if (spriteName.empty()) return white();
    auto it = textures_.find(std::string(spriteName));
    if (it != textures_.end()) return it->second;
    const Bitmap* image = SpriteLibrary::Find(spriteName);
    GLuint tex = image ? Upload(*image, true, levelsOnProcessor) : white();
    // A miss is stored too: a picture added to the library later under that name stays white.
    textures_.emplace(std::string(spriteName), tex);
    return tex;
}

}  // namespace pobbin
