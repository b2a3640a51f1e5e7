/*
 * Keeps a target's lifetime record in the same memory block, just ahead of the target, and ends
 * the process on misuse. The record outlives the target for as long as a Ref holds it, so a dead
 * Ref can still be tested.
 */
#include "engine/core/Ref.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

namespace engine {

namespace {

// "T* engine::Ref<T>::operator->() const [with T = kit::FPSPlayer]" -> "kit::FPSPlayer";
// clang spells it "[T = kit::FPSPlayer]". Falls back to the whole signature.
std::string_view referencedType(std::string_view signature) {
    const auto start = signature.find("T = ");
    if (start == std::string_view::npos) return signature;
    // Skips the four characters of "T = "; unlike typeNameOf, the namespace is kept.
    const auto from = start + 4;
    const auto end = signature.find_first_of(";]", from);
    return signature.substr(from, end == std::string_view::npos ? end : end - from);
}

}  // namespace

void Lifetime::fail(const char* why) {
    std::fprintf(stderr, "fatal: %s\n", why);
    std::fflush(stderr);
    std::abort();
}

void* Lifetime::allocate(std::size_t size) {
    void* memory = ::operator new(sizeof(Lifetime) + size);
    auto* life = new (memory) Lifetime(static_cast<Lifetime*>(memory) + 1);
    return life + 1;
}

void Lifetime::deallocate(void* target) {
    if (!target) return;
    Lifetime& life = of(target);
    // Marks the target dead, then gives up its own hold; the block stays until the last Ref
    // releases it.
    life.end();
    life.release();
}

void Lifetime::release() {
    // The record heads the block, so `this` is the address operator new returned and frees both
    // parts.
    if (--holds_ == 0) ::operator delete(this);
}

void failDeadRef(const char* signature) {
    const std::string_view type = referencedType(signature);
    std::fprintf(stderr,
                 "fatal: Ref<%.*s> dereferenced while empty or after its target was "
                 "destroyed; test the Ref first\n",
                 static_cast<int>(type.size()), type.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
