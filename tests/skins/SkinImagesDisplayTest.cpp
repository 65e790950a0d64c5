/*
 * Checks the skin carousel: how it sizes, tints and hides pictures by their distance from the
 * displayed one, and how the displayed index moves. The fixture gives it a small bag and a
 * template, from which it builds one entry per skin. Slides take time, so the tests step the
 * harness past their duration before reading sizes and colours.
 */
#include <gtest/gtest.h>

#include "backends/headless/Harness.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "skins/ShopItemList.hpp"
#include "skins/SkinDisplayImageItem.hpp"
#include "skins/SkinImagesDisplay.hpp"
#include "tests/skins/SkinTestSupport.hpp"

namespace pobbin::testing {
namespace {

// Passed to the carousel as its template and run for each entry it makes. The picture and the
// pulse point at the same child, which is where Size and Colour read.
SceneObject* PictureEntry(Transform* parent) {
    SceneObject* entry = SceneObject::Create("Entry", parent);
    RectTransform::Of(*entry);
    auto* item = entry->AddComponent<SkinDisplayImageItem>();
    SceneObject* picture = SceneObject::Create("Picture", &entry->transform());
    RectTransform::Of(*picture);
    item->picture = picture->AddComponent<Image>();
    item->pulse = &picture->transform();
    return entry;
}

class SkinImagesDisplayTest : public ::testing::Test {
protected:
    Harness h;
    SkinImagesDisplay* carousel = nullptr;
    std::shared_ptr<UnlockableBag> bag = SmallBag();

    void SetUp() override {
        // SmallBag fills indexes 0 to 3 with only index 0 unlocked; an item without criteria
        // starts unlocked, so index 4 is too.
        bag->shopItems.push_back(Item("Extra"));  // five skins, the last one unlocked
        h.Build([&] {
            SceneObject* holder = SceneObject::Create("Holder");
            RectTransform::Of(*holder);
            carousel = holder->AddComponent<SkinImagesDisplay>();
            carousel->itemsHolder = &RectTransform::Of(*holder);
            carousel->skinImageTemplate = PictureEntry;
            carousel->skinModelList = std::make_shared<ShopItemList>();
            // Shorter than the half second the tests step, so a slide is over when they look.
            carousel->slideAnimationDuration = 0.3f;
        });
        h.Step();
        carousel->SetBag(bag);
        h.Step();
    }
    Color Colour(int i) const { return carousel->skinDisplayItems[i]->picture->color; }
    float Size(int i) const {
        return carousel->skinDisplayItems[i]->picture->gameObject().GetComponent<RectTransform>()->sizeDelta().x;
    }
};

TEST_F(SkinImagesDisplayTest, TheCentredPictureIsLargeItsNeighboursSmallAndTheOnesBeyondHidden) {
    // Centring entry 4 first makes it white. From index 0, entry 1 is the neighbour, 2 and 3 are
    // cleared, and 4 lies too far out to be touched, so it is still white.
    carousel->SlideToIndex(4);
    h.StepSeconds(0.5f);
    carousel->SlideToIndex(0);
    h.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Size(0), 400);
    EXPECT_FLOAT_EQ(Size(1), 300);
    EXPECT_EQ(Colour(2), Color::Clear());
    EXPECT_EQ(Colour(3), Color::Clear());
    EXPECT_EQ(Colour(4), Color::White()) << "further entries are left as they were";
    EXPECT_EQ(Colour(0), Color::White()) << "an unlocked skin";
    EXPECT_EQ(Colour(1), Color::FromBytes(127, 127, 127)) << "a locked skin";
    EXPECT_NEAR(carousel->itemsHolder->anchoredPosition().x, -carousel->centreOffset, 0.01f);
}

TEST_F(SkinImagesDisplayTest, MovesStopAtTheEndsAndARebuildLeavesOneSetOfEntries) {
    for (int i = 0; i < 6; ++i) carousel->Right();
    EXPECT_EQ(carousel->GetDisplayedIndex(), 4);
    carousel->Left();
    EXPECT_EQ(carousel->GetDisplayedIndex(), 3);
    // An index outside the bag is ignored, not pulled back to the last entry, which would give 4.
    carousel->SlideToIndex(7);
    EXPECT_EQ(carousel->GetDisplayedIndex(), 3);
    carousel->SetBag(bag);
    carousel->SetBag(bag);
    h.Step();
    EXPECT_EQ(carousel->itemsHolder->transform().children().size(), 5u);
}

}  // namespace
}  // namespace pobbin::testing
