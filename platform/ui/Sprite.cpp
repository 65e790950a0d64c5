/*
 * Builds picture assets from given bytes, a flat colour or a deferred painter, and passes them
 * through the resource store. Every pixel buffer goes through the same size check, whether
 * supplied at creation or painted later. A painted sprite moves between two states: waiting to
 * paint, and painted with its painter kept so released pixels can be made again.
 */
#include "platform/ui/Sprite.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"

namespace pobbin {

std::shared_ptr<Sprite> Sprite::Create(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
    auto s = std::make_shared<Sprite>();
    s->width_ = std::max(0, width);
    s->height_ = std::max(0, height);
    // The check comes before the name is moved away, since its error message quotes the name.
    s->pixels_ = Checked(name, s->width_, s->height_, std::move(rgba));
    s->name = std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::Painted(std::string name, int width, int height, Painter paint) {
    auto s = Create(std::move(name), width, height);
    s->paint_ = std::move(paint);
    return s;
}

void Sprite::PaintNow() const {
    // The painter leaves paint_ before it runs, so a painter that reads this sprite's pixels gets
    // the current buffer instead of starting another paint.
    repaint_ = std::move(paint_);
    paint_ = nullptr;
    pixels_ = Checked(name, width_, height_, repaint_());
}

void Sprite::ReleasePixels() const {
    if (!repaint_) return;
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
    paint_ = repaint_;
}

std::vector<std::uint8_t> Sprite::Checked(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba) {
    // Four bytes per pixel: a 2 by 3 sprite needs 24. An empty buffer passes without a log line.
    std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (!rgba.empty() && rgba.size() != expected) {
        Log::Error("ui", "sprite '" + name + "' has " + std::to_string(rgba.size()) + " pixel bytes, expected " +
                             std::to_string(expected) + "; it is drawn without pixels");
        rgba.clear();
    }
    return rgba;
}

std::shared_ptr<Sprite> Sprite::Solid(std::string name, int width, int height, Color color) {
    // Clamped, then rounded to nearest: 0.5 becomes 127.5 and so 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::size_t count = static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height));
    std::vector<std::uint8_t> px;
    px.reserve(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        px.push_back(byte(color.r));
        px.push_back(byte(color.g));
        px.push_back(byte(color.b));
        px.push_back(byte(color.a));
    }
    return Create(std::move(name), width, height, std::move(px));
}

void Sprite::Register(std::string name, std::function<std::shared_ptr<Sprite>()> factory) {
    Resources::RegisterAsset(std::move(name), [f = std::move(factory)]() -> std::shared_ptr<Asset> { return f(); });
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view name) {
    std::shared_ptr<Asset> asset = Resources::LoadAsset(name);
    auto sprite = std::dynamic_pointer_cast<Sprite>(asset);
    // Only an asset of another type is reported here; a missing one just gives null.
    if (asset && !sprite) Log::Warning("ui", "asset '" + std::string(name) + "' is not a sprite");
    return sprite;
}

}  // namespace pobbin
