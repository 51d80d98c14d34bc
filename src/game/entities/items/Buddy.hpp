#pragma once
// The buddy a buddy item brings in: for LIFETIME seconds of game time it circles the player and
// fires an aimed bullet that hurts enemies at the first enemy within reach, at most one shot per
// RELOAD_TIME seconds of clock time; then it leaves.

#include <memory>
#include <vector>

#include "game/entities/items/InGameItem.hpp"

namespace rovurivo {
class Tween;
}

namespace entities::items {

class Buddy : public InGameItem {
public:
    static constexpr double LIFETIME = 15.0;
    static constexpr double MIN_DIST = 200.0;
    static constexpr double RELOAD_TIME = 0.1;

    explicit Buddy(const std::shared_ptr<Player>& _owner);

    double timeBase = 0.0;
    // The enemies of the last scan; kept for the buddy's life and emptied before each scan.
    std::vector<std::shared_ptr<rovurivo::Entity>> ents;

    // Starts the life-time alarm and makes the first scan shoot at once. The picture and the
    // box stay where the constructor put them (not centred).
    void added() override;
    // Stops the life-time alarm, so that it never reaches a buddy that has left.
    void removed() override;
    void update() override;

    // The platform's clock in seconds.
    static double now();

private:
    void fire(const rovurivo::Entity& target);
    std::shared_ptr<rovurivo::Tween> _alarm;
};

}  // namespace entities::items
