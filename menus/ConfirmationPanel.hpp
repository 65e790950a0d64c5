#pragma once
#include <functional>
#include <string>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class Selectable;
class Text;

// A two-page panel: a question with yes and no, then a result with okay. The buttons call Yes(),
// No() and Okay(); what those do is set per question.
class ConfirmationPanel : public Component {
public:
    // Authored.
    float transitionDuration = 0.25f;
    Ref<SceneObject> questionPanel, resultsPanel;
    Text* titleDisplay = nullptr;
    Text* detailsDisplay = nullptr;
    Text* resultsDisplay = nullptr;
    Ref<Selectable> yesButton, noButton, okayButton;
    // Where the focus goes when the panel closes and what had it before is gone (or nothing had it):
    // the page's own first button. Unset, the focus stays where it was left.
    std::function<Selectable*()> pageFocus;

    void SetQuestionPanel(const std::string& title, const std::string& details, std::function<void()> call,
                          bool showResults);
    void SetResultsPanel(const std::string& text, std::function<void()> call, bool closeAfter);
    void ShowQuestion();
    void ShowResults();
    void CloseAll();
    bool isOpen() const;

    void Yes();
    void No();
    void Okay();

private:
    void ShowPage(SceneObject& page, Selectable* focus);
    void RememberFocus();
    void GiveFocusBack();

    std::function<void()> yes_, okay_;
    bool showResults_ = false;
    bool closeAfter_ = false;
    Ref<SceneObject> focusBefore_;  // what had the focus before the panel opened
};

}  // namespace pobbin
