#include "editor/StageCodeJob.hpp"

#include "platform/IClipboard.hpp"
#include "platform/IDeflater.hpp"

namespace pobbin {

bool StageCodeJob::BeginCopy(const std::string& stageText) {
    if (busy()) return false;
    text_ = stageText;
    step_ = Step::Deflating;
    deflater_.BeginDeflate(text_);
    return true;
}

bool StageCodeJob::BeginPaste() {
    if (busy()) return false;
    step_ = Step::Reading;
    clipboard_.BeginRead(ShareCode::MAX_CODE_CHARS);  // a far longer text is no code
    return true;
}

std::optional<StageCodeJob::Outcome> StageCodeJob::Done(std::string message, std::optional<ShareCode::Decoded> pasted) {
    step_ = Step::Idle;
    return Outcome{std::move(message), std::move(pasted)};
}

// As far as the answers there are allow: a step answered at once goes straight on to the next.
std::optional<StageCodeJob::Outcome> StageCodeJob::Poll() {
    for (;;) {
        const Step before = step_;
        std::optional<Outcome> outcome;
        if (step_ == Step::Deflating || step_ == Step::Writing) outcome = PollCopy();
        else if (step_ == Step::Reading || step_ == Step::Inflating) outcome = PollPaste();
        if (outcome || step_ == before) return outcome;
    }
}

std::optional<StageCodeJob::Outcome> StageCodeJob::PollCopy() {
    if (step_ == Step::Deflating) {
        auto z = deflater_.Take();
        if (!z) return std::nullopt;
        const std::string code = z->ok ? ShareCode::Assemble(text_, z->bytes) : "";
        if (code.empty()) return Done("this build of the game cannot make stage codes");
        codeSize_ = code.size();
        step_ = Step::Writing;
        clipboard_.BeginWrite(code);
        return std::nullopt;
    }
    auto written = clipboard_.Take();
    if (!written) return std::nullopt;
    if (!written->ok) return Done("the code was not copied: " + written->said);
    return Done("code copied, " + std::to_string(codeSize_) + " characters" + (written->said.empty() ? "" : ": " + written->said));
}

std::optional<StageCodeJob::Outcome> StageCodeJob::PollPaste() {
    std::string error;
    if (step_ == Step::Reading) {
        auto read = clipboard_.Take();
        if (!read) return std::nullopt;
        if (!read->ok) return Done("not pasted: " + read->said);
        auto sealed = ShareCode::Open(read->text, error);
        if (!sealed) return Done("not pasted: " + error);
        sealed_ = std::move(*sealed);
        step_ = Step::Inflating;
        deflater_.BeginInflate(sealed_.stream, sealed_.size);
        return std::nullopt;
    }
    auto inflated = deflater_.Take();
    if (!inflated) return std::nullopt;
    auto decoded = ShareCode::Finish(sealed_, inflated->ok ? std::optional(std::move(inflated->bytes)) : std::nullopt, error);
    if (!decoded) return Done("not pasted: " + error);
    return Done("", std::move(decoded));
}

}  // namespace pobbin
