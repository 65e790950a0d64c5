/*
 * Draws a line of UTF-8 text into a white bitmap whose alpha is the glyph coverage, using
 * stb_truetype. Load opens a required text face and an optional fallback face; Render then picks a
 * face for each character, lays out the pen positions, sizes the picture from them and rasterises
 * the glyphs into it. Sizes are pixels per em, and each face converts them with its own scale.
 */
#include "backends/web/StbFont.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Storage.hpp"
#include "platform/TextDecoder.hpp"

namespace pobbin {

// info points into bytes instead of copying the font, so bytes must stay unchanged and at the same
// address while the face is in use. That is why OpenFace puts the face on the heap and moves the
// bytes in before initialising info.
struct StbFont::Face {
    std::string bytes;
    stbtt_fontinfo info{};
    float Scale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize)); }
};

namespace {

std::unique_ptr<StbFont::Face> OpenFace(const std::string& path, std::string& error) {
    auto bytes = Storage::ReadAll(path);
    if (!bytes) {
        error = "the font " + path + " cannot be read";
        return nullptr;
    }
    auto face = std::make_unique<StbFont::Face>();
    face->bytes = std::move(*bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(face->bytes.data());
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, data, offset)) {
        error = "the font " + path + " is not a TrueType font";
        return nullptr;
    }
    return face;
}

struct Glyph {
    const StbFont::Face* face;
    int index;
    float scale;
};

}  // namespace

StbFont::StbFont() = default;
StbFont::~StbFont() = default;

// Only the text face decides the result. A fallback that fails to open is dropped without touching
// error, and characters missing from the text face then show its missing-glyph shape.
bool StbFont::Load(const std::string& textFace, const std::string& fallbackFace, std::string& error) {
    text_ = OpenFace(textFace, error);
    if (!text_) return false;
    std::string ignored;
    fallback_ = fallbackFace.empty() ? nullptr : OpenFace(fallbackFace, ignored);
    return true;
}

bool StbFont::ready() const { return text_ != nullptr; }

// Render's loop ends only because pos moves forward at each call.
char32_t StbFont::NextCodePoint(std::string_view s, std::size_t& pos) {
    auto [cp, length] = TextDecoder::NextUtf8(s, pos);
    pos += length;
    return cp;
}

Bitmap StbFont::Render(std::string_view utf8, int pixelSize) const {
    if (utf8.empty() || !text_) return {};
    pixelSize = std::max(pixelSize, 4);
    const float scale = text_->Scale(pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&text_->info, &ascent, &descent, &gap);
    const int baseline = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale));
    // stb_truetype gives descent as a negative number, hence the sign change. With ascent 1000,
    // descent -250 and a scale of 1/64, the baseline is ceil(15.625) = 16 and the height 16 +
    // ceil(3.906) + 1 = 21.
    const int height = baseline + static_cast<int>(std::ceil(static_cast<float>(-descent) * scale)) + 1;

    // Lay out first, so the picture is exactly as wide as the text.
    std::vector<Glyph> glyphs;
    std::vector<float> pens;
    float pen = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, pos);
        Glyph g{text_.get(), stbtt_FindGlyphIndex(&text_->info, static_cast<int>(cp)), scale};
        // Glyph index 0 means the face lacks the character. If the fallback lacks it too, g keeps
        // the text face's index 0.
        if (g.index == 0 && fallback_) {
            if (int fallbackIndex = stbtt_FindGlyphIndex(&fallback_->info, static_cast<int>(cp)); fallbackIndex != 0)
                g = {fallback_.get(), fallbackIndex, fallback_->Scale(pixelSize)};
        }
        // Kerning is looked up by glyph index, and an index has meaning only within its own face,
        // so no kerning is applied where the face changes. It is added before the pen is stored,
        // since it shifts this glyph and the ones after it.
        if (!glyphs.empty() && glyphs.back().face == g.face)
            pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&g.face->info, glyphs.back().index, g.index)) * g.scale;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&g.face->info, g.index, &advance, &bearing);
        glyphs.push_back(g);
        pens.push_back(pen);
        pen += static_cast<float>(advance) * g.scale;
    }
    // A pen ending at 40.3 gives 41 + 1 = 42 pixels. Ink reaching past the edges is cut off by the
    // range checks below.
    const int width = std::max(1, static_cast<int>(std::ceil(pen)) + 1);
    Bitmap image(width, height);
    std::vector<unsigned char> coverage;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        // The pen's fraction goes to the rasteriser and its whole part to the position: at 12.75
        // the glyph is drawn shifted by 0.75 and placed from column 12, which keeps the spacing
        // even.
        const float shift = pens[i] - std::floor(pens[i]);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(&g.face->info, g.index, g.scale, g.scale, shift, 0, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // A space has an empty box; its advance is already in the later pens.
        if (w <= 0 || h <= 0) continue;
        coverage.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        stbtt_MakeGlyphBitmapSubpixel(&g.face->info, coverage.data(), w, h, w, g.scale, g.scale, shift, 0, g.index);
        // The box is relative to the pen and the baseline with y growing downwards, so y0 is
        // negative for ink above the baseline and x0 may be negative too.
        const int left = static_cast<int>(std::floor(pens[i])) + x0, top = baseline + y0;
        for (int y = 0; y < h; ++y) {
            const int py = top + y;
            if (py < 0 || py >= height) continue;
            for (int x = 0; x < w; ++x) {
                const int px = left + x;
                if (px < 0 || px >= width) continue;
                std::uint8_t* p = image.At(px, py);
                // Neighbouring glyphs may overlap by a pixel; keep the stronger coverage.
                p[3] = std::max(p[3], coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]);
            }
        }
    }
    // Clear pixels are made white as well, so linear filtering at glyph edges does not blend in a
    // dark colour.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
    return image;
}

}  // namespace pobbin
