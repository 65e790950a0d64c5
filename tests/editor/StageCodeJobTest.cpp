// Copy code and Paste code as the browser runs them: the clipboard and the compression answer some
// frames later. A code made that way must open where zlib makes and reads codes, and the other way.
#include <gtest/gtest.h>

#include <utility>

#include "editor/ShareCode.hpp"
#include "editor/StageCodeJob.hpp"
#include "editor/ZlibDeflater.hpp"
#include "platform/IClipboard.hpp"

using namespace pobbin;

namespace {

// Answers three polls after it was asked, as a page's promise settles between frames.
template <typename Answer>
struct Later {
    std::optional<Answer> answer;
    int wait = 0;
    void Set(Answer a) { answer = std::move(a), wait = 3; }
    std::optional<Answer> Take() {
        // With wait at 3, three calls come back empty and the fourth delivers. While there is no
        // answer the count is not touched.
        if (!answer || wait-- > 0) return std::nullopt;
        // The exchange empties the slot, so an answer is handed out once.
        return std::exchange(answer, std::nullopt);
    }
};

struct SlowClipboard : IClipboard {
    std::string held;
    bool refuse = false;  // as a page refused the clipboard
    Later<Answer> later;
    // The text is captured when the read begins; changing held afterwards does not alter an answer
    // already on its way.
    void BeginRead(std::size_t) override { later.Set(refuse ? Answer{false, "", "the page may not read it"} : Answer{true, held, ""}); }
    void BeginWrite(const std::string& text) override {
        // A refused write leaves the earlier contents in place.
        if (!refuse) held = text;
        later.Set(Answer{!refuse, "", refuse ? "the page may not write it" : ""});
    }
    std::optional<Answer> Take() override { return later.Take(); }
};

struct SlowDeflater : IDeflater {
    ZlibDeflater zlib;
    Later<Answer> later;
    // The real compression is finished at once and only its delivery is delayed. Dereferencing
    // Take directly relies on ZlibDeflater having its answer ready as soon as it was asked.
    void BeginDeflate(const std::string& bytes) override { zlib.BeginDeflate(bytes), later.Set(*zlib.Take()); }
    void BeginInflate(const std::string& s, std::size_t size) override { zlib.BeginInflate(s, size), later.Set(*zlib.Take()); }
    std::optional<Answer> Take() override { return later.Take(); }
};

const std::string STAGE = "name Slow\ngrid\n G\n .\n S^\nend\n";

std::optional<StageCodeJob::Outcome> RunToTheEnd(StageCodeJob& job) {
    // The limit turns a job that never ends into an empty result instead of a hanging test. It
    // leaves room for the clipboard and the deflater to hold back three polls each, one after the
    // other.
    for (int frame = 0; frame < 20; ++frame)
        if (auto outcome = job.Poll()) return outcome;
    return std::nullopt;
}

TEST(StageCodeJobTest, ACodeCopiedOverFramesOpensNativelyAndANativeOnePastesOverFrames) {
    SlowClipboard clipboard;
    SlowDeflater deflater;
    StageCodeJob job(clipboard, deflater);
    ASSERT_TRUE(job.BeginCopy(STAGE));
    // The refused paste must also leave the running copy undisturbed, which the outcome below
    // confirms.
    EXPECT_FALSE(job.BeginPaste()) << "one job at a time";
    EXPECT_FALSE(job.Poll()) << "nothing has answered yet";
    auto copied = RunToTheEnd(job);
    ASSERT_TRUE(copied);
    EXPECT_NE(copied->message.find("code copied"), std::string::npos) << copied->message;
    std::string error;
    // The code made over several frames is read by the direct decoder here; further down the
    // direction is reversed.
    auto decoded = ShareCode::Decode(clipboard.held, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->text, STAGE);

    clipboard.held = ShareCode::Encode(STAGE);
    ASSERT_TRUE(job.BeginPaste());
    auto pasted = RunToTheEnd(job);
    ASSERT_TRUE(pasted && pasted->pasted) << (pasted ? pasted->message : "no answer");
    EXPECT_EQ(pasted->pasted->text, STAGE);
    EXPECT_FALSE(job.busy());
}

TEST(StageCodeJobTest, ARefusedClipboardOrABadCodeEndsTheJobWithWhy) {
    SlowClipboard clipboard;
    SlowDeflater deflater;
    StageCodeJob job(clipboard, deflater);
    const std::string good = ShareCode::Encode(STAGE);
    // The first code is good, so only the refusal can end that job. The last one encodes without
    // complaint although its stage has no goal; the fault comes out when it is pasted.
    const struct {
        std::string held;
        bool refuse;
        const char* says;
    } cases[] = {
        {good, true, "may not read"},
        {"hello", false, "not a stage code"},
        {good.substr(0, good.size() - 6), false, "cut short or damaged"},
        {ShareCode::Encode("grid\n S^\nend\n"), false, "cannot play"},
    };
    for (const auto& c : cases) {
        clipboard.held = c.held;
        clipboard.refuse = c.refuse;
        // One job object serves the whole table, so a failed paste must leave it ready to begin
        // again.
        ASSERT_TRUE(job.BeginPaste());
        auto outcome = RunToTheEnd(job);
        ASSERT_TRUE(outcome) << c.says;
        EXPECT_FALSE(outcome->pasted) << c.says;
        EXPECT_NE(outcome->message.find(c.says), std::string::npos) << outcome->message;
    }
    // Compression still works here, so the message has to carry the clipboard's reason for
    // refusing the write.
    clipboard.refuse = true;
    ASSERT_TRUE(job.BeginCopy(STAGE));
    auto outcome = RunToTheEnd(job);
    ASSERT_TRUE(outcome);
    EXPECT_NE(outcome->message.find("not copied: the page may not write it"), std::string::npos) << outcome->message;
}

}  // namespace
