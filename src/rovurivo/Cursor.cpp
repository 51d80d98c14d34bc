// The picture cursor: follows the mouse each update and draws in window pixels; its members by
// name.

#include "rovurivo/Cursor.hpp"

#include <stdexcept>

#include "dynamic/Registry.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"

namespace rovurivo {

namespace {

// An image of the source with no clip rectangle, smoothed.
std::shared_ptr<Graphic> makeImage(const ImageType& source) {
    auto image = Graphic::make<graphics::Image>(source.region(), nullptr);
    image->smooth = true;
    return image;
}

}  // namespace

// Runs after the Entity base is built; the string matches the one registerClass registers.
Cursor::Cursor(const ImageType& image) : Entity(0, 0, makeImage(image)) { _class = "rovurivo.Cursor"; }

Cursor::Cursor(std::shared_ptr<Graphic> graphic_) : Entity(0, 0, std::move(graphic_)) { _class = "rovurivo.Cursor"; }

void Cursor::update() {
    Entity::update();
    if (!get_scene()) return;
    set_x(get_scene()->get_mouseX());
    set_y(get_scene()->get_mouseY());
}

void Cursor::render(Camera& camera) {
    // A missing graphic, or one that is not an image, fails the cast and reaches Entity::render
    // with its own scale untouched.
    if (auto image = std::dynamic_pointer_cast<graphics::Image>(get_graphic())) {
        // The inverse cancels the camera's scaling: at a screen scale of 2 the image gets 0.5, so
        // 32 source pixels still cover 32 on the screen. It is written on each render, so a scale
        // set on the image elsewhere lasts only until the next draw.
        image->scaleX = 1 / camera.get_screenScaleX();
        image->scaleY = 1 / camera.get_screenScaleY();
    }
    Entity::render(camera);
}

void Cursor::registerClass(dynamic::Registry& registry) {
    using dynamic::Args;
    using dynamic::Dynamic;
    registry.klass<Cursor>("rovurivo.Cursor")
        .extends("rovurivo.Entity")
        .factory([](Args a) -> dynamic::ObjectPtr {
            // The sources are tried in turn (string, region, tile atlas) and the first that fits
            // wins; a value of another kind falls through to the throw. The constructor that takes
            // a Graphic is not offered by name.
            const Dynamic& src = dynamic::arg(a, 0);
            if (auto s = src.stringPtr()) return std::make_shared<Cursor>(ImageType(*s));
            if (auto r = src.asObject<graphics::atlas::IAtlasRegion>()) return std::make_shared<Cursor>(ImageType(r));
            if (auto t = src.asObject<graphics::atlas::TileAtlas>()) return std::make_shared<Cursor>(ImageType(t));
            throw dynamic::Error("new rovurivo.Cursor: argument 1 is not a picture source");
        })
        .method("show", &Cursor::show)
        .method("hide", &Cursor::hide)
        .method("update", &Cursor::update)
        .method("render", [](Cursor& c, Args a) -> Dynamic {
            auto cam = dynamic::arg(a, 0).asObject<Camera>();
            if (!cam) throw dynamic::Error("Cursor.render: argument 1 is not a camera");
            c.render(*cam);
            return {};
        });
}

}  // namespace rovurivo
