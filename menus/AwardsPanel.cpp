/*
 * Fills two pages of award tiles and shows one page at a time, fading it in. OnEnable refreshes
 * the tiles, resets the page state and calls SetPage, which starts a fade that Update then
 * advances each frame. While onTransition_ is set SetPage ignores requests, so the flag has to be
 * cleared whenever a fade ends or is cut short.
 */
#include "menus/AwardsPanel.hpp"

#include <algorithm>

#include "menus/AwardItem.hpp"
#include "platform/Input.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "progress/AwardsList.hpp"
#include "progress/ScriptableAward.hpp"

namespace pobbin {

namespace {
// Tiles are kept between openings and made only when the list is too short. The index counts
// matching awards alone, so other kinds leave no gaps on the page.
template <class Kind, class Progress>
void Fill(std::vector<AwardItem*>& tiles, SceneObject* page, const std::function<AwardItem*(SceneObject&, int)>& make,
          Progress progress) {
    if (!page || !make) return;
    int i = 0;
    for (const Award& award : AwardsList::awards()) {
        const auto* info = dynamic_cast<const Kind*>(award.info);
        // The cast also accepts derived kinds, which the exact type check then rejects. A null
        // info fails the cast first, so it is never dereferenced.
        if (!info || typeid(*award.info) != typeid(Kind)) continue;
        if (static_cast<int>(tiles.size()) <= i) tiles.push_back(make(*page, i));
        if (AwardItem* tile = tiles[static_cast<std::size_t>(i)]) tile->Set(info->title, info->description, progress(*info));
        ++i;
    }
}
}  // namespace

void AwardsPanel::OnEnable() {
    if (AwardsList::awards().empty()) return;
    FillTiles();
    pageIndex_ = 0;
    // Must be cleared before SetPage, which would otherwise return at once.
    onTransition_ = false;
    SetPage(0);
}

void AwardsPanel::FillTiles() {
    Fill<ScriptableAwardGoal>(awardGoalItems, pages.empty() ? nullptr : pages[0].Get(), makeGoalTile,
                              [](const ScriptableAwardGoal& g) { return AwardsList::GoalAwardProgress(g.criteria); });
    Fill<ScriptableAwardWorldDisc>(awardWorldItems, pages.size() < 2 ? nullptr : pages[1].Get(), makeWorldTile,
                                   [](const ScriptableAwardWorldDisc& d) { return AwardsList::GoalWorldProgress(d.world, Rank::Gold); });
}

void AwardsPanel::SetPage(int modifier) {
    if (onTransition_ || pages.empty()) return;
    const int count = static_cast<int>(pages.size());
    if (modifier != 0) {
        pageIndex_ += modifier;
        // Wraps both ways: with two pages, -1 becomes 1, and 2 % 2 becomes 0.
        if (pageIndex_ < 0) pageIndex_ = count - 1;
        pageIndex_ %= count;
    }
    for (int i = 0; i < count; ++i)
        if (pages[static_cast<std::size_t>(i)]) pages[static_cast<std::size_t>(i)]->SetActive(i == pageIndex_);
    if (leftButton) leftButton->SetActive(pageIndex_ != 0);
    if (rightButton) rightButton->SetActive(pageIndex_ != count - 1);
    SceneObject* shown = pages[static_cast<std::size_t>(pageIndex_)].Get();
    CanvasGroup* group = shown ? shown->GetComponent<CanvasGroup>() : nullptr;
    if (group) {
        onTransition_ = true;
        // Faint, never nothing: the first frame draws the tiles, so the menu's warm-up of its
        // pages gets them ready for the page's first real showing.
        group->SetAlpha(0.01f);
        fading_ = group;
    }
}

// The fade runs here rather than as a tween: it ends with the page, whenever the page goes.
void AwardsPanel::Fade() {
    if (!fading_) return;
    // Unscaled time keeps the fade running while game time is stopped. At 0.2 seconds, a 0.05
    // second frame adds 0.25; a duration of zero finishes in one step.
    const float step = fadeDuration > 0 ? Time::unscaledDeltaTime / fadeDuration : 1.0f;
    fading_->SetAlpha(std::min(1.0f, fading_->alpha() + step));
    if (fading_->alpha() < 1.0f) return;
    fading_ = nullptr;
    onTransition_ = false;
}

void AwardsPanel::OnDisable() {
    // A page closed halfway through its fade is left fully opaque.
    if (fading_) fading_->SetAlpha(1);
    fading_ = nullptr;
    onTransition_ = false;
}

void AwardsPanel::Update() {
    Fade();
    // The arrow keys flip pages here: the page has nothing else to move between.
    if (Input::GetButtonDown("Left")) SetPage(-1);
    if (Input::GetButtonDown("Right")) SetPage(+1);
}

}  // namespace pobbin
