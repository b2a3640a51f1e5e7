#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/Lifetime.h"

namespace engine {

// Ends the process with a message naming the referenced type, taken from `signature` (the
// compiler's name of the function that failed). Never returns, in every build type.
[[noreturn]] void failDeadRef(const char* signature);

// A handle to an object or component that tests false once its target is destroyed.
// Components keep Refs, never raw pointers, across frames. Dereferencing an empty or dead
// Ref aborts the process at once rather than touching freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? &target->lifetime() : nullptr) {
        if (life_) life_->hold();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}
    Ref(const Ref& other) : target_(other.target_), life_(other.life_) {
        if (life_) life_->hold();
    }
    Ref(Ref&& other) noexcept
        : target_(std::exchange(other.target_, nullptr)),
          life_(std::exchange(other.life_, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(target_, other.target_);
        std::swap(life_, other.life_);
        return *this;
    }
    ~Ref() {
        if (life_) life_->release();
    }

    explicit operator bool() const { return life_ && life_->alive(); }
    T* get() const { return *this ? target_ : nullptr; }
    T* operator->() const {
        if (!*this) [[unlikely]] {
            failDeadRef(__PRETTY_FUNCTION__);
        }
        return target_;
    }
    T& operator*() const { return *operator->(); }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* target_ = nullptr;
    Lifetime* life_ = nullptr;
};

}  // namespace engine
