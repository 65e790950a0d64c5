#pragma once
#include <memory>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "stages/PatternData.hpp"
#include "stages/PatternGenerator.hpp"

namespace pobbin {

class WorldDataScriptableObject;

// Dresses a stage in its world's look when the game manager hands it over: the ground's
// checkerboard and the sky. One per stage scene, handed to the manager by the stage builder.
class PatternHandler : public Component {
public:
    Ref<PatternGenerator> generator;  // unset: the generator on this object
    std::shared_ptr<const PatternData> pattern;

    void SetPattern(std::shared_ptr<const PatternData> newPattern);
    void ApplyPattern();

    // The look of a world style from the resource store, or null (logged) when there is none.
    static std::shared_ptr<const PatternData> Find(const std::string& style);
    // The look of the world under the catalogue's cursor, or null for a stage drawn in its own
    // colours (or none under the cursor): what the stage is dressed in when it starts.
    static std::shared_ptr<const PatternData> ForCurrentStage(const WorldDataScriptableObject* catalogue);
};

}  // namespace pobbin
