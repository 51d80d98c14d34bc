// The mask list: the bounding box of its members handed to the entity, removing and
// indexing members, members that outlive the list, refused members, and collisions by member.
#include <stdexcept>

#include "Fixture.hpp"
#include "rovurivo/masks/Hitbox.hpp"
#include "rovurivo/masks/Masklist.hpp"

using namespace rovurivo;
using masks::Hitbox;
using masks::Masklist;

namespace maskstest {
namespace {

class MasklistTest : public Fixture {
protected:
    using Masks = std::vector<std::shared_ptr<Mask>>;
    static std::shared_ptr<Hitbox> box(int w, int h, int x, int y) { return std::make_shared<Hitbox>(w, h, x, y); }
};

TEST_F(MasklistTest, BoundingBoxIsHandedToTheEntity) {
    auto list = std::make_shared<Masklist>(Masks{box(10, 10, 0, 0), box(10, 10, 30, 5)});
    EXPECT_EQ(list->_x, 0);
    EXPECT_EQ(list->_y, 0);
    EXPECT_EQ(list->_width, 40);
    EXPECT_EQ(list->_height, 15);
    auto e = entityAt(0, 0, list);
    EXPECT_EQ(e->width, 40);
    EXPECT_EQ(e->height, 15);

    auto other = std::make_shared<Masklist>(Masks{box(5, 5, -5, -5), box(5, 5, 10, 10)});
    auto f = entityAt(0, 0, other);
    EXPECT_EQ(f->originX, 5);
    EXPECT_EQ(f->originY, 5);
    // Members share the list's entity; a write to the list's box is undone at once.
    EXPECT_EQ(other->getMask(0)->get_parent(), f.get());
    other->set_x(50);
    EXPECT_EQ(other->_x, -5);
}

TEST_F(MasklistTest, RemovalKeepsOrderAndBounds) {
    auto a = box(10, 10, 0, 0), b = box(10, 10, 20, 0), c = box(10, 10, 40, 0);
    auto list = std::make_shared<Masklist>(Masks{a, b, c});
    auto e = entityAt(0, 0, list);

    list->removeAt(0);
    EXPECT_EQ(list->get_count(), 2);
    EXPECT_EQ(list->getMask(0), b);
    EXPECT_EQ(list->getMask(1), c);
    EXPECT_EQ(a->list, nullptr);
    EXPECT_EQ(a->get_parent(), nullptr);  // it no longer belongs to the entity
    EXPECT_EQ(e->originX, -20);           // the bounds no longer cover it

    list->add(a);
    list->removeAt(4);  // 4 modulo 3 is position 1
    EXPECT_EQ(list->getMask(0), b);
    EXPECT_EQ(list->getMask(1), a);
    list->removeAt(-1);  // a negative remainder matches nothing
    EXPECT_EQ(list->get_count(), 2);

    EXPECT_EQ(list->remove(c), c);  // not a member: nothing changes
    EXPECT_EQ(list->get_count(), 2);
    list->remove(b);
    EXPECT_EQ(list->get_count(), 1);
    EXPECT_EQ(b->list, nullptr);
    EXPECT_EQ(b->get_parent(), nullptr);
    EXPECT_EQ(e->width, 10);  // only a remains
    EXPECT_EQ(e->originX, 0);
}

TEST_F(MasklistTest, IndexingAndEmptyLists) {
    auto a = box(1, 1, 0, 0), b = box(1, 1, 0, 0), c = box(1, 1, 0, 0);
    auto list = std::make_shared<Masklist>(Masks{a, b, c});
    EXPECT_EQ(list->getMask(5), c);
    EXPECT_EQ(list->getMask(-1), nullptr);

    auto e = entityAt(0, 0, list);
    list->removeAll();
    EXPECT_EQ(list->get_count(), 0);
    EXPECT_EQ(a->list, nullptr);
    EXPECT_EQ(list->_x, 2147483647);
    EXPECT_EQ(list->_y, 2147483647);
    EXPECT_EQ(list->_width, 1);
    EXPECT_EQ(list->_height, 1);
    EXPECT_EQ(e->originX, -2147483647);
    EXPECT_EQ(list->getMask(0), nullptr);
    list->removeAt(0);
    EXPECT_EQ(list->get_count(), 0);
}

TEST_F(MasklistTest, MembersOutliveTheirListAndEntity) {
    auto a = box(10, 10, 0, 0), b = box(10, 10, 20, 0);
    {
        auto list = std::make_shared<Masklist>(Masks{a, b});
        auto e = entityAt(0, 0, list);
        list->removeAt(1);
        EXPECT_EQ(b->get_parent(), nullptr);
        list->removeAll();
        EXPECT_EQ(a->get_parent(), nullptr);
        list->add(a);
    }
    // The list and its entity are gone; the member refers to neither.
    EXPECT_EQ(a->list, nullptr);
    EXPECT_EQ(a->get_parent(), nullptr);
    a->set_width(12);
    b->set_width(12);
    EXPECT_EQ(a->_width, 12);
}

TEST_F(MasklistTest, BadMembersAreRefused) {
    auto list = std::make_shared<Masklist>();
    EXPECT_THROW(list->add(nullptr), std::invalid_argument);
    EXPECT_THROW(list->add(list), std::invalid_argument);
    auto outer = std::make_shared<Masklist>(Masks{list});
    EXPECT_THROW(list->add(outer), std::invalid_argument);
    try {
        list->add(std::make_shared<Mask>());
        ADD_FAILURE() << "a plain mask was accepted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid Cast");
    }
}

TEST_F(MasklistTest, CollidesWhereAMemberDoes) {
    auto list = std::make_shared<Masklist>(Masks{box(10, 10, 0, 0), box(10, 10, 50, 0)});
    auto e = entityAt(0, 0, list);
    auto probe = std::make_shared<Hitbox>(4, 4);
    auto p = entityAt(25, 0, probe);
    EXPECT_FALSE(list->collide(*probe));
    EXPECT_FALSE(probe->collide(*list));
    p->set_x(55);
    EXPECT_TRUE(list->collide(*probe));
    EXPECT_TRUE(probe->collide(*list));
    // A plain entity box against the list.
    EXPECT_TRUE(list->collide(*boxEntity(8, 8, 0, 0, 4, 4)->get_HITBOX()));

    auto other = std::make_shared<Masklist>(Masks{box(4, 4, 0, 0), box(4, 4, 30, 0)});
    auto o = entityAt(0, 20, other);
    EXPECT_FALSE(list->collide(*other));
    o->set_y(5);
    EXPECT_TRUE(list->collide(*other));
    EXPECT_TRUE(other->collide(*list));
    EXPECT_TRUE(list->collideMasklist(*other));
}

}  // namespace
}  // namespace maskstest
