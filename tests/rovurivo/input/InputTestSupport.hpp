#pragma once
// Shared by the input tests: a clean input state per test and a reader of the press and
// release queue.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rovurivo/input/Input.hpp"

namespace rovurivo::input::testing {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
};

// Empties the queue and returns its entries in order.
inline std::vector<std::string> takeQueue() {
    std::vector<std::string> out;
    std::string entry;
    while (Input::get_signals().tryTake(entry)) out.push_back(entry);
    return out;
}

}  // namespace rovurivo::input::testing
