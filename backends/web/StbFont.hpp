#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Bitmap.hpp"

namespace pobbin {

// Lays out and rasterises a line of UTF-8 text with stb_truetype: the text face first, the
// fallback face for characters the text face lacks. The picture is white with the coverage in
// alpha, so the renderer tints it; its height is the text face's ascent to descent, as the
// desktop's text pictures are.
class StbFont {
public:
    StbFont();
    ~StbFont();
    StbFont(const StbFont&) = delete;
    StbFont& operator=(const StbFont&) = delete;

    // False when the file does not exist or is not a TrueType font; a missing fallback is fine.
    bool Load(const std::string& textFace, const std::string& fallbackFace, std::string& error);
    bool ready() const;
    // pixelSize is the em size in pixels. Empty for empty text or without a face.
    Bitmap Render(std::string_view utf8, int pixelSize) const;

    // The next code point of UTF-8 text at pos (advancing pos); U+FFFD for a malformed sequence.
    static char32_t NextCodePoint(std::string_view text, std::size_t& pos);

    struct Face;  // one loaded font file

private:
    std::unique_ptr<Face> text_, fallback_;
};

}  // namespace pobbin
