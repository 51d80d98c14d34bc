#pragma once
// The message of the exception `f` throws, or "" when it throws none.

#include <exception>
#include <functional>
#include <string>

namespace testsupport {

inline std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace testsupport
