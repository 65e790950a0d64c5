#include "backends/headless/Harness.hpp"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/Application.hpp"
#include "platform/Input.hpp"
#include "platform/Physics.hpp"
#include "platform/Preferences.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/Storage.hpp"
#include "platform/Time.hpp"

namespace pobbin {

namespace {
constexpr const char* FOLDER_PREFIX = "pobbin-test-";

// A run's folder lives only as long as the run, so memory is the place for it when the system has a
// memory-backed folder: a stage's save is written durably (synced to disk) and a checker opens
// hundreds of stages a minute, each of which would otherwise wait on the disk twice.
std::filesystem::path ScratchParent() {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    if (std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK | X_OK) == 0) return shm;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : temp;
}

// A folder of this process's own; those of runs killed before they could remove theirs go first.
std::filesystem::path MakeTempFolder() {
    const std::filesystem::path parent = ScratchParent();
    Storage::RemoveStaleFolders(parent, FOLDER_PREFIX);
    std::filesystem::path made = Storage::MakeOwnFolder(parent, FOLDER_PREFIX);
    return made.empty() ? parent / (FOLDER_PREFIX + std::to_string(::getpid())) : made;
}
}  // namespace

Harness::Harness(float frameStep, std::function<void()> resetProcessState)
    : backend_(frameStep), dataFolder_(MakeTempFolder()), resetProcessState_(std::move(resetProcessState)) {
    if (resetProcessState_) resetProcessState_();
    Time::Reset();
    Application::ResetForTests();
    Preferences::ResetForTests();
    Input::ResetForTests();
    Physics::ResetForTests();
    Resources::UnloadAll();
    Storage::SetDataFolder(dataFolder_);
    engine_ = std::make_unique<Engine>();
    engine_->SetBackend(&backend_);
    engine_->CreateScene("Test", -1, true);
}

Harness::~Harness() {
    // Goes first, so its teardown still sees this harness's preferences and data folder.
    engine_.reset();
    if (resetProcessState_) resetProcessState_();
    Preferences::ResetForTests();
    Storage::ResetDataFolder();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataFolder_, ec);
}

Scene& Harness::scene() { return engine_->activeScene(); }

void Harness::Build(const std::function<void()>& builder) {
    engine_->BeginBuild();
    builder();
    engine_->EndBuild();
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame(backend_.NextFrameDelta());
}

void Harness::StepSeconds(float seconds) {
    // The small subtraction absorbs rounding: a quotient of 6.00001 gives 6 frames, not 7. Even
    // zero seconds step one frame.
    int frames = static_cast<int>(std::ceil(seconds / backend_.frameStep() - 1e-4f));
    Step(frames < 1 ? 1 : frames);
}

bool Harness::StepUntil(const std::function<bool()>& done, float maxSeconds) {
    double end = Time::unscaledTime + maxSeconds;
    // Tested before the first step, so a condition that already holds costs no frame.
    while (!done()) {
        if (Time::unscaledTime >= end) return false;
        Step();
    }
    return true;
}

void Harness::Swipe(Vector2 from, Vector2 to) {
    input().Touch(0, from);
    Step();
    input().Touch(0, to);
    Step();
    input().Lift(0);
    Step();
}

}  // namespace pobbin
