#pragma once
// A mask made of masks: it collides wherever one of its members does. Its box is the bounding
// box of the members, handed to the entity like any box, so the entity's own box covers every
// member. Members are box masks or their descendants, shared by reference.

#include <cstdint>
#include <memory>
#include <vector>

#include "rovurivo/masks/Hitbox.hpp"

namespace rovurivo::masks {

class Masklist : public Hitbox {
public:
    using MaskPtr = std::shared_ptr<Mask>;

    static void registerClass(dynamic::Registry& registry);

    explicit Masklist(const std::vector<MaskPtr>& masks = {});
    // Members that outlive the list no longer refer to it.
    ~Masklist() override;

    std::vector<MaskPtr> _masks;
    std::vector<MaskPtr> _temp;
    std::int32_t _count = 0;

    std::int32_t get_count() const { return _count; }

    // Appends a member and gives it the list's entity. Raises for null and for a mask that
    // would contain itself.
    MaskPtr add(MaskPtr mask);
    // Takes the mask out (and away from the entity); returns the argument.
    MaskPtr remove(const MaskPtr& mask);
    // Takes out the member at index modulo the count (a negative remainder matches none). A
    // member taken out also leaves the entity, which no longer answers for it.
    void removeAt(std::int32_t index = 0);
    void removeAll();
    // The member at index modulo the count; null for a negative remainder or an empty list.
    MaskPtr getMask(std::int32_t index = 0) const;

    Entity* set_parent(Entity* value) override;
    bool collide(Mask& mask) override;
    bool collideMasklist(Mask& other) override;
    void debugDraw(Camera& camera) override;
    // Recomputes the bounding box of the members, then hands it on.
    void update() override;

private:
    static void clearArray(std::vector<MaskPtr>& array);
};

}  // namespace rovurivo::masks
