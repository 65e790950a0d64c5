#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "backends/headless/HeadlessBackend.hpp"
#include "backends/headless/InputInjector.hpp"
#include "platform/Engine.hpp"

namespace pobbin {

class Scene;

// A fresh engine on the headless backend for tests and tools: its own temporary data folder,
// process-wide engine state reset, and helpers to build a scene and step frames.
class Harness {
public:
    // resetProcessState forgets what the layers above keep for the whole process; it is called as
    // the harness begins (before the data folder is set) and as it ends.
    explicit Harness(float frameStep = 1.0f / 60.0f, std::function<void()> resetProcessState = {});
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;
    ~Harness();

    Engine& engine() { return *engine_; }
    HeadlessBackend& backend() { return backend_; }
    // Input for the next frames, as a backend would report it.
    InputInjector& input() { return input_; }
    Scene& scene();
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // Runs the builder like a scene load: creation steps run when it returns, Starts in the next frame.
    void Build(const std::function<void()>& builder);

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of real time have passed.
    void StepSeconds(float seconds);
    // Steps until done() holds or maxSeconds of real time pass; returns whether done() held.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds = 60);
    // One finger from `from` to `to` over three frames: down, moved, lifted.
    void Swipe(Vector2 from, Vector2 to);

private:
    HeadlessBackend backend_;
    InputInjector input_;
    std::filesystem::path dataFolder_;
    std::function<void()> resetProcessState_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace pobbin
