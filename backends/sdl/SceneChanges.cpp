#include "backends/sdl/SceneChanges.hpp"

#include <algorithm>
#include <cstring>

namespace pobbin {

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

void SceneChanges::AddItem(const Matrix4& viewProjection, const Item& item, ScreenBounds& touched) {
    Matrix4 model;
    std::copy(std::begin(item.instance.model), std::end(item.instance.model), std::begin(model.m));
    touched.AddBox(viewProjection * model, item.boundsMin, item.boundsMax);
}

void SceneChanges::End(ScreenBounds& touched) {
    now_ = ViewProjectionOf(view_);
    before_ = ViewProjectionOf(lastView_);
    viewChanged_ = view_ != lastView_;
    if (!viewChanged_ && items_.size() == lastItems_.size()) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].Same(lastItems_[i])) continue;
            AddItem(now_, items_[i], touched);
            AddItem(before_, lastItems_[i], touched);
        }
    } else {
        // A new view moves everything; something that came or went shifts the draw order.
        for (const Item& item : items_) AddItem(now_, item, touched);
        for (const Item& item : lastItems_) AddItem(before_, item, touched);
    }
    lastView_ = view_;
    lastItems_.swap(items_);
}

void SceneChanges::AddBatch(const std::vector<TexturedVertex>& now, std::vector<TexturedVertex>& last,
                            ScreenBounds& touched) const {
    const bool same = !viewChanged_ && now.size() == last.size() &&
                      (now.empty() || std::memcmp(now.data(), last.data(), now.size() * sizeof(TexturedVertex)) == 0);
    if (!same) {
        for (const TexturedVertex& v : now) touched.AddWorldPoint(now_, {v.x, v.y, v.z});
        for (const TexturedVertex& v : last) touched.AddWorldPoint(before_, {v.x, v.y, v.z});
    }
    last = now;
}

}  // namespace pobbin
