#pragma once
#include <memory>
#include <string_view>

namespace pobbin {

// The liveness token shared by an engine object and every Ref to it. It is switched off when the
// object is destroyed, so references read as empty from then on instead of dangling.
struct Liveness {
    bool alive = true;
};

class Component;
// The token of a component, or for an object the engine does not own (no component behind an
// interface, as a test's stand-in) one that never dies: its owner keeps it alive.
std::shared_ptr<Liveness> LifeOfComponent(const Component* component);
// Logs that a reference was used after its target died; asserts in the checked build.
void ReportDeadRef(std::string_view who);
// Logs that an empty or dead reference was dereferenced, and stops the program.
[[noreturn]] void FailDereference();

// A weak reference to a scene object, a component, or an interface a component implements. Reads as
// empty once its target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <typename U>
    Ref(U* target) {  // NOLINT: implicit on purpose, references are taken from raw pointers everywhere
        if (target) {
            ptr_ = target;
            life_ = LifeOf(target);
        }
    }
    template <typename U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    // Only for a target known to live (test with `if (ref)` first): an empty or dead one is
    // reported and stops the program instead of being read through.
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = Get();
        if (!target) FailDereference();
        return *target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    // Set to a target that has died since (an empty reference is not dead).
    bool Dead() const { return ptr_ && !Get(); }
    // The target, or null: a dead one is reported under `who` (a log line, and an assertion in the
    // checked build), so a component that outlives what it points to is seen, not silently skipped.
    T* Live(std::string_view who) const {
        if (Dead()) ReportDeadRef(who);
        return Get();
    }

private:
    template <typename U>
    static std::shared_ptr<Liveness> LifeOf(U* target) {
        if constexpr (requires { target->Life(); })
            return target->Life();
        else
            return LifeOfComponent(dynamic_cast<const Component*>(target));
    }

    T* ptr_ = nullptr;
    std::shared_ptr<Liveness> life_;
};

}  // namespace pobbin
