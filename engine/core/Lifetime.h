#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Whether the target of a Ref still lives. It heads the target's own allocation (objects and
// components are allocated through RefTarget), so testing a Ref reads the memory just before
// the target, which the caller goes on to read anyway, rather than a block of its own
// somewhere else: with thousands of enemies a frame tests tens of thousands of Refs, and a
// separate block was a cache miss each. The allocation outlives the target's deletion until
// the last Ref to it lets go.
class alignas(std::max_align_t) Lifetime {
public:
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    bool alive() const { return alive_; }
    void end() { alive_ = false; }
    void hold() { ++holds_; }
    // Frees the allocation when this was the last hold.
    void release();

    // The lifetime ahead of `target`, the start of an object allocated through RefTarget; ends
    // the process with a message for anything else.
    static Lifetime& of(const void* target) {
        auto* life = static_cast<Lifetime*>(const_cast<void*>(target)) - 1;
        if (life->target_ != target) [[unlikely]] {
            fail("a Ref to an object or component that was not made with new");
        }
        return *life;
    }
    static void* allocate(std::size_t size);
    // The target's deletion: it lets go of its own hold.
    static void deallocate(void* target);
    // Ends the process with "fatal: " and `why`, for a Ref that cannot be held.
    [[noreturn]] static void fail(const char* why);

private:
    explicit Lifetime(const void* target) : target_(target) {}
    // What of() checks: an object made some other way has no lifetime ahead of it.
    const void* target_;
    // The target itself until its deletion, and each Ref to it.
    std::uint32_t holds_ = 1;
    bool alive_ = true;
};

static_assert(sizeof(Lifetime) == alignof(std::max_align_t),
              "the target after a Lifetime keeps the allocator's alignment");

// Base of the classes Refs follow (Object, Component): each is allocated with its Lifetime
// ahead of it. They are made with new (make_unique) and never on the stack or as members.
struct RefTarget {
    static void* operator new(std::size_t size) { return Lifetime::allocate(size); }
    static void operator delete(void* target) { Lifetime::deallocate(target); }
};

}  // namespace engine
