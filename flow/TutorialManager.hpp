#pragma once
#include <string>
#include <vector>

#include "flow/ITutorial.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class CanvasGroup;
class DotIndexDisplay;
class GameManager;

// A stage's tutorial: pages over the stage before play, one at a time, with dots for the page shown.
// It shows the first time a stage is entered in a run; closing the last page starts play. Pages turn
// with Return, Space, the right arrow, the pad's south button, a click or a tap; when it is reopened
// during play only Return, Start, a click or a tap turn them, so the hero's keys stay the hero's.
// Escape or the pad's right button closes it from any page.
class TutorialManager : public Component, public ITutorial {
public:
    static inline std::vector<std::string> displayedTutorials;  // scenes shown this run, never stored

    float fadeDuration = 0.25f;
    Ref<GameManager> gameManager;  // the stage's, handed over by the stage builder
    std::vector<Ref<CanvasGroup>> pages;
    Ref<DotIndexDisplay> indexDisplay;
    int index = 0;
    bool fading = false;

    bool WasDisplayedOnThisRun() const override;
    void Init() override;
    SceneObject& pagesObject() override { return gameObject(); }
    void NextPage() override;
    void Update() override;

    static void ResetForTests() { displayedTutorials.clear(); }

private:
    bool PageTurnAsked() const;
    static bool CloseAsked();
    void ShowPage(int page, float alpha);
    void Close();

    Ref<CanvasGroup> canvasGroup_;
    bool closing_ = false;
};

}  // namespace pobbin
