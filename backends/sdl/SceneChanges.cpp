#include "backends/sdl/SceneChanges.hpp"

#include <algorithm>
#include <cstring>

namespace pobbin {

namespace {

// Adds where the triangles of a batch differ from its last frame's: what changed in place, or
// what lies between the runs both frames share at their start and their end (a label that grew
// shifts everything after it, and that is redrawn; the rest of the interface is not). place puts
// a vertex of this frame (now) or of the last into a box.
template <class Place>
void AddChangedTriangles(const std::vector<TexturedVertex>& vertices, const std::vector<GLuint>& textures,
                         const SceneChanges::Triangles& last, bool all, ScreenRegion& touched, Place place) {
    const std::size_t n = std::min(vertices.size() / 3, textures.size());
    const std::size_t m = std::min(last.vertices.size() / 3, last.textures.size());
    auto same = [&](std::size_t i, std::size_t j) {
        return textures[i] == last.textures[j] && std::memcmp(&vertices[3 * i], &last.vertices[3 * j], 3 * sizeof(TexturedVertex)) == 0;
    };
    auto add = [&](bool now, std::size_t from, std::size_t to) {
        const std::vector<TexturedVertex>& list = now ? vertices : last.vertices;
        for (std::size_t t = from; t < to; ++t) {
            ScreenBounds box(touched.width(), touched.height());
            for (std::size_t k = 0; k < 3; ++k) place(box, list[3 * t + k], now);
            touched.Add(box);
        }
    };
    if (all) {
        add(true, 0, n);
        add(false, 0, m);
        return;
    }
    std::size_t head = 0, tail = 0;
    while (head < std::min(n, m) && same(head, head)) ++head;
    while (tail < std::min(n, m) - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
    if (n != m) {
        add(true, head, n - tail);
        add(false, head, m - tail);
        return;
    }
    for (std::size_t t = head; t < n - tail; ++t) {
        if (same(t, t)) continue;
        add(true, t, t + 1);
        add(false, t, t + 1);
    }
}

void Remember(const std::vector<TexturedVertex>& vertices, const std::vector<GLuint>& textures, SceneChanges::Triangles& last) {
    last.vertices = vertices;
    last.textures = textures;
}

}  // namespace

bool SceneChanges::Item::Same(const Item& o) const {
    return mesh == o.mesh && version == o.version && texture == o.texture && unlit == o.unlit &&
           std::memcmp(&instance, &o.instance, sizeof instance) == 0 && boundsMin == o.boundsMin &&
           boundsMax == o.boundsMax;
}

Matrix4 SceneChanges::ViewProjectionOf(const View& view) {
    Matrix4 m;
    if (view.size() >= 16) std::copy(view.begin(), view.begin() + 16, std::begin(m.m));
    return m;
}

void SceneChanges::AddItem(const Matrix4& viewProjection, const Item& item, ScreenBounds& box) {
    Matrix4 model;
    std::copy(std::begin(item.instance.model), std::end(item.instance.model), std::begin(model.m));
    box.AddBox(viewProjection * model, item.boundsMin, item.boundsMax);
}

void SceneChanges::End(ScreenRegion& touched) {
    now_ = ViewProjectionOf(view_);
    before_ = ViewProjectionOf(lastView_);
    viewChanged_ = view_ != lastView_;
    if (!viewChanged_ && items_.size() == lastItems_.size()) {
        // Each change on its own: two small movements far apart stay two small redraws.
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].Same(lastItems_[i])) continue;
            ScreenBounds now(touched.width(), touched.height()), before(touched.width(), touched.height());
            AddItem(now_, items_[i], now);
            AddItem(before_, lastItems_[i], before);
            touched.Add(now);
            touched.Add(before);
        }
    } else {
        // A new view moves everything; something that came or went shifts the draw order.
        ScreenBounds all(touched.width(), touched.height());
        for (const Item& item : items_) AddItem(now_, item, all);
        for (const Item& item : lastItems_) AddItem(before_, item, all);
        touched.Add(all);
    }
    lastView_ = view_;
    lastItems_.swap(items_);
}

void SceneChanges::AddBatch(const std::vector<TexturedVertex>& vertices, const std::vector<GLuint>& textures, Triangles& last,
                            ScreenRegion& touched) const {
    AddChangedTriangles(vertices, textures, last, viewChanged_, touched, [this](ScreenBounds& box, const TexturedVertex& v, bool now) {
        box.AddWorldPoint(now ? now_ : before_, {v.x, v.y, v.z});
    });
    Remember(vertices, textures, last);
}

void SceneChanges::AddScreenBatch(const std::vector<TexturedVertex>& vertices, const std::vector<GLuint>& textures, Triangles& last,
                                  ScreenRegion& touched) {
    const auto height = static_cast<float>(touched.height());
    AddChangedTriangles(vertices, textures, last, false, touched,
                        [height](ScreenBounds& box, const TexturedVertex& v, bool) { box.AddPixel(v.x, height - v.y); });
    Remember(vertices, textures, last);
}

}  // namespace pobbin
