/*
 * Checks what AnalyticsDispatcher hands to its service and what it answers to the caller. Each
 * test calls the static dispatch functions, which reach a recording service through the static
 * service pointer. The recorded names and parameters are then compared as whole lists, so a
 * missing, extra or reordered parameter fails. The same fake can also refuse, throw or be taken
 * away, and the dispatcher must then answer false.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "services/AnalyticsDispatcher.hpp"

namespace pobbin::testing {
namespace {

struct Sent {
    std::string name;
    AnalyticsParameters parameters;
};

class RecordingService : public IAnalyticsService {
public:
    AnalyticsResult answer = AnalyticsResult::Ok;
    bool throws = false;
    std::vector<Sent> sent;
    // Throwing comes before recording, so a failed call leaves no entry, while a refused event is
    // still recorded.
    AnalyticsResult CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        if (throws) throw std::runtime_error("the service is down");
        sent.push_back({name, parameters});
        return answer;
    }
};

using Value = std::variant<std::string, std::int32_t>;
// Pairs and variants compare with ==, and a variant also compares which type it holds: the text
// "5" does not equal the number 5.
std::vector<std::pair<std::string, Value>> Flat(const AnalyticsParameters& parameters) {
    std::vector<std::pair<std::string, Value>> out;
    for (const auto& p : parameters) out.emplace_back(p.key, p.value);
    return out;
}

class AnalyticsDispatcherTest : public ::testing::Test {
protected:
    // The pointer is static but the service belongs to one test's fixture, so TearDown resets the
    // dispatcher before the fixture is destroyed.
    void SetUp() override { AnalyticsDispatcher::service = &service; }
    void TearDown() override { AnalyticsDispatcher::ResetForTests(); }
    RecordingService service;
};

TEST_F(AnalyticsDispatcherTest, StageEventsCarryTheFourStageParametersInOrderAsText) {
    // Stage 5 of world 2 finished with Silver: the game manager names it stage first.
    EXPECT_TRUE(AnalyticsDispatcher::DispatchAnalyticsEvent("level_complete", "5-2", 5, 2, 2));
    ASSERT_EQ(service.sent.size(), 1u);
    EXPECT_EQ(service.sent[0].name, "level_complete");
    // The numbers 5, 2 and 2 must arrive as text, and the name "5-2" gains the prefix "Stage ".
    EXPECT_EQ(Flat(service.sent[0].parameters), (std::vector<std::pair<std::string, Value>>{
                                                    {"level_name", "Stage 5-2"},
                                                    {"level_index", "5"},
                                                    {"world_level", "2"},
                                                    {"level_rank", "2"}}));
}

TEST_F(AnalyticsDispatcherTest, AReturnCarriesTheMessageIdAndWhichComebackItWas) {
    struct Case {
        const char* id;
        std::int32_t push24, push48;
    };
    // An id that is neither comeback, such as "4-30h", is still sent, with both flags 0. The flags
    // stay numbers, unlike the stage parameters.
    for (const Case& c : {Case{"1-24h", 1, 0}, Case{"1-48h", 0, 1}, Case{"4-30h", 0, 0}}) {
        service.sent.clear();
        EXPECT_TRUE(AnalyticsDispatcher::DispatchAnalyticsEvent("returning_user", c.id)) << c.id;
        ASSERT_EQ(service.sent.size(), 1u);
        EXPECT_EQ(Flat(service.sent[0].parameters), (std::vector<std::pair<std::string, Value>>{
                                                        {"return_push_value", c.id},
                                                        {"return_push_24", c.push24},
                                                        {"return_push_48", c.push48}}))
            << c.id;
    }
}

TEST_F(AnalyticsDispatcherTest, ANormalStartSendsNoReturn) {
    // Spaces, tabs and line breaks count as no id, just like an empty string, and the service is
    // not called at all.
    for (const char* blank : {"", "   ", "\t\n"}) EXPECT_FALSE(AnalyticsDispatcher::DispatchAnalyticsEvent("returning_user", blank));
    EXPECT_TRUE(service.sent.empty());
}

TEST_F(AnalyticsDispatcherTest, ARefusalAThrowingServiceOrNoServiceAnswerFalse) {
    EXPECT_TRUE(AnalyticsDispatcher::DispatchSkinIdEvent("skin_selected", "Frog"));
    EXPECT_EQ(Flat(service.sent[0].parameters), (std::vector<std::pair<std::string, Value>>{{"skin_id", "Frog"}}));
    service.answer = AnalyticsResult::Refused;
    EXPECT_FALSE(AnalyticsDispatcher::DispatchSkinIdEvent("selected_skin", "Frog"));
    // From here the fake throws before it looks at its answer; an exception that got out of the
    // dispatcher would end the test as a failure.
    service.throws = true;
    EXPECT_FALSE(AnalyticsDispatcher::DispatchAnalyticsEvent("level_start", "1-1", 1, 1, 0));
    EXPECT_FALSE(AnalyticsDispatcher::DispatchAnalyticsEvent("returning_user", "1-24h"));
    AnalyticsDispatcher::service = nullptr;
    EXPECT_FALSE(AnalyticsDispatcher::DispatchSkinIdEvent("skin_selected", "Frog"));
}

}  // namespace
}  // namespace pobbin::testing
