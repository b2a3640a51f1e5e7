#pragma once

// Counts every heap allocation of the process: C++ new (which allocates through malloc) as well
// as what Bullet and Detour take with malloc themselves. Include it in exactly one benchmark
// source: it replaces the C allocator's entry points with counting ones over glibc's own.
// A benchmark reads allocations() before and after the work it measures.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);
}

namespace bench {

// The benchmarks run on one thread; a relaxed counter is all the precision asked for.
inline std::uint64_t& allocationCount() {
    static std::uint64_t count = 0;
    return count;
}

inline std::uint64_t allocations() {
    return __atomic_load_n(&allocationCount(), __ATOMIC_RELAXED);
}

inline void countAllocation() {
    __atomic_fetch_add(&allocationCount(), 1, __ATOMIC_RELAXED);
}

}  // namespace bench

extern "C" {

void* malloc(std::size_t size) noexcept {
    bench::countAllocation();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    bench::countAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) noexcept {
    bench::countAllocation();
    return __libc_realloc(memory, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    bench::countAllocation();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    bench::countAllocation();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** memory, std::size_t alignment, std::size_t size) noexcept {
    bench::countAllocation();
    void* found = __libc_memalign(alignment, size);
    if (!found) return ENOMEM;
    *memory = found;
    return 0;
}

void free(void* memory) noexcept {
    __libc_free(memory);
}
}
