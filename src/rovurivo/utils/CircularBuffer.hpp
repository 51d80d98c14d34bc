#pragma once
// A fixed-capacity ring buffer: pushing onto a full buffer overwrites the oldest element.
// Elements are addressed from the oldest (index 0) to the newest (length - 1); reads outside
// that range give none. The buffer owns one iterator that every walk reuses, so iterating
// allocates nothing (and restarting a walk restarts that one iterator).
//
// A capacity below 1 makes a buffer that holds nothing: pushes are dropped and every read
// gives none, instead of dividing by a zero capacity. `pos` is kept reduced modulo the capacity
// after each overwrite, so it never overflows; the element order is unchanged by that.
//
// By name every buffer, whatever its element type, is one class, "rovurivo.utils.CircularBuffer"
// (CircularBufferBase): its elements cross as dynamic values, and a push of a value its element
// type cannot hold is refused naming that type. A buffer created by name holds plain values
// (numbers, texts, Bool, null), so it can stand for the console's samples and its log lines
// alike and can never hold itself. Its shared iterator is an object a script can keep: once
// the buffer is gone the iterator has nothing left to walk, and reads nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dynamic/Dynamic.hpp"
#include "dynamic/Object.hpp"
#include "num/Numbers.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::utils {

class CircularBufferBase;
template <class T>
class CircularBuffer;

// The buffer's shared iterator: `i` is the index of the next element to return.
class CircularBufferIteratorBase : public dynamic::Object {
public:
    static void registerClass(dynamic::Registry& registry);

    bool hasNext() const;
    void reset(std::int32_t to) { i = to; }
    // The current index; the position advances in every case (wrapping at the 32-bit limit).
    std::int32_t advance() {
        const std::int32_t at = i;
        i = num::add(i, 1);
        return at;
    }
    // The buffer walked, or none once it is gone.
    const CircularBufferBase* get_buffer() const noexcept { return _buffer; }

    std::int32_t i = 0;

protected:
    explicit CircularBufferIteratorBase(const CircularBufferBase& b) : _buffer(&b) {}

private:
    friend class CircularBufferBase;
    // Cleared by the buffer when it goes: an iterator a script kept then walks nothing.
    const CircularBufferBase* _buffer;
};

template <class T>
class CircularBufferIterator final : public CircularBufferIteratorBase {
public:
    explicit CircularBufferIterator(const CircularBuffer<T>& b) : CircularBufferIteratorBase(b) {}

    // The element at the current position (none outside 0 .. length - 1, and none once the
    // buffer is gone); the position advances in every case.
    std::optional<T> next() {
        const std::int32_t at = advance();
        const auto* b = static_cast<const CircularBuffer<T>*>(get_buffer());
        return b ? b->get(at) : std::nullopt;
    }
};

// What every buffer answers by name, whatever its element type.
class CircularBufferBase : public dynamic::Object {
public:
    static void registerClass(dynamic::Registry& registry);
    // The largest capacity a buffer created by name may have: a script cannot make the
    // program set aside more than this many slots at once.
    static constexpr std::int32_t MAX_CAPACITY_BY_NAME = 65536;

    CircularBufferBase(const CircularBufferBase&) = delete;
    CircularBufferBase& operator=(const CircularBufferBase&) = delete;
    ~CircularBufferBase() override {
        if (_iterator) _iterator->_buffer = nullptr;
    }

    std::int32_t get_length() const { return len; }
    std::int32_t get_maxLength() const { return _capacity; }

    // The slot of element i, with no range check (a negative sum gives a negative slot).
    std::int32_t index(std::int32_t i) const {
        if (_capacity < 1) return 0;
        return num::mod(num::add(pos, i), _capacity);
    }
    void clear() {
        len = 0;
        pos = 0;
    }

    // The shared iterator at 0, or at `start`.
    CircularBufferIteratorBase& iteratorAt(std::int32_t start) {
        _iterator->i = start;
        return *_iterator;
    }
    std::shared_ptr<CircularBufferIteratorBase> iteratorObject() const { return _iterator; }

    // The element type's name in errors ("Float", "String").
    virtual const char* elementType() const = 0;
    // Whether the elements read as numbers (a sample) or as texts (a log line).
    virtual bool holdsNumbers() const = 0;
    virtual bool holdsTexts() const = 0;
    // Element i as a dynamic value; null outside 0 .. length - 1.
    virtual dynamic::Dynamic valueAt(std::int32_t i) const = 0;
    // Element i as a number: none outside the range, for null and for what is no number.
    virtual std::optional<double> numberAt(std::int32_t i) const = 0;
    // Appends element i's text form to out; false (nothing appended) for none or null.
    virtual bool appendText(std::int32_t i, std::string& out) const = 0;
    // Pushes a value; one the element type cannot hold fails with dynamic::Error
    // "expected <type>, got <kind>" and changes nothing.
    virtual void pushValue(const dynamic::Dynamic& v) = 0;
    virtual dynamic::Dynamic popValue() = 0;

    std::int32_t pos = 0;
    std::int32_t len = 0;

protected:
    explicit CircularBufferBase(std::int32_t capacity) : _capacity(capacity > 0 ? capacity : 0) {}

    std::int32_t _capacity;
    std::shared_ptr<CircularBufferIteratorBase> _iterator;
};

inline bool CircularBufferIteratorBase::hasNext() const { return _buffer && i < _buffer->get_length(); }

// How each element type crosses by name.
template <class T>
struct BufferElement;

template <>
struct BufferElement<std::optional<double>> {
    static constexpr const char* type = "Float";
    static constexpr bool numbers = true, texts = false;
    static dynamic::Dynamic to(const std::optional<double>& v) { return v ? dynamic::Dynamic(*v) : dynamic::Dynamic(); }
    static std::optional<double> from(const dynamic::Dynamic& v);
    static std::optional<double> number(const std::optional<double>& v) { return v; }
    static bool text(const std::optional<double>& v, std::string& out);
};

template <>
struct BufferElement<double> {
    static constexpr const char* type = "Float";
    static constexpr bool numbers = true, texts = false;
    static dynamic::Dynamic to(double v) { return dynamic::Dynamic(v); }
    static double from(const dynamic::Dynamic& v);
    static std::optional<double> number(double v) { return v; }
    static bool text(double v, std::string& out);
};

template <>
struct BufferElement<std::string> {
    static constexpr const char* type = "String";
    static constexpr bool numbers = false, texts = true;
    static dynamic::Dynamic to(const std::string& v) { return dynamic::Dynamic(v); }
    static std::string from(const dynamic::Dynamic& v);
    static std::optional<double> number(const std::string&) { return std::nullopt; }
    static bool text(const std::string& v, std::string& out) {
        out += v;
        return true;
    }
};

// The elements of a buffer created by name: plain values only.
template <>
struct BufferElement<dynamic::Dynamic> {
    static constexpr const char* type = "a number, a text, a Bool or null";
    static constexpr bool numbers = true, texts = true;
    static dynamic::Dynamic to(const dynamic::Dynamic& v) { return v; }
    static dynamic::Dynamic from(const dynamic::Dynamic& v);
    static std::optional<double> number(const dynamic::Dynamic& v);
    static bool text(const dynamic::Dynamic& v, std::string& out);
};

template <class T>
class CircularBuffer final : public CircularBufferBase {
    using Element = BufferElement<T>;

public:
    explicit CircularBuffer(std::int32_t capacity)
        : CircularBufferBase(capacity), data(static_cast<std::size_t>(_capacity)) {
        _iterator = std::make_shared<CircularBufferIterator<T>>(*this);
    }

    void push(T val) {
        const std::int32_t cap = get_maxLength();
        if (cap < 1) return;
        data[static_cast<std::size_t>(num::mod(num::add(pos, len), cap))] = std::move(val);
        if (len < cap) {
            ++len;
        } else {
            pos = num::mod(num::add(pos, 1), cap);
        }
    }

    std::optional<T> pop() {
        if (len < 1) return std::nullopt;
        --len;
        return data[static_cast<std::size_t>(index(len))];
    }

    std::optional<T> get(std::int32_t i) const {
        if (i < 0 || i >= len) return std::nullopt;
        return data[static_cast<std::size_t>(index(i))];
    }

    CircularBufferIterator<T>& iterator() { return slice(0); }
    // The shared iterator positioned at `start`.
    CircularBufferIterator<T>& slice(std::int32_t start) {
        return static_cast<CircularBufferIterator<T>&>(iteratorAt(start));
    }

    std::optional<T> get_first() const { return len == 0 ? std::nullopt : get(0); }
    std::optional<T> get_last() const { return len == 0 ? std::nullopt : get(len - 1); }

    const char* elementType() const override { return Element::type; }
    bool holdsNumbers() const override { return Element::numbers; }
    bool holdsTexts() const override { return Element::texts; }
    dynamic::Dynamic valueAt(std::int32_t i) const override {
        if (i < 0 || i >= len) return {};
        return Element::to(data[static_cast<std::size_t>(index(i))]);
    }
    std::optional<double> numberAt(std::int32_t i) const override {
        if (i < 0 || i >= len) return std::nullopt;
        return Element::number(data[static_cast<std::size_t>(index(i))]);
    }
    bool appendText(std::int32_t i, std::string& out) const override {
        if (i < 0 || i >= len) return false;
        return Element::text(data[static_cast<std::size_t>(index(i))], out);
    }
    void pushValue(const dynamic::Dynamic& v) override { push(Element::from(v)); }
    dynamic::Dynamic popValue() override {
        const auto v = pop();
        return v ? Element::to(*v) : dynamic::Dynamic();
    }

    std::vector<T> data;
};

}  // namespace rovurivo::utils
