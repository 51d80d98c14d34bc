// Signals' out-of-line parts: the closure ids and the error of a null callback.

#include "rovurivo/Signal.hpp"

#include <atomic>

namespace rovurivo::signal_detail {

std::uint64_t nextClosureId() noexcept {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

void throwNullCallback() { throw std::runtime_error("Signal callback is null"); }

}  // namespace rovurivo::signal_detail
