#pragma once
#include <string>

#include "tests/fixtures/UiBox.hpp"
#include "backends/headless/Harness.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pobbin::testing {

// A 1000 x 500 screen with one unscaled overlay canvas and an event system.
struct UiScene {
    Harness h;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;

    UiScene() {
        Screen::width = 1000;
        Screen::height = 500;
        canvasObject = SceneObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        RectTransform::Of(*canvasObject);
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    ~UiScene() { Screen::ResetForTests(); }

    // An element with an image, placed by its lower-left corner and size in screen pixels.
    SceneObject* Box(const std::string& name, float x, float y, float w, float hgt, SceneObject* parent = nullptr) {
        return testing::UiBox(parent ? *parent : *canvasObject, name, x, y, w, hgt);
    }

    // Sends one pointer event and lets the frame dispatch it.
    void Pointer(int id, Vector2 at, PointerPhase phase) {
        EventSystem::InjectPointer(id, at, phase);
        h.Step();
    }
    void Tap(Vector2 at, int id = 0) {
        EventSystem::InjectPointer(id, at, PointerPhase::Down);
        EventSystem::InjectPointer(id, at, PointerPhase::Up);
        h.Step();
    }
};

}  // namespace pobbin::testing
