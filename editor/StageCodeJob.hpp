#pragma once
#include <optional>
#include <string>

#include "editor/ShareCode.hpp"

namespace pobbin {

class IClipboard;
class IDeflater;

// Copy code and Paste code, step by step over frames: a stage's text is compressed, made a code
// and put on the clipboard; a code is read from the clipboard, opened, inflated and checked. Each
// step may answer on a later frame (a browser's clipboard and compression do), so Poll moves the
// job on every frame and says how it ended, once.
class StageCodeJob {
public:
    StageCodeJob(IClipboard& clipboard, IDeflater& deflater) : clipboard_(clipboard), deflater_(deflater) {}

    struct Outcome {
        std::string message;                      // in English, as the log reads it
        std::optional<ShareCode::Decoded> pasted;  // a good code's stage
        TextMessage said;                         // the same for the player, in the player's language
    };
    // Refused (false) while a job is under way.
    bool BeginCopy(const std::string& stageText);
    bool BeginPaste();
    std::optional<Outcome> Poll();
    bool busy() const { return step_ != Step::Idle; }

private:
    enum class Step { Idle, Deflating, Writing, Reading, Inflating };
    std::optional<Outcome> Done(TextMessage said, std::optional<ShareCode::Decoded> pasted = std::nullopt);
    std::optional<Outcome> PollCopy();
    std::optional<Outcome> PollPaste();

    IClipboard& clipboard_;
    IDeflater& deflater_;
    Step step_ = Step::Idle;
    std::string text_;  // the stage being copied
    std::size_t codeSize_ = 0;
    ShareCode::Sealed sealed_;  // the code being pasted
};

}  // namespace pobbin
