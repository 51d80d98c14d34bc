#pragma once
// What the console widgets share by name: render, whose one argument must be a camera; their
// parts and captions, which they use every update and so must stay objects of their kind (a
// caption a bitmap text); and their ring
// buffers, which they read every update and render, and so must be buffers whose elements they
// can read (samples as numbers, log lines as texts). Anything else is refused with the
// widget's class name rather than drawn through a null camera, text or buffer.

#include <memory>
#include <stdexcept>
#include <string>

#include "dynamic/ClassInfo.hpp"
#include "dynamic/Dynamic.hpp"
#include "dynamic/Object.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"
#include "rovurivo/utils/CircularBuffer.hpp"

namespace rovurivo::debug {

template <class Widget>
dynamic::Dynamic renderByName(Widget& widget, dynamic::Args a, const char* className) {
    const auto camera = dynamic::arg(a, 0).asObject<Camera>();
    if (!camera) throw dynamic::Error(std::string(className) + ".render: argument 1 is not a camera");
    widget.render(*camera);
    return {};
}

inline std::shared_ptr<graphics::text::BitmapText> captionByName(const dynamic::Dynamic& v, const char* className,
                                                                 const char* member) {
    auto text = v.asObject<graphics::text::BitmapText>();
    if (!text)
        throw dynamic::Error(std::string("Cannot write \"") + member + "\" of " + className + ": not a bitmap text");
    return text;
}

// The reader and writer of a part the console or a widget uses at every update (a panel, a
// graph, a picture): written with an object of its class, never with null.
template <class W, class V>
auto partReader(std::shared_ptr<V> W::*member) {
    return [member](W& w) { return w.*member; };
}
template <class W, class V>
auto partWriter(std::shared_ptr<V> W::*member) {
    return [member](W& w, std::shared_ptr<V> v) {
        if (!v) throw std::invalid_argument("it must not be null");
        w.*member = std::move(v);
    };
}

// What a buffer must hold to serve a widget: numbers (samples) or texts (log lines).
enum class BufferUse { Samples, Lines };

// The buffer a value stands for, or the reason it cannot serve (for the caller's error).
inline std::shared_ptr<utils::CircularBufferBase> bufferFor(const dynamic::Dynamic& v, BufferUse use,
                                                            std::string& why) {
    auto buffer = v.asObject<utils::CircularBufferBase>();
    const char* wanted = use == BufferUse::Samples ? "a CircularBuffer of numbers" : "a CircularBuffer of texts";
    if (v.isNull()) {
        why = std::string("it must be ") + wanted + ", not null";
    } else if (!buffer) {
        const dynamic::ClassInfo* cls = v.isObject() ? v.objectPtr()->dynamicClass() : nullptr;
        why = std::string("expected ") + wanted + ", got " +
              (cls ? "an object of " + cls->name() : std::string(v.typeName()));
    } else if (use == BufferUse::Samples ? !buffer->holdsNumbers() : !buffer->holdsTexts()) {
        why = std::string("expected ") + wanted + ", got a CircularBuffer of " + buffer->elementType();
        buffer = nullptr;
    }
    return buffer;
}

// A buffer written to a widget's member by name; refused as "Cannot write" that member.
inline std::shared_ptr<utils::CircularBufferBase> bufferByName(const dynamic::Dynamic& v, BufferUse use) {
    std::string why;
    auto buffer = bufferFor(v, use, why);
    if (!buffer) throw std::invalid_argument(why);
    return buffer;
}

}  // namespace rovurivo::debug
