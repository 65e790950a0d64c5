/*
 * Builds a JSON array from the event system's tap targets, naming each by its parent and itself,
 * scaling pixels to points and flipping the vertical axis.
 */
#include "app/TapTargetReport.hpp"

#include <cstdio>

#include "platform/SceneObject.hpp"
#include "platform/Screen.hpp"
#include "platform/ui/EventSystem.hpp"

namespace pobbin {

namespace {
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // Control characters are dropped, not escaped. The cast keeps UTF-8 bytes, negative where
        // char is signed, from being dropped too.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

std::string NameOf(const SceneObject& object) {
    const Transform* parent = object.transform().parent();
    return parent ? parent->gameObject().name + "/" + object.name : object.name;
}
}  // namespace

std::string TapTargetsJson() {
    // At 192 dpi the factor is 0.5, so 300 pixels report as 150; an unknown density leaves pixels
    // as they are.
    const float points = Screen::dpi > 0 ? 96 / Screen::dpi : 1;
    std::string json = "[";
    for (const TapTarget& target : EventSystem::TapTargets()) {
        const Rect& r = target.screenRect;
        char box[160];
        // On an 800 pixel high screen, a yMax of 700 gives a top edge at 100 before scaling.
        std::snprintf(box, sizeof box, ",\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f}", static_cast<double>(r.x * points),
                      static_cast<double>((static_cast<float>(Screen::height) - r.yMax()) * points), static_cast<double>(r.width * points),
                      static_cast<double>(r.height * points));
        json += (json.size() > 1 ? "," : "") + std::string("{\"name\":") + Quoted(NameOf(*target.gameObject)) + box;
    }
    return json + "]";
}

}  // namespace pobbin
