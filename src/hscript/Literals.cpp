// The storage of list and record literals.

#include <memory>
#include <vector>

#include "dynamic/Record.hpp"
#include "hscript/Runtime.hpp"

namespace hscript::detail {

namespace {

// are freed as usual; once the store has gone with its thread, everything is.
constexpr std::size_t kKeptLiterals = 128;    // of each kind
constexpr std::size_t kKeptLiteralSize = 32;  // elements or fields an emptied literal may keep

template <class T>
thread_local bool tLiteralsGone = false;

template <class T>
struct LiteralStore {
    std::vector<T*> emptied;     // cleared values that keep their storage
    std::vector<void*> blocks;   // freed blocks of a shared count
    std::size_t blockSize = 0;
    LiteralStore() {
        emptied.reserve(kKeptLiterals);
        blocks.reserve(kKeptLiterals);
    }
    ~LiteralStore() {
        tLiteralsGone<T> = true;
        for (T* v : emptied) delete v;
        for (void* b : blocks) ::operator delete(b);
        emptied.clear();
        blocks.clear();
    }
    LiteralStore(const LiteralStore&) = delete;
    LiteralStore& operator=(const LiteralStore&) = delete;
};

// A function's own store rather than a thread-local variable template, whose dynamic
// initialisation g++ skips in a unit that has no other thread-local to set up.
template <class T>
LiteralStore<T>& literalStore() {
    thread_local LiteralStore<T> store;
    return store;
}

// The deleter of a literal: empties it and keeps it for the next one.
template <class T>
struct LiteralRecycle {
    void operator()(T* v) const noexcept {
        // Emptied before it is stored: the values let go may end other literals, stored first.
        v->clear();
        if (!tLiteralsGone<T>) {
            LiteralStore<T>& s = literalStore<T>();
            if (v->capacity() <= kKeptLiteralSize && s.emptied.size() < s.emptied.capacity()) {
                s.emptied.push_back(v);
                return;
            }
        }
        delete v;
    }
};

// Allocates the shared count of a literal of kind T, from the store when it has a block.
template <class U, class T>
struct LiteralCountAllocator {
    using value_type = U;
    LiteralCountAllocator() = default;
    template <class V>
    LiteralCountAllocator(const LiteralCountAllocator<V, T>&) noexcept {}  // NOLINT: rebinding is implicit
    U* allocate(std::size_t n) {
        if (n == 1 && !tLiteralsGone<T>) {
            LiteralStore<T>& s = literalStore<T>();
            if (!s.blocks.empty() && s.blockSize == sizeof(U)) {
                void* b = s.blocks.back();
                s.blocks.pop_back();
                return static_cast<U*>(b);
            }
        }
        return static_cast<U*>(::operator new(n * sizeof(U)));
    }
    void deallocate(U* p, std::size_t n) noexcept {
        if (n == 1 && !tLiteralsGone<T>) {
            LiteralStore<T>& s = literalStore<T>();
            if (s.blocks.empty()) s.blockSize = sizeof(U);
            if (s.blockSize == sizeof(U) && s.blocks.size() < s.blocks.capacity()) {
                s.blocks.push_back(p);
                return;
            }
        }
        ::operator delete(p);
    }
    template <class V>
    bool operator==(const LiteralCountAllocator<V, T>&) const noexcept {
        return true;
    }
};

// A new, empty array or record for a literal of `size` elements or fields.
template <class T>
std::shared_ptr<T> takeLiteral(std::size_t size) {
    T* v = nullptr;
    if (!tLiteralsGone<T>) {
        LiteralStore<T>& s = literalStore<T>();
        if (!s.emptied.empty()) {
            v = s.emptied.back();
            s.emptied.pop_back();
        }
    }
    if (!v) v = new T();
    // Should the shared count fail to allocate, the deleter takes the value back.
    std::shared_ptr<T> p(v, LiteralRecycle<T>{}, LiteralCountAllocator<char, T>{});
    p->reserve(size);
    return p;
}
}  // namespace

dynamic::ArrayPtr takeArrayLiteral(std::size_t size) { return takeLiteral<dynamic::Array>(size); }
dynamic::RecordPtr takeRecordLiteral(std::size_t size) { return takeLiteral<dynamic::Record>(size); }

}  // namespace hscript::detail
