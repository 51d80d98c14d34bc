// Scopes and call frames: the per-thread stores of scope blocks and slot lists, the list of
// scopes with the collector of their cycles, the value stack, and the run's stack guard.

#include <pthread.h>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

#include "dynamic/ClassInfo.hpp"
#include "dynamic/Function.hpp"
#include "dynamic/Object.hpp"
#include "dynamic/Record.hpp"
#include "hscript/Runtime.hpp"

namespace hscript::detail {

thread_local constinit std::uintptr_t tStackBase = 0;
thread_local constinit Run* tRun = nullptr;
thread_local constinit int tCallDepth = 0;
thread_local constinit dynamic::StringMap* tHeldGlobals = nullptr;
thread_local constinit ValueStack tValues;

namespace {

thread_local constinit std::intptr_t tStackBudget = 0;

// The lowest address of this thread's stack, or 0 when the system does not tell.
std::uintptr_t askStackLow() noexcept {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
    void* addr = nullptr;
    std::size_t size = 0;
    const int rc = pthread_attr_getstack(&attr, &addr, &size);
    pthread_attr_destroy(&attr);
    return rc == 0 ? reinterpret_cast<std::uintptr_t>(addr) : 0;
}

// The same, asked once a thread: a thread's stack does not move, and for the main thread the
// system's answer comes from reading the process's memory map, which costs far more than the
// script call it guards (a game makes many of those a frame).
std::uintptr_t stackLow() noexcept {
    thread_local const std::uintptr_t low = askStackLow();
    return low;
}

// The native stack script evaluation may spend from `base`, the outermost entry: what is left
// of the thread's stack less a margin for the host code that scripts call and for reporting
// the error, so that deep recursion ends in a script error and never overflows the stack.
std::intptr_t stackBudgetFrom(std::uintptr_t base) noexcept {
    constexpr std::intptr_t kFallback = 4 * 1024 * 1024;  // when the thread's stack is unknown
    constexpr std::intptr_t kMaxBudget = std::intptr_t{1} << 40;
    const std::uintptr_t low = stackLow();
    if (low == 0 || low >= base) return kFallback;
    const auto room = static_cast<std::intptr_t>(base - low);
    const std::intptr_t margin = std::max<std::intptr_t>(256 * 1024, room / 8);
    return std::clamp<std::intptr_t>(room - margin, 0, kMaxBudget);
}

}  // namespace

std::intptr_t stackBudget() noexcept { return tStackBudget; }

void outOfMemoryBudget(std::uint64_t budget) {
    throw dynamic::Error("the script passed its memory budget of " + std::to_string(budget) + " bytes");
}

namespace {
[[noreturn]] void pastPool(const StepPool& pool) {
    throw dynamic::Error("the scripts together ran past their budget of " + std::to_string(pool.steps()) +
                         " steps per " + pool.period());
}
}  // namespace

void chargeSteps(std::uint64_t n) {
    Run* run = tRun;
    if (!run || run->stepBudget == 0) return;
    if (run->steps <= run->stepBudget && n <= run->stepBudget - run->steps) {
        run->steps += n;
        return;
    }
    run->steps = run->stepBudget + 1;
    // The same words as a statement past the budget; the caller's line is added around them.
    if (run->poolLimited) pastPool(*run->pool);
    throw dynamic::Error("the script ran past its budget of " + std::to_string(run->stepBudget) + " steps");
}

void chargeObject() {
    Run* run = tRun;
    if (!run) return;
    if (run->objectBudget != 0 && ++run->objects > run->objectBudget)
        throw dynamic::Error("the script passed its budget of " + std::to_string(run->objectBudget) + " host objects made");
    chargeMemory(kHostObjectBytes);
}

StackBase::StackBase(Interp::Shared& shared) : outer(tStackBase == 0) {
    if (!outer) return;
    tStackBase = stackHere();
    tStackBudget = stackBudgetFrom(tStackBase);
    run.stepBudget = shared.budgets.steps;
    run.memoryBudget = shared.budgets.memory;
    run.objectBudget = shared.budgets.objects;
    run.shared = &shared;
    if (StepPool* pool = shared.pool.get()) {
        // The run may take what is left of the pool; none left fails at the first step.
        run.pool = pool;
        const std::uint64_t left = pool->left();
        if (run.stepBudget == 0 || left < run.stepBudget) {
            run.poolLimited = true;
            run.stepBudget = left == 0 ? 1 : left;
            run.steps = left == 0 ? 1 : 0;
        }
    }
    constexpr std::uint64_t kNone = std::numeric_limits<std::size_t>::max();
    text.emplace(static_cast<std::size_t>(run.memoryBudget == 0 ? kNone : run.memoryBudget),
                 static_cast<std::size_t>(run.stepBudget == 0 ? kNone : run.stepBudget));
    tRun = &run;
}

StackBase::~StackBase() {
    if (!outer) return;
    if (run.pool) run.pool->take(run.steps);
    tStackBase = 0;
    tRun = nullptr;
}

GlobalCache::GlobalCache(std::int32_t count, std::int32_t siteCount)
    : values(static_cast<std::size_t>(std::max(count, 0)), nullptr),
      sites(static_cast<std::size_t>(std::max(siteCount, 0))),
      count(static_cast<std::uint32_t>(values.size())), siteCount(static_cast<std::uint32_t>(sites.size())) {}

namespace {

// ---- scopes and the collector of their cycles ----
//
// A function holds the scope it was made in, and that scope (or one below it) often holds the
// function: `function outer() { function inner() {...} ... }`, `var f = function() {...}`. Such
// a cycle of shared references never frees itself. Every scope is listed here, and once enough
// have been made since the last look, the collector finds the scopes that nothing outside the
// scopes and their values reaches (counting references the way a trial deletion does) and
// empties them, which frees the cycle. Values it cannot look into (host objects, native
// functions, maps) count as reached from outside: such a cycle is kept, never freed early.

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

struct ListedScope;
struct ScopeListHead {
    ListedScope* head = nullptr;
    std::size_t count = 0;
    std::size_t nextCollection = 4096;
    bool collecting = false;
    ~ScopeListHead();
};
thread_local ScopeListHead tScopes;

// A scope with its own slots, listed for the collector of cycles.
struct ListedScope final : Scope {
    ScopeListHead* list;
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

// ---- the value stack's chunks ----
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

ValueChunks::~ValueChunks() {
    tValueChunksGone = true;
    tValues = ValueStack();
}

}  // namespace

void ValueStack::releaseChunks(const Mark& m) noexcept {
    while (chunk > m.chunk) {
        clear(tValueChunks.chunks[chunk].values.get(), top);
        --chunk;
        ValueChunks::Chunk& c = tValueChunks.chunks[chunk];
        top = c.top;
        limit = c.values.get() + c.size;
    }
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


ScopePtr newScope(ScopePtr parent, std::int32_t size) {
    ScopeListHead& list = tScopes;
    if (list.count >= list.nextCollection && !list.collecting) collectScopes();
    chargeMemory(kScopeBytes + static_cast<std::uint64_t>(size) * sizeof(Dynamic));
    auto s = std::allocate_shared<ListedScope>(ScopeAllocator<ListedScope>(), static_cast<std::size_t>(size));
    s->parent = std::move(parent);
    return s;
}

std::size_t liveScopes() noexcept { return tScopes.count; }
bool collecting() noexcept { return tScopes.collecting; }

namespace {

// One collection: the graph of scopes, script functions, arrays and records, keyed by their
// objects. refs starts as the strong count and loses one for every reference from inside the
// graph; what keeps a reference from outside, and everything it reaches, stays.
class CycleCollector {
public:
    void run(ScopeListHead& list) {
        for (ListedScope* s = list.head; s; s = s->next) {
            const long uses = s->weak_from_this().use_count() + (s->inFrame ? 1 : 0);
            if (uses == 0) continue;  // not yet or no longer held
            Entry e;
            e.scope = s;
            add(s, uses, e);
        }
        subtractInner();
        markReached();
        freeGarbage();
    }

private:
    struct Entry {
        long refs = 0;
        bool reached = false;
        Scope* scope = nullptr;
        const dynamic::Function* fn = nullptr;
        const dynamic::Array* array = nullptr;
        const dynamic::Record* record = nullptr;
    };

    void add(const void* key, long uses, const Entry& e) {
        auto [it, fresh] = _graph.try_emplace(key, e);
        if (fresh) {
            it->second.refs = uses;
            _pending.push_back(key);
        }
    }

    // Calls visit(key) for the graph node that a value refers to, adding it when new.
    template <class Visit>
    void valueEdge(const Dynamic& v, Visit&& visit) {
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
    }

    template <class Visit>
    void scopeEdge(const ScopePtr& s, Visit&& visit) {
        if (!s) return;
        Entry e;
        e.scope = s.get();
        add(s.get(), s.use_count() + (s->inFrame ? 1 : 0), e);
        visit(static_cast<const void*>(s.get()));
    }

    template <class Visit>
    void edges(const Entry& e, Visit&& visit) {
        if (e.scope) {
            scopeEdge(e.scope->parent, visit);
            for (const Dynamic& v : e.scope->values()) valueEdge(v, visit);
        } else if (e.fn) {
            if (const ScopePtr* env = environmentOf(*e.fn)) scopeEdge(*env, visit);
        } else if (e.array) {
            for (const Dynamic& v : *e.array) valueEdge(v, visit);
        } else if (e.record) {
            for (const auto& [name, v] : e.record->fields()) valueEdge(v, visit);
        }
    }

    // Subtracts every reference that comes from inside the graph.
    void subtractInner() {
        while (!_pending.empty()) {
            const void* key = _pending.back();
            _pending.pop_back();
            _order.push_back(key);
            const Entry e = _graph.at(key);
            edges(e, [&](const void* to) { --_graph.at(to).refs; });
        }
    }

    void markReached() {
        std::vector<const void*> reach;
        for (auto& [key, e] : _graph)
            if (e.refs > 0) {
                e.reached = true;
                reach.push_back(key);
            }
        while (!reach.empty()) {
            const void* key = reach.back();
            reach.pop_back();
            const Entry e = _graph.at(key);
            edges(e, [&](const void* to) {
                Entry& t = _graph.at(to);
                if (!t.reached) {
                    t.reached = true;
                    reach.push_back(to);
                }
            });
        }
    }

    // The rest is garbage: empty its scopes. What they held is freed when these lists go, after
    // the graph is gone, so that no freed object is looked at again.
    void freeGarbage() {
        std::vector<ScopePtr> parents;
        std::vector<std::vector<Dynamic>> contents;
        for (const void* key : _order) {
            const Entry& e = _graph.at(key);
            if (e.reached || !e.scope || e.scope->inFrame) continue;
            parents.push_back(std::move(e.scope->parent));
            auto* listed = static_cast<ListedScope*>(e.scope);
            contents.push_back(std::move(listed->owned));
            listed->owned.clear();
            e.scope->slots = nullptr;
            e.scope->size = 0;
        }
        _graph.clear();
        contents.clear();
        parents.clear();
    }

    std::unordered_map<const void*, Entry> _graph;
    std::vector<const void*> _pending;
    std::vector<const void*> _order;
};

ScopeListHead::~ScopeListHead() {
    // The thread ends: free its cycles, and let scopes that outlive it (held by statics)
    // unlist themselves from nothing.
    if (count > 0 && !collecting) collectScopes();
    for (ListedScope* s = head; s; s = s->next) s->list = nullptr;
}

}  // namespace

void collectScopes() {
    ScopeListHead& list = tScopes;
    list.collecting = true;
    struct Leave {
        ScopeListHead& l;
        ~Leave() { l.collecting = false; }
    } leave{list};
    CycleCollector().run(list);
    list.nextCollection = std::max<std::size_t>(4096, list.count * 2);
}

std::string describeClass(const Dynamic& v) {
    if (v.isObject()) {
        const dynamic::ClassInfo* cls = v.objectPtr()->dynamicClass();
        return cls ? cls->name() : std::string("an object of an unregistered class");
    }
    if (v.isClass()) return v.asClass()->name();
    return v.toString();
}

}  // namespace hscript::detail

namespace hscript {

namespace {
thread_local constinit StepPool* tHostPool = nullptr;
}  // namespace

PoolCharge::PoolCharge(StepPool& pool) noexcept : _saved(tHostPool) { tHostPool = &pool; }
PoolCharge::~PoolCharge() { tHostPool = _saved; }

void chargeHostWork(std::uint64_t units) {
    if (detail::tRun || !tHostPool) {
        detail::chargeSteps(units);
        return;
    }
    StepPool& pool = *tHostPool;
    const std::uint64_t left = pool.left();
    pool.take(units);
    if (units > left) detail::pastPool(pool);
}

}  // namespace hscript
