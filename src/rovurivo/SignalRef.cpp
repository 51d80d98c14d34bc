// The by-name face of signals: a signal's identity and its members by name.

#include "rovurivo/SignalRef.hpp"

#include <string>

#include "dynamic/Registry.hpp"

namespace rovurivo {

std::pair<const void*, const void*> SignalRef::identityOf(const dynamic::Dynamic& callback, const char* op) {
    const dynamic::FunctionPtr f = callback.asFunction();
    if (!f) throw dynamic::Error(std::string("Signal.") + op + ": the callback is not a function");
    // Separately made bindings of one method are different function objects, so the pair is taken
    // from the bound object and the address of its member; keyed on `f`, `remove` would miss a
    // callback bound through another binding.
    if (auto* bound = dynamic_cast<const dynamic::BoundMethod*>(f.get()))
        return {bound->self().get(), &bound->member()};
    return {f.get(), nullptr};
}

void SignalRef::registerClass(dynamic::Registry& registry) {
    using dynamic::Args;
    using dynamic::Dynamic;
    // The methods are virtual, so this one registration serves signals of every argument list; the
    // base is abstract and gets no factory.
    registry.klass<SignalRef>("rovurivo.Signal")
        .property("count", &SignalRef::count)
        .method("bind", &SignalRef::bind)
        .method("remove", &SignalRef::remove)
        .method("exists", &SignalRef::exists)
        .method("clear", &SignalRef::clear)
        .method("invoke", [](SignalRef& s, Args a) -> Dynamic {
            s.invoke(a);
            return {};
        });
    // A parameterless signal made by name holds its own signal.
    registry.klass<SignalRefOf<>>("rovurivo.Signal0").extends("rovurivo.Signal").factory([](Args) {
        // `own` goes in twice: SignalRefOf keeps only a reference to the signal, so the owner
        // handle is what keeps it alive after the factory returns.
        auto own = std::make_shared<Signal0>();
        return SignalRef::of(own, *own);
    });
}

void SignalsRef::registerClass(dynamic::Registry& registry) {
    registry.klass<SignalsRef>("rovurivo.Signals")
        .method("resolve", &SignalsRef::resolve)
        .method("exists", &SignalsRef::exists)
        .method("invoke", &SignalsRef::invoke);
}

}  // namespace rovurivo
