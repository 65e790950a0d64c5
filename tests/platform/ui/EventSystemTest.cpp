#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/Slider.hpp"
#include "tests/platform/ui/UiTestScene.hpp"

using namespace pobbin;
using pobbin::testing::UiScene;

namespace {

// Writes every notification it hears into a shared journal.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public ISelectHandler,
                 public IDeselectHandler,
                 public ISubmitHandler {
public:
    explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnSelect(BaseEventData&) override { Note("select"); }
    void OnDeselect(BaseEventData&) override { Note("deselect"); }
    void OnSubmit(BaseEventData&) override { Note("submit"); }

private:
    // Prefixing the object's name keeps entries from several recorders apart, as in "left exit"
    // followed by "right enter".
    void Note(const std::string& what) { journal_->push_back(gameObject().name + " " + what); }
    // Not owned. Recorders in one test point at the same vector, which is what makes the order
    // between different objects visible.
    std::vector<std::string>* journal_;
};

TEST(EventSystemTest, RayTestListsTopMostFirstAndSkipsWhatDoesNotTakeRays) {
    UiScene s;
    SceneObject* panel = s.Box("panel", 0, 0, 400, 400);
    SceneObject* label = s.Box("label", 50, 50, 100, 100, panel);
    SceneObject* glass = s.Box("glass", 0, 0, 400, 400);
    // Created last, so this group lies above panel and glass. With its rays blocked, its child
    // would be the first hit at (100, 100).
    SceneObject* ghostGroup = s.Box("ghostGroup", 0, 0, 400, 400);
    SceneObject* ghostChild = s.Box("ghostChild", 50, 50, 100, 100, ghostGroup);
    glass->GetComponent<Image>()->raycastTarget = false;
    auto* group = ghostGroup->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    group->SetAlpha(0);  // invisible is not the same as ray-transparent; the switch decides
    (void)ghostChild;

    // Reduces hits to names without sorting them, so the comparisons below also check the order of
    // the hits.
    auto names = [](const std::vector<RaycastResult>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.gameObject->name);
        return out;
    };
    // The point lies inside label, which spans 50 to 150 on both axes, and inside panel. The child
    // comes before its parent because it is drawn above it.
    EXPECT_EQ(names(EventSystem::RaycastAll({100, 100})), (std::vector<std::string>{"label", "panel"}));
    EXPECT_EQ(names(EventSystem::RaycastAll({300, 300})), (std::vector<std::string>{"panel"}));
    EXPECT_TRUE(EventSystem::RaycastAll({700, 300}).empty());

    group->blocksRaycasts = true;
    // Alpha is still 0 here, so this hit shows that blocksRaycasts alone decides for the group's
    // whole subtree.
    EXPECT_EQ(names(EventSystem::RaycastAll({100, 100})).front(), "ghostChild");

    // The ray test answers while the dispatcher is switched off, too.
    s.events->SetEnabled(false);
    // The two hits are ghostGroup and panel. Glass still refuses rays, and both 100-pixel children
    // end at 150, short of this point.
    EXPECT_EQ(EventSystem::RaycastAll({300, 300}).size(), 2u);
    (void)label;
}

// What a phone layout's tap sizes are measured by: each element a press reaches, once, with the
// bounds of every ray-taking graphic that leads to it (a label on a button widens it, an unseen
// reach around a slider's thin track too), clipped to the screen; nothing a press cannot reach.
TEST(EventSystemTest, TapTargetsAreWhatAPressReachesWithTheBoundsOfTheirGraphics) {
    UiScene s;
    SceneObject* button = s.Box("button", 100, 100, 200, 40);
    button->AddComponent<Button>();
    s.Box("label", -10, 10, 20, 10, button);       // sticks out to the left (placed from the button's corner)
    SceneObject* track = s.Box("track", 400, 100, 300, 10);
    track->AddComponent<Slider>();
    s.Box("reach", 0, -20, 300, 50, track);        // the finger-sized area around the track
    s.Box("card", 0, 300, 500, 100);               // a picture that takes rays but no presses
    SceneObject* half = s.Box("half off", 950, 0, 100, 60);
    half->AddComponent<Button>();
    SceneObject* off = s.Box("off", 1100, 0, 100, 60);
    off->AddComponent<Button>();
    SceneObject* ghost = s.Box("ghost", 0, 200, 100, 60);
    ghost->AddComponent<Button>();
    ghost->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    SceneObject* hidden = s.Box("hidden", 0, 200, 100, 60);
    hidden->AddComponent<Button>();
    hidden->SetActive(false);
    s.h.Step();

    std::vector<std::pair<std::string, Rect>> found;
    for (const TapTarget& t : EventSystem::TapTargets()) found.emplace_back(t.gameObject->name, t.screenRect);
    const std::vector<std::pair<std::string, Rect>> expected{
        {"button", Rect(90, 100, 210, 40)}, {"track", Rect(400, 80, 300, 50)}, {"half off", Rect(950, 0, 50, 60)}};
    EXPECT_EQ(found, expected);
}

TEST(EventSystemTest, TouchOnSubButtonGetsEnterDownUpExitAndSlidingOffExits) {
    UiScene s;
    std::vector<std::string> journal;
    // The pad carries no recorder, so whatever the shared parent hears stays out of the journal.
    SceneObject* pad = s.Box("pad", 0, 0, 200, 100);
    SceneObject* left = s.Box("left", 0, 0, 100, 100, pad);
    SceneObject* right = s.Box("right", 100, 0, 100, 100, pad);
    left->AddComponent<Recorder>(&journal);
    right->AddComponent<Recorder>(&journal);
    s.h.Step();

    s.Pointer(3, {50, 50}, PointerPhase::Down);
    s.Pointer(3, {50, 50}, PointerPhase::Up);
    // A touch has no position once it is lifted, so the release is followed by an exit even though
    // the finger never moved.
    EXPECT_EQ(journal, (std::vector<std::string>{"left enter", "left down", "left up", "left exit"}));

    journal.clear();
    s.Pointer(3, {50, 50}, PointerPhase::Down);
    s.Pointer(3, {150, 50}, PointerPhase::Move);  // the finger slides onto the other half
    // The old element hears its exit before the new one hears its enter. The new one gets no down,
    // since the press began elsewhere.
    EXPECT_EQ(journal, (std::vector<std::string>{"left enter", "left down", "left exit", "right enter"}));
    journal.clear();
    s.Pointer(3, {150, 50}, PointerPhase::Up);  // the release goes to the element that took the press
    // Press owner and hovered element are tracked separately: left took the press and gets the up,
    // while right is the one under the finger and gets the exit.
    EXPECT_EQ(journal, (std::vector<std::string>{"left up", "right exit"}));

    // The mouse keeps hovering after its release.
    journal.clear();
    s.Pointer(EventSystem::MOUSE_POINTER_ID, {150, 50}, PointerPhase::Hover);
    s.Pointer(EventSystem::MOUSE_POINTER_ID, {150, 50}, PointerPhase::Down);
    s.Pointer(EventSystem::MOUSE_POINTER_ID, {150, 50}, PointerPhase::Up);
    // The enter comes from the hover event, so the press adds no second one, and there is no exit
    // after the up as there was for the touch.
    EXPECT_EQ(journal, (std::vector<std::string>{"right enter", "right down", "right up"}));
    EXPECT_TRUE(s.events->IsPointerOverGameObject());
}

TEST(EventSystemTest, ButtonClicksOnlyWhenInteractableAndReleasedOverIt) {
    UiScene s;
    SceneObject* o = s.Box("button", 0, 0, 100, 100);
    auto* button = o->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    s.h.Step();

    // Tap queues the press and the release before a single step, so a click must also work when
    // both arrive in one frame.
    s.Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(s.events->currentSelectedGameObject(), o);  // pressing selects

    s.Pointer(1, {50, 50}, PointerPhase::Down);
    s.Pointer(1, {500, 300}, PointerPhase::Up);  // released elsewhere: no click
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    s.Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    // Submit reaches a button through the selection and not through a pointer, so the lock has to
    // be checked on this path as well.
    EventSystem::Submit();
    s.h.Step();
    EXPECT_EQ(clicks, 1);

    // A group above that is not interactable has the same effect.
    button->SetInteractable(true);
    SceneObject* holder = SceneObject::Create("holder", &s.canvasObject->transform());
    // Passing false keeps the local placement instead of the world one. The button still answers
    // at (50, 50) afterwards, as the last tap on this group shows, so the missing click comes from
    // the group and not from a moved button.
    o->transform().SetParent(&holder->transform(), false);
    auto* group = holder->AddComponent<CanvasGroup>();
    group->interactable = false;
    s.Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    s.Tap({50, 50});
    EXPECT_EQ(clicks, 2);

    // Replacing the callbacks drops the old ones.
    int other = 0;
    button->onClick.Set([&] { ++other; });
    s.Tap({50, 50});
    // The old listener stays at 2 while the new one counts 1, which tells replacing apart from
    // adding.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(other, 1);
}

// A mouse button pressed and let go between two frames (a fast touchpad tap) clicks in the next
// frame, every time, and leaves no press hanging.
TEST(EventSystemTest, AMouseClickWithinOneFrameClicksTheButton) {
    UiScene s;
    SceneObject* o = s.Box("button", 0, 0, 100, 100);
    auto* button = o->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    s.h.Step();
    for (int i = 1; i <= 3; ++i) {
        s.h.input().MouseDown({50, 50});
        s.h.input().MouseUp();
        s.h.Step();
        EXPECT_EQ(clicks, i);
    }
    s.h.Step(5);
    EXPECT_EQ(clicks, 3);
    Input::SetMousePosition({0, 0});  // where a fresh input model puts it, so the next scene sees no move
    s.h.Step();
}

TEST(EventSystemTest, SwitchedOffDispatcherDropsInputAndLetsGoOfPresses) {
    UiScene s;
    std::vector<std::string> journal;
    SceneObject* o = s.Box("pad", 0, 0, 100, 100);
    o->AddComponent<Recorder>(&journal);
    auto* button = o->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    s.h.Step();

    s.Pointer(0, {50, 50}, PointerPhase::Down);
    s.events->SetEnabled(false);
    // No step lies between switching off and this check, so the up and exit are sent from within
    // SetEnabled itself. The select sits after the down because the button selects itself when
    // pressed.
    EXPECT_EQ(journal, (std::vector<std::string>{"pad enter", "pad down", "pad select", "pad up", "pad exit"}));
    s.Tap({50, 50});
    EventSystem::Submit();
    s.h.Step();
    // Covers two things: the forced up did not count as a click, although the pointer was still
    // over the button, and the tap and submit sent while off had no effect.
    EXPECT_EQ(clicks, 0);

    s.events->SetEnabled(true);
    EXPECT_EQ(s.events->currentSelectedGameObject(), o);  // the selection survives the switch
    EventSystem::Submit();
    s.h.Step();
    // Exactly 1, not 2: the submit made while input was off was discarded, not kept for later.
    EXPECT_EQ(clicks, 1);
}

// A button that starts a scene change switches input off from inside its own click; the finger
// that tapped it must be let go once, not touched again after it was dropped.
TEST(EventSystemTest, AClickThatSwitchesInputOffLetsGoOfItsFingerOnce) {
    UiScene s;
    std::vector<std::string> journal;
    SceneObject* o = s.Box("stage", 0, 0, 100, 100);
    o->AddComponent<Recorder>(&journal);
    auto* button = o->AddComponent<Button>();
    EventSystem* events = s.events;
    // Captures the pointer by value, so the callback does not depend on a local variable of the
    // test.
    button->onClick.AddListener([events] { events->SetEnabled(false); });
    s.h.Step();
    s.Pointer(0, {50, 50}, PointerPhase::Down);
    s.Pointer(0, {50, 50}, PointerPhase::Up);
    // Two paths could send the release here, the normal handling of the up and the clean-up when
    // input is switched off. One up and one exit in the journal show that they do not both do it.
    EXPECT_EQ(journal, (std::vector<std::string>{"stage enter", "stage down", "stage select", "stage up", "stage exit"}));
    // The pointer's record must be gone too, otherwise the event system would go on reporting a
    // finger that has left.
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

// A handler that switches input off from inside a pointer enter, before the press it came with is
// taken: the press still lands on the state it started, and is let go once that input is done.
class SwitchOffOnEnter : public Component, public IPointerEnterHandler {
public:
    // Uses the event system carried by the event, so the component needs no reference set up by
    // the test.
    void OnPointerEnter(PointerEventData& data) override { data.eventSystem->SetEnabled(false); }
};

TEST(EventSystemTest, AnEnterThatSwitchesInputOffLetsGoOfThePressAfterIt) {
    UiScene s;
    std::vector<std::string> journal;
    SceneObject* o = s.Box("stage", 0, 0, 100, 100);
    o->AddComponent<Recorder>(&journal);
    o->AddComponent<SwitchOffOnEnter>();
    s.h.Step();
    // Both events are injected before one step instead of through the Pointer helper, so the
    // release is already waiting when the enter handler switches input off.
    EventSystem::InjectPointer(0, {50, 50}, PointerPhase::Down);
    EventSystem::InjectPointer(0, {50, 50}, PointerPhase::Up);  // dropped: input is off by then
    s.h.Step();
    // The up is the forced release, not the injected one. There is no select entry because this
    // object has no button to select itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"stage enter", "stage down", "stage up", "stage exit"}));
    EXPECT_FALSE(s.events->IsPointerOverGameObject(0));
    // A switched-off event system no longer counts as the current one, so callers of current()
    // must be ready for null.
    EXPECT_EQ(EventSystem::current(), nullptr);
}

TEST(EventSystemTest, NavigationMovesSelectionThroughAGridSkippingLockedButtons) {
    UiScene s;
    std::vector<std::string> journal;
    SceneObject* grid = s.Box("grid", 0, 0, 330, 220);
    auto* layout = grid->AddComponent<GridLayout>();
    // Three columns need 3 * 100 + 2 * 10 = 320 of the 330 width, and two rows need 2 * 100 + 10 =
    // 210 of the 220 height.
    layout->cellSize = {100, 100};
    layout->spacing = {10, 10};
    layout->columnCount = 3;
    std::vector<Button*> buttons;
    for (int i = 0; i < 6; ++i) {
        // The 10 by 10 size is a placeholder that the grid replaces with its cell size during the
        // step below.
        SceneObject* b = s.Box("b" + std::to_string(i), 0, 0, 10, 10, grid);
        buttons.push_back(b->AddComponent<Button>());
        b->AddComponent<Recorder>(&journal);
    }
    buttons[1]->SetInteractable(false);
    s.h.Step();

    // Laid out as  b0 b1 b2 / b3 b4 b5  from the top left.
    auto c0 = RectTransform::Of(buttons[0]->gameObject()).GetWorldCorners();
    // Corners run from the lower left clockwise, so 1 is the upper left and 3 the lower right.
    EXPECT_EQ(c0[1], Vector2(0, 220));
    auto c5 = RectTransform::Of(buttons[5]->gameObject()).GetWorldCorners();
    // The third column starts at 2 * (100 + 10) = 220 and ends at 320.
    EXPECT_EQ(c5[3], Vector2(320, 10));  // two rows of 100 with a gap of 10 leave 10 spare at the bottom

    // Dereferences the selection, so it may be called only once something has been selected.
    auto selected = [&] { return s.events->currentSelectedGameObject()->name; };
    const std::pair<MoveDirection, const char*> steps[] = {
        {MoveDirection::Right, "b0"},  // nothing selected yet: start at the upper left
        {MoveDirection::Right, "b2"},  // b1 is locked
        {MoveDirection::Down, "b5"},   {MoveDirection::Left, "b4"},
        {MoveDirection::Left, "b3"},   {MoveDirection::Left, "b3"},  // nothing further left
        {MoveDirection::Up, "b0"},
    };
    for (const auto& [dir, expected] : steps) {
        EventSystem::Navigate(dir);
        // One step per move lets each move start from the selection the previous one left behind.
        s.h.Step();
        EXPECT_EQ(selected(), expected);
    }
    EXPECT_EQ(journal[0], "b0 select");
    // The old object is told before the new one, so handlers never hear of two selected objects at
    // once.
    EXPECT_EQ(journal[1], "b0 deselect");
    EXPECT_EQ(journal[2], "b2 select");

    int clicks = 0;
    // The walk above ended on b0, so that is the button the submit has to reach.
    buttons[0]->onClick.AddListener([&] { ++clicks; });
    EventSystem::Submit();
    s.h.Step();
    EXPECT_EQ(clicks, 1);
    // Button and recorder sit on the same object and both receive the submit; neither uses it up
    // for the other.
    EXPECT_EQ(journal.back(), "b0 submit");
}

TEST(EventSystemTest, SelectingFromInsideASelectHandlerIsRefused) {
    UiScene s;
    // Tries to pass the selection on from within its own select notification, which could
    // otherwise nest without end if two such objects pointed at each other.
    struct Greedy : Component, ISelectHandler {
        SceneObject* other = nullptr;
        void OnSelect(BaseEventData& e) override { e.eventSystem->SetSelectedGameObject(other); }
    };
    SceneObject* a = s.Box("a", 0, 0, 10, 10);
    SceneObject* b = s.Box("b", 20, 0, 10, 10);
    a->AddComponent<Greedy>()->other = b;
    s.h.Step();
    s.events->SetSelectedGameObject(a);
    // Checked without a step: a direct selection takes effect at once, and the nested request for
    // b leaves a in place.
    EXPECT_EQ(s.events->currentSelectedGameObject(), a);
    EXPECT_TRUE(Log::Contains("from inside a select or deselect handler"));
}

TEST(EventSystemTest, SliderTakesDragsAndSidewaysNavigation) {
    UiScene s;
    SceneObject* o = s.Box("slider", 100, 0, 400, 40);
    auto* slider = o->AddComponent<Slider>();
    // The slider spans x = 100 to 500, so a press at 300 is (300 - 100) / 400 = 0.5 of the way,
    // giving -80 + 0.5 * 80 = -40.
    slider->SetRange(-80, 0);
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    SceneObject* fill = s.Box("fill", 0, 0, 0, 0, o);
    slider->fillRect = &RectTransform::Of(*fill);
    s.h.Step();

    s.Pointer(0, {300, 20}, PointerPhase::Down);  // halfway along
    EXPECT_FLOAT_EQ(slider->value(), -40);
    s.Pointer(0, {900, 20}, PointerPhase::Move);  // dragged past the end
    EXPECT_FLOAT_EQ(slider->value(), 0);
    s.Pointer(0, {900, 20}, PointerPhase::Up);
    // The release at the same spot adds no third entry, as the value did not change again.
    EXPECT_EQ(changes, (std::vector<float>{-40, 0}));
    // At the maximum the fill reaches the slider's right edge, 100 + 400 = 500, although its box
    // was created with zero size.
    EXPECT_EQ(RectTransform::Of(*fill).GetWorldCorners()[2].x, 500);

    EventSystem::Navigate(MoveDirection::Left);
    s.h.Step();
    // One move is a tenth of the range: 80 / 10 = 8 below 0. It works without a selection step
    // because the press already selected the slider.
    EXPECT_FLOAT_EQ(slider->value(), -8);
    EXPECT_EQ(s.events->currentSelectedGameObject(), o);  // sideways moves the value, not the selection

    slider->SetRange(10, -10);  // reversed: put in order, value clamped in
    EXPECT_FLOAT_EQ(slider->minValue(), -10);
    // The ordered range is -10 to 10, which still contains -8, so the value stays.
    EXPECT_FLOAT_EQ(slider->value(), -8);
    // NaN compares false with every bound, so a plain clamp could let it through. The old value
    // has to survive.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider->value(), -8);
}

TEST(LayoutTest, RowLayoutPlacesChildrenInOrderAndSkipsHiddenOnes) {
    UiScene s;
    SceneObject* row = s.Box("row", 0, 0, 500, 100);
    auto* layout = row->AddComponent<RowLayout>();
    layout->spacing = 10;
    layout->padding.left = 5;
    layout->childAlignment = UiAlignment::MiddleLeft;
    SceneObject* a = s.Box("a", 0, 0, 50, 20, row);
    SceneObject* hidden = s.Box("hidden", 0, 0, 70, 20, row);
    SceneObject* b = s.Box("b", 0, 0, 80, 40, row);
    // An inactive child takes neither width nor spacing. If it did, b would start at 5 + 50 + 10 +
    // 70 + 10 = 145 instead of 65.
    hidden->SetActive(false);
    s.h.Step();
    auto ca = RectTransform::Of(*a).GetWorldCorners();
    auto cb = RectTransform::Of(*b).GetWorldCorners();
    // Padding puts a at x = 5, and middle alignment at y = (100 - 20) / 2 = 40.
    EXPECT_EQ(ca[0], Vector2(5, 40));
    // x is 5 + 50 + 10 = 65. Being 40 high, b is centred by itself at y = (100 - 40) / 2 = 30.
    EXPECT_EQ(cb[0], Vector2(65, 30));
    EXPECT_EQ(cb[2], Vector2(145, 70));
}

}  // namespace
