// Writes by name (as a behaviour script makes them) that would break the engine's state are
// refused with an error naming the member, and leave the value as it was; constructors a script
// can reach refuse sizes that would take the machine's memory.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/ZAZ.hpp"
#include "support/ErrorOf.hpp"
#include "support/PeakMemory.hpp"

using dynamic::Dynamic;
using testsupport::errorOf;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(CheckedWrites, PositionsCameraValuesAndScreenSizes) {
    auto entity = std::make_shared<rovurivo::Entity>(5, 6);
    auto camera = std::make_shared<rovurivo::Camera>(1, 2);
    const Dynamic e(std::static_pointer_cast<dynamic::Object>(entity));
    const Dynamic c(std::static_pointer_cast<dynamic::Object>(camera));
    const auto* zazClass = dynamic::Registry::global().findClass("rovurivo.ZAZ");
    ASSERT_NE(zazClass, nullptr);
    const Dynamic zaz(zazClass);
    const std::int32_t width = rovurivo::ZAZ::width, height = rovurivo::ZAZ::height;
    struct Case {
        Dynamic target;
        const char* member;
        Dynamic value;
        const char* fault;
    };
    const Case cases[] = {
        {e, "x", Dynamic(kNaN), "The x of rovurivo.Entity must be a finite number, not NaN."},
        {e, "y", Dynamic(kInf), "The y of rovurivo.Entity must be a finite number, not "},
        {e, "localX", Dynamic(-kInf), "The x of rovurivo.Entity must be a finite number"},
        {c, "x", Dynamic(kNaN), "The camera's x must be a finite number, not NaN."},
        {c, "scale", Dynamic(0.0), "The camera's scale must be a finite number other than 0, not 0."},
        {c, "scaleY", Dynamic(kInf), "The camera's scaleY must be a finite number other than 0"},
        {zaz, "width", Dynamic(0), "ZAZ.width must be at least 1, not 0."},
        {zaz, "height", Dynamic(-5), "ZAZ.height must be at least 1, not -5."},
    };
    for (const auto& k : cases) {
        const std::string before = dynamic::get(k.target, k.member).toString();
        EXPECT_NE(errorOf([&] { dynamic::set(k.target, k.member, k.value); }).find(k.fault), std::string::npos)
            << k.member << ": " << errorOf([&] { dynamic::set(k.target, k.member, k.value); });
        EXPECT_EQ(dynamic::get(k.target, k.member).toString(), before) << k.member;
    }
    // Finite positions and non-zero scales, negative ones included, are written as before.
    dynamic::set(e, "x", Dynamic(-7.5));
    dynamic::set(c, "scale", Dynamic(-2.0));
    dynamic::set(zaz, "width", Dynamic(320));
    EXPECT_EQ(entity->get_x(), -7.5);
    EXPECT_EQ(camera->scale, -2.0);
    EXPECT_EQ(rovurivo::ZAZ::width, 320);
    rovurivo::ZAZ::width = width;
    rovurivo::ZAZ::height = height;
}

TEST(CheckedWrites, HugeGridsAreRefusedBeforeTheyTakeMemory) {
    struct Case {
        const char* className;
        double w, h, tw, th;
        const char* fault;
    };
    const Case cases[] = {
        {"rovurivo.masks.Grid", 1e8, 1e8, 1, 1, "Illegal Grid, 100000000 x 100000000 tiles is more than a grid may hold"},
        {"rovurivo.masks.Grid", 1, 2e9, 1, 1, "Illegal Grid, 1 x 2000000000 tiles is more than a grid may hold"},
        {"rovurivo.masks.Grid", 2e9, 1, 1, 1, "Illegal Grid, 2000000000 x 1 tiles"},
        {"rovurivo.masks.SlopedGrid", 1e5, 1e5, 1, 1, "Illegal SlopedGrid, 100000 x 100000 tiles"},
        // Sparse, but one setRect or clearRect over it ran for minutes and one saveToString
        // asked for 60 GB; a tile in the last column of each row took 2 MB a row.
        {"rovurivo.masks.Grid", 1e5, 1e5, 1, 1, "Illegal Grid, 100000 x 100000 tiles is more than a grid may hold (4194304 tiles"},
        {"rovurivo.masks.Grid", 16777216, 1000, 1, 1, "Illegal Grid, 16777216 x 1000 tiles"},
    };
    for (const auto& k : cases) {
        const testsupport::PeakMemory peak;
        const std::string error = errorOf([&] {
            dynamic::create(k.className, {Dynamic(k.w), Dynamic(k.h), Dynamic(k.tw), Dynamic(k.th)});
        });
        EXPECT_NE(error.find(k.fault), std::string::npos) << error;
        EXPECT_LT(peak.growth(), std::size_t(8) << 20) << k.className;
    }
    // A grid as large as the largest level is made, and one of as many tiles as a grid may hold.
    EXPECT_EQ(errorOf([] { dynamic::create("rovurivo.masks.Grid", {Dynamic(1024 * 32), Dynamic(3906 * 32), Dynamic(32), Dynamic(32)}); }), "");
    EXPECT_EQ(errorOf([] { dynamic::create("rovurivo.masks.Grid", {Dynamic(2048), Dynamic(2048), Dynamic(1), Dynamic(1)}); }), "");
}

}  // namespace
