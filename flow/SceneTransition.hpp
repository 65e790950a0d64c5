#pragma once
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/ui/CallbackList.hpp"

namespace pobbin {

class TransitionStripe;

// The run's one scene transition: stripes cover the screen one after the other, the next scene
// loads behind them, and they uncover it again. The first transition of the run stays for good;
// copies that later scenes bring remove themselves.
class SceneTransition : public Component {
public:
    static inline Ref<SceneTransition> instance;

    float delay = 0.03f;  // authored: real seconds between the stripes' starts
    std::vector<TransitionStripe*> stripes;
    // Where the cover and uncover sounds go.
    CallbackList<> onCover, onUncover;

    void Awake() override;
    void OnDestroy() override;

    // Switches interface input off and changes to the scene behind the stripes.
    void CallTransition(const std::string& scene);
    bool running() const { return running_; }
    // Replaces the current scene at once, without stripes.
    static void LoadScene(const std::string& scene);
    // Through the transition when there is one, else at once.
    static void GoTo(const std::string& scene);

private:
    Routine Transition(std::string scene);
    Routine PlayStripes(bool cover);
    bool running_ = false;
};

}  // namespace pobbin
