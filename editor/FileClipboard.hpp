#pragma once
#include <filesystem>

#include "platform/IClipboard.hpp"

namespace pobbin {

// A clipboard for a build that reaches no system clipboard: a text file in the player's folder
// (written atomically), which the player can copy from and paste into by hand. Answers at once.
class FileClipboard : public IClipboard {
public:
    explicit FileClipboard(std::filesystem::path file) : file_(std::move(file)) {}
    void BeginRead(std::size_t maxChars) override;
    void BeginWrite(const std::string& text) override;
    std::optional<Answer> Take() override;

private:
    std::filesystem::path file_;
    std::optional<Answer> answer_;
};

}  // namespace pobbin
