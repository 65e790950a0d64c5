#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.hpp"
#include "platform/Resources.hpp"

namespace pobbin {

// A named picture held by the resource store. The pixels, when there are any, are RGBA bytes in
// rows from the top; a backend turns them into a texture once (they never change after creation).
// A sprite without pixels is drawn as a plain white quad tinted by its image's colour.
class Sprite : public Asset {
public:
    // Logs and yields an empty sprite of the given size when the pixel count does not match.
    static std::shared_ptr<Sprite> Create(std::string name, int width, int height, std::vector<std::uint8_t> rgba = {});
    static std::shared_ptr<Sprite> Solid(std::string name, int width, int height, Color color);
    // A sprite whose pixels are made by paint the first time they are asked for: a picture the
    // game paints itself costs nothing until something draws it (a headless run never does).
    using Painter = std::function<std::vector<std::uint8_t>()>;
    static std::shared_ptr<Sprite> Painted(std::string name, int width, int height, Painter paint);
    // Registers a sprite factory with the resource store under its name.
    static void Register(std::string name, std::function<std::shared_ptr<Sprite>()> factory);
    // The sprite of that name from the resource store, or null (with a log line) when there is none.
    static std::shared_ptr<Sprite> Load(std::string_view name);

    int width() const { return width_; }
    int height() const { return height_; }
    // Both paint a painted sprite first: a painter that yields the wrong size leaves it without pixels.
    bool hasPixels() const { return !pixels().empty(); }
    const std::vector<std::uint8_t>& pixels() const {
        if (paint_) PaintNow();
        return pixels_;
    }
    // Once a backend holds the pixels as a texture, a painted sprite lets its own copy go (a page-
    // sized card is megabytes); a later read paints it again. Pixels given at creation are kept,
    // since nothing could make them again.
    void ReleasePixels() const;

private:
    void PaintNow() const;
    static std::vector<std::uint8_t> Checked(const std::string& name, int width, int height,
                                             std::vector<std::uint8_t> rgba);

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    mutable Painter paint_;
    mutable Painter repaint_;  // the painter of a painted sprite once it has painted
};

}  // namespace pobbin
