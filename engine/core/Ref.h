#pragma once

#include <cassert>
#include <memory>

namespace engine {

// Shared by an object or component and every Ref to it; cleared when it is destroyed.
struct Lifetime {
    bool alive = true;
};

// A handle to an object or component that tests false once its target is destroyed.
// Components keep Refs, never raw pointers, across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->lifetime() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    explicit operator bool() const { return life_ && life_->alive; }
    T* get() const { return *this ? target_ : nullptr; }
    T* operator->() const {
        assert(*this && "Ref used after its target was destroyed; test it first");
        return target_;
    }
    T& operator*() const { return *operator->(); }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const Lifetime> life_;
};

}  // namespace engine
