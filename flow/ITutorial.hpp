#pragma once

namespace pobbin {

class SceneObject;

// The stage's tutorial pages, as the game manager drives them.
class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual bool WasDisplayedOnThisRun() const = 0;
    virtual void Init() = 0;
    virtual SceneObject& pagesObject() = 0;
    virtual void NextPage() = 0;  // as Return turns it (the last page closes the tutorial)
};

}  // namespace pobbin
