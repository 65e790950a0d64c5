/*
 * Drives the medal panel and the menu's rank icon inside the headless harness and checks what ends
 * up in their texts, sprites, colours and active flags. SetUp registers the sprites and a scene
 * whose build callback fills the fixture's pointers, so the tests may use them only once that
 * scene has loaded. The slide test then steps frames and watches the panel's x position, while the
 * other tests read the results straight after each call.
 */
#include <gtest/gtest.h>

#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "content/HudSprites.hpp"
#include "flow/RankingCountDisplay.hpp"
#include "flow/TweenRankIconDisplay.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"

using namespace pobbin;

namespace {

// A medal panel with every optional part present.
struct RankingCountDisplayTest : ::testing::Test {
    Harness h;
    RankingCountDisplay* display = nullptr;
    Component* shine = nullptr;

    void SetUp() override {
        HudSprites::Register();
        // The callback captures the fixture and sets display and shine, which stay null until
        // LoadNow runs it. TearDown clears the registry, so no callback outlives the fixture it
        // points to.
        SceneManager::Register("Panel", [this](Scene&) {
            SceneObject* o = SceneObject::Create("Panel");
            // This x of -24 is the resting place that the slide test expects the panel to return
            // to exactly.
            RectTransform::Of(*o).SetAnchoredPosition({-24, 0});
            o->AddComponent<Image>();
            display = o->AddComponent<RankingCountDisplay>();
            auto child = [o](const char* name) { return SceneObject::Create(name, &o->transform()); };
            display->movesDisplay = child("Moves")->AddComponent<Text>();
            display->jumpsDisplay = child("Jumps")->AddComponent<Text>();
            display->medalDisplay = child("Medal")->AddComponent<Image>();
            display->xMark = child("Cross");
            display->backGlow = child("Glow")->AddComponent<Image>();
            display->shimmerParticles = child("Sparkles");
            // A plain Image stands in as the medal animator, because the tests only look at
            // whether it is enabled.
            shine = display->shimmerParticles->AddComponent<Image>();
            display->medalAnimator = shine;
            display->iconSprites = MedalIcons();
            display->noneSprite = Sprite::Load("MedalNone");
            display->goldColor = Color(1, 0.9f, 0.6f);
            display->bronzeColor = Color(0.9f, 0.8f, 0.7f);
            display->noneColor = Color(0.8f, 0.8f, 0.8f);
            display->anchorValue = 400;
            display->duration = 0.3f;
        });
        SceneManager::LoadNow(0);
    }
    void TearDown() override { SceneManager::ClearRegistry(); }
    float X() const { return RectTransform::Of(display->gameObject()).anchoredPosition().x; }
};

// One row of input and the look it must give. The gold flag covers the glow, the sparkles and the
// animator together.
struct ValuesCase {
    int moves, jumps;
    Rank rank;
    const char* movesText;
    const char* jumpsText;
    bool cross, gold;
};

TEST_F(RankingCountDisplayTest, ValuesShowTheLimitsTheMedalAndItsDecorations) {
    // A limit of -1 reads as "-", while 0 is a real limit and reads as "0".
    const ValuesCase cases[] = {
        {-1, -1, Rank::None, "-", "-", true, false},
        {12, 0, Rank::Gold, "12", "0", false, true},
        {7, 2, Rank::Bronze, "7", "2", false, false},
    };
    for (const ValuesCase& c : cases) {
        SCOPED_TRACE(RankName(c.rank));
        // The same panel takes the rows in turn, so the gold decorations must come on in the
        // second row and go off again in the third.
        display->SetValues(c.moves, c.jumps, c.rank);
        EXPECT_EQ(display->movesDisplay->text, c.movesText);
        EXPECT_EQ(display->jumpsDisplay->text, c.jumpsText);
        EXPECT_EQ(display->xMark->activeSelf(), c.cross);
        EXPECT_EQ(display->backGlow->enabled(), c.gold);
        EXPECT_EQ(display->shimmerParticles->activeSelf(), c.gold);
        EXPECT_EQ(shine->enabled(), c.gold);
        if (c.rank == Rank::None) {
            EXPECT_EQ(display->medalDisplay->sprite, display->noneSprite);
            // 0.4 is half of the 0.8 that SetUp gives noneColor.
            EXPECT_FLOAT_EQ(display->medalDisplay->color.r, 0.4f) << "the grey medal";
        } else {
            EXPECT_EQ(display->medalDisplay->sprite, Sprite::Load(c.rank == Rank::Gold ? "MedalGold" : "MedalBronze"));
        }
    }
}

TEST_F(RankingCountDisplayTest, TwoQuickDropsSlideOutAndBackOneAfterTheOther) {
    display->SetValues(5, 1, Rank::Gold);
    // Both drops arrive before a single frame has run, so the second has to wait for the first
    // instead of replacing it.
    display->LowerRankingSequence(7, 2, Rank::Silver);
    display->LowerRankingSequence(10, 3, Rank::Bronze);
    int outs = 0;
    bool wasOut = false;
    for (int frame = 0; frame < 180; ++frame) {
        h.Step();
        bool out = X() > 300;
        // Counts only the frame on which the panel passes x = 300 going out; staying out for many
        // frames still counts as one slide.
        if (out && !wasOut) ++outs;
        wasOut = out;
        // Holds between the two slides, when the panel is back near -24. Once the second slide is
        // counted, the check no longer applies.
        if (outs == 1 && !out && X() < -20) {
            EXPECT_EQ(display->movesDisplay->text, "7") << "the first drop shows first";
        }
    }
    EXPECT_EQ(outs, 2) << "one slide out and back per drop";
    EXPECT_FLOAT_EQ(X(), -24) << "back where it was";
    EXPECT_EQ(display->movesDisplay->text, "10");
    EXPECT_FALSE(display->onSequence);
}

// The completion icons of the menus show a medal, or the grey "none" picture in their base colour.
TEST_F(RankingCountDisplayTest, RankIconsShowTheMedalOrTheNonePictureInTheBaseColour) {
    // The display is added before its Image, so the picture does not exist yet while the display
    // is being added.
    auto* icon = SceneObject::Create("Icon")->AddComponent<TweenRankIconDisplay>();
    auto* image = icon->gameObject().AddComponent<Image>();
    icon->iconSprites = MedalIcons();
    icon->noneSprite = Sprite::Load("MedalNone");
    icon->baseColor = Color(0.5f, 0.5f, 0.6f, 1);
    // The last row is a value outside the ranks used elsewhere here, and it must give the gold
    // medal.
    const std::pair<Rank, const char*> cases[] = {
        {Rank::Silver, "MedalSilver"}, {Rank::Bronze, "MedalBronze"}, {Rank::Gold, "MedalGold"}, {static_cast<Rank>(7), "MedalGold"}};
    for (auto [rank, sprite] : cases) {
        icon->SetIcon(rank);
        EXPECT_EQ(image->sprite, Sprite::Load(sprite)) << sprite;
        EXPECT_EQ(image->color, Color::White());
    }
    // None comes last, after the rows that left the picture white, so the base colour has to be
    // applied anew.
    icon->SetIcon(Rank::None);
    EXPECT_EQ(image->sprite, icon->noneSprite);
    EXPECT_EQ(image->color, icon->baseColor);
}

}  // namespace
