// The results panel's notices share one spot: several take turns there, never two at once, and the
// way on is exactly one button.
#include "flow/ResultsPanel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backends/headless/Harness.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {
namespace {

using Type = WorldUIEvent::NotificationType;

struct ResultsPanelTest : ::testing::Test {
    Harness h{1.0f / 30.0f};
    ResultsPanel* panel = nullptr;
    std::vector<SceneObject*> told;  // notices another part of the game tells of

    void SetUp() override {
        h.Build([&] {
            SceneObject* o = SceneObject::Create("Results panel");
            panel = o->AddComponent<ResultsPanel>();
            for (Ref<SceneObject>* slot : {&panel->tryAgainDisplay, &panel->worldCompletedDisplay, &panel->newWorldDisplay,
                                           &panel->nextStageButton, &panel->nextWorldButton, &panel->mainMenuButton})
                *slot = SceneObject::Create("part", &o->transform());
            panel->tryAgainDisplay->name = "try again";
            panel->worldCompletedDisplay->name = "world complete";
            panel->newWorldDisplay->name = "new world";
            for (const char* name : {"new skin", "another skin"}) {
                told.push_back(SceneObject::Create(name, &o->transform()));
                told.back()->name = name;
                told.back()->SetActive(false);
            }
            o->SetActive(false);
        });
        h.Step();
    }
    // The notices in the order they took the spot over a few turns, failing when two show at once.
    std::vector<std::string> Said(float seconds) {
        std::vector<std::string> said;
        for (float t = 0; t < seconds; t += 1.0f / 30.0f) {
            std::vector<std::string> now;
            std::vector<SceneObject*> displays{panel->tryAgainDisplay.Get(), panel->worldCompletedDisplay.Get(), panel->newWorldDisplay.Get()};
            displays.insert(displays.end(), told.begin(), told.end());
            for (SceneObject* d : displays)
                if (d->activeSelf()) now.push_back(d->name);
            EXPECT_LE(now.size(), 1u) << "two notices share the spot";
            if (now.size() == 1 && (said.empty() || said.back() != now[0])) said.push_back(now[0]);
            h.Step();
        }
        return said;
    }
};

TEST_F(ResultsPanelTest, NoticesTakeTurnsAtTheirSpotAndTheWayOnIsOneButton) {
    struct Case {
        Rank rank;
        std::vector<WorldUIEvent> notices;
        bool nextStage, nextWorld;
        std::vector<std::string> said;  // over two and a half rounds of two
        const char* shown;
    };
    const Case cases[] = {
        {Rank::Gold, {}, true, false, {}, "next stage"},
        {Rank::Gold, {{2, Type::Unlock}}, true, false, {"new world"}, "next stage"},
        {Rank::Gold, {{2, Type::Unlock}, {1, Type::Complete}, {3, Type::Unlock}}, false, true,
         {"world complete", "new world", "world complete", "new world", "world complete"}, "next world"},
        {Rank::None, {}, false, false, {"try again"}, "menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        StageResult result;
        result.world = 1;
        result.stage = 10;
        result.rank = c.rank;
        result.notices = c.notices;
        result.offerNextStage = c.nextStage;
        result.offerNextWorld = c.nextWorld;
        panel->Show(result);
        EXPECT_EQ(Said(panel->noticeSeconds * 4.5f), c.said);
        EXPECT_EQ(panel->nextStageButton->activeSelf(), std::string(c.shown) == "next stage");
        EXPECT_EQ(panel->nextWorldButton->activeSelf(), std::string(c.shown) == "next world");
        EXPECT_EQ(panel->mainMenuButton->activeSelf(), std::string(c.shown) == "menu");
        panel->gameObject().SetActive(false);
        h.Step();
    }
}

// A skin earned at the goal is told of just before or just after the panel shows; either way it
// takes its turn with the panel's own notices, and a second one told later joins the round.
void ToldNoticesTakeTurns(ResultsPanelTest& t, bool before) {
    StageResult result;
    result.world = 1;
    result.stage = 10;
    result.rank = Rank::Gold;
    result.notices = {{1, Type::Complete}};
    if (before) t.panel->AddNotice(*t.told[0]);
    t.panel->Show(result);
    if (!before) {
        t.h.Step();
        t.panel->AddNotice(*t.told[0]);
    }
    EXPECT_EQ(t.Said(t.panel->noticeSeconds * 2.5f), (std::vector<std::string>{"world complete", "new skin", "world complete"}));
    t.panel->AddNotice(*t.told[1]);
    const std::vector<std::string> round = t.Said(t.panel->noticeSeconds * 2.9f);
    EXPECT_EQ(std::count(round.begin(), round.end(), "another skin"), 1) << "the later notice joins the round";
    EXPECT_EQ(std::count(round.begin(), round.end(), "new skin"), 1);
    EXPECT_EQ(std::count(round.begin(), round.end(), "world complete"), 1);
}

TEST_F(ResultsPanelTest, ANoticeToldOfBeforeTheShowTakesItsTurnInTheSpot) { ToldNoticesTakeTurns(*this, true); }
TEST_F(ResultsPanelTest, ANoticeToldOfAfterTheShowTakesItsTurnInTheSpot) { ToldNoticesTakeTurns(*this, false); }

}  // namespace
}  // namespace pobbin
