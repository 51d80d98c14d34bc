#pragma once
// Engine-wide state without an engine: a screen of scale 1, the scratch entity and the shared
// empty entity, all made afresh for each test.

#include <memory>

#include <gtest/gtest.h>

#include "rovurivo/Entity.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"

namespace entitiestest {

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        rovurivo::ZAZ::reset();
        rovurivo::ZAZ::screen = std::make_shared<rovurivo::Screen>();
        rovurivo::ZAZ::entity = std::make_shared<rovurivo::Entity>();
    }
    void TearDown() override { rovurivo::ZAZ::reset(); }
};

}  // namespace entitiestest
