#pragma once
#include <memory>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "stages/PatternData.hpp"
#include "stages/PatternGenerator.hpp"

namespace pobbin {

// Dresses a stage in its world's look when the game manager hands it over: the ground's
// checkerboard and the sky. One per stage scene; the newest is the instance.
class PatternHandler : public Component {
public:
    static inline Ref<PatternHandler> instance;

    Ref<PatternGenerator> generator;  // unset: the generator on this object
    std::shared_ptr<const PatternData> pattern;

    void Awake() override;

    void SetPattern(std::shared_ptr<const PatternData> newPattern);
    void ApplyPattern();

    // The look of a world style from the resource store, or null (logged) when there is none.
    static std::shared_ptr<const PatternData> Find(const std::string& style);
};

}  // namespace pobbin
