/*
 * Runs the copy and paste of a stage code as one state machine, with step_ naming the answer being
 * waited for. A copy goes from Deflating to Writing, a paste from Reading to Inflating, and both
 * end in Done, which returns to Idle. Both share the step, the clipboard and the deflater, so a
 * new job is refused until the current one ends. Poll must be called repeatedly, as it alone
 * collects answers.
 */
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

// Going Idle here is what frees the job for the next Begin call and makes Poll report an outcome
// once.
std::optional<StageCodeJob::Outcome> StageCodeJob::Done(TextMessage said, std::optional<ShareCode::Decoded> pasted) {
    step_ = Step::Idle;
    // Rendered first, because the return below moves said away.
    std::string message = said.Render(nullptr);
    return Outcome{std::move(message), std::move(pasted), std::move(said)};
}

// As far as the answers there are allow: a step answered at once goes straight on to the next.
std::optional<StageCodeJob::Outcome> StageCodeJob::Poll() {
    for (;;) {
        const Step before = step_;
        std::optional<Outcome> outcome;
        if (step_ == Step::Deflating || step_ == Step::Writing) outcome = PollCopy();
        else if (step_ == Step::Reading || step_ == Step::Inflating) outcome = PollPaste();
        // An unchanged step means its answer is still pending, or the job is Idle; looping again
        // would spin.
        if (outcome || step_ == before) return outcome;
    }
}

std::optional<StageCodeJob::Outcome> StageCodeJob::PollCopy() {
    if (step_ == Step::Deflating) {
        auto z = deflater_.Take();
        if (!z) return std::nullopt;
        const std::string code = z->ok ? ShareCode::Assemble(text_, z->bytes) : "";
        if (code.empty()) return Done(Translatable("this build of the game cannot make stage codes"));
        // The code itself is local, so its length is kept for the message if the write answers on
        // a later frame.
        codeSize_ = code.size();
        step_ = Step::Writing;
        clipboard_.BeginWrite(code);
        return std::nullopt;
    }
    auto written = clipboard_.Take();
    if (!written) return std::nullopt;
    if (!written->ok) return Done(TextMessage("the code was not copied: {0}", {written->said}));
    const std::string size = std::to_string(codeSize_);
    if (written->said.sentence.empty()) return Done(TextMessage("code copied, {0} characters", {size}));
    return Done(TextMessage("code copied, {0} characters: {1}", {size, written->said}));
}

std::optional<StageCodeJob::Outcome> StageCodeJob::PollPaste() {
    TextMessage error;
    if (step_ == Step::Reading) {
        auto read = clipboard_.Take();
        if (!read) return std::nullopt;
        if (!read->ok) return Done(TextMessage("not pasted: {0}", {read->said}));
        auto sealed = ShareCode::Open(read->text, error);
        if (!sealed) return Done(TextMessage("not pasted: {0}", {error}));
        sealed_ = std::move(*sealed);
        step_ = Step::Inflating;
        deflater_.BeginInflate(sealed_.stream, sealed_.size);
        return std::nullopt;
    }
    auto inflated = deflater_.Take();
    if (!inflated) return std::nullopt;
    // A failed inflation goes in as nullopt, so Finish words that refusal too.
    auto decoded = ShareCode::Finish(sealed_, inflated->ok ? std::optional(std::move(inflated->bytes)) : std::nullopt, error);
    if (!decoded) return Done(TextMessage("not pasted: {0}", {error}));
    return Done("", std::move(decoded));
}

}  // namespace pobbin
