#pragma once
// Reusable vectors for walks that must copy a list before calling out (listeners, display
// children): each nesting level gets its own vector, kept between walks, so a steady frame
// copies without allocating. Leases nest (a callback may start another walk); the vectors sit
// in a deque, so taking a deeper one never moves a shallower one that is still in use.

#include <cstddef>
#include <deque>
#include <vector>

namespace platform {

template <typename T>
class ScratchVectors {
public:
    class Lease {
    public:
        explicit Lease(ScratchVectors& owner) : _owner(owner) {
            if (_owner._pool.size() <= _owner._depth) _owner._pool.emplace_back();
            _vec = &_owner._pool[_owner._depth++];
        }
        ~Lease() {
            _vec->clear();  // drops the references the copy held
            --_owner._depth;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() noexcept { return *_vec; }
        std::vector<T>* operator->() noexcept { return _vec; }

    private:
        ScratchVectors& _owner;
        std::vector<T>* _vec;
    };

    Lease lease() { return Lease(*this); }

private:
    std::deque<std::vector<T>> _pool;
    std::size_t _depth = 0;
};

}  // namespace platform
