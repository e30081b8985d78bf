#pragma once

// Replaces the whole program's operator new, to count the allocations made while `countingAllocations` is
// set. Include it in exactly one file of a test program. Every form of new and delete is replaced, so that
// memory is always given back the way it was taken.

#include <atomic>
#include <cstdlib>
#include <new>

namespace support {

inline std::atomic<bool> countingAllocations = false;
inline std::atomic<int> allocations = 0;

inline void* allocate(std::size_t size) noexcept {
    if (countingAllocations)
        ++allocations;
    return std::malloc(size ? size : 1);
}

} // namespace support

void* operator new(std::size_t size) {
    if (void* memory = support::allocate(size))
        return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return support::allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return support::allocate(size);
}

// Kept out of line, so that the compiler does not take the pairing of `new` with `free` for a mistake.
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete[](void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
