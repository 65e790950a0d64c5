#pragma once
#include <array>

#include "input/KeyBindingSettings.hpp"
#include "platform/Component.hpp"
#include "platform/ui/TextMessage.hpp"

namespace pobbin {

class Text;

// The options' key rows: a press on a row waits for the next key and binds it, or says why not.
class KeyRemapper : public Component {
public:
    // Authored: the label of each binding's button, in KeyBindingSettings::BINDINGS order.
    std::array<Text*, KeyBindingSettings::BINDINGS.size()> keyLabels{};
    Text* messageDisplay = nullptr;

    void OnEnable() override;
    void Update() override;
    void Listen(int index);
    void Cancel();
    void ResetToDefaults();
    // While it waits for a key (and in the frame it stopped), the back key is its own.
    bool TakesBackKey() const;
    int listening() const { return listening_; }

private:
    void Refresh();
    void Say(const TextMessage& message);

    int listening_ = -1;
    long listenFrom_ = 0;
    long handledFrame_ = -1;
};

}  // namespace pobbin
