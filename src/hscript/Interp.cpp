#include "hscript/Interp.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <numbers>
#include <optional>
#include <random>
#include <typeinfo>
#include <utility>

#include "dynamic/Access.hpp"
#include "dynamic/ClassInfo.hpp"
#include "dynamic/Function.hpp"
#include "dynamic/Record.hpp"
#include "dynamic/Registry.hpp"
#include "hscript/Parser.hpp"
#include "num/Numbers.hpp"

namespace hscript {

namespace {

using dynamic::Args;
using dynamic::Dynamic;

// Stack spent by script evaluation on one thread beyond which evaluation stops: deep
// expressions inside deep (but allowed) recursion must still end in an error, not a crash.
constexpr std::intptr_t kStackBudget = 4 * 1024 * 1024;
// Writing an array element this far past its end is taken for a fault, not a wish to grow.
constexpr std::int64_t kMaxArrayGrowth = 1 << 24;

thread_local std::uintptr_t tStackBase = 0;

std::uintptr_t stackHere() { return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)); }

// The stack spent since the outermost entry. The base is taken in a frame of its own, so code
// of the entry's own frame (inlined there) can sit a little above it: that counts as none.
[[gnu::always_inline]] inline std::intptr_t stackSpent() {
    return static_cast<std::intptr_t>(tStackBase - stackHere());
}

// ---- the budgets of one run ----
//
// A run is one entry into script code from the host: Interp::execute, or the host calling a
// script function. Everything the run does, nested script calls included, is charged to it.

struct Run {
    std::uint64_t stepBudget = 0;    // 0: no limit
    std::uint64_t memoryBudget = 0;  // 0: no limit
    std::uint64_t steps = 0;
    std::uint64_t memory = 0;
};
thread_local Run* tRun = nullptr;

// Counts bytes of values the run makes (strings, arrays, records, maps, scopes, functions).
[[noreturn, gnu::noinline, gnu::cold]] void outOfMemoryBudget(std::uint64_t budget) {
    throw dynamic::Error("the script passed its memory budget of " + std::to_string(budget) + " bytes");
}
[[gnu::always_inline]] inline void chargeMemory(std::uint64_t bytes) {
    Run* run = tRun;
    if (!run || run->memoryBudget == 0) return;
    run->memory += bytes;
    if (run->memory > run->memoryBudget) outOfMemoryBudget(run->memoryBudget);
}

// Marks the outermost entry into script code on this thread: the stack base and the run.
struct StackBase {
    bool outer;
    Run run;
    explicit StackBase(const Interp::Budgets& budgets) : outer(tStackBase == 0) {
        if (!outer) return;
        tStackBase = stackHere();
        run.stepBudget = budgets.steps;
        run.memoryBudget = budgets.memory;
        tRun = &run;
    }
    ~StackBase() {
        if (!outer) return;
        tStackBase = 0;
        tRun = nullptr;
    }
    StackBase(const StackBase&) = delete;
    StackBase& operator=(const StackBase&) = delete;
};

// ---- scopes and the collector of their cycles ----
//
// A function holds the scope it was made in, and that scope (or one below it) often holds the
// function: `function outer() { function inner() {...} ... }`, `var f = function() {...}`. Such
// a cycle of shared references never frees itself. Every scope is listed here, and once enough
// have been made since the last look, the collector finds the scopes that nothing outside the
// scopes and their values reaches (counting references the way a trial deletion does) and
// empties them, which frees the cycle. Values it cannot look into (host objects, native
// functions, maps) count as reached from outside: such a cycle is kept, never freed early.

struct Scope;
void collectScopes();

// Every script call makes a scope with its slots; a frame of the game calls scripts hundreds
// of times. A scope's block and its slot list go back to these per-thread stores when the scope
// goes and are handed out again, so that steady calls leave the heap alone. Once the store has
// gone with its thread (scopes held by statics can outlive it) it is passed by.
using ScopeSlots = std::vector<Dynamic>;
constexpr std::size_t kKeptScopes = 512;
thread_local bool tScopeStoresGone = false;
struct ScopeStores {
    std::vector<void*> blocks;  // free blocks of a scope's single allocation
    std::size_t blockSize = 0;
    std::vector<ScopeSlots> slots;  // empty slot lists that keep their storage
    ScopeStores() {
        blocks.reserve(kKeptScopes);
        slots.reserve(kKeptScopes);
    }
    ~ScopeStores() {
        tScopeStoresGone = true;
        for (void* b : blocks) ::operator delete(b);
        blocks.clear();
        slots.clear();
    }
    ScopeStores(const ScopeStores&) = delete;
    ScopeStores& operator=(const ScopeStores&) = delete;
};
thread_local ScopeStores tScopeStores;

// Allocates a scope with its shared count in one block, from the store when it has one.
template <class T>
struct ScopeAllocator {
    using value_type = T;
    ScopeAllocator() = default;
    template <class U>
    ScopeAllocator(const ScopeAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit
    T* allocate(std::size_t n) {
        if (n == 1 && !tScopeStoresGone) {
            ScopeStores& s = tScopeStores;
            if (!s.blocks.empty() && s.blockSize == sizeof(T)) {
                void* b = s.blocks.back();
                s.blocks.pop_back();
                return static_cast<T*>(b);
            }
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1 && !tScopeStoresGone) {
            ScopeStores& s = tScopeStores;
            if (s.blocks.empty()) s.blockSize = sizeof(T);
            if (s.blockSize == sizeof(T) && s.blocks.size() < kKeptScopes) {
                s.blocks.push_back(p);
                return;
            }
        }
        ::operator delete(p);
    }
    template <class U>
    bool operator==(const ScopeAllocator<U>&) const noexcept {
        return true;
    }
};

ScopeSlots takeScopeSlots() {
    if (tScopeStoresGone || tScopeStores.slots.empty()) return {};
    ScopeSlots v = std::move(tScopeStores.slots.back());
    tScopeStores.slots.pop_back();
    return v;
}

void keepScopeSlots(ScopeSlots&& v) {
    // Emptied before it is stored: the values let go may end other scopes, which store theirs.
    v.clear();
    if (v.capacity() == 0 || tScopeStoresGone) return;
    ScopeStores& s = tScopeStores;
    if (s.slots.size() < kKeptScopes) s.slots.push_back(std::move(v));
}

// ---- the storage of list and record literals ----
//
// A behaviour script's `[a, b]` or `{x: 1}` is often made, passed to one call and dropped, in
// every frame. The emptied array or record goes back to a per-thread store with its element
// storage, and the block of its shared count to another, and the next literal takes both, so
// that steady literals leave the heap alone. A literal is only taken again once nothing holds
// it (a weak reference to it has expired by then). Large ones, and more than the store keeps,
// are freed as usual; once the store has gone with its thread, everything is.
constexpr std::size_t kKeptLiterals = 128;    // of each kind
constexpr std::size_t kKeptLiteralSize = 32;  // elements or fields an emptied literal may keep

template <class T>
thread_local bool tLiteralsGone = false;

template <class T>
struct LiteralStore {
    std::vector<T*> emptied;     // cleared values that keep their storage
    std::vector<void*> blocks;   // freed blocks of a shared count
    std::size_t blockSize = 0;
    LiteralStore() {
        emptied.reserve(kKeptLiterals);
        blocks.reserve(kKeptLiterals);
    }
    ~LiteralStore() {
        tLiteralsGone<T> = true;
        for (T* v : emptied) delete v;
        for (void* b : blocks) ::operator delete(b);
        emptied.clear();
        blocks.clear();
    }
    LiteralStore(const LiteralStore&) = delete;
    LiteralStore& operator=(const LiteralStore&) = delete;
};

template <class T>
thread_local LiteralStore<T> tLiterals;

// The deleter of a literal: empties it and keeps it for the next one.
template <class T>
struct LiteralRecycle {
    void operator()(T* v) const noexcept {
        // Emptied before it is stored: the values let go may end other literals, stored first.
        v->clear();
        if (!tLiteralsGone<T>) {
            LiteralStore<T>& s = tLiterals<T>;
            if (v->capacity() <= kKeptLiteralSize && s.emptied.size() < s.emptied.capacity()) {
                s.emptied.push_back(v);
                return;
            }
        }
        delete v;
    }
};

// Allocates the shared count of a literal of kind T, from the store when it has a block.
template <class U, class T>
struct LiteralCountAllocator {
    using value_type = U;
    LiteralCountAllocator() = default;
    template <class V>
    LiteralCountAllocator(const LiteralCountAllocator<V, T>&) noexcept {}  // NOLINT: rebinding is implicit
    U* allocate(std::size_t n) {
        if (n == 1 && !tLiteralsGone<T>) {
            LiteralStore<T>& s = tLiterals<T>;
            if (!s.blocks.empty() && s.blockSize == sizeof(U)) {
                void* b = s.blocks.back();
                s.blocks.pop_back();
                return static_cast<U*>(b);
            }
        }
        return static_cast<U*>(::operator new(n * sizeof(U)));
    }
    void deallocate(U* p, std::size_t n) noexcept {
        if (n == 1 && !tLiteralsGone<T>) {
            LiteralStore<T>& s = tLiterals<T>;
            if (s.blocks.empty()) s.blockSize = sizeof(U);
            if (s.blockSize == sizeof(U) && s.blocks.size() < s.blocks.capacity()) {
                s.blocks.push_back(p);
                return;
            }
        }
        ::operator delete(p);
    }
    template <class V>
    bool operator==(const LiteralCountAllocator<V, T>&) const noexcept {
        return true;
    }
};

// A new, empty array or record for a literal of `size` elements or fields.
template <class T>
std::shared_ptr<T> takeLiteral(std::size_t size) {
    T* v = nullptr;
    if (!tLiteralsGone<T>) {
        LiteralStore<T>& s = tLiterals<T>;
        if (!s.emptied.empty()) {
            v = s.emptied.back();
            s.emptied.pop_back();
        }
    }
    if (!v) v = new T();
    // Should the shared count fail to allocate, the deleter takes the value back.
    std::shared_ptr<T> p(v, LiteralRecycle<T>{}, LiteralCountAllocator<char, T>{});
    p->reserve(size);
    return p;
}

struct ListedScope;
struct ScopeList {
    ListedScope* head = nullptr;
    std::size_t count = 0;
    std::size_t nextCollection = 4096;
    bool collecting = false;
    ~ScopeList();
};
thread_local ScopeList tScopes;

// What the memory budget counts for a scope besides its slots. A fixed figure rather than the
// size of the record, so that a budget ends a script at the same point whatever the build.
constexpr std::uint64_t kScopeBytes = 88;

// A scope: its variables, at the slots the resolver gave them, and the scope around it. A call's
// scope in the call's own frame is a plain Scope over slots of the thread's value stack (the
// function makes no function, so nothing can keep the scope past the call); every other scope
// is a ListedScope with slots of its own.
struct Scope : std::enable_shared_from_this<Scope> {
    std::shared_ptr<Scope> parent;
    Dynamic* slots = nullptr;
    std::uint32_t size = 0;
    // A call's scope in the call's own frame, over slots that the call holds for as long as the
    // scope lives. It is not listed for the collector: it is live for as long as it exists, so
    // what its slots hold counts as reached from outside unless a listed scope below it brings
    // it into the collector's graph.
    bool inFrame = false;

    struct InFrame {};
    Scope(InFrame, Dynamic* at, std::uint32_t count, const std::shared_ptr<Scope>& env)
        : parent(env), slots(at), size(count), inFrame(true) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    ~Scope() = default;  // a ListedScope is destroyed as itself, by its shared count

    std::span<Dynamic> values() const noexcept { return {slots, size}; }

protected:
    Scope() = default;
};

// A scope with its own slots, listed for the collector of cycles.
struct ListedScope final : Scope {
    ScopeList* list;
    ListedScope* prev = nullptr;
    ListedScope* next = nullptr;
    ScopeSlots owned;

    explicit ListedScope(std::size_t count) : list(&tScopes), owned(takeScopeSlots()) {
        owned.resize(count);
        slots = owned.data();
        size = static_cast<std::uint32_t>(count);
        next = list->head;
        if (next) next->prev = this;
        list->head = this;
        ++list->count;
    }
    ~ListedScope() {
        if (list) {
            if (prev)
                prev->next = next;
            else
                list->head = next;
            if (next) next->prev = prev;
            --list->count;
        }
        keepScopeSlots(std::move(owned));
    }
    ListedScope(const ListedScope&) = delete;
    ListedScope& operator=(const ListedScope&) = delete;
};
using ScopePtr = std::shared_ptr<Scope>;

thread_local int tCallDepth = 0;

// Counts one call in `tCallDepth` for as long as it lives, thrown out of or returned from.
struct CallDepthHold {
    CallDepthHold() noexcept { ++tCallDepth; }
    ~CallDepthHold() { --tCallDepth; }
    CallDepthHold(const CallDepthHold&) = delete;
    CallDepthHold& operator=(const CallDepthHold&) = delete;
};

// ---- the value stack ----
//
// The slots of calls' scopes in their frames, and the arguments of script calls, live on one
// stack of values per thread rather than in storage of their own: a call takes the next slots
// and gives them back emptied. It is kept in chunks that never move, so that a slot stays where
// it is while its call runs; a frame that does not fit in the rest of a chunk takes the next
// one. Every slot above the top is null.
constexpr std::size_t kValueChunk = 4096;

struct ValueChunks {
    struct Chunk {
        std::unique_ptr<Dynamic[]> values;
        std::size_t size = 0;
        Dynamic* top = nullptr;  // the chunk's top while another chunk is the current one
    };
    std::vector<Chunk> chunks;
    ~ValueChunks();
};
thread_local bool tValueChunksGone = false;
thread_local ValueChunks tValueChunks;

struct ValueStack {
    Dynamic* top = nullptr;
    Dynamic* limit = nullptr;  // the end of the current chunk
    std::size_t chunk = 0;     // the current chunk's index

    struct Mark {
        std::size_t chunk;
        Dynamic* top;
    };
    Mark mark() const noexcept { return {chunk, top}; }

    // `n` null slots at the top.
    [[gnu::always_inline]] Dynamic* reserve(std::size_t n) {
        if (static_cast<std::size_t>(limit - top) < n) nextChunk(n);
        Dynamic* at = top;
        top += n;
        return at;
    }
    // The top raised to `end` (no lower), when the current chunk reaches that far.
    [[gnu::always_inline]] bool extend(Dynamic* at, std::size_t n) noexcept {
        if (static_cast<std::size_t>(limit - at) < n) return false;
        if (at + n > top) top = at + n;
        return true;
    }
    // Empties every slot taken since `m` and lowers the top to it. The slots are emptied before
    // the top moves: values let go may run code that makes calls, which take slots above.
    void release(const Mark& m) noexcept {
        while (chunk > m.chunk) {
            clear(tValueChunks.chunks[chunk].values.get(), top);
            --chunk;
            ValueChunks::Chunk& c = tValueChunks.chunks[chunk];
            top = c.top;
            limit = c.values.get() + c.size;
        }
        clear(m.top, top);
        top = m.top;
    }

private:
    static void clear(Dynamic* from, Dynamic* to) noexcept {
        for (Dynamic* v = from; v < to; ++v) *v = Dynamic();
    }
    [[gnu::noinline]] void nextChunk(std::size_t n);
};
thread_local ValueStack tValues;

ValueChunks::~ValueChunks() {
    tValueChunksGone = true;
    tValues = ValueStack();
}

void ValueStack::nextChunk(std::size_t n) {
    if (tValueChunksGone) throw dynamic::Error("a script was called after its thread ended");
    auto& chunks = tValueChunks.chunks;
    // Chunk 0 holds nothing: it is where a mark taken before the first chunk points.
    if (chunks.empty()) chunks.emplace_back();
    chunks[chunk].top = top;
    const std::size_t next = chunk + 1;
    if (next == chunks.size()) chunks.emplace_back();
    ValueChunks::Chunk& c = chunks[next];
    if (c.size < n) {
        // Above the current chunk nothing is in use, so a chunk too small is made anew.
        const std::size_t size = std::max(n, kValueChunk);
        c.values = std::make_unique<Dynamic[]>(size);
        c.size = size;
    }
    chunk = next;
    top = c.values.get();
    limit = top + c.size;
}

// Takes slots of the value stack for the guard's lifetime.
struct ValueFrame {
    ValueStack& stack;
    ValueStack::Mark mark;
    explicit ValueFrame(ValueStack& s) noexcept : stack(s), mark(s.mark()) {}
    ~ValueFrame() { stack.release(mark); }
    ValueFrame(const ValueFrame&) = delete;
    ValueFrame& operator=(const ValueFrame&) = delete;
};

ScopeList::~ScopeList() {
    // The thread ends: free its cycles, and let scopes that outlive it (held by statics)
    // unlist themselves from nothing.
    if (count > 0 && !collecting) collectScopes();
    for (ListedScope* s = head; s; s = s->next) s->list = nullptr;
}

// The scope a script function was made in; null for any other function (defined below).
const ScopePtr* environmentOf(const dynamic::Function& f);

ScopePtr newScope(ScopePtr parent, std::int32_t size) {
    ScopeList& list = tScopes;
    if (list.count >= list.nextCollection && !list.collecting) collectScopes();
    chargeMemory(kScopeBytes + static_cast<std::uint64_t>(size) * sizeof(Dynamic));
    auto s = std::allocate_shared<ListedScope>(ScopeAllocator<ListedScope>(), static_cast<std::size_t>(size));
    s->parent = std::move(parent);
    return s;
}

void collectScopes() {
    ScopeList& list = tScopes;
    list.collecting = true;
    struct Leave {
        ScopeList& l;
        ~Leave() { l.collecting = false; }
    } leave{list};

    // The graph: scopes, script functions, arrays and records, keyed by their objects. refs
    // starts as the strong count and loses one for every reference from inside the graph.
    struct Entry {
        long refs = 0;
        bool reached = false;
        Scope* scope = nullptr;
        const dynamic::Function* fn = nullptr;
        const dynamic::Array* array = nullptr;
        const dynamic::Record* record = nullptr;
    };
    std::unordered_map<const void*, Entry> graph;
    std::vector<const void*> pending;
    auto add = [&](const void* key, long uses, const Entry& e) {
        auto [it, fresh] = graph.try_emplace(key, e);
        if (fresh) {
            it->second.refs = uses;
            pending.push_back(key);
        }
    };
    // Calls visit(key) for each graph node that a value refers to, adding new nodes.
    auto valueEdges = [&](const Dynamic& v, auto&& visit) {
        Entry e;
        const void* key = nullptr;
        long uses = 0;
        switch (v.type()) {
            case Dynamic::Type::Function: {
                dynamic::FunctionPtr f = v.asFunction();
                if (!environmentOf(*f)) return;
                e.fn = f.get();
                key = f.get();
                uses = f.use_count() - 1;
                break;
            }
            case Dynamic::Type::Array: {
                dynamic::ArrayPtr a = v.asArray();
                e.array = a.get();
                key = a.get();
                uses = a.use_count() - 1;
                break;
            }
            case Dynamic::Type::Record: {
                dynamic::RecordPtr r = v.asRecord();
                e.record = r.get();
                key = r.get();
                uses = r.use_count() - 1;
                break;
            }
            default: return;
        }
        add(key, uses, e);
        visit(key);
    };
    auto scopeEdge = [&](const ScopePtr& s, auto&& visit) {
        if (!s) return;
        Entry e;
        e.scope = s.get();
        add(s.get(), s.use_count() + (s->inFrame ? 1 : 0), e);
        visit(static_cast<const void*>(s.get()));
    };
    auto edges = [&](const Entry& e, auto&& visit) {
        if (e.scope) {
            scopeEdge(e.scope->parent, visit);
            for (const Dynamic& v : e.scope->values()) valueEdges(v, visit);
        } else if (e.fn) {
            if (const ScopePtr* env = environmentOf(*e.fn)) scopeEdge(*env, visit);
        } else if (e.array) {
            for (const Dynamic& v : *e.array) valueEdges(v, visit);
        } else if (e.record) {
            for (const auto& [name, v] : e.record->fields()) valueEdges(v, visit);
        }
    };

    for (ListedScope* s = list.head; s; s = s->next) {
        const long uses = s->weak_from_this().use_count() + (s->inFrame ? 1 : 0);
        if (uses == 0) continue;  // not yet or no longer held
        Entry e;
        e.scope = s;
        add(s, uses, e);
    }
    // Subtract every reference that comes from inside the graph.
    std::vector<const void*> order;
    while (!pending.empty()) {
        const void* key = pending.back();
        pending.pop_back();
        order.push_back(key);
        const Entry e = graph.at(key);
        edges(e, [&](const void* to) { --graph.at(to).refs; });
    }
    // What is referenced from outside, and everything it reaches, stays.
    std::vector<const void*> reach;
    for (auto& [key, e] : graph)
        if (e.refs > 0) {
            e.reached = true;
            reach.push_back(key);
        }
    while (!reach.empty()) {
        const void* key = reach.back();
        reach.pop_back();
        const Entry e = graph.at(key);
        edges(e, [&](const void* to) {
            Entry& t = graph.at(to);
            if (!t.reached) {
                t.reached = true;
                reach.push_back(to);
            }
        });
    }
    // The rest is garbage: empty its scopes. What they held is freed when these lists go, after
    // the graph is gone, so that no freed object is looked at again.
    std::vector<ScopePtr> parents;
    std::vector<std::vector<Dynamic>> contents;
    for (const void* key : order) {
        const Entry& e = graph.at(key);
        if (e.reached || !e.scope || e.scope->inFrame) continue;
        parents.push_back(std::move(e.scope->parent));
        auto* listed = static_cast<ListedScope*>(e.scope);
        contents.push_back(std::move(listed->owned));
        listed->owned.clear();
        e.scope->slots = nullptr;
        e.scope->size = 0;
    }
    graph.clear();
    contents.clear();
    parents.clear();
    list.nextCollection = std::max<std::size_t>(4096, list.count * 2);
}

enum class Flow : std::uint8_t { Normal, Break, Continue, Return };

std::string describeClass(const Dynamic& v) {
    if (v.isObject()) {
        const dynamic::ClassInfo* cls = v.objectPtr()->dynamicClass();
        return cls ? cls->name() : std::string("an object of an unregistered class");
    }
    if (v.isClass()) return v.asClass()->name();
    return v.toString();
}

class ScriptFunction;

using BudgetsPtr = std::shared_ptr<Interp::Budgets>;

// Where the global names of one program live in its variable map, by the resolver's index of
// each name, so that a steady read or write hashes no name. The addresses are good while the
// map's generation is the one they were taken under; a name not there yet is looked up again
// (the host or the script may define it later).
//
// It also keeps, per member access of the program, the member it last found on a host object's
// class, good while the class is the same and the classes' member generation has not moved.
struct MemberSite {
    const dynamic::ClassInfo* cls = nullptr;
    const dynamic::Member* member = nullptr;
    std::uint64_t generation = 0;
};
struct GlobalCache {
    std::uint64_t generation = 0;
    std::vector<Dynamic*> values;
    std::vector<MemberSite> sites;
    std::uint32_t count;  // of values, which keeps its size
    GlobalCache(std::int32_t count, std::int32_t siteCount)
        : values(static_cast<std::size_t>(std::max(count, 0)), nullptr),
          sites(static_cast<std::size_t>(std::max(siteCount, 0))),
          count(static_cast<std::uint32_t>(values.size())) {}
};
using GlobalCachePtr = std::shared_ptr<GlobalCache>;

// The variable map an enclosing run on this thread holds for its whole length: a script call
// into the same map from inside that run need not take a hold of its own.
thread_local dynamic::StringMap* tHeldGlobals = nullptr;
struct GlobalsHeld {
    dynamic::StringMap* saved;
    explicit GlobalsHeld(dynamic::StringMap* m) noexcept : saved(tHeldGlobals) { tHeldGlobals = m; }
    ~GlobalsHeld() { tHeldGlobals = saved; }
    GlobalsHeld(const GlobalsHeld&) = delete;
    GlobalsHeld& operator=(const GlobalsHeld&) = delete;
};

// The arguments of a call, each made in its place as it is evaluated: a short list on the
// stack, a longer one on the heap.
class ArgList {
public:
    static constexpr std::size_t kShort = 6;
    explicit ArgList(std::size_t count) : _onHeap(count > kShort) {
        if (_onHeap) _many.reserve(count);
    }
    ~ArgList() {
        if (!_onHeap)
            for (std::size_t i = _count; i > 0; --i) few()[i - 1].~Dynamic();
    }
    ArgList(const ArgList&) = delete;
    ArgList& operator=(const ArgList&) = delete;

    void add(Dynamic&& v) {
        if (_onHeap)
            _many.push_back(std::move(v));
        else
            ::new (static_cast<void*>(_few + _count * sizeof(Dynamic))) Dynamic(std::move(v));
        ++_count;
    }
    Args args() const noexcept { return _onHeap ? Args(_many.data(), _count) : Args(few(), _count); }

private:
    Dynamic* few() noexcept { return std::launder(reinterpret_cast<Dynamic*>(_few)); }
    const Dynamic* few() const noexcept { return std::launder(reinterpret_cast<const Dynamic*>(_few)); }

    alignas(Dynamic) unsigned char _few[kShort * sizeof(Dynamic)];
    std::vector<Dynamic> _many;
    std::size_t _count = 0;
    bool _onHeap;
};

class Runner {
public:
    // The program, budgets and cache are held by whoever runs the code (the interpreter's
    // execute, or the script function being called) for the runner's whole life.
    // The variable map is held for the runner's life by it or by an outer run (GlobalsHeld);
    // globalsRef is the weak reference the functions made here keep.
    // A runner starts at the top level (no current scope).
    Runner(dynamic::StringMap& globals, const std::weak_ptr<dynamic::StringMap>& globalsRef, const ProgramPtr& program,
           const BudgetsPtr& budgets, const GlobalCachePtr& cache)
        : _globals(&globals), _globalsRef(globalsRef), _program(program), _budgets(budgets), _cache(cache), _cacheAt(cache.get()),
          _counted(tRun && tRun->stepBudget != 0 ? tRun : nullptr) {}

    // Runs a block's statements in the current scope, binding its functions first.
    Flow statements(const Node& block) {
        if (block.hasDecls)  // set for every block that declares a function
            for (const auto& s : block.kids)
                if (s->kind == NodeKind::FunctionDecl) declare(*s, s->slot, s->fn->name, closure(*s->fn));
        for (const auto& s : block.kids) {
            Flow f = statement(*s);
            if (f != Flow::Normal) return f;
        }
        return Flow::Normal;
    }

    // The routine that evaluates an expression of one shape, and the one that gives the truth
    // of a condition of one shape; chosen once per node after parsing (choose).
    using Handler = Dynamic (*)(Runner&, const Node&);
    using Tester = bool (*)(Runner&, const Node&);
    static void choose(Node& n);

    [[gnu::always_inline]] Dynamic eval(const Node& n) {
        step(n);
        if (stackSpent() > kStackBudget) fail(n, "expressions and calls nested too deeply");
        try {
            if (n.evaluator) return reinterpret_cast<Handler>(n.evaluator)(*this, n);
            return evalNode(n);
        } catch (...) {
            failFromCurrent(n);
        }
    }

    // One step of the run's budget.
    [[gnu::always_inline]] void step(const Node& n) const {
        if (Run* run = _counted; run && ++run->steps > run->stepBudget) outOfSteps(n, run->stepBudget);
    }
    [[noreturn, gnu::noinline, gnu::cold]] void outOfSteps(const Node& n, std::uint64_t budget) const {
        fail(n, "the script ran past its budget of " + std::to_string(budget) + " steps");
    }

    // A declaration: the current scope's slot, or a global at the top level.
    void declare(const Node& at, std::int32_t slot, const std::string& name, Dynamic v) {
        if (slot < 0) {
            _globals->set(name, std::move(v));
            return;
        }
        if (!_scope || static_cast<std::uint32_t>(slot) >= _scope->size) fail(at, "internal error: no slot for \"" + name + "\"");
        _scope->slots[static_cast<std::size_t>(slot)] = std::move(v);
    }

    [[noreturn]] void fail(const Node& n, const std::string& reason) const {
        throw RuntimeError(_program->name, n.line, reason);
    }
    // From inside a catch block: a script's own error goes on as it is, a value's fault and a
    // failed allocation become a script error at `n`, anything else goes on unchanged.
    [[noreturn, gnu::noinline]] void failFromCurrent(const Node& n) const {
        try {
            throw;
        } catch (const ScriptError&) {
            throw;
        } catch (const dynamic::Error& e) {
            fail(n, e.what());
        } catch (const std::bad_alloc&) {
            fail(n, "out of memory");
        }
    }

    const Dynamic& result() const noexcept { return _ret; }
    Dynamic takeResult() noexcept { return std::move(_ret); }
    const Dynamic& last() const noexcept { return _last; }
    // A program's top level keeps the value of each expression statement, for last().
    void keepLast() noexcept { _keepLast = true; }

private:
    // Makes `s` the current scope for the guard's lifetime.
    struct ScopeSwap {
        Runner& r;
        Scope* saved;
        ScopePtr hold;  // the scope, held while it is current
        ScopeSwap(Runner& runner, ScopePtr s) noexcept : r(runner), saved(runner._scope), hold(std::move(s)) {
            r._scope = hold.get();
        }
        ~ScopeSwap() { r._scope = saved; }
        ScopeSwap(const ScopeSwap&) = delete;
        ScopeSwap& operator=(const ScopeSwap&) = delete;
    };
    // The same for a call's scope in the call's own frame, which the frame holds.
    struct FrameSwap {
        Runner& r;
        Scope* saved;
        FrameSwap(Runner& runner, Scope& s) noexcept : r(runner), saved(runner._scope) { r._scope = &s; }
        ~FrameSwap() { r._scope = saved; }
        FrameSwap(const FrameSwap&) = delete;
        FrameSwap& operator=(const FrameSwap&) = delete;
    };

    ScopePtr child(std::int32_t size) { return newScope(scopeRef(), size); }

    // A shared reference to the current scope, for a scope or function made in it: the scope's
    // own count for a listed one; none for a call's scope in its frame, which outlives
    // everything made in it (nothing made there can outlive the call).
    ScopePtr scopeRef() const {
        if (!_scope) return nullptr;
        if (_scope->inFrame) return ScopePtr(ScopePtr(), _scope);
        return _scope->shared_from_this();
    }

    // A function made here; selfNamed: it sees itself under its own name (a named function
    // expression), bound in each call's scope so that no scope holds the function that holds it.
    Dynamic closure(const FunctionDef& def, bool selfNamed = false);

    // ---- statements ----
    // A statement: an expression statement here (the most common kind, and a loop's usual
    // body), any other by exec. The same steps either way.
    [[gnu::always_inline]] Flow statement(const Node& n) {
        if (n.kind != NodeKind::ExprStmt) return exec(n);
        step(n);
        // Only a program's top level gives the value of its last expression statement.
        if (_keepLast)
            _last = eval(*n.kids[0]);
        else
            eval(*n.kids[0]);
        return Flow::Normal;
    }

    Flow exec(const Node& n) {
        step(n);
        switch (n.kind) {
            case NodeKind::Block: {
                if (!n.hasDecls) return statements(n);
                ScopeSwap swap(*this, child(n.scopeSize));
                return statements(n);
            }
            case NodeKind::Var:
                for (std::size_t i = 0; i < n.names.size(); ++i)
                    declare(n, n.slots[i], n.names[i], n.kids[i] ? eval(*n.kids[i]) : Dynamic());
                return Flow::Normal;
            case NodeKind::FunctionDecl: return Flow::Normal;  // bound when its block started
            case NodeKind::ExprStmt:
                // Only a program's top level gives the value of its last expression statement.
                if (_keepLast)
                    _last = eval(*n.kids[0]);
                else
                    eval(*n.kids[0]);
                return Flow::Normal;
            case NodeKind::If:
                if (test(*n.kids[0])) return statement(*n.kids[1]);
                return n.kids[2] ? statement(*n.kids[2]) : Flow::Normal;
            case NodeKind::While:
                while (test(*n.kids[0])) {
                    Flow f = statement(*n.kids[1]);
                    if (f == Flow::Break) break;
                    if (f == Flow::Return) return f;
                }
                return Flow::Normal;
            case NodeKind::DoWhile:
                do {
                    Flow f = statement(*n.kids[1]);
                    if (f == Flow::Break) break;
                    if (f == Flow::Return) return f;
                } while (test(*n.kids[0]));
                return Flow::Normal;
            case NodeKind::ForIn: return forIn(n);
            case NodeKind::Break: return Flow::Break;
            case NodeKind::Continue: return Flow::Continue;
            case NodeKind::Return:
                _ret = n.kids[0] ? eval(*n.kids[0]) : Dynamic();
                return Flow::Return;
            case NodeKind::Switch: return switchStmt(n);
            default: fail(n, "not a statement");
        }
    }

    // Runs a loop body with the loop variable bound in a scope of its own for this turn, so a
    // function made in the body keeps the value of its turn. A body that makes no function
    // cannot keep a turn, and all its turns share `shared`.
    [[gnu::noinline]] Flow loopTurn(const Node& n, Dynamic value, bool& stop, ScopePtr& shared) {
        ScopePtr turn;
        if (n.reuseTurn) {
            if (!shared) shared = child(n.scopeSize);
            turn = shared;
        } else {
            turn = child(n.scopeSize);
        }
        turn->slots[static_cast<std::size_t>(n.slot)] = std::move(value);
        ScopeSwap swap(*this, std::move(turn));
        Flow f = statement(*n.kids[1]);
        stop = f == Flow::Break || f == Flow::Return;
        return f;
    }

    // A range loop whose body is one expression statement, in the scope that serves every
    // turn: each turn takes the statement's step and its expression's together when the budget
    // holds both (else the statement runs as any other, and stops where it would), and runs
    // the expression's routine. The loop's frame is the same every turn, so the stack check
    // of the expression is taken once.
    [[gnu::noinline]] Flow rangeOfExpression(const Node& body, std::size_t slot, std::int64_t from, std::int64_t to) {
        const Node& e = *body.kids[0];
        if (stackSpent() > kStackBudget) fail(e, "expressions and calls nested too deeply");
        const auto h = reinterpret_cast<Handler>(e.evaluator);
        for (std::int64_t i = from; i < to; ++i) {
            _scope->slots[slot] = Dynamic(static_cast<std::int32_t>(i));
            if (Run* run = _counted) {
                if (run->stepBudget - run->steps < 2) {
                    statement(body);
                    continue;
                }
                run->steps += 2;
            }
            try {
                if (_keepLast)
                    _last = h(*this, e);
                else
                    h(*this, e);
            } catch (...) {
                failFromCurrent(e);
            }
        }
        return Flow::Normal;
    }

    [[gnu::noinline]] Flow forIn(const Node& n) {
        if (n.kids[2]) {
            Dynamic from = eval(*n.kids[0]);
            Dynamic to = eval(*n.kids[2]);
            if (!from.isNumber() || !to.isNumber())
                fail(n, "a range needs numbers, not " + std::string(from.typeName()) + " and " +
                            std::string(to.typeName()));
            std::int64_t a = from.toInt(), b = to.toInt();
            if (n.reuseTurn) {
                // One scope serves every turn: it is made current once for the whole loop.
                if (a >= b) return Flow::Normal;
                ScopeSwap swap(*this, child(n.scopeSize));
                const auto slot = static_cast<std::size_t>(n.slot);
                const Node& body = *n.kids[1];
                if (body.kind == NodeKind::ExprStmt && body.kids[0]->evaluator)
                    return rangeOfExpression(body, slot, a, b);
                for (std::int64_t i = a; i < b; ++i) {
                    _scope->slots[slot] = Dynamic(static_cast<std::int32_t>(i));
                    const Flow f = statement(*n.kids[1]);
                    if (f == Flow::Return) return f;
                    if (f == Flow::Break) break;
                }
                return Flow::Normal;
            }
            ScopePtr shared;
            for (std::int64_t i = a; i < b; ++i) {
                bool stop = false;
                Flow f = loopTurn(n, Dynamic(static_cast<std::int32_t>(i)), stop, shared);
                if (f == Flow::Return) return f;
                if (stop) break;
            }
            return Flow::Normal;
        }
        Dynamic over = eval(*n.kids[0]);
        dynamic::ArrayPtr arr = over.asArray();
        if (!arr) fail(n, "cannot iterate over a value of type " + std::string(over.typeName()));
        // The length is read anew each turn, so a body that changes the array stays in bounds.
        ScopePtr shared;
        for (std::size_t i = 0; i < arr->size(); ++i) {
            bool stop = false;
            Flow f = loopTurn(n, (*arr)[i], stop, shared);
            if (f == Flow::Return) return f;
            if (stop) break;
        }
        return Flow::Normal;
    }

    [[gnu::noinline]] Flow switchStmt(const Node& n) {
        Dynamic v = eval(*n.kids[0]);
        const SwitchCase* chosen = nullptr;
        const SwitchCase* fallback = nullptr;
        for (const auto& c : n.cases) {
            if (c.values.empty()) {
                fallback = &c;
                continue;
            }
            for (const auto& e : c.values)
                if (eval(*e) == v) {
                    chosen = &c;
                    break;
                }
            if (chosen) break;
        }
        if (!chosen) chosen = fallback;
        return chosen ? exec(*chosen->body[0]) : Flow::Normal;
    }

    // ---- expressions ----
    [[gnu::noinline]] Dynamic evalNode(const Node& n) {
        switch (n.kind) {
            case NodeKind::Const: return n.value;
            case NodeKind::Ident: return readName(n);
            case NodeKind::Field: return getField(n, eval(*n.kids[0]), n.name);
            case NodeKind::Index: {
                Dynamic target = eval(*n.kids[0]);
                return getIndex(n, target, eval(*n.kids[1]));
            }
            case NodeKind::Call: return evalCall(*this, n);
            case NodeKind::New: return create(n);
            case NodeKind::ArrayLit: return arrayLiteral(n);
            case NodeKind::ObjectLit: return recordLiteral(n);
            case NodeKind::Unop: return unop(n);
            case NodeKind::Postfix: return increment(n, *n.kids[0], n.op == Op::Inc ? 1 : -1, true);
            case NodeKind::Binop: {
                const Operands o(*this, n);
                return binop(n, n.op, *o.a, *o.b);
            }
            case NodeKind::Assign: return assign(n);
            case NodeKind::And: return Dynamic(test(*n.kids[0]) && test(*n.kids[1]));
            case NodeKind::Or: return Dynamic(test(*n.kids[0]) || test(*n.kids[1]));
            case NodeKind::Ternary: return eval(*n.kids[test(*n.kids[0]) ? 1 : 2]);
            case NodeKind::Function: return closure(*n.fn, !n.fn->name.empty());
            default: fail(n, "not an expression");
        }
    }

    // The truth of a condition: evaluated as a value and tested, unless its shape has a
    // routine of its own.
    bool test(const Node& n) {
        if (n.tester) return reinterpret_cast<Tester>(n.tester)(*this, n);
        return eval(n).toBool();
    }

    static bool simple(const Node& k) noexcept { return k.kind == NodeKind::Ident || k.kind == NodeKind::Const; }

    // Two Ints under a binary operator, as the general binop gives them.
    template <Op O>
    static Dynamic intResult(std::int32_t x, std::int32_t y) {
        const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
        if constexpr (O == Op::Add) return Dynamic(num::add(x, y));
        else if constexpr (O == Op::Sub) return Dynamic(num::sub(x, y));
        else if constexpr (O == Op::Mul) return Dynamic(num::mul(x, y));
        else if constexpr (O == Op::Div) return Dynamic(static_cast<double>(x) / static_cast<double>(y));
        else if constexpr (O == Op::Mod) return Dynamic(num::mod(x, y));
        else if constexpr (O == Op::Eq) return Dynamic(x == y);
        else if constexpr (O == Op::Ne) return Dynamic(x != y);
        else if constexpr (O == Op::Lt) return Dynamic(x < y);
        else if constexpr (O == Op::Le) return Dynamic(x <= y);
        else if constexpr (O == Op::Gt) return Dynamic(x > y);
        else if constexpr (O == Op::Ge) return Dynamic(x >= y);
        else if constexpr (O == Op::BitAnd) return Dynamic(static_cast<std::int32_t>(ux & uy));
        else if constexpr (O == Op::BitOr) return Dynamic(static_cast<std::int32_t>(ux | uy));
        else if constexpr (O == Op::BitXor) return Dynamic(static_cast<std::int32_t>(ux ^ uy));
        else if constexpr (O == Op::Shl) return Dynamic(static_cast<std::int32_t>(ux << (uy & 31)));
        else if constexpr (O == Op::Shr) return Dynamic(static_cast<std::int32_t>(x >> (uy & 31)));
        else return Dynamic(static_cast<std::int32_t>(ux >> (uy & 31)));
    }

    static constexpr bool isComparison(Op o) noexcept {
        return o == Op::Eq || o == Op::Ne || o == Op::Lt || o == Op::Le || o == Op::Gt || o == Op::Ge;
    }
    // Two Floats under an arithmetic operator or a comparison (a NaN compares false, and
    // unequal), as the general binop gives them.
    static constexpr bool hasFloatPath(Op o) noexcept {
        return o == Op::Add || o == Op::Sub || o == Op::Mul || o == Op::Div || isComparison(o);
    }
    template <Op O>
    static Dynamic floatResult(double x, double y) {
        if constexpr (O == Op::Add) return Dynamic(x + y);
        else if constexpr (O == Op::Sub) return Dynamic(x - y);
        else if constexpr (O == Op::Mul) return Dynamic(x * y);
        else if constexpr (O == Op::Div) return Dynamic(x / y);
        else return Dynamic(compare<O>(x, y));
    }
    template <Op O, class T>
    static bool compare(T x, T y) {
        if constexpr (O == Op::Eq) return x == y;
        else if constexpr (O == Op::Ne) return x != y;
        else if constexpr (O == Op::Lt) return x < y;
        else if constexpr (O == Op::Le) return x <= y;
        else if constexpr (O == Op::Gt) return x > y;
        else return x >= y;
    }

    // A binary operation of one operator whose right operand is neither a variable nor a
    // constant (it may change the left one's variable): both are evaluated and held, two Ints
    // or two Floats met inline, anything else by the general binop.
    template <Op O>
    static Dynamic evalBinop(Runner& r, const Node& n) {
        const Dynamic a = r.eval(*n.kids[0]);
        const Dynamic b = r.eval(*n.kids[1]);
        return r.combine<O>(n, a, b);
    }

    // A variable or a constant, read in place, with its step.
    [[gnu::always_inline]] const Dynamic& simpleValue(const Node& k) {
        step(k);
        return k.kind == NodeKind::Const ? k.value : readName(k);
    }

    // A binary operation on operands at hand: two Ints or two Floats inline, anything else by
    // the general binop.
    template <Op O>
    [[gnu::always_inline]] Dynamic combine(const Node& n, const Dynamic& a, const Dynamic& b) {
        const std::int32_t* ai = a.intPtr();
        const std::int32_t* bi = b.intPtr();
        if (ai && bi) return intResult<O>(*ai, *bi);
        if constexpr (hasFloatPath(O)) {
            const double* af = a.floatPtr();
            const double* bf = b.floatPtr();
            if (af && bf) return floatResult<O>(*af, *bf);
        }
        return binop(n, O, a, b);
    }

    // evalBinop where both operands are variables or constants (nothing to hold), and where
    // only the right one is (the left one's value is held while the right one is read).
    template <Op O>
    static Dynamic evalBinopSimple(Runner& r, const Node& n) {
        const Dynamic& a = r.simpleValue(*n.kids[0]);
        return r.combine<O>(n, a, r.simpleValue(*n.kids[1]));
    }
    template <Op O>
    static Dynamic evalBinopSimpleRight(Runner& r, const Node& n) {
        const Dynamic a = r.eval(*n.kids[0]);
        return r.combine<O>(n, a, r.simpleValue(*n.kids[1]));
    }

    // A comparison as a condition: the same reads and steps as evalBinop, its truth without a
    // Bool value.
    template <Op O>
    static bool testCompare(Runner& r, const Node& n) {
        r.step(n);
        const Operands o(r, n);
        return r.truthOf<O>(n, *o.a, *o.b);
    }
    // A comparison's truth on operands at hand: two Ints or two Floats inline, anything else
    // by the general binop.
    template <Op O>
    [[gnu::always_inline]] bool truthOf(const Node& n, const Dynamic& a, const Dynamic& b) {
        const std::int32_t* ai = a.intPtr();
        const std::int32_t* bi = b.intPtr();
        if (ai && bi) return compare<O>(*ai, *bi);
        const double* af = a.floatPtr();
        const double* bf = b.floatPtr();
        if (af && bf) return compare<O>(*af, *bf);
        return binop(n, O, a, b).toBool();
    }

    template <template <Op> class Pick>
    static Handler byOperator(Op o) {
        switch (o) {
            case Op::Add: return Pick<Op::Add>::value;
            case Op::Sub: return Pick<Op::Sub>::value;
            case Op::Mul: return Pick<Op::Mul>::value;
            case Op::Div: return Pick<Op::Div>::value;
            case Op::Mod: return Pick<Op::Mod>::value;
            case Op::Eq: return Pick<Op::Eq>::value;
            case Op::Ne: return Pick<Op::Ne>::value;
            case Op::Lt: return Pick<Op::Lt>::value;
            case Op::Le: return Pick<Op::Le>::value;
            case Op::Gt: return Pick<Op::Gt>::value;
            case Op::Ge: return Pick<Op::Ge>::value;
            case Op::BitAnd: return Pick<Op::BitAnd>::value;
            case Op::BitOr: return Pick<Op::BitOr>::value;
            case Op::BitXor: return Pick<Op::BitXor>::value;
            case Op::Shl: return Pick<Op::Shl>::value;
            case Op::Shr: return Pick<Op::Shr>::value;
            case Op::UShr: return Pick<Op::UShr>::value;
            default: return nullptr;  // the general path names the unknown operator
        }
    }
    template <Op O>
    struct SimpleBinop {
        static constexpr Handler value = &evalBinopSimple<O>;
    };
    template <Op O>
    struct SimpleRightBinop {
        static constexpr Handler value = &evalBinopSimpleRight<O>;
    };
    template <Op O>
    struct GeneralBinop {
        static constexpr Handler value = &evalBinop<O>;
    };
    // The routine of a binary operation, by its operator and which operands are variables or
    // constants.
    static Handler binopRoutine(const Node& n) {
        if (simple(*n.kids[1])) {
            if (simple(*n.kids[0])) return byOperator<SimpleBinop>(n.op);
            return byOperator<SimpleRightBinop>(n.op);
        }
        return byOperator<GeneralBinop>(n.op);
    }

    template <Op O>
    static bool testCompareSimple(Runner& r, const Node& n) {
        r.step(n);
        const Dynamic& a = r.simpleValue(*n.kids[0]);
        return r.truthOf<O>(n, a, r.simpleValue(*n.kids[1]));
    }
    template <template <Op> class Pick>
    static Tester byComparison(Op o) {
        switch (o) {
            case Op::Eq: return Pick<Op::Eq>::value;
            case Op::Ne: return Pick<Op::Ne>::value;
            case Op::Lt: return Pick<Op::Lt>::value;
            case Op::Le: return Pick<Op::Le>::value;
            case Op::Gt: return Pick<Op::Gt>::value;
            case Op::Ge: return Pick<Op::Ge>::value;
            default: return nullptr;  // not a comparison: tested through its value
        }
    }
    template <Op O>
    struct SimpleCompare {
        static constexpr Tester value = &testCompareSimple<O>;
    };
    template <Op O>
    struct GeneralCompare {
        static constexpr Tester value = &testCompare<O>;
    };
    // The routine of a comparison as a condition, by its operator and whether both operands
    // are variables or constants.
    static Tester compareTester(const Node& n) {
        if (simple(*n.kids[0]) && simple(*n.kids[1])) return byComparison<SimpleCompare>(n.op);
        return byComparison<GeneralCompare>(n.op);
    }

    static Dynamic evalConst(Runner&, const Node& n) { return n.value; }
    static Dynamic evalName(Runner& r, const Node& n) { return r.readName(n); }
    [[gnu::noinline]] static Dynamic evalCall(Runner& r, const Node& n) { return r.call(n); }
    static Dynamic evalAssign(Runner& r, const Node& n) { return r.assign(n); }
    // `name = value`: the value written into the variable, and given as the expression's.
    static Dynamic evalSetName(Runner& r, const Node& n) {
        Dynamic v = r.eval(*n.kids[1]);
        r.writeName(*n.kids[0], v);
        return v;
    }
    // ---- arithmetic on unboxed numbers ----
    //
    // A tree of arithmetic on variables and number constants (such as `(s + i) % 1000003`), and
    // an assignment of one to a variable, runs on unboxed numbers: each operator node's numeric
    // routine reads its operands in place (a variable, a constant, or a subtree's routine) and
    // gives a number, with no value made or returned at each node. It does what the nodes
    // would: the same Int and Float rules, and the same steps, added at once once the budget
    // is seen to hold them all (else the nodes run one by one and stop where they would). A
    // value on the way that is no Int or Float (a String to join, a missing variable) hands the
    // whole expression to the nodes' own routines, which then do all of its work: the numeric
    // routines only read, so nothing is done twice.
public:
    struct Num {
        double d;
        std::int32_t i;
        bool isFloat;
    };
    using Numeric = bool (*)(Runner&, const Node&, Num&);
    // The largest tree given numeric routines: their calls take no stack check of their own.
    static constexpr std::uint32_t kMaxNumericSteps = 32;
    enum class Kind : std::uint8_t { Local, Global, Const, Tree };
    // How a numeric routine reads operand k; false when k cannot be read as a number.
    static bool numericKind(const Node& k, Kind& kind) noexcept {
        switch (k.kind) {
            case NodeKind::Ident: kind = k.slot >= 0 ? Kind::Local : Kind::Global; return true;
            case NodeKind::Const: kind = Kind::Const; return k.value.isNumber();
            default: kind = Kind::Tree; return k.numeric != nullptr;
        }
    }
    static std::uint32_t numericStepsOf(const Node& k) noexcept { return k.numeric ? k.numericSteps : 1; }
    static bool numericOperator(Op o) noexcept {
        switch (o) {
            case Op::Add: case Op::Sub: case Op::Mul: case Op::Div: case Op::Mod: case Op::BitAnd: case Op::BitOr:
            case Op::BitXor: case Op::Shl: case Op::Shr: case Op::UShr: return true;
            default: return false;
        }
    }
    // Gives an operator or negation node its numeric routine when its operands allow.
    static void chooseNumeric(Node& n);

private:
    // An operator on two numbers, as the general binop gives it; false where it has no rule
    // for them (a bit operator meeting a Float: the node's own routine names the fault).
    template <Op O>
    [[gnu::always_inline]] static bool numBinary(Num& a, const Num& b) {
        if (!a.isFloat && !b.isFloat) {
            const std::int32_t x = a.i, y = b.i;
            const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
            if constexpr (O == Op::Div) {
                a.d = static_cast<double>(x) / static_cast<double>(y);
                a.isFloat = true;
            } else if constexpr (O == Op::Add) a.i = num::add(x, y);
            else if constexpr (O == Op::Sub) a.i = num::sub(x, y);
            else if constexpr (O == Op::Mul) a.i = num::mul(x, y);
            else if constexpr (O == Op::Mod) a.i = num::mod(x, y);
            else if constexpr (O == Op::BitAnd) a.i = static_cast<std::int32_t>(ux & uy);
            else if constexpr (O == Op::BitOr) a.i = static_cast<std::int32_t>(ux | uy);
            else if constexpr (O == Op::BitXor) a.i = static_cast<std::int32_t>(ux ^ uy);
            else if constexpr (O == Op::Shl) a.i = static_cast<std::int32_t>(ux << (uy & 31));
            else if constexpr (O == Op::Shr) a.i = static_cast<std::int32_t>(x >> (uy & 31));
            else a.i = static_cast<std::int32_t>(ux >> (uy & 31));
            return true;
        }
        if constexpr (O == Op::Add || O == Op::Sub || O == Op::Mul || O == Op::Div || O == Op::Mod) {
            const double x = a.isFloat ? a.d : static_cast<double>(a.i);
            const double y = b.isFloat ? b.d : static_cast<double>(b.i);
            if constexpr (O == Op::Add) a.d = x + y;
            else if constexpr (O == Op::Sub) a.d = x - y;
            else if constexpr (O == Op::Mul) a.d = x * y;
            else if constexpr (O == Op::Div) a.d = x / y;
            else a.d = num::fmod(x, y);
            a.isFloat = true;
            return true;
        } else {
            return false;
        }
    }

    [[gnu::always_inline]] static bool numRead(const Dynamic& v, Num& out) {
        if (const std::int32_t* i = v.intPtr()) {
            out.i = *i;
            out.isFloat = false;
            return true;
        }
        if (const double* d = v.floatPtr()) {
            out.d = *d;
            out.isFloat = true;
            return true;
        }
        return false;
    }

    template <Kind K>
    [[gnu::always_inline]] bool numOperand(const Node& k, Num& out) {
        if constexpr (K == Kind::Local) {
            return numRead(local(k), out);
        } else if constexpr (K == Kind::Global) {
            const Dynamic* v = global(k);
            return v && numRead(*v, out);
        } else if constexpr (K == Kind::Const) {
            return numRead(k.value, out);
        } else {
            return reinterpret_cast<Numeric>(k.numeric)(*this, k, out);
        }
    }
    // The same with the kind found as the program runs.
    [[gnu::always_inline]] bool numAny(const Node& k, Num& out) {
        switch (k.kind) {
            case NodeKind::Ident: return k.slot >= 0 ? numOperand<Kind::Local>(k, out) : numOperand<Kind::Global>(k, out);
            case NodeKind::Const: return numOperand<Kind::Const>(k, out);
            default: return numOperand<Kind::Tree>(k, out);
        }
    }

    template <Op O, Kind A, Kind B>
    [[gnu::always_inline]] static bool numBinopInline(Runner& r, const Node& n, Num& out) {
        Num b;
        return r.numOperand<A>(*n.kids[0], out) && r.numOperand<B>(*n.kids[1], b) && numBinary<O>(out, b);
    }
    template <Op O, Kind A, Kind B>
    static bool numBinop(Runner& r, const Node& n, Num& out) {
        return numBinopInline<O, A, B>(r, n, out);
    }
    template <Kind A>
    static bool numNeg(Runner& r, const Node& n, Num& out) {
        if (!r.numOperand<A>(*n.kids[0], out)) return false;
        if (out.isFloat)
            out.d = -out.d;
        else
            out.i = num::neg(out.i);
        return true;
    }
    // The routine of an operator on operands of two kinds, from the family P.
    template <template <Op, Kind, Kind> class P, Op O, Kind A>
    static auto pickRight(Kind b) {
        switch (b) {
            case Kind::Local: return P<O, A, Kind::Local>::value;
            case Kind::Global: return P<O, A, Kind::Global>::value;
            case Kind::Const: return P<O, A, Kind::Const>::value;
            default: return P<O, A, Kind::Tree>::value;
        }
    }
    template <template <Op, Kind, Kind> class P, Op O>
    static auto pickLeft(Kind a, Kind b) {
        switch (a) {
            case Kind::Local: return pickRight<P, O, Kind::Local>(b);
            case Kind::Global: return pickRight<P, O, Kind::Global>(b);
            case Kind::Const: return pickRight<P, O, Kind::Const>(b);
            default: return pickRight<P, O, Kind::Tree>(b);
        }
    }
    template <template <Op, Kind, Kind> class P>
    static auto byShape(Op o, Kind a, Kind b) -> decltype(P<Op::Add, Kind::Local, Kind::Local>::value) {
        switch (o) {
            case Op::Add: return pickLeft<P, Op::Add>(a, b);
            case Op::Sub: return pickLeft<P, Op::Sub>(a, b);
            case Op::Mul: return pickLeft<P, Op::Mul>(a, b);
            case Op::Div: return pickLeft<P, Op::Div>(a, b);
            case Op::Mod: return pickLeft<P, Op::Mod>(a, b);
            case Op::BitAnd: return pickLeft<P, Op::BitAnd>(a, b);
            case Op::BitOr: return pickLeft<P, Op::BitOr>(a, b);
            case Op::BitXor: return pickLeft<P, Op::BitXor>(a, b);
            case Op::Shl: return pickLeft<P, Op::Shl>(a, b);
            case Op::Shr: return pickLeft<P, Op::Shr>(a, b);
            case Op::UShr: return pickLeft<P, Op::UShr>(a, b);
            default: return nullptr;
        }
    }
    template <Op O, Kind A, Kind B>
    struct NumericOf {
        static constexpr Numeric value = &numBinop<O, A, B>;
    };
    static Numeric numericBinop(Op o, Kind a, Kind b) { return byShape<NumericOf>(o, a, b); }
    static Numeric numericNeg(Kind a) {
        switch (a) {
            case Kind::Local: return &numNeg<Kind::Local>;
            case Kind::Global: return &numNeg<Kind::Global>;
            case Kind::Const: return &numNeg<Kind::Const>;
            default: return &numNeg<Kind::Tree>;
        }
    }

    // Whether the run's step budget holds `steps` more.
    [[gnu::always_inline]] bool budgetHolds(std::uint32_t steps) const noexcept {
        const Run* run = _counted;
        return !run || steps <= run->stepBudget - run->steps;
    }
    [[gnu::always_inline]] void takeSteps(std::uint32_t steps) const noexcept {
        if (Run* run = _counted) run->steps += steps;
    }
    [[gnu::always_inline]] static Dynamic numValue(const Num& v) noexcept {
        return v.isFloat ? Dynamic(v.d) : Dynamic(v.i);
    }
    [[gnu::always_inline]] static Dynamic byNodes(Runner& r, const Node& n) {
        return reinterpret_cast<Handler>(n.general)(r, n);
    }

public:
    // An arithmetic tree as an expression (its own step is taken before its routine runs).
    static Dynamic evalNumeric(Runner& r, const Node& n) {
        Num v;
        const std::uint32_t steps = n.numericSteps - 1;
        if (!r.budgetHolds(steps) || !reinterpret_cast<Numeric>(n.numeric)(r, n, v)) return byNodes(r, n);
        r.takeSteps(steps);
        return numValue(v);
    }
    // `name = e` of an arithmetic tree e.
    static Dynamic evalSetNumeric(Runner& r, const Node& n) {
        const Node& e = *n.kids[1];
        Num v;
        if (!r.budgetHolds(e.numericSteps) || !reinterpret_cast<Numeric>(e.numeric)(r, e, v)) return byNodes(r, n);
        r.takeSteps(e.numericSteps);
        Dynamic out = numValue(v);
        r.writeName(*n.kids[0], out);
        return out;
    }
    // The same where e is one operator on operands of known kinds, run in this routine.
    template <Op O, Kind A, Kind B>
    static Dynamic evalSetBinop(Runner& r, const Node& n) {
        const Node& e = *n.kids[1];
        Num v;
        if (!r.budgetHolds(e.numericSteps) || !numBinopInline<O, A, B>(r, e, v)) return byNodes(r, n);
        r.takeSteps(e.numericSteps);
        Dynamic out = numValue(v);
        r.writeName(*n.kids[0], out);
        return out;
    }
    template <Op O, Kind A, Kind B>
    struct SetOf {
        static constexpr Handler value = &evalSetBinop<O, A, B>;
    };
    static Handler setNumeric(const Node& e) {
        Kind a{}, b{};
        if (e.kind == NodeKind::Binop && numericKind(*e.kids[0], a) && numericKind(*e.kids[1], b))
            if (Handler h = byShape<SetOf>(e.op, a, b)) return h;
        return &evalSetNumeric;
    }
    // `name op= e` of a variable, a number constant or an arithmetic tree e; the variable's
    // own read takes no step. The reads change nothing, so their order does not matter.
    template <Op O>
    static Dynamic evalOpSetNumeric(Runner& r, const Node& n) {
        const Node& e = *n.kids[1];
        const std::uint32_t steps = numericStepsOf(e);
        Num a, b;
        if (!r.budgetHolds(steps) || !r.numAny(e, b) || !r.numAny(*n.kids[0], a) || !numBinary<O>(a, b))
            return byNodes(r, n);
        r.takeSteps(steps);
        Dynamic out = numValue(a);
        r.writeName(*n.kids[0], out);
        return out;
    }
    static Handler opSetNumeric(Op o) {
        switch (o) {
            case Op::Add: return &evalOpSetNumeric<Op::Add>;
            case Op::Sub: return &evalOpSetNumeric<Op::Sub>;
            case Op::Mul: return &evalOpSetNumeric<Op::Mul>;
            case Op::Div: return &evalOpSetNumeric<Op::Div>;
            case Op::Mod: return &evalOpSetNumeric<Op::Mod>;
            case Op::BitAnd: return &evalOpSetNumeric<Op::BitAnd>;
            case Op::BitOr: return &evalOpSetNumeric<Op::BitOr>;
            case Op::BitXor: return &evalOpSetNumeric<Op::BitXor>;
            case Op::Shl: return &evalOpSetNumeric<Op::Shl>;
            case Op::Shr: return &evalOpSetNumeric<Op::Shr>;
            case Op::UShr: return &evalOpSetNumeric<Op::UShr>;
            default: return nullptr;
        }
    }

private:
    static Dynamic evalField(Runner& r, const Node& n) {
        const Node& k = *n.kids[0];
        if (simple(k)) {
            // A variable's record or host object is read in place, without a hold on it, when
            // the read runs no code that could change the variable: a record's field, or a
            // host object's plain field.
            Dynamic tmp;
            const Dynamic& target = r.operand(k, tmp);
            if (const dynamic::Record* rec = target.recordPtr()) return rec->get(n.name);
            if (dynamic::Object* o = target.objectPtr()) {
                const dynamic::Member* m = r.member(n, o->dynamicClass(), n.name);
                if (m && m->kind == dynamic::MemberKind::Field && m->get) return m->get(*o);
            }
            return r.getField(n, Dynamic(target), n.name);
        }
        return r.getField(n, r.eval(k), n.name);
    }
    static Dynamic evalTernary(Runner& r, const Node& n) { return r.eval(*n.kids[r.test(*n.kids[0]) ? 1 : 2]); }
    static bool testAnd(Runner& r, const Node& n) {
        r.step(n);
        return r.test(*n.kids[0]) && r.test(*n.kids[1]);
    }
    static bool testOr(Runner& r, const Node& n) {
        r.step(n);
        return r.test(*n.kids[0]) || r.test(*n.kids[1]);
    }

    [[gnu::noinline]] Dynamic arrayLiteral(const Node& n) {
        chargeMemory(n.kids.size() * sizeof(Dynamic));
        dynamic::ArrayPtr items = takeLiteral<dynamic::Array>(n.kids.size());
        for (const auto& k : n.kids) items->push_back(eval(*k));
        return Dynamic(std::move(items));
    }

    [[gnu::noinline]] Dynamic recordLiteral(const Node& n) {
        chargeMemory(sizeof(dynamic::Record) + n.kids.size() * sizeof(dynamic::Record::Field));
        dynamic::RecordPtr r = takeLiteral<dynamic::Record>(n.kids.size());
        for (std::size_t i = 0; i < n.kids.size(); ++i) r->set(n.names[i], eval(*n.kids[i]));
        return Dynamic(std::move(r));
    }

    // The two operands of a binary node: a variable or a constant is read in place rather than
    // copied, the left one only when the right one cannot change it; anything else is held here.
    struct Operands {
        Dynamic ta, tb;
        const Dynamic* a;
        const Dynamic* b;
        [[gnu::always_inline]] Operands(Runner& r, const Node& n) {
            const Node& lk = *n.kids[0];
            const Node& rk = *n.kids[1];
            if (simple(rk)) {
                a = &r.operand(lk, ta);
            } else {
                ta = r.eval(lk);
                a = &ta;
            }
            b = &r.operand(rk, tb);
        }
    };

    // The value of an operand: a variable or a constant in place, anything else evaluated
    // into `tmp`.
    [[gnu::always_inline]] const Dynamic& operand(const Node& k, Dynamic& tmp) {
        if (k.kind == NodeKind::Const) {
            step(k);
            return k.value;
        }
        if (k.kind == NodeKind::Ident) {
            step(k);
            return readName(k);
        }
        tmp = eval(k);
        return tmp;
    }

    // The local a resolved name stands for.
    [[gnu::always_inline]] Dynamic& local(const Node& n) {
        Scope* s = _scope;
        for (std::uint16_t h = n.hops; s && h > 0; --h) s = s->parent.get();
        if (!s || static_cast<std::uint32_t>(n.slot) >= s->size) noSlot(n);
        return s->slots[static_cast<std::size_t>(n.slot)];
    }
    [[noreturn, gnu::noinline, gnu::cold]] void noSlot(const Node& n) const {
        fail(n, "internal error: no slot for \"" + n.name + "\"");
    }
    [[noreturn, gnu::noinline, gnu::cold]] void unknownVariable(const Node& n) const {
        fail(n, "unknown variable \"" + n.name + "\"");
    }

    // The stored value of a global name, or nullptr when the map has none.
    [[gnu::always_inline]] Dynamic* global(const Node& n) {
        // The steady case inline: the name's place is known under the map's generation.
        GlobalCache& c = *_cacheAt;
        const auto index = static_cast<std::uint32_t>(n.global);  // a negative index: none
        if (index < c.count && c.generation == _globals->generation())
            if (Dynamic* at = c.values[index]) return at;
        return findGlobal(n);
    }
    [[gnu::noinline]] Dynamic* findGlobal(const Node& n) {
        GlobalCache& c = *_cacheAt;
        if (n.global < 0 || static_cast<std::size_t>(n.global) >= c.values.size()) return _globals->find(n.name);
        const std::uint64_t generation = _globals->generation();
        if (c.generation != generation) {
            std::fill(c.values.begin(), c.values.end(), nullptr);
            c.generation = generation;
        }
        Dynamic*& at = c.values[static_cast<std::size_t>(n.global)];
        if (!at) at = _globals->find(n.name);
        return at;
    }

    [[gnu::always_inline]] const Dynamic& readName(const Node& n) {
        if (n.slot >= 0) return local(n);
        if (const Dynamic* v = global(n)) return *v;
        unknownVariable(n);
    }

    [[gnu::always_inline]] void writeName(const Node& n, const Dynamic& v) {
        if (n.slot >= 0) {
            local(n) = v;
        } else if (Dynamic* at = global(n)) {
            *at = v;
        } else {
            _globals->set(n.name, v);
        }
    }

    // The member of a host object's class that the access `at` names, found once per class and
    // member generation.
    const dynamic::Member* member(const Node& at, const dynamic::ClassInfo* cls, const std::string& name) {
        if (!cls) return nullptr;
        GlobalCache& c = *_cache;
        if (at.site < 0 || static_cast<std::size_t>(at.site) >= c.sites.size()) return cls->findMember(name);
        MemberSite& s = c.sites[static_cast<std::size_t>(at.site)];
        const std::uint64_t generation = dynamic::ClassInfo::memberGeneration();
        if (s.cls != cls || s.generation != generation) {
            s.member = cls->findMember(name);
            s.cls = cls;
            s.generation = generation;
        }
        return s.member;
    }

    Dynamic getField(const Node& at, const Dynamic& target, const std::string& name);
    void setField(const Node& at, const Dynamic& target, const std::string& name, const Dynamic& v);
    Dynamic callMember(const Node& at, const Dynamic& target, const std::string& name, Args args);
    Dynamic getIndex(const Node& at, const Dynamic& target, const Dynamic& index);
    void setIndex(const Node& at, const Dynamic& target, const Dynamic& index, const Dynamic& v);

    [[gnu::always_inline]] Dynamic call(const Node& n) {
        const Node& callee = *n.kids[0];
        const std::size_t count = n.kids.size() - 1;
        if (callee.kind == NodeKind::Field) {
            // Held for the call: the call may overwrite the variable the target was read from.
            const Dynamic target = eval(*callee.kids[0]);
            ArgList list(count);
            for (std::size_t i = 0; i < count; ++i) list.add(eval(*n.kids[i + 1]));
            return callMember(callee, target, callee.name, list.args());
        }
        // The arguments are made on the value stack, where a script function called here takes
        // them as its parameters' slots.
        const ValueFrame frame(tValues);
        Dynamic* args = frame.stack.reserve(count);
        for (std::size_t i = 0; i < count; ++i) args[i] = eval(*n.kids[i + 1]);
        if (callee.kind == NodeKind::Ident) {
            const Dynamic& fn = simpleValue(callee);
            // A script function of this run is called without a hold on it: the call copies
            // what it needs of the function before any script code runs (the code itself
            // belongs to the program this runner holds).
            if (ScriptFunction* f = scriptOfThisRun(fn)) return invoke(*f, Args(args, count), args);
            // Anything else is held for the call: the call may overwrite the variable the
            // function was read from.
            const dynamic::FunctionPtr held = fn.asFunction();
            if (!held) notCallable(n, fn);
            return held->call(Args(args, count));
        }
        const Dynamic fn = eval(callee);  // held for the call
        if (ScriptFunction* f = scriptOfThisRun(fn)) return invoke(*f, Args(args, count), args);
        dynamic::Function* f = fn.functionPtr();
        if (!f) notCallable(n, fn);
        return f->call(Args(args, count));
    }

    // A script function made in the same run as this runner's code (so of the same program,
    // variables, budgets and caches), which this runner can run itself; null for any other.
    [[gnu::always_inline]] inline ScriptFunction* scriptOfThisRun(const Dynamic& fn) const noexcept;

public:
    // Runs a script function's body in this runner: the call's scope is made current with the
    // function's parameters set from `args`, and the result is what the body returns.
    // `staged`: the arguments are the top slots of the value stack, the call's to take. The
    // caller holds the value stack from a mark taken before anything the call takes there.
    [[gnu::always_inline]] inline Dynamic invoke(ScriptFunction& f, Args args, Dynamic* staged);

private:
    [[gnu::noinline]] Dynamic invokeListed(ScriptFunction& f, Args args, Dynamic* staged);
    [[gnu::always_inline]] inline Dynamic body(const FunctionDef& def, Args args, Dynamic* staged, bool inPlace);
    [[noreturn, gnu::noinline, gnu::cold]] void tooDeep(const FunctionDef& def) const;
    [[noreturn, gnu::noinline, gnu::cold]] void frameFailed(const FunctionDef& def, const dynamic::Error& e) const;

    [[noreturn, gnu::noinline, gnu::cold]] void notCallable(const Node& n, const Dynamic& v) const {
        fail(n, "cannot call a value of type " + std::string(v.typeName()));
    }

    [[gnu::noinline]] Dynamic create(const Node& n) {
        std::vector<Dynamic> args;
        for (const auto& k : n.kids) args.push_back(eval(*k));
        const dynamic::ClassInfo* cls = nullptr;
        if (n.name.find('.') == std::string::npos) {
            const Dynamic* v = n.slot >= 0 ? &local(n) : _globals->exists(n.name) ? &_globals->get(n.name) : nullptr;
            if (v) {
                if (!v->isClass()) fail(n, "\"" + n.name + "\" is not a class");
                cls = v->asClass();
            }
        }
        auto& registry = dynamic::Registry::global();
        if (!cls) return Dynamic(registry.create(n.name, args));
        if (registry.findClass(cls->name()) == cls) return Dynamic(registry.create(cls->name(), args));
        dynamic::ObjectPtr o = cls->create(args);
        o->setDynamicClass(cls);
        return Dynamic(std::move(o));
    }

    [[gnu::noinline]] Dynamic unop(const Node& n) {
        const std::string& op = n.name;
        if (n.op == Op::Inc || n.op == Op::Dec) return increment(n, *n.kids[0], n.op == Op::Inc ? 1 : -1, false);
        Dynamic v = eval(*n.kids[0]);
        if (n.op == Op::Not) return Dynamic(!v.toBool());
        if (n.op == Op::Neg) {
            if (v.isInt()) return Dynamic(num::neg(v.toInt()));
            if (v.isFloat()) return Dynamic(-v.toFloat());
        } else if (n.op == Op::BitNot && v.isInt()) {
            return Dynamic(static_cast<std::int32_t>(~static_cast<std::uint32_t>(v.toInt())));
        }
        fail(n, "cannot apply " + op + " to " + std::string(v.typeName()));
    }

    [[gnu::noinline]] Dynamic assign(const Node& n) {
        const Node& t = *n.kids[0];
        const Node& rhs = *n.kids[1];
        const bool plain = n.op == Op::None;
        switch (t.kind) {
            case NodeKind::Ident: {
                Dynamic v = eval(rhs);
                if (!plain) v = binop(n, n.op, readName(t), v);
                writeName(t, v);
                return v;
            }
            case NodeKind::Field: {
                Dynamic target = eval(*t.kids[0]);
                Dynamic v = plain ? eval(rhs) : binop(n, n.op, getField(t, target, t.name), eval(rhs));
                setField(t, target, t.name, v);
                return v;
            }
            default: {
                Dynamic target = eval(*t.kids[0]);
                Dynamic index = eval(*t.kids[1]);
                Dynamic v = plain ? eval(rhs) : binop(n, n.op, getIndex(t, target, index), eval(rhs));
                setIndex(t, target, index, v);
                return v;
            }
        }
    }

    [[gnu::noinline]] Dynamic increment(const Node& n, const Node& t, std::int32_t step, bool postfix) {
        auto bump = [&](const Dynamic& old) {
            if (!old.isNumber()) fail(n, "cannot apply " + n.name + " to " + std::string(old.typeName()));
            return old.isInt() ? Dynamic(num::add(old.toInt(), step)) : Dynamic(old.toFloat() + step);
        };
        Dynamic old, now;
        switch (t.kind) {
            case NodeKind::Ident:
                old = readName(t);
                now = bump(old);
                writeName(t, now);
                break;
            case NodeKind::Field: {
                Dynamic target = eval(*t.kids[0]);
                old = getField(t, target, t.name);
                now = bump(old);
                setField(t, target, t.name, now);
                break;
            }
            default: {
                Dynamic target = eval(*t.kids[0]);
                Dynamic index = eval(*t.kids[1]);
                old = getIndex(t, target, index);
                now = bump(old);
                setIndex(t, target, index, now);
                break;
            }
        }
        return postfix ? old : now;
    }

    static std::string_view opText(Op op) {
        switch (op) {
            case Op::Add: return "+";
            case Op::Sub: return "-";
            case Op::Mul: return "*";
            case Op::Div: return "/";
            case Op::Mod: return "%";
            case Op::Eq: return "==";
            case Op::Ne: return "!=";
            case Op::Lt: return "<";
            case Op::Le: return "<=";
            case Op::Gt: return ">";
            case Op::Ge: return ">=";
            case Op::BitAnd: return "&";
            case Op::BitOr: return "|";
            case Op::BitXor: return "^";
            case Op::Shl: return "<<";
            case Op::Shr: return ">>";
            case Op::UShr: return ">>>";
            default: return "?";
        }
    }

    [[noreturn]] void cannotApply(const Node& n, Op op, const Dynamic& a, const Dynamic& b) const {
        fail(n, "cannot apply " + std::string(opText(op)) + " to " + std::string(a.typeName()) + " and " +
                    std::string(b.typeName()));
    }

    Dynamic binop(const Node& n, Op op, const Dynamic& a, const Dynamic& b) {
        // The common case first: two Ints.
        const std::int32_t* ai = a.intPtr();
        const std::int32_t* bi = b.intPtr();
        if (ai && bi) {
            const std::int32_t x = *ai, y = *bi;
            const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
            switch (op) {
                case Op::Add: return Dynamic(num::add(x, y));
                case Op::Sub: return Dynamic(num::sub(x, y));
                case Op::Mul: return Dynamic(num::mul(x, y));
                case Op::Div: return Dynamic(static_cast<double>(x) / static_cast<double>(y));
                case Op::Mod: return Dynamic(num::mod(x, y));
                case Op::Eq: return Dynamic(x == y);
                case Op::Ne: return Dynamic(x != y);
                case Op::Lt: return Dynamic(x < y);
                case Op::Le: return Dynamic(x <= y);
                case Op::Gt: return Dynamic(x > y);
                case Op::Ge: return Dynamic(x >= y);
                case Op::BitAnd: return Dynamic(static_cast<std::int32_t>(ux & uy));
                case Op::BitOr: return Dynamic(static_cast<std::int32_t>(ux | uy));
                case Op::BitXor: return Dynamic(static_cast<std::int32_t>(ux ^ uy));
                case Op::Shl: return Dynamic(static_cast<std::int32_t>(ux << (uy & 31)));
                case Op::Shr: return Dynamic(static_cast<std::int32_t>(x >> (uy & 31)));
                case Op::UShr: return Dynamic(static_cast<std::int32_t>(ux >> (uy & 31)));
                default: fail(n, "unknown operator " + n.name);
            }
        }
        // Then two Floats in arithmetic.
        const double* af = a.floatPtr();
        const double* bf = b.floatPtr();
        if (af && bf) {
            switch (op) {
                case Op::Add: return Dynamic(*af + *bf);
                case Op::Sub: return Dynamic(*af - *bf);
                case Op::Mul: return Dynamic(*af * *bf);
                case Op::Div: return Dynamic(*af / *bf);
                default: break;
            }
        }
        if (op == Op::Eq) return Dynamic(a == b);
        if (op == Op::Ne) return Dynamic(!(a == b));
        if (op == Op::Add && (a.isString() || b.isString())) {
            std::string left = a.toString();
            std::string right = b.toString();
            chargeMemory(left.size() + right.size());
            return Dynamic(std::move(left) + right);
        }
        if (op == Op::Lt || op == Op::Le || op == Op::Gt || op == Op::Ge) {
            int c;
            if (a.isNumber() && b.isNumber()) {
                double x = a.toFloat(), y = b.toFloat();
                if (std::isnan(x) || std::isnan(y)) return Dynamic(false);
                c = x < y ? -1 : x > y ? 1 : 0;
            } else if (a.isString() && b.isString()) {
                c = a.stringPtr()->compare(*b.stringPtr());
            } else {
                fail(n, "cannot compare " + std::string(a.typeName()) + " and " + std::string(b.typeName()));
            }
            if (op == Op::Lt) return Dynamic(c < 0);
            if (op == Op::Le) return Dynamic(c <= 0);
            if (op == Op::Gt) return Dynamic(c > 0);
            return Dynamic(c >= 0);
        }
        if (!a.isNumber() || !b.isNumber()) cannotApply(n, op, a, b);
        // At least one Float.
        const double x = a.toFloat(), y = b.toFloat();
        switch (op) {
            case Op::Div: return Dynamic(x / y);
            case Op::Add: return Dynamic(x + y);
            case Op::Sub: return Dynamic(x - y);
            case Op::Mul: return Dynamic(x * y);
            case Op::Mod: return Dynamic(num::fmod(x, y));
            default: cannotApply(n, op, a, b);
        }
    }

    dynamic::StringMap* _globals;
    const std::weak_ptr<dynamic::StringMap>& _globalsRef;
    const ProgramPtr& _program;
    Scope* _scope = nullptr;  // the current scope, held by the guard that made it current
    const BudgetsPtr& _budgets;
    const GlobalCachePtr& _cache;
    GlobalCache* const _cacheAt;  // what _cache refers to, for the steady read of a global
    // The run whose steps this runner counts (a runner lives inside one run, whose budgets are
    // fixed when it starts); null when the run has no step budget.
    Run* const _counted;
    Dynamic _ret;
    Dynamic _last;
    bool _keepLast = false;
};

std::string describeFunction(const FunctionDef& def, const std::string& script) {
    return def.name.empty() ? "function (" + script + ":" + std::to_string(def.line) + ")" : "function " + def.name;
}

// A function written in a script, with the scope it was made in.
class ScriptFunction final : public dynamic::Function {
public:
    ScriptFunction(std::weak_ptr<dynamic::StringMap> globals, ProgramPtr program, const FunctionDef& def,
                   ScopePtr env, BudgetsPtr budgets, GlobalCachePtr cache)
        : _globals(std::move(globals)), _globalsAt(_globals.lock().get()), _program(std::move(program)), _def(&def),
          _env(std::move(env)), _budgets(std::move(budgets)), _cache(std::move(cache)) {}

    const ScopePtr& environment() const noexcept { return _env; }
    const FunctionDef& definition() const noexcept { return *_def; }
    const GlobalCache* cache() const noexcept { return _cache.get(); }

    std::weak_ptr<ScriptFunction> self;  // set for a named function expression

    // A call from the host, or from code of another run: a runner of its own.
    Dynamic call(Args args) override {
        // Inside a run that holds this function's variable map (not expired, so the same map
        // at that address), nothing more is needed; otherwise the call holds the map itself.
        dynamic::MapPtr hold;
        dynamic::StringMap* globals = _globalsAt;
        if (globals != tHeldGlobals || _globals.expired()) {
            hold = _globals.lock();
            globals = hold.get();
        }
        if (!globals)
            throw RuntimeError(_program->name, _def->line,
                               describe() + " was called after its script's variables were released");
        const GlobalsHeld held(globals);
        StackBase base(*_budgets);
        const ValueFrame frame(tValues);
        Runner r(*globals, _globals, _program, _budgets, _cache);
        return r.invoke(*this, args, nullptr);
    }

    std::string describe() const override { return describeFunction(*_def, _program->name); }

private:
    std::weak_ptr<dynamic::StringMap> _globals;
    dynamic::StringMap* _globalsAt;  // the map _globals referred to when the function was made
    ProgramPtr _program;
    const FunctionDef* _def;
    ScopePtr _env;
    BudgetsPtr _budgets;
    GlobalCachePtr _cache;
};

ScriptFunction* Runner::scriptOfThisRun(const Dynamic& fn) const noexcept {
    dynamic::Function* f = fn.functionPtr();
    if (!f || typeid(*f) != typeid(ScriptFunction)) return nullptr;
    auto* script = static_cast<ScriptFunction*>(f);
    return script->cache() == _cache.get() ? script : nullptr;
}

void Runner::tooDeep(const FunctionDef& def) const {
    throw RuntimeError(_program->name, def.line,
                       "calls nested deeper than " + std::to_string(Interp::maxCallDepth) + " (runaway recursion?) in " +
                           describeFunction(def, _program->name));
}

void Runner::frameFailed(const FunctionDef& def, const dynamic::Error& e) const {
    throw RuntimeError(_program->name, def.line, e.what());
}

Dynamic Runner::invoke(ScriptFunction& f, Args args, Dynamic* staged) {
    // Everything the call needs of `f` is taken before script code runs: a call through a
    // variable holds no reference to the function, which that code may let go.
    const FunctionDef& def = f.definition();
    if (def.makesFunctions) return invokeListed(f, args, staged);
    if (tCallDepth >= Interp::maxCallDepth) tooDeep(def);
    // Nothing can keep the call's scope past the call: it lives in this frame, its slots on the
    // value stack, where the arguments already are when they are its first slots.
    const auto size = static_cast<std::uint32_t>(def.scopeSize);
    try {
        chargeMemory(kScopeBytes + static_cast<std::uint64_t>(size) * sizeof(Dynamic));
    } catch (const dynamic::Error& e) {
        frameFailed(def, e);
    }
    const CallDepthHold depth;
    // The slots taken here are given back by the caller's hold on the value stack, which
    // began before the arguments.
    ValueStack& stack = tValues;
    Dynamic* slots;
    bool inPlace = false;
    if (staged && def.argsInPlace && stack.extend(staged, size)) {
        slots = staged;
        inPlace = true;
        for (std::size_t i = def.params.size(); i < args.size(); ++i) staged[i] = Dynamic();  // not the callee's
    } else {
        slots = stack.reserve(size);
        if (def.selfSlot >= 0)
            if (auto me = f.self.lock()) slots[def.selfSlot] = Dynamic(dynamic::FunctionPtr(me));
    }
    Scope scope(Scope::InFrame{}, slots, size, f.environment());
    const FrameSwap swap(*this, scope);
    return body(def, args, staged, inPlace);
}

Dynamic Runner::invokeListed(ScriptFunction& f, Args args, Dynamic* staged) {
    // A function made in the call may keep its scope: a listed scope of its own.
    const FunctionDef& def = f.definition();
    if (tCallDepth >= Interp::maxCallDepth) tooDeep(def);
    ScopePtr scope;
    try {
        scope = newScope(f.environment(), def.scopeSize);
    } catch (const dynamic::Error& e) {
        frameFailed(def, e);
    }
    const CallDepthHold depth;
    if (def.selfSlot >= 0)
        if (auto me = f.self.lock()) scope->slots[static_cast<std::size_t>(def.selfSlot)] = Dynamic(dynamic::FunctionPtr(me));
    const ScopeSwap swap(*this, std::move(scope));
    return body(def, args, staged, false);
}

// The parameters set in the current scope, then the body run; the result is what it returns.
Dynamic Runner::body(const FunctionDef& def, Args args, Dynamic* staged, bool inPlace) {
    // Only a program's top level keeps its expression statements' values.
    struct KeepLast {
        bool& flag;
        bool saved;
        ~KeepLast() { flag = saved; }
    } keep{_keepLast, std::exchange(_keepLast, false)};
    if (!inPlace || def.hasDefaults) {
        const std::size_t params = def.params.size();
        for (std::size_t i = 0; i < params; ++i) {
            const Node* fallback = def.defaults[i].get();
            const auto at = static_cast<std::size_t>(def.paramSlots[i]);
            // In place, an argument is in its slot already; else it is set as given. A missing
            // or null one takes the parameter's default.
            const Dynamic& given = inPlace ? _scope->slots[at] : dynamic::arg(args, i);
            if (given.isNull() && fallback) {
                Dynamic v = eval(*fallback);
                _scope->slots[at] = std::move(v);
            } else if (inPlace) {
                continue;
            } else if (staged && i < args.size()) {
                _scope->slots[at] = std::move(staged[i]);
            } else {
                _scope->slots[at] = given;
            }
        }
    }
    if (def.returnsOnly) {
        // The body is one `return e;`: the same step and value as running it as a statement.
        const Node& ret = *def.body->kids[0];
        step(ret);
        return eval(*ret.kids[0]);
    }
    const Flow f = statements(*def.body);
    if (f == Flow::Break || f == Flow::Continue)
        throw RuntimeError(_program->name, def.line, "break or continue outside a loop in " + describeFunction(def, _program->name));
    return f == Flow::Return ? std::move(_ret) : Dynamic();
}

const ScopePtr* environmentOf(const dynamic::Function& f) {
    auto* script = dynamic_cast<const ScriptFunction*>(&f);
    return script ? &script->environment() : nullptr;
}

Dynamic Runner::closure(const FunctionDef& def, bool selfNamed) {
    chargeMemory(sizeof(ScriptFunction));
    auto f = std::make_shared<ScriptFunction>(_globalsRef, _program, def, scopeRef(), _budgets, _cache);
    if (selfNamed) f->self = f;
    return Dynamic(dynamic::FunctionPtr(std::move(f)));
}

void Runner::chooseNumeric(Node& n) {
    Kind a{}, b{};
    Numeric f = nullptr;
    std::uint32_t steps = 1;
    if (n.kind == NodeKind::Binop && numericOperator(n.op) && numericKind(*n.kids[0], a) &&
        numericKind(*n.kids[1], b)) {
        f = numericBinop(n.op, a, b);
        steps += numericStepsOf(*n.kids[0]) + numericStepsOf(*n.kids[1]);
    } else if (n.kind == NodeKind::Unop && n.op == Op::Neg && numericKind(*n.kids[0], a)) {
        f = numericNeg(a);
        steps += numericStepsOf(*n.kids[0]);
    }
    if (!f || steps > kMaxNumericSteps) return;
    n.numeric = reinterpret_cast<void (*)()>(f);
    n.numericSteps = steps;
}

void Runner::choose(Node& n) {
    // Its operands have their routines already (chooseIn goes from the leaves up).
    chooseNumeric(n);
    Handler h = nullptr;
    Tester t = nullptr;
    switch (n.kind) {
        case NodeKind::Const: h = &evalConst; break;
        case NodeKind::Ident: h = &evalName; break;
        case NodeKind::Field: h = &evalField; break;
        case NodeKind::Call: h = &evalCall; break;
        case NodeKind::Assign:
            h = n.op == Op::None && n.kids[0]->kind == NodeKind::Ident ? &evalSetName : &evalAssign;
            if (n.kids[0]->kind == NodeKind::Ident) {
                // An assignment of arithmetic to a variable runs on numbers, its routine by
                // nodes kept for when it cannot.
                Kind k{};
                Handler fast = nullptr;
                if (n.op == Op::None && n.kids[1]->numeric)
                    fast = setNumeric(*n.kids[1]);
                else if (n.op != Op::None && numericOperator(n.op) && numericKind(*n.kids[1], k))
                    fast = opSetNumeric(n.op);
                if (fast) {
                    n.general = reinterpret_cast<void (*)()>(h);
                    h = fast;
                }
            }
            break;
        case NodeKind::Ternary: h = &evalTernary; break;
        case NodeKind::And: t = &testAnd; break;
        case NodeKind::Or: t = &testOr; break;
        case NodeKind::Binop:
            h = binopRoutine(n);
            t = compareTester(n);
            // A tree of more than one operator runs on numbers (one operator on variables or
            // constants is as quick by its own routine).
            if (h && n.numeric && n.numericSteps > 3) {
                n.general = reinterpret_cast<void (*)()>(h);
                h = &evalNumeric;
            }
            break;
        default: break;
    }
    n.evaluator = reinterpret_cast<void (*)()>(h);
    n.tester = reinterpret_cast<void (*)()>(t);
}

void chooseIn(Node& n);
void chooseIn(FunctionDef& def) {
    def.argsInPlace = def.selfSlot < 0;
    def.returnsOnly = def.body && def.body->kind == NodeKind::Block && !def.body->hasDecls &&
                      def.body->kids.size() == 1 && def.body->kids[0]->kind == NodeKind::Return &&
                      def.body->kids[0]->kids[0];
    def.hasDefaults = false;
    for (const auto& d : def.defaults)
        if (d) def.hasDefaults = true;
    for (std::size_t i = 0; i < def.paramSlots.size(); ++i)
        if (def.paramSlots[i] != static_cast<std::int32_t>(i)) def.argsInPlace = false;
    for (auto& d : def.defaults)
        if (d) chooseIn(*d);
    if (def.body) chooseIn(*def.body);
}
void chooseIn(Node& n) {
    for (auto& k : n.kids)
        if (k) chooseIn(*k);
    Runner::choose(n);
    if (n.fn) chooseIn(*n.fn);
    for (auto& c : n.cases) {
        for (auto& v : c.values)
            if (v) chooseIn(*v);
        for (auto& b : c.body)
            if (b) chooseIn(*b);
    }
}

// ---- built-in members of arrays, strings and maps ----

std::int32_t intArg(Args args, std::size_t i, const char* fn) {
    const Dynamic& v = dynamic::arg(args, i);
    if (!v.isNumber()) throw dynamic::Error(std::string(fn) + " expects an Int, got " + std::string(v.typeName()));
    return v.toInt();
}

const std::string& stringArg(Args args, std::size_t i, const char* fn) {
    const Dynamic& v = dynamic::arg(args, i);
    if (!v.isString()) throw dynamic::Error(std::string(fn) + " expects a String, got " + std::string(v.typeName()));
    return *v.stringPtr();
}

bool isArrayMethod(std::string_view n) {
    return n == "push" || n == "pop" || n == "shift" || n == "unshift" || n == "insert" || n == "remove" ||
           n == "indexOf" || n == "copy" || n == "concat" || n == "join";
}
bool isStringMethod(std::string_view n) {
    return n == "charAt" || n == "charCodeAt" || n == "indexOf" || n == "substr" || n == "substring";
}
bool isMapMethod(std::string_view n) {
    return n == "get" || n == "set" || n == "exists" || n == "remove" || n == "keys";
}

Dynamic arrayMethod(const dynamic::ArrayPtr& arr, std::string_view name, Args args) {
    dynamic::Array& a = *arr;
    if (name == "push" || name == "unshift" || name == "insert") chargeMemory(sizeof(Dynamic));
    if (name == "copy") chargeMemory(a.size() * sizeof(Dynamic));
    if (name == "push") {
        a.push_back(dynamic::arg(args, 0));
        return Dynamic(static_cast<std::int32_t>(a.size()));
    }
    if (name == "pop") {
        if (a.empty()) return {};
        Dynamic v = std::move(a.back());
        a.pop_back();
        return v;
    }
    if (name == "shift") {
        if (a.empty()) return {};
        Dynamic v = std::move(a.front());
        a.erase(a.begin());
        return v;
    }
    if (name == "unshift") {
        a.insert(a.begin(), dynamic::arg(args, 0));
        return {};
    }
    if (name == "insert") {
        std::int64_t pos = intArg(args, 0, "Array.insert");
        auto size = static_cast<std::int64_t>(a.size());
        if (pos < 0) pos = std::max<std::int64_t>(0, size + pos);
        pos = std::min(pos, size);
        a.insert(a.begin() + pos, dynamic::arg(args, 1));
        return {};
    }
    if (name == "remove") {
        auto it = std::find(a.begin(), a.end(), dynamic::arg(args, 0));
        if (it == a.end()) return Dynamic(false);
        a.erase(it);
        return Dynamic(true);
    }
    if (name == "indexOf") {
        auto it = std::find(a.begin(), a.end(), dynamic::arg(args, 0));
        return Dynamic(it == a.end() ? -1 : static_cast<std::int32_t>(it - a.begin()));
    }
    if (name == "copy") return Dynamic::array(a);
    if (name == "concat") {
        dynamic::ArrayPtr other = dynamic::arg(args, 0).asArray();
        if (!other) throw dynamic::Error("Array.concat expects an Array, got " + std::string(dynamic::arg(args, 0).typeName()));
        chargeMemory((a.size() + other->size()) * sizeof(Dynamic));
        std::vector<Dynamic> out = a;
        out.insert(out.end(), other->begin(), other->end());
        return Dynamic::array(std::move(out));
    }
    // join
    std::string sep = dynamic::arg(args, 0).isNull() ? std::string(",") : stringArg(args, 0, "Array.join");
    std::string out;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::string piece = a[i].toString();
        chargeMemory(sep.size() + piece.size());
        out += (i ? sep : std::string()) + piece;
    }
    return Dynamic(std::move(out));
}

Dynamic stringMethod(const std::string& s, std::string_view name, Args args) {
    auto size = static_cast<std::int64_t>(s.size());
    if (name == "charAt" || name == "charCodeAt") {
        std::int64_t i = intArg(args, 0, name == "charAt" ? "String.charAt" : "String.charCodeAt");
        bool in = i >= 0 && i < size;
        if (name == "charAt") return Dynamic(in ? s.substr(static_cast<std::size_t>(i), 1) : std::string());
        return in ? Dynamic(static_cast<std::int32_t>(static_cast<unsigned char>(s[static_cast<std::size_t>(i)]))) : Dynamic();
    }
    if (name == "indexOf") {
        std::int64_t from = dynamic::arg(args, 1).isNull() ? 0 : intArg(args, 1, "String.indexOf");
        if (from < 0) from = 0;
        if (from > size) return Dynamic(-1);
        auto p = s.find(stringArg(args, 0, "String.indexOf"), static_cast<std::size_t>(from));
        return Dynamic(p == std::string::npos ? -1 : static_cast<std::int32_t>(p));
    }
    if (name == "substr") {
        std::int64_t pos = intArg(args, 0, "String.substr");
        if (pos < 0) pos = std::max<std::int64_t>(0, size + pos);
        pos = std::min(pos, size);
        std::int64_t len = dynamic::arg(args, 1).isNull() ? size - pos : intArg(args, 1, "String.substr");
        if (len < 0) len = std::max<std::int64_t>(0, size - pos + len);
        len = std::min(len, size - pos);
        return Dynamic(s.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(len)));
    }
    // substring
    std::int64_t a = std::clamp<std::int64_t>(intArg(args, 0, "String.substring"), 0, size);
    std::int64_t b = dynamic::arg(args, 1).isNull() ? size
                                                     : std::clamp<std::int64_t>(intArg(args, 1, "String.substring"), 0, size);
    if (a > b) std::swap(a, b);
    return Dynamic(s.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)));
}

Dynamic mapMethod(const dynamic::MapPtr& m, std::string_view name, Args args) {
    if (name == "keys") {
        auto keys = m->keys();
        std::sort(keys.begin(), keys.end());
        std::vector<Dynamic> out(keys.begin(), keys.end());
        return Dynamic::array(std::move(out));
    }
    const std::string& key = stringArg(args, 0, "Map key:");
    if (name == "get") return m->get(key);
    if (name == "exists") return Dynamic(m->exists(key));
    if (name == "remove") return Dynamic(m->remove(key));
    chargeMemory(key.size() + sizeof(Dynamic));
    m->set(key, dynamic::arg(args, 1));
    return {};
}

Dynamic Runner::getField(const Node& at, const Dynamic& target, const std::string& name) {
    switch (target.type()) {
        case Dynamic::Type::Record: return target.recordPtr()->get(name);
        case Dynamic::Type::Object: {
            // One look-up of the member: a readable field or property is read in place.
            dynamic::Object& o = *target.objectPtr();
            const dynamic::Member* m = member(at, o.dynamicClass(), name);
            if (!m) fail(at, describeClass(target) + " has no member \"" + name + "\"");
            if (m->kind != dynamic::MemberKind::Method && m->get) return m->get(o);
            return dynamic::get(o, name);
        }
        case Dynamic::Type::Class:
        case Dynamic::Type::EnumType:
            if (!dynamic::has(target, name)) fail(at, describeClass(target) + " has no member \"" + name + "\"");
            return dynamic::get(target, name);
        case Dynamic::Type::Array:
            if (name == "length") return Dynamic(static_cast<std::int32_t>(target.arrayPtr()->size()));
            if (isArrayMethod(name))
                return Dynamic(dynamic::makeFunction("Array." + name, [arr = target.asArray(), name](Args args) {
                    return arrayMethod(arr, name, args);
                }));
            break;
        case Dynamic::Type::String:
            if (name == "length") return Dynamic(static_cast<std::int32_t>(target.stringPtr()->size()));
            if (isStringMethod(name))
                return Dynamic(dynamic::makeFunction("String." + name, [s = *target.stringPtr(), name](Args args) {
                    return stringMethod(s, name, args);
                }));
            break;
        case Dynamic::Type::Map:
            if (isMapMethod(name))
                return Dynamic(dynamic::makeFunction("Map." + name, [m = target.asMap(), name](Args args) {
                    return mapMethod(m, name, args);
                }));
            break;
        case Dynamic::Type::Null: fail(at, "cannot read field \"" + name + "\" of null");
        default: break;
    }
    fail(at, std::string(target.typeName()) + " has no field \"" + name + "\"");
}

void Runner::setField(const Node& at, const Dynamic& target, const std::string& name, const Dynamic& v) {
    switch (target.type()) {
        case Dynamic::Type::Object: {
            // A writable field or property is written in place; anything else fails in the
            // general write with its reason.
            dynamic::Object& o = *target.objectPtr();
            const dynamic::Member* m = member(at, o.dynamicClass(), name);
            if (m && m->kind != dynamic::MemberKind::Method && m->set) {
                m->set(o, v);
                return;
            }
            dynamic::set(target, name, v);
            return;
        }
        case Dynamic::Type::Record:
        case Dynamic::Type::Class:
            if (target.isRecord() && !target.asRecord()->has(name)) chargeMemory(sizeof(dynamic::Record::Field) + name.size());
            dynamic::set(target, name, v);
            return;
        case Dynamic::Type::Null: fail(at, "cannot write field \"" + name + "\" of null");
        default: fail(at, "cannot write field \"" + name + "\" of a value of type " + std::string(target.typeName()));
    }
}

Dynamic Runner::callMember(const Node& at, const Dynamic& target, const std::string& name, Args args) {
    switch (target.type()) {
        case Dynamic::Type::Array:
            if (isArrayMethod(name)) return arrayMethod(target.asArray(), name, args);
            break;
        case Dynamic::Type::String:
            if (isStringMethod(name)) return stringMethod(*target.stringPtr(), name, args);
            break;
        case Dynamic::Type::Map:
            if (isMapMethod(name)) return mapMethod(target.asMap(), name, args);
            break;
        case Dynamic::Type::Object: {
            // A method is invoked directly; a missing member fails in the general call with
            // "<class> has no member", and a callable field is read and called there.
            dynamic::Object& o = *target.objectPtr();
            const dynamic::Member* m = member(at, o.dynamicClass(), name);
            if (m && m->invoke) return m->invoke(o, args);
            return dynamic::call(target, name, args);
        }
        case Dynamic::Type::Record:
        case Dynamic::Type::Class:
        case Dynamic::Type::EnumType:
            return dynamic::call(target, name, args);
        case Dynamic::Type::Null: fail(at, "cannot call \"" + name + "\" of null");
        default: break;
    }
    fail(at, std::string(target.typeName()) + " has no method \"" + name + "\"");
}

Dynamic Runner::getIndex(const Node& at, const Dynamic& target, const Dynamic& index) {
    if (auto arr = target.asArray()) {
        if (!index.isInt()) fail(at, "an array index must be an Int, not " + std::string(index.typeName()));
        std::int32_t i = index.toInt();
        if (i < 0 || static_cast<std::size_t>(i) >= arr->size()) return {};
        return (*arr)[static_cast<std::size_t>(i)];
    }
    if (auto m = target.asMap()) {
        if (!index.isString()) fail(at, "a map key must be a String, not " + std::string(index.typeName()));
        return m->get(*index.stringPtr());
    }
    if (target.isNull()) fail(at, "cannot index null");
    fail(at, "cannot index a value of type " + std::string(target.typeName()));
}

void Runner::setIndex(const Node& at, const Dynamic& target, const Dynamic& index, const Dynamic& v) {
    if (auto arr = target.asArray()) {
        if (!index.isInt()) fail(at, "an array index must be an Int, not " + std::string(index.typeName()));
        std::int64_t i = index.toInt();
        if (i < 0) fail(at, "negative array index " + std::to_string(i));
        if (i - static_cast<std::int64_t>(arr->size()) > kMaxArrayGrowth)
            fail(at, "array index " + std::to_string(i) + " is far beyond the array's length " +
                         std::to_string(arr->size()));
        if (static_cast<std::size_t>(i) >= arr->size()) {
            chargeMemory((static_cast<std::size_t>(i) + 1 - arr->size()) * sizeof(Dynamic));
            arr->resize(static_cast<std::size_t>(i) + 1);
        }
        (*arr)[static_cast<std::size_t>(i)] = v;
        return;
    }
    if (auto m = target.asMap()) {
        if (!index.isString()) fail(at, "a map key must be a String, not " + std::string(index.typeName()));
        chargeMemory(index.stringPtr()->size() + sizeof(Dynamic));
        m->set(*index.stringPtr(), v);
        return;
    }
    if (target.isNull()) fail(at, "cannot index null");
    fail(at, "cannot index a value of type " + std::string(target.typeName()));
}

}  // namespace

void chooseEvaluators(Program& program) {
    if (program.root) chooseIn(*program.root);
}

Interp::Interp() : variables(std::make_shared<dynamic::StringMap>()), _budgets(std::make_shared<Budgets>()) {}

Interp::~Interp() {
    // Cycles among the scopes this interpreter's scripts made are freed now rather than at the
    // next collection, unless a script is running (this interpreter's release came from one).
    variables.reset();
    if (tStackBase == 0 && tScopes.count > 0 && !tScopes.collecting) collectScopes();
}

void Interp::setStepBudget(std::uint64_t steps) noexcept { _budgets->steps = steps; }

void Interp::setMemoryBudget(std::uint64_t bytes) noexcept { _budgets->memory = bytes; }

std::size_t Interp::liveScopes() noexcept { return tScopes.count; }

void Interp::collectCycles() {
    if (!tScopes.collecting) collectScopes();
}

Dynamic Interp::execute(const ProgramPtr& program) {
    if (!program || !program->root) return {};
    if (!variables) variables = std::make_shared<dynamic::StringMap>();
    // Held for the run: a script may release its own interpreter, or the host's hold on the
    // program, while it runs.
    const ProgramPtr held = program;
    const BudgetsPtr budgets = _budgets;
    StackBase base(*budgets);
    const auto cache = std::make_shared<GlobalCache>(held->globalCount, held->siteCount);
    const dynamic::MapPtr globals = variables;
    const std::weak_ptr<dynamic::StringMap> globalsRef = globals;
    const GlobalsHeld heldGlobals(globals.get());
    Runner r(*globals, globalsRef, held, budgets, cache);
    r.keepLast();
    Flow f = r.statements(*program->root);
    if (f == Flow::Break || f == Flow::Continue)
        throw RuntimeError(held->name, 1, "break or continue outside a loop");
    return f == Flow::Return ? r.takeResult() : r.last();
}

std::shared_ptr<Interp> run(std::string_view text, std::string_view name, dynamic::MapPtr variables) {
    Parser parser;
    ProgramPtr program = parser.parse(text, name);
    auto interp = std::make_shared<Interp>();
    if (variables) interp->variables = std::move(variables);
    interp->execute(program);
    return interp;
}

// ---- Math ----

namespace {
std::mt19937_64& mathRandom() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}
}  // namespace

void registerClasses(dynamic::Registry& registry) {
    registry.klass<Interp>("hscript.Interp");
    registry.statics("Math")
        .staticProperty("PI", [] { return std::numbers::pi; })
        .staticProperty("NaN", [] { return std::numeric_limits<double>::quiet_NaN(); })
        .staticProperty("POSITIVE_INFINITY", [] { return std::numeric_limits<double>::infinity(); })
        .staticProperty("NEGATIVE_INFINITY", [] { return -std::numeric_limits<double>::infinity(); })
        .staticMethod("abs", [](double v) { return std::fabs(v); })
        .staticMethod("min", [](double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : std::min(a, b); })
        .staticMethod("max", [](double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : std::max(a, b); })
        .staticMethod("sin", [](double v) { return std::sin(v); })
        .staticMethod("cos", [](double v) { return std::cos(v); })
        .staticMethod("tan", [](double v) { return std::tan(v); })
        .staticMethod("asin", [](double v) { return std::asin(v); })
        .staticMethod("acos", [](double v) { return std::acos(v); })
        .staticMethod("atan", [](double v) { return std::atan(v); })
        .staticMethod("atan2", [](double y, double x) { return std::atan2(y, x); })
        .staticMethod("sqrt", [](double v) { return std::sqrt(v); })
        .staticMethod("pow", [](double a, double b) { return std::pow(a, b); })
        .staticMethod("exp", [](double v) { return std::exp(v); })
        .staticMethod("log", [](double v) { return std::log(v); })
        .staticMethod("floor", [](double v) { return num::floor(v); })
        .staticMethod("ceil", [](double v) { return num::ceil(v); })
        .staticMethod("round", [](double v) { return num::round(v); })
        .staticMethod("ffloor", [](double v) { return std::floor(v); })
        .staticMethod("fceil", [](double v) { return std::ceil(v); })
        .staticMethod("fround", [](double v) { return num::fround(v); })
        .staticMethod("random", [] { return std::uniform_real_distribution<double>(0.0, 1.0)(mathRandom()); })
        .staticMethod("isNaN", [](double v) { return std::isnan(v); })
        .staticMethod("isFinite", [](double v) { return std::isfinite(v); });
}

const dynamic::ClassInfo* mathClass() {
    static const dynamic::ClassInfo* cls = [] {
        registerClasses(dynamic::Registry::global());
        return dynamic::Registry::global().findClass("Math");
    }();
    return cls;
}

}  // namespace hscript
