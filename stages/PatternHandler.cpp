/*
 * Puts a world's look onto a running scene by copying two ground colours to the pattern generator
 * and three sky colours to the scene's Sky. A look is fetched by style name from the resource
 * store, directly or through the catalogue's current level, and is held by shared pointer.
 */
#include "stages/PatternHandler.hpp"

#include "stages/WorldDataScriptableObject.hpp"

#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/Sky.hpp"

namespace pobbin {

void PatternHandler::SetPattern(std::shared_ptr<const PatternData> newPattern) {
    pattern = std::move(newPattern);
    ApplyPattern();
}

void PatternHandler::ApplyPattern() {
    // Indices 0 and 1 are read below, so a shorter list is refused like a null look, and ground
    // and sky stay as they were.
    if (!pattern || pattern->groundColors.size() < 2) {
        Log::Warning("stages", "PatternHandler: no look with two ground colours to apply");
        return;
    }
    if (!generator) generator = gameObject().GetComponent<PatternGenerator>();
    // The added component is kept in the field, so later calls reuse it.
    if (!generator) generator = gameObject().AddComponent<PatternGenerator>();
    generator->SetPattern(pattern->groundColors[0], pattern->groundColors[1]);
    Sky* sky = Object::FindObjectOfType<Sky>();
    if (!sky) {
        Log::Warning("stages", "PatternHandler: the scene has no sky for the look '" + pattern->style + "'");
        return;
    }
    sky->topColor = pattern->skybox.top;
    sky->horizonColor = pattern->skybox.horizon;
    sky->bottomColor = pattern->skybox.bottom;
}

std::shared_ptr<const PatternData> PatternHandler::Find(const std::string& style) {
    if (!Resources::HasAsset(PatternData::ResourceName(style))) {
        Log::Warning("stages", "there is no look for the world style '" + style + "'");
        return nullptr;
    }
    return Resources::Load<const PatternData>(PatternData::ResourceName(style));
}

std::shared_ptr<const PatternData> PatternHandler::ForCurrentStage(const WorldDataScriptableObject* catalogue) {
    const LevelInfo* current = catalogue ? catalogue->GetCurrentLevel() : nullptr;
    // Tested before the style is looked up, so a bypassing stage logs no warning.
    if (!current || current->BypassPattern) return nullptr;
    const std::string style = catalogue->GetCurrentPatternData();
    return style.empty() ? nullptr : Find(style);
}

}  // namespace pobbin
