#pragma once
#include <memory>

namespace pobbin {

// The liveness token shared by an engine object and every Ref to it. It is switched off when the
// object is destroyed, so references read as empty from then on instead of dangling.
struct Liveness {
    bool alive = true;
};

// A weak reference to a scene object or component. Reads as empty once its target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <typename U>
    Ref(U* target) {  // NOLINT: implicit on purpose, references are taken from raw pointers everywhere
        if (target) {
            ptr_ = target;
            life_ = target->Life();
        }
    }
    template <typename U>
    Ref(const Ref<U>& other) : ptr_(other.Get()), life_(other.Get() ? other.Get()->Life() : nullptr) {}

    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Liveness> life_;
};

}  // namespace pobbin
