// Graphiclist and NineSlice: bookkeeping of the list's children and its active flag, the
// points, camera and tint handed to children, and the nine-slice's pieces and layout.

#include <gtest/gtest.h>

#include "DrawablesSupport.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/NineSlice.hpp"

using rovurivo::Camera;
using rovurivo::Graphic;
using rovurivo::graphics::Graphiclist;
using rovurivo::graphics::Image;
using rovurivo::graphics::NineSlice;
using rovurivo::math::Rectangle;
using rovurivo::math::Vector2;
using graphicstest::RecordingRegion;

namespace {

// A child that records what it is handed.
struct Probe : Graphic {
    std::vector<Vector2> points;
    std::vector<Vector2> cameras;
    int updates = 0, destroys = 0;
    void render(const Vector2& p, Camera& c) override {
        points.push_back(p);
        cameras.push_back({c.x, c.y});
    }
    void update() override { ++updates; }
    void destroy() override { ++destroys; }
    static std::shared_ptr<Probe> make(bool active) {
        auto p = std::make_shared<Probe>();
        p->active = active;
        return p;
    }
};

struct GraphiclistTest : graphicstest::EngineState {
    std::shared_ptr<Graphiclist> list = Graphiclist::create();
};

TEST_F(GraphiclistTest, ChildrenAndActiveFlag) {
    EXPECT_EQ(list->_class, "rovurivo.graphics.BaseGraphicList_rovurivo_Graphic");
    EXPECT_EQ(list->add(nullptr), nullptr);
    EXPECT_EQ(list->get_count(), 0);
    EXPECT_FALSE(list->active);
    auto still = Probe::make(false), moving = Probe::make(true);
    list->add(still);
    EXPECT_FALSE(list->active);
    list->add(moving);
    EXPECT_TRUE(list->active);
    list->remove(moving);
    EXPECT_FALSE(list->active);
    // A child made active later is not seen until the flag is recomputed.
    still->active = true;
    EXPECT_FALSE(list->active);
    list->updateCheck();
    EXPECT_TRUE(list->active);

    // Duplicates count, update and draw once per occurrence; one remove takes all of them out.
    list->removeAll();
    list->add(moving);
    list->add(moving);
    EXPECT_EQ(list->get_count(), 2);
    list->update();
    list->doRender({0, 0}, *camera);
    EXPECT_EQ(moving->updates, 2);
    EXPECT_EQ(moving->points.size(), 2u);
    auto stranger = Probe::make(true);
    EXPECT_EQ(list->remove(stranger), stranger);
    EXPECT_EQ(list->get_count(), 2);
    list->remove(moving);
    EXPECT_EQ(list->get_count(), 0);

    // removeAt wraps by the count, keeping the sign of the index.
    struct Case {
        int index;
        int removed;  // position removed, -1 for none
    };
    for (auto c : {Case{0, 0}, Case{5, 2}, Case{-3, 0}, Case{-1, -1}}) {
        list->removeAll();
        std::shared_ptr<Probe> kids[3] = {Probe::make(false), Probe::make(false), Probe::make(true)};
        for (auto& k : kids) list->add(k);
        list->removeAt(c.index);
        EXPECT_EQ(list->get_count(), c.removed < 0 ? 3 : 2) << c.index;
        if (c.removed >= 0) {
            for (int i = 0; i < list->get_count(); ++i) EXPECT_NE(list->get(i), kids[c.removed]) << c.index;
        }
        EXPECT_EQ(list->active, c.removed != 2) << c.index;
    }
    EXPECT_EQ(list->get(0), list->get_children()[0]);
    EXPECT_THROW(list->get(3), std::runtime_error);
    try {
        list->get(-1);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Index out of bounds.");
    }
    list->removeAll();
    list->removeAt(0);  // empty: nothing
    EXPECT_EQ(list->get_count(), 0);
    EXPECT_FALSE(list->active);
}

// A list that held itself, directly or through a list it holds, would update, draw and tint
// for ever: such an add is refused and changes nothing. One list held by two others is fine.
TEST_F(GraphiclistTest, AListCannotHoldItself) {
    auto inner = Graphiclist::create(), shared = Graphiclist::create();
    list->add(inner);
    inner->add(shared);
    list->add(shared);
    EXPECT_THROW(list->add(list), std::invalid_argument);
    EXPECT_THROW(shared->add(list), std::invalid_argument);
    EXPECT_THROW(inner->add(inner), std::invalid_argument);
    EXPECT_EQ(list->get_count(), 2);
    EXPECT_EQ(shared->get_count(), 0);
    // An entity stacking its own list of pictures onto itself.
    rovurivo::Entity e;
    e.addGraphic(Probe::make(false));
    e.addGraphic(Probe::make(false));
    EXPECT_THROW(e.addGraphic(e.get_graphic()), std::invalid_argument);
    e.render(*camera);
}

TEST_F(GraphiclistTest, RenderHandsPointsAndCameraToChildren) {
    auto rel = Probe::make(false), abs = Probe::make(false), hidden = Probe::make(true);
    abs->relative = false;
    hidden->set_visible(false);
    list->add(rel);
    list->add(abs);
    list->add(hidden);
    list->x = 10;
    list->y = 5;
    list->scrollX = 0.5;
    list->scrollY = 0;
    camera->x = 200;
    camera->y = 80;
    list->doRender({100, 50}, *camera);
    ASSERT_EQ(rel->points.size(), 1u);
    EXPECT_EQ(rel->points[0].x, 110);
    EXPECT_EQ(rel->points[0].y, 55);
    EXPECT_EQ(abs->points[0].x, 0);
    EXPECT_EQ(rel->cameras[0].x, 100);
    EXPECT_EQ(rel->cameras[0].y, 0);
    EXPECT_TRUE(hidden->points.empty());
    list->update();
    EXPECT_EQ(hidden->updates, 1);  // invisible but active: still updated
    EXPECT_EQ(camera->x, 200);
    EXPECT_EQ(camera->y, 80);

    // Snapping takes each term to the pixel grid on its own.
    list->removeAll();
    list->add(rel);
    rel->points.clear();
    list->x = 0.2;
    list->y = 0;
    camera->pixelSnapping = true;
    camera->scale = 2;
    list->doRender({10.3, 0}, *camera);
    EXPECT_EQ(rel->points[0].x, 10);

    // A zoom of 0 must not leave the camera moved to a non-number.
    camera->scale = 0;
    list->doRender({0, 0}, *camera);
    EXPECT_EQ(camera->x, 200);
}

TEST_F(GraphiclistTest, AlphaColourAndDestroyReachNestedParts) {
    auto inner = Graphiclist::create();
    auto a = Image::create(RecordingRegion::create(4, 4)), b = Image::create(RecordingRegion::create(4, 4));
    inner->add(b);
    list->add(a);
    list->add(inner);
    EXPECT_EQ(list->set_alpha(0.5), 0.5);
    EXPECT_EQ(list->set_color(static_cast<std::int32_t>(0xFF123456u)), 0x123456);
    for (Graphic* g : {static_cast<Graphic*>(a.get()), static_cast<Graphic*>(b.get()), static_cast<Graphic*>(inner.get())}) {
        EXPECT_EQ(g->alpha, 0.5);
        EXPECT_EQ(g->color, 0x123456);
    }
    EXPECT_EQ(list->set_alpha(7), 1);
    auto late = Image::create(RecordingRegion::create(4, 4));
    list->add(late);
    EXPECT_EQ(late->alpha, 1);
    EXPECT_EQ(late->color, 0xFFFFFF);

    auto probe = Probe::make(false);
    list->add(probe);
    list->add(probe);
    list->destroy();
    EXPECT_EQ(probe->destroys, 2);
    EXPECT_EQ(list->get_count(), 5);
}

// A child that takes itself (the last reference to it) out of its list while being updated or
// drawn, and adds a new child: the walk goes on safely and visits the new child.
struct Leaver : Graphic {
    Graphiclist* list = nullptr;
    std::shared_ptr<Probe> newcomer = Probe::make(true);
    void leave() {
        list->add(newcomer);
        list->remove(self<Graphic>());
    }
    void update() override { leave(); }
    void render(const Vector2&, Camera&) override { leave(); }
};

TEST_F(GraphiclistTest, ChildrenThatChangeTheListDuringAWalk) {
    for (bool drawing : {false, true}) {
        list->removeAll();
        auto leaver = std::make_shared<Leaver>();
        leaver->active = true;
        leaver->list = list.get();
        auto newcomer = leaver->newcomer;
        list->add(leaver);
        leaver.reset();  // the list holds the only reference
        if (drawing)
            list->doRender({0, 0}, *camera);
        else
            list->update();
        EXPECT_EQ(list->get_count(), 1) << drawing;
        EXPECT_EQ(list->get(0), newcomer) << drawing;
    }
}

// ---- NineSlice

struct NineSliceTest : graphicstest::EngineState {
    std::shared_ptr<RecordingRegion> source = RecordingRegion::create(32, 24);
    std::shared_ptr<NineSlice> nine = NineSlice::create(source, 9, 6, 9, 6);

    std::vector<std::shared_ptr<Image>> segments() const {
        return {nine->topL, nine->topC, nine->topR, nine->medL, nine->medC, nine->medR, nine->botL, nine->botC, nine->botR};
    }
};

TEST_F(NineSliceTest, PiecesOfTheSource) {
    const double pieces[9][4] = {{0, 0, 9, 9},  {9, 0, 17, 9},  {26, 0, 6, 9},  {0, 9, 9, 9},  {9, 9, 17, 9},
                                 {26, 9, 6, 9}, {0, 18, 9, 6}, {9, 18, 17, 6}, {26, 18, 6, 6}};
    auto segs = segments();
    for (int i = 0; i < 9; ++i) {
        auto r = std::dynamic_pointer_cast<RecordingRegion>(segs[i]->_region);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->piece.x, pieces[i][0]) << i;
        EXPECT_EQ(r->piece.y, pieces[i][1]) << i;
        EXPECT_EQ(segs[i]->get_width(), pieces[i][2]) << i;
        EXPECT_EQ(segs[i]->get_height(), pieces[i][3]) << i;
    }
    EXPECT_EQ(nine->_sliceRect.x, 9);
    EXPECT_EQ(nine->_sliceRect.width, 26);
    EXPECT_EQ(nine->_sliceRect.height, 18);
    EXPECT_EQ(nine->width, 32);
    EXPECT_EQ(nine->height, 24);
    EXPECT_THROW(NineSlice::create(nullptr), std::runtime_error);
}

TEST_F(NineSliceTest, LayoutBelowAtAndAboveTheBorderSum) {
    struct Case {
        double width, screenScale;
        bool scaleBorder;
        double colX[3];    // x of the left, centre and right columns
        double scaleX[3];  // scaleX of topL, topC, topR
    };
    const Case cases[] = {
        {100, 1, false, {0, 9, 94}, {1, 5, 1}},
        {15, 1, false, {0, 9, 9}, {1, 0, 1}},             // exactly the borders: no centre
        {10, 1, false, {0, 9, 4}, {1, -5.0 / 17, 1}},     // below: the right column starts inside the left
        {100, 2, false, {0, 4.5, 97}, {0.5, 92.5 / 17, 0.5}},
        {100, 2, true, {0, 9, 94}, {1, 5, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " screen " << c.screenScale << " scaleBorder "
                                        << c.scaleBorder);
        screenScale(c.screenScale);
        nine->width = c.width;
        nine->height = 50;
        nine->scaleBorder = c.scaleBorder;
        nine->doRender({0, 0}, *camera);
        EXPECT_DOUBLE_EQ(nine->topL->x, c.colX[0]);
        EXPECT_DOUBLE_EQ(nine->topC->x, c.colX[1]);
        EXPECT_DOUBLE_EQ(nine->topR->x, c.colX[2]);
        EXPECT_DOUBLE_EQ(nine->topL->scaleX, c.scaleX[0]);
        EXPECT_DOUBLE_EQ(nine->topC->scaleX, c.scaleX[1]);
        EXPECT_DOUBLE_EQ(nine->topR->scaleX, c.scaleX[2]);
    }
    screenScale(1);
    nine->width = 100;
    nine->scaleBorder = false;
    nine->doRender({0, 0}, *camera);
    EXPECT_DOUBLE_EQ(nine->medL->y, 9);
    EXPECT_DOUBLE_EQ(nine->botL->y, 44);
    EXPECT_DOUBLE_EQ(nine->medC->scaleY, 35.0 / 9);

    // Snapped at a screen scale of 1.5, a border of 9 covers 8 screen pixels.
    camera->pixelSnapping = true;
    camera->scale = 1.5;
    nine->doRender({0, 0}, *camera);
    EXPECT_NEAR(nine->topL->scaleX, 8.0 / 1.5 / 9, 1e-12);
}

TEST_F(NineSliceTest, ClipCentreAndTint) {
    nine->width = 100;
    nine->height = 50;
    nine->set_clipRect(std::make_shared<Rectangle>(10, 5, 50, 20));
    nine->drawCenter = false;
    source->calls->clear();
    nine->doRender({0, 0}, *camera);
    EXPECT_EQ(source->calls->size(), 8u);  // no centre
    // Each segment's clip is the nine-slice's one measured from the segment (topC, at x 9,
    // gets x 1), so on the screen every segment is cut by the same rectangle.
    for (const auto& call : *source->calls) {
        ASSERT_TRUE(call.clip);
        EXPECT_EQ(call.clip->x, 10);
        EXPECT_EQ(call.clip->y, 5);
        EXPECT_EQ(call.clip->width, 50);
    }
    EXPECT_FALSE(nine->medC->get_clipRect());
    nine->set_clipRect(nullptr);
    nine->doRender({0, 0}, *camera);
    EXPECT_FALSE(nine->topC->get_clipRect());

    // A piece without pixels (borders left out) covers no area instead of dividing by 0.
    auto plain = NineSlice::create(source);
    plain->width = 64;
    plain->doRender({0, 0}, *camera);
    EXPECT_EQ(plain->topL->scaleX, 0);
    EXPECT_EQ(plain->medC->scaleX, 2);

    EXPECT_EQ(nine->set_alpha(1.5), 1);
    EXPECT_EQ(nine->alpha, 1.5);
    EXPECT_EQ(nine->botR->alpha, 1);
    EXPECT_EQ(nine->set_color(static_cast<std::int32_t>(0x7F00FF00u)), 0x00FF00);
    EXPECT_EQ(nine->color, static_cast<std::int32_t>(0x7F00FF00u));
    EXPECT_EQ(nine->topL->color, 0x00FF00);
    nine->medC = nullptr;  // a caller's null segment is skipped everywhere
    EXPECT_EQ(nine->set_alpha(0.5), 0.5);
    nine->doRender({0, 0}, *camera);
    nine->width = 25;
    nine->height = 10;
    nine->centerOrigin();
    EXPECT_EQ(nine->originX, 12.5);
    EXPECT_EQ(nine->originY, 5);
}

}  // namespace
