#pragma once
// What the item entities and the bomb need of the things they hit: an "enemy" that takes
// damage and has hit points, and a "mine" that can be set off. The enemies implement these;
// an entity of those types that does not is left alone.

namespace entities::items {

class IHurtable {
public:
    virtual ~IHurtable() = default;
    // The hit points left.
    virtual double get_HP() const = 0;
    // A hit of `damage`; ignored while the enemy is still flashing from its last hit.
    virtual void hurt(double damage) = 0;
};

class IDetonable {
public:
    virtual ~IDetonable() = default;
    // Explodes and leaves the scene.
    virtual void die() = 0;
};

}  // namespace entities::items
