// The ring buffer's element conversions and its members by name: the buffer and its shared
// iterator, creation with a bounded capacity, and pushes checked against the element type.

#include "rovurivo/utils/CircularBuffer.hpp"

#include <cmath>

#include "dynamic/Registry.hpp"

namespace rovurivo::utils {

using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;

// ------------------------------------------------------------------ element conversions

std::optional<double> BufferElement<std::optional<double>>::from(const Dynamic& v) {
    // A sample is a number or absent.
    if (v.isNull()) return std::nullopt;
    // Null already left above as an absent sample, so a value that is no number, such as a string,
    // is refused instead of being stored as 0.
    if (!v.isNumber()) dynamic::conversionError(type, v);
    return v.toFloat();
}

// Appends to out; false means the sample is absent and out is untouched, so the caller can tell
// the two apart.
bool BufferElement<std::optional<double>>::text(const std::optional<double>& v, std::string& out) {
    if (!v) return false;
    out += num::toString(*v);
    return true;
}

// Null is refused here, unlike in the optional form: this element type has no absent value.
double BufferElement<double>::from(const Dynamic& v) {
    if (!v.isNumber()) dynamic::conversionError(type, v);
    return v.toFloat();
}

bool BufferElement<double>::text(double v, std::string& out) {
    out += num::toString(v);
    return true;
}

// Takes strings alone and converts nothing: the number 5 is refused, not stored as "5". No return
// follows the refusal, so conversionError must throw.
std::string BufferElement<std::string>::from(const Dynamic& v) {
    if (const std::string* s = v.stringPtr()) return *s;
    dynamic::conversionError(type, v);
}

Dynamic BufferElement<Dynamic>::from(const Dynamic& v) {
    // Objects, lists, records and functions stay out: a buffer holding them could hold itself.
    if (!(v.isNull() || v.isBool() || v.isNumber() || v.isString())) dynamic::conversionError(type, v);
    return v;
}

// A value that is no number gives an empty result instead of an error, since strings, bools and
// null are legal elements here.
std::optional<double> BufferElement<Dynamic>::number(const Dynamic& v) {
    if (!v.isNumber()) return std::nullopt;
    return v.toFloat();
}

bool BufferElement<Dynamic>::text(const Dynamic& v, std::string& out) {
    if (v.isNull()) return false;
    if (const std::string* s = v.stringPtr())
        out += *s;
    else
        out += v.toString();
    return true;
}

// ------------------------------------------------------------------ by name

namespace {

// Both names serve as the registered class name and as the prefix of error texts, which keeps the
// two in step.
constexpr const char* kBuffer = "rovurivo.utils.CircularBuffer";
constexpr const char* kIterator = "rovurivo.utils._CircularBuffer.CircularBufferIterator";

// The capacity of a buffer created by name: a whole number of slots from 1 to the bound.
std::int32_t capacityArg(const Dynamic& v) {
    const std::string head = std::string("new ") + kBuffer + ": the capacity ";
    if (!v.isNumber()) throw dynamic::Error(head + "must be a number, not " + std::string(v.typeName()));
    // Truncation comes before the range check: 3.7 gives 3 slots, while 0.9 becomes 0 and is
    // refused.
    const double c = std::trunc(v.toFloat());
    // Written as a negated range so that NaN, which fails both comparisons, is refused before the
    // cast.
    if (!(c >= 1 && c <= CircularBufferBase::MAX_CAPACITY_BY_NAME))
        throw dynamic::Error(head + "must be from 1 to " + std::to_string(CircularBufferBase::MAX_CAPACITY_BY_NAME) +
                             ", not " + v.toString());
    return static_cast<std::int32_t>(c);
}

// An index argument: a number (null counts as 0).
std::int32_t indexArg(Args a, const char* member) {
    const Dynamic& v = arg(a, 0);
    if (!(v.isNull() || v.isNumber()))
        throw dynamic::Error(std::string(kBuffer) + "." + member + ": the index must be a number, not " +
                             std::string(v.typeName()));
    // Only the type is checked here; an index outside the buffer is left to the method that
    // receives it.
    return v.toInt();
}

// Turns the plain pointer into a shared reference a script can hold. Locking the weak reference
// gives an empty pointer when no shared owner exists, where shared_from_this would throw.
Dynamic bufferObject(const CircularBufferBase* b) {
    if (!b) return {};
    return Dynamic(const_cast<CircularBufferBase*>(b)->weak_from_this().lock());
}

}  // namespace

// Binds the members to the base class, so they reach elements as Dynamic values whatever the
// element type. A buffer created by name holds Dynamic elements.
void CircularBufferBase::registerClass(dynamic::Registry& registry) {
    using B = CircularBufferBase;
    registry.klass<B>(kBuffer)
        .factory([](Args a) { return std::make_shared<CircularBuffer<Dynamic>>(capacityArg(arg(a, 0))); })
        .property("length", [](B& b) { return b.get_length(); })
        .property("maxLength", [](B& b) { return b.get_maxLength(); })
        // Null for an empty buffer.
        .property("first", [](B& b) { return b.valueAt(0); })
        .property("last", [](B& b) { return b.valueAt(b.get_length() - 1); })
        .method("push", [](B& b, Args a) -> Dynamic {
            try {
                b.pushValue(arg(a, 0));
            } catch (const dynamic::Error& e) {
                // The conversion error is thrown again with the class and member in front, so the
                // script sees which call was refused.
                throw dynamic::Error(std::string(kBuffer) + ".push: " + e.what());
            }
            return {};
        })
        .method("pop", [](B& b, Args) { return b.popValue(); })
        .method("get", [](B& b, Args a) { return b.valueAt(indexArg(a, "get")); })
        .method("index", [](B& b, Args a) -> Dynamic { return b.index(indexArg(a, "index")); })
        .method("clear", [](B& b, Args) -> Dynamic {
            b.clear();
            return {};
        })
        .method("iterator", [](B& b, Args) -> Dynamic {
            // Rewinds the buffer's shared iterator before handing it out, so a nested walk over
            // the same buffer also moves the outer one.
            b.iteratorAt(0);
            return Dynamic(b.iteratorObject());
        })
        .method("slice", [](B& b, Args a) -> Dynamic {
            // Copies no elements: slice(2) hands out that same iterator placed at index 2, which
            // disturbs a walk in progress just as iterator does.
            b.iteratorAt(indexArg(a, "slice"));
            return Dynamic(b.iteratorObject());
        });
}

// Registers no factory, so scripts obtain an iterator through a buffer's iterator or slice.
void CircularBufferIteratorBase::registerClass(dynamic::Registry& registry) {
    using I = CircularBufferIteratorBase;
    registry.klass<I>(kIterator)
        .property("buffer", [](I& it) { return bufferObject(it.get_buffer()); })
        .field("i", &I::i)
        .method("hasNext", [](I& it, Args) -> Dynamic { return it.hasNext(); })
        .method("next", [](I& it, Args) -> Dynamic {
            // Must come before advance and valueAt: the position stays put on failure and no null
            // buffer is dereferenced.
            if (!it.get_buffer())
                throw dynamic::Error(std::string(kIterator) + ".next: the buffer it walked is gone");
            // hasNext is not consulted, so past the end the result is whatever valueAt gives for
            // that index.
            return it.get_buffer()->valueAt(it.advance());
        })
        .method("reset", [](I& it, Args a) -> Dynamic {
            const Dynamic& v = arg(a, 0);
            if (!(v.isNull() || v.isNumber()))
                throw dynamic::Error(std::string(kIterator) + ".reset: the index must be a number, not " +
                                     std::string(v.typeName()));
            it.reset(v.toInt());
            return {};
        });
}

}  // namespace rovurivo::utils
