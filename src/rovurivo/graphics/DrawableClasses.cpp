// The by-name tables of the drawable graphics. Scripts and by-name tools reach these members
// through the class registry; the engine and the game use the typed C++ members.

#include "rovurivo/graphics/DrawableClasses.hpp"

#include <stdexcept>

#include "dynamic/Registry.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/NineSlice.hpp"
#include "rovurivo/graphics/Spritemap.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"
#include "rovurivo/graphics/tile/Backdrop.hpp"

namespace rovurivo::graphics {

using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;

namespace {

// A picture source given by name: an asset id, a region, a tile atlas (its tile 0) or a list
// of asset ids.
SourceRegion regionArg(const Dynamic& v, const char* fn) {
    // Null passes through as no region, so a caller that cannot do without a picture has to check
    // the result, as the Backdrop factory does.
    if (v.isNull()) return nullptr;
    if (v.isString()) return ImageType(v.toString()).region();
    if (auto r = v.asObject<atlas::IAtlasRegion>()) return r;
    if (auto t = v.asObject<atlas::TileAtlas>()) return ImageType(t).region();
    if (auto a = v.asArray()) {
        // The ids are all gathered before the ImageType is built, so one bad element, a null
        // included, refuses the whole list before any picture is looked up.
        std::vector<std::string> ids;
        for (const auto& item : *a) {
            if (!item.isString()) throw dynamic::Error(std::string(fn) + ": a picture list holds asset ids only");
            ids.push_back(item.toString());
        }
        return ImageType(ids).region();
    }
    // Numbers, booleans and objects of other classes end here; fn puts the caller's name in front,
    // as in "Image: the source is not a picture".
    throw dynamic::Error(std::string(fn) + ": the source is not a picture");
}

// Stricter than regionArg: null has no branch of its own, so a missing sheet ends in the error
// below.
std::shared_ptr<atlas::TileAtlas> tilesArg(const Dynamic& v, const char* fn) {
    if (v.isString()) return TileType(v.toString()).atlas();
    if (auto t = v.asObject<atlas::TileAtlas>()) return t;
    throw dynamic::Error(std::string(fn) + ": the source is not a sprite sheet");
}

// A rectangle given as anything with x, y, width and height; null for none.
std::shared_ptr<math::Rectangle> rectArg(const Dynamic& v) {
    if (v.isNull()) return nullptr;
    // The four numbers are copied into a new rectangle, so later changes to the script's object do
    // not reach the graphic.
    return std::make_shared<math::Rectangle>(dynamic::get(v, "x").toFloat(), dynamic::get(v, "y").toFloat(),
                                             dynamic::get(v, "width").toFloat(), dynamic::get(v, "height").toFloat());
}

// Gives a copy with the same four keys that rectArg reads, so a script can pass the record back as
// a rectangle, but writing to it does not move the original.
Dynamic rectRecord(const math::Rectangle& r) {
    return Dynamic::record({{"x", Dynamic(r.x)}, {"y", Dynamic(r.y)}, {"width", Dynamic(r.width)},
                            {"height", Dynamic(r.height)}});
}

// Null counts as an empty list, while any other value that is not a list is refused. The elements
// are converted with toInt and not checked for their type.
std::vector<std::int32_t> framesArg(const Dynamic& v, const char* fn) {
    std::vector<std::int32_t> frames;
    if (v.isNull()) return frames;
    auto a = v.asArray();
    if (!a) throw dynamic::Error(std::string(fn) + ": the frames are not a list");
    for (const auto& item : *a) frames.push_back(item.toInt());
    return frames;
}

// Builds a new array on each call; a script that edits it leaves the C++ vector as it was.
Dynamic framesRecord(const std::vector<std::int32_t>& frames) {
    std::vector<Dynamic> items;
    for (auto f : frames) items.emplace_back(f);
    return Dynamic::array(std::move(items));
}

// A boolean argument that defaults when it is left out (or null).
bool flag(Args a, std::size_t i, bool otherwise) {
    const Dynamic& v = arg(a, i);
    // Only null selects the default, so an explicit false is kept: Spritemap.add with false as its
    // fourth argument passes false, and without that argument passes true.
    return v.isNull() ? otherwise : v.toBool();
}
// The counterpart of flag for numbers: an explicit 0 is kept, so createRect with 0 as its fourth
// argument passes 0, and without it passes 1.
double number(Args a, std::size_t i, double otherwise) {
    const Dynamic& v = arg(a, i);
    return v.isNull() ? otherwise : v.toFloat();
}

}  // namespace

// Each chain below ties a class name to a C++ type, its base and its members. Members whose
// arguments all map directly are bound by pointer; lambdas stand where an argument may be left
// out, needs one of the converters above or deserves its own error text. A property given only a
// getter has no writer here, which keeps derived values such as frameCount from being set by name.
void registerDrawableClasses(dynamic::Registry& r) {
    r.klass<Image>("rovurivo.graphics.Image")
        .extends("rovurivo.Graphic")
        .factory([](Args a) -> dynamic::ObjectPtr {
            // Both arguments may be left out: the image is then created with a null region and a
            // null rectangle.
            return Image::create(regionArg(arg(a, 0), "Image"), rectArg(arg(a, 1)));
        })
        .field("angle", &Image::angle)
        .field("scale", &Image::scale)
        .field("scaleX", &Image::scaleX)
        .field("scaleY", &Image::scaleY)
        .field("flipX", &Image::flipX)
        .field("flipY", &Image::flipY)
        .property("_sourceRect", [](Image& i) { return i._sourceRect ? rectRecord(*i._sourceRect) : Dynamic(); })
        .property("_region", [](Image& i) { return Dynamic(i._region); },
                  [](Image& i, const Dynamic& v) { i._region = regionArg(v, "Image._region"); })
        .property("width", &Image::get_width)
        .property("height", &Image::get_height)
        .property("scaledWidth", &Image::get_scaledWidth, &Image::set_scaledWidth)
        .property("scaledHeight", &Image::get_scaledHeight, &Image::set_scaledHeight)
        .method("init", &Image::init)
        .method("centerOrigin", &Image::centerOrigin)
        .method("centerOO", &Image::centerOO)
        .method("get_width", &Image::get_width)
        .method("get_height", &Image::get_height)
        .method("get_scaledWidth", &Image::get_scaledWidth)
        .method("set_scaledWidth", &Image::set_scaledWidth)
        .method("get_scaledHeight", &Image::get_scaledHeight)
        .method("set_scaledHeight", &Image::set_scaledHeight)
        .method("toString", &Image::toString)
        .staticMethod("createRect", [](Args a) -> Dynamic {
            // The third argument is tested for null and not for 0, because 0 is a usable colour:
            // left out it becomes 0xFFFFFF, given as 0 it stays 0.
            return Dynamic(Image::createRect(arg(a, 0).toInt(), arg(a, 1).toInt(),
                                             arg(a, 2).isNull() ? 0xFFFFFF : arg(a, 2).toInt(), number(a, 3, 1)));
        })
        .staticMethod("createCircle", [](Args a) -> Dynamic {
            // A circle takes one size where the rectangle takes two, so the colour and the last
            // number each sit one place earlier than in createRect.
            return Dynamic(Image::createCircle(arg(a, 0).toInt(), arg(a, 1).isNull() ? 0xFFFFFF : arg(a, 1).toInt(),
                                               number(a, 2, 1)));
        });

    // This chain has no factory, so it offers no way to construct an animation by name. frames
    // goes out as a copy and frameCount was fixed at construction, so editing the copied list
    // changes neither.
    r.klass<Animation>("rovurivo.graphics.Animation")
        .property("frames", [](Animation& an) { return framesRecord(an.frames); })
        .readonlyField("frameRate", &Animation::frameRate)
        .readonlyField("frameCount", &Animation::frameCount)
        .readonlyField("loop", &Animation::loop)
        .property("parent", [](Animation& an) { return an.parent ? Dynamic(an.parent->self<Spritemap>()) : Dynamic(); })
        .method("play", [](Animation& an, Args a) -> Dynamic {
            // The script gets null back whether or not anything was played, since Animation::play
            // returns silently when its sprite map is gone.
            an.play(flag(a, 0, false), flag(a, 1, false));
            return {};
        })
        .method("getFirstFrame", &Animation::getFirstFrame)
        .method("getLastFrame", &Animation::getLastFrame);

    r.klass<Spritemap>("rovurivo.graphics.Spritemap")
        .extends("rovurivo.graphics.Image")
        .factory([](Args a) -> dynamic::ObjectPtr {
            // The sheet is converted while the arguments are being prepared, so a bad source
            // throws before any sprite map is created.
            return Spritemap::create(tilesArg(arg(a, 0), "Spritemap"), arg(a, 1).toInt(), arg(a, 2).toInt());
        })
        .field("complete", &Spritemap::complete)
        .field("rate", &Spritemap::rate)
        .field("reverse", &Spritemap::reverse)
        .property("currentAnimation", [](Spritemap& s) { return Dynamic(s.currentAnimation); })
        .property("frame", &Spritemap::get_frame, &Spritemap::set_frame)
        .property("index", &Spritemap::get_index, &Spritemap::set_index)
        .property("frameCount", &Spritemap::get_frameCount)
        .property("columns", &Spritemap::get_columns)
        .property("rows", &Spritemap::get_rows)
        .readonlyField("_index", &Spritemap::_index)
        .readonlyField("_timer", &Spritemap::_timer)
        .method("add", [](Spritemap& s, Args a) -> Dynamic {
            // A rate left out is passed as 0, the value Animation's constructor replaces with the
            // engine's assigned rate. A null frame list becomes an empty one, and the last flag
            // defaults to true.
            return Dynamic(s.add(arg(a, 0).toString(), framesArg(arg(a, 1), "Spritemap.add"), number(a, 2, 0),
                                 flag(a, 3, true)));
        })
        .method("exists", [](Spritemap& s, Args a) -> Dynamic { return Dynamic(s.exists(arg(a, 0).toString())); })
        .method("remove", [](Spritemap& s, Args a) -> Dynamic { return Dynamic(s.remove(arg(a, 0).toString())); })
        .method("play", [](Spritemap& s, Args a) -> Dynamic {
            // A null name is turned into an empty string here, so toString is never called on the
            // null.
            return Dynamic(s.play(arg(a, 0).isNull() ? std::string() : arg(a, 0).toString(), flag(a, 1, false),
                                  flag(a, 2, false)));
        })
        .method("playFrames", [](Spritemap& s, Args a) -> Dynamic {
            // The first flag defaults to true, as in add; the two after it default to false, as in
            // play.
            return Dynamic(s.playFrames(framesArg(arg(a, 0), "Spritemap.playFrames"), number(a, 1, 0),
                                        flag(a, 2, true), flag(a, 3, false), flag(a, 4, false)));
        })
        .method("playAnimation", [](Spritemap& s, Args a) -> Dynamic {
            // The cast gives null for a missing argument as well as for an object of another
            // class, so both get the same named error instead of a null animation reaching
            // playAnimation.
            auto anim = arg(a, 0).asObject<Animation>();
            if (!anim) throw dynamic::Error("Spritemap.playAnimation: argument 1 is not an animation");
            // Animation::play ends in this same method, but there the sprite map is the
            // animation's parent, while here it is the one the script called.
            return Dynamic(s.playAnimation(anim, flag(a, 1, false), flag(a, 2, false)));
        })
        .method("restart", &Spritemap::restart)
        .method("stop", [](Spritemap& s, Args a) -> Dynamic {
            // stop returns nothing to the script; the wrapper is there to let the flag be left
            // out, which means false.
            s.stop(flag(a, 0, false));
            return {};
        })
        .method("randFrame", &Spritemap::randFrame)
        .method("getFrameColRow", &Spritemap::getFrameColRow)
        .method("setFrameColRow", &Spritemap::setFrameColRow)
        .method("setAnimFrame", [](Spritemap& s, Args a) -> Dynamic {
            s.setAnimFrame(arg(a, 0).toString(), arg(a, 1).toInt());
            return {};
        })
        .method("update", &Spritemap::update)
        .method("toString", &Spritemap::toString);

    // The registered name differs from the C++ type name: scripts find Graphiclist as
    // BaseGraphicList, so renaming the C++ class must not touch this string.
    r.klass<Graphiclist>("rovurivo.graphics.BaseGraphicList")
        .extends("rovurivo.Graphic")
        .factory([](Args a) -> dynamic::ObjectPtr {
            auto list = Graphiclist::create();
            // Without an argument, or with one that is not a list, the new graphic list stays
            // empty. An element that is not a graphic reaches add as a null pointer.
            if (auto items = arg(a, 0).asArray())
                for (const auto& item : *items) list->add(item.asObject<Graphic>());
            return list;
        })
        .property("children", [](Graphiclist& l) {
            // The array is new on each read but its elements are the children themselves: a script
            // can change a child through it, while adding to the array does not add to the graphic
            // list.
            std::vector<Dynamic> items;
            for (const auto& g : l.get_children()) items.emplace_back(g);
            return Dynamic::array(std::move(items));
        })
        .property("count", &Graphiclist::get_count)
        .method("add", [](Graphiclist& l, Args a) -> Dynamic { return Dynamic(l.add(arg(a, 0).asObject<Graphic>())); })
        .method("remove", [](Graphiclist& l, Args a) -> Dynamic {
            // A value that is not a graphic is passed on as a null pointer; this wrapper raises no
            // error of its own.
            return Dynamic(l.remove(arg(a, 0).asObject<Graphic>()));
        })
        .method("removeAt", &Graphiclist::removeAt)
        .method("removeAll", &Graphiclist::removeAll)
        .method("get", [](Graphiclist& l, Args a) -> Dynamic { return Dynamic(l.get(arg(a, 0).toInt())); })
        .method("updateCheck", &Graphiclist::updateCheck);

    // The nine segment fields, topL to botR, carry the NullOnMismatch tag, unlike the plain size
    // and flag fields. source and _sliceRect can only be read, and _sliceRect is handed out as a
    // copy.
    r.klass<NineSlice>("rovurivo.graphics.NineSlice")
        .extends("rovurivo.Graphic")
        .factory([](Args a) -> dynamic::ObjectPtr {
            // A null source is let through to create here, unlike in the Backdrop factory.
            return NineSlice::create(regionArg(arg(a, 0), "NineSlice"), arg(a, 1).toInt(), arg(a, 2).toInt(),
                                     arg(a, 3).toInt(), arg(a, 4).toInt());
        })
        .field("width", &NineSlice::width)
        .field("height", &NineSlice::height)
        .field("scaleBorder", &NineSlice::scaleBorder)
        .field("drawCenter", &NineSlice::drawCenter)
        .property("source", [](NineSlice& n) { return Dynamic(n.source); })
        .field("topL", &NineSlice::topL, dynamic::NullOnMismatch{})
        .field("topC", &NineSlice::topC, dynamic::NullOnMismatch{})
        .field("topR", &NineSlice::topR, dynamic::NullOnMismatch{})
        .field("medL", &NineSlice::medL, dynamic::NullOnMismatch{})
        .field("medC", &NineSlice::medC, dynamic::NullOnMismatch{})
        .field("medR", &NineSlice::medR, dynamic::NullOnMismatch{})
        .field("botL", &NineSlice::botL, dynamic::NullOnMismatch{})
        .field("botC", &NineSlice::botC, dynamic::NullOnMismatch{})
        .field("botR", &NineSlice::botR, dynamic::NullOnMismatch{})
        .property("_sliceRect", [](NineSlice& n) { return rectRecord(n._sliceRect); })
        .method("getSegment", [](NineSlice&, Args a) -> Dynamic {
            // getSegment is static in C++ but registered as an instance method, so a script needs
            // a NineSlice to call it on; that object is ignored and the result depends on the
            // arguments alone.
            return Dynamic(NineSlice::getSegment(regionArg(arg(a, 0), "NineSlice.getSegment"), arg(a, 1).toInt(),
                                                 arg(a, 2).toInt(), arg(a, 3).toInt(), arg(a, 4).toInt()));
        });

    r.klass<tile::Backdrop>("rovurivo.graphics.tile.Backdrop")
        .extends("rovurivo.Graphic")
        .factory([](Args a) -> dynamic::ObjectPtr {
            auto region = regionArg(arg(a, 0), "Backdrop");
            // regionArg returns null for a missing source without complaint, so the check has to
            // stand before create, which would otherwise be handed the null region.
            if (!region) throw dynamic::Error("Backdrop: a backdrop needs a picture to repeat");
            // Both repeat flags default to true, so a script must pass false to turn one off; to
            // reach the second alone, it can pass null for the first.
            return tile::Backdrop::create(region, flag(a, 1, true), flag(a, 2, true));
        })
        .field("scale", &tile::Backdrop::scale)
        .field("scaleX", &tile::Backdrop::scaleX)
        .field("scaleY", &tile::Backdrop::scaleY)
        .property("_region", [](tile::Backdrop& b) { return Dynamic(b._region); })
        .readonlyField("_width", &tile::Backdrop::_width)
        .readonlyField("_height", &tile::Backdrop::_height)
        .property("_repeatX", &tile::Backdrop::get_repeatX)
        .property("_repeatY", &tile::Backdrop::get_repeatY);
}

}  // namespace rovurivo::graphics
