#pragma once
// Engine-wide state without an engine, made afresh for each mask test, and small helpers that
// place entities and masks.

#include <memory>

#include <gtest/gtest.h>

#include "rovurivo/Entity.hpp"
#include "rovurivo/Mask.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"

namespace maskstest {

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        rovurivo::ZAZ::reset();
        rovurivo::ZAZ::screen = std::make_shared<rovurivo::Screen>();
        rovurivo::Entity::_EMPTY = std::make_shared<rovurivo::Entity>();
    }
    void TearDown() override { rovurivo::ZAZ::reset(); }

    static std::shared_ptr<rovurivo::Entity> entityAt(double x, double y, std::shared_ptr<rovurivo::Mask> mask = nullptr) {
        return std::make_shared<rovurivo::Entity>(x, y, nullptr, std::move(mask));
    }
    // An entity without a mask whose own box is (x - originX, y - originY, w, h).
    static std::shared_ptr<rovurivo::Entity> boxEntity(double x, double y, int originX, int originY, int w, int h) {
        auto e = std::make_shared<rovurivo::Entity>(x, y);
        e->originX = originX;
        e->originY = originY;
        e->width = w;
        e->height = h;
        return e;
    }
};

}  // namespace maskstest
