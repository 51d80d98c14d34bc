#pragma once
// The convex polygon mask: points in its own frame (the entity's position plus the box offset),
// turned about an origin point, with one unit normal per edge direction for separating-axis
// tests. The inherited box becomes the points' bounding box, handed to the entity or the list.

#include <cstdint>
#include <memory>
#include <vector>

#include "rovurivo/masks/Hitbox.hpp"
#include "rovurivo/math/Projection.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace rovurivo::masks {

class Circle;
class Grid;
class Masklist;

class Polygon : public Hitbox {
public:
    using Points = std::vector<math::Vector2>;

    static void registerClass(dynamic::Registry& registry);

    static constexpr double EPSILON = 1e-9;
    // The most sides createPolygon makes: the duplicate-axis scan compares every pair of axes.
    static constexpr std::int32_t MAX_SIDES = 16384;
    static const math::Vector2 vertical;
    static const math::Vector2 horizontal;
    // Scratch intervals of the bounding box and of the collision tests.
    static math::Projection firstProj;
    static math::Projection secondProj;

    // At least three points ("The polygon needs at least 3 sides."). The origin is shared with
    // the giver (sibling pieces of one outline turn about one point); none gives (0, 0).
    explicit Polygon(Points points, std::shared_ptr<math::Vector2> origin = nullptr)
        : Polygon("rovurivo.masks.Polygon", std::move(points), std::move(origin)) {}

    // One convex polygon per piece of the outline, all sharing origin, in a mask list.
    static std::shared_ptr<Masklist> fromPoints(const Points& points, std::shared_ptr<math::Vector2> origin = nullptr);
    // A regular polygon on the circle of centre (radius, radius), turned by angle degrees.
    static std::shared_ptr<Polygon> createPolygon(std::int32_t sides = 3, double radius = 100, double angle = 0);
    // Points from x0, y0, x1, y1, ...; an odd count gives the last point y 0.
    static std::shared_ptr<Polygon> createFromArray(const std::vector<double>& points);

    std::shared_ptr<math::Vector2> origin;
    double _angle = 0;
    Points _points;
    std::vector<math::Vector2> _axes;
    std::shared_ptr<Entity> _fakeEntity;
    std::shared_ptr<Hitbox> _fakeTileHitbox;

    double get_angle() const { return _angle; }
    double set_angle(double value);
    const Points& get_points() const { return _points; }
    // Raises "The polygon needs at least 3 sides." for fewer than three points.
    const Points& set_points(Points value);

    void rotate(double angleDelta);
    void updateAxes();
    void generateAxes();
    void removeDuplicateAxes();

    void project(const math::Vector2& axis, math::Projection& projection) override;
    void update() override;

    bool collideHitbox(Hitbox& other) override;
    bool collideMask(Mask& other) override;
    bool collidePolygon(Polygon& other);
    bool collideCircle(Circle& circle);
    bool collideGrid(Grid& grid);
    void debugDraw(Camera& camera) override;

    std::int32_t minX = 0;
    std::int32_t minY = 0;
    std::int32_t maxX = 0;
    std::int32_t maxY = 0;

protected:
    Polygon(std::string className, Points points, std::shared_ptr<math::Vector2> origin);

private:
    // False at the first separating axis. The other mask projects itself; the polygon's interval
    // is moved into the other's frame by (offsetX, offsetY).
    bool separatingAxes(Mask& other, double offsetX, double offsetY, bool boxAxes, const Polygon* otherPolygon);
};

}  // namespace rovurivo::masks
