#pragma once
// The run-time pieces every part of the interpreter shares: the budgets of a run, the native
// stack guard, scopes and the value stack of call frames, the per-program caches of globals and
// members, and the flow of statements. Internal to the interpreter.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dynamic/Dynamic.hpp"
#include "dynamic/StringMap.hpp"
#include "hscript/Interp.hpp"

namespace dynamic {
class ClassInfo;
class ListView;
struct Member;
struct StaticMember;
class Function;
}  // namespace dynamic

namespace hscript::detail {

using dynamic::Args;
using dynamic::Dynamic;

// Stack spent by script evaluation on one thread beyond which evaluation stops: deep
// expressions inside deep (but allowed) recursion must still end in an error, not a crash.
// Set from the thread's own stack at the outermost entry (StackBase).
std::intptr_t stackBudget() noexcept;
// Writing an array element this far past its end is taken for a fault, not a wish to grow.
constexpr std::int64_t kMaxArrayGrowth = 1 << 24;

extern thread_local constinit std::uintptr_t tStackBase;

[[gnu::always_inline]] inline std::uintptr_t stackHere() {
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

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
    std::uint64_t objectBudget = 0;  // 0: no limit
    std::uint64_t objects = 0;
    Interp::Shared* shared = nullptr;  // the entered interpreter's settings
    // The pool the run takes its steps from as it ends, and whether what was left in it (not
    // the interpreter's own budget) set stepBudget.
    StepPool* pool = nullptr;
    bool poolLimited = false;
};
extern thread_local constinit Run* tRun;

// Counts bytes of values the run makes (strings, arrays, records, maps, scopes, functions).
[[noreturn, gnu::noinline, gnu::cold]] void outOfMemoryBudget(std::uint64_t budget);
[[gnu::always_inline]] inline void chargeMemory(std::uint64_t bytes) {
    Run* run = tRun;
    if (!run || run->memoryBudget == 0) return;
    run->memory += bytes;
    if (run->memory > run->memoryBudget) outOfMemoryBudget(run->memoryBudget);
}

// The text form of a value (as toString), made within what is left of the run's memory budget:
// an array, record or map whose text would pass it ends the run with the budget's error while
// the text is made, not after (an array holding itself twice, thirty deep, prints to gigabytes).
std::string textWithinBudget(const dynamic::Dynamic& v);

// Counts `n` steps of work that a built-in method of arrays or strings does within one
// call (an element moved, compared or listed is a step), so that a loop of such calls over a
// long array ends on the step budget as a loop of script statements does.
void chargeSteps(std::uint64_t n);

// What the memory budget counts for a host object made by `new`: its real size is the host's.
constexpr std::uint64_t kHostObjectBytes = 256;
// Counts one host object made by the run.
void chargeObject();

// Marks the outermost entry into script code on this thread: the stack base and the run.
struct StackBase {
    bool outer;
    Run run;
    // Text forms of values made anywhere during the run, by the host too (a log line, a name,
    // an error that shows a value), stop at the run's budgets: at most its memory budget long,
    // and no more elements walked in all than its step budget.
    std::optional<dynamic::TextLimit> text;
    explicit StackBase(Interp::Shared& shared);
    ~StackBase();
    StackBase(const StackBase&) = delete;
    StackBase& operator=(const StackBase&) = delete;
};

// ---- scopes ----
struct ScopeList;

// A scope: its variables, at the slots the resolver gave them, and the scope around it. A call's
// scope in the call's own frame is a plain Scope over slots of the thread's value stack (the
// function makes no function, so nothing can keep the scope past the call); every other scope
// is a ListedScope with slots of its own, listed for the collector of cycles (Scopes.cpp).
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
using ScopePtr = std::shared_ptr<Scope>;

// What the memory budget counts for a scope besides its slots. A fixed figure rather than the
// size of the record, so that a budget ends a script at the same point whatever the build.
constexpr std::uint64_t kScopeBytes = 88;

// What the memory budget counts for a function a script makes: a fixed figure, as for a scope.
constexpr std::uint64_t kFunctionBytes = 120;

// A new listed scope of `size` null slots under `parent`, charged to the run.
ScopePtr newScope(ScopePtr parent, std::int32_t size);
// Frees the cycles of scopes and functions that nothing outside them reaches.
void collectScopes();
std::size_t liveScopes() noexcept;
bool collecting() noexcept;

// The scope a script function was made in; null for any other function (Calls.cpp).
const ScopePtr* environmentOf(const dynamic::Function& f);

extern thread_local constinit int tCallDepth;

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
        if (chunk > m.chunk) releaseChunks(m);
        clear(m.top, top);
        top = m.top;
    }

private:
    static void clear(Dynamic* from, Dynamic* to) noexcept {
        for (Dynamic* v = from; v < to; ++v) *v = Dynamic();
    }
    void releaseChunks(const Mark& m) noexcept;
    [[gnu::noinline]] void nextChunk(std::size_t n);
};
extern thread_local constinit ValueStack tValues;

// Takes slots of the value stack for the guard's lifetime.
struct ValueFrame {
    ValueStack& stack;
    ValueStack::Mark mark;
    explicit ValueFrame(ValueStack& s) noexcept : stack(s), mark(s.mark()) {}
    ~ValueFrame() { stack.release(mark); }
    ValueFrame(const ValueFrame&) = delete;
    ValueFrame& operator=(const ValueFrame&) = delete;
};

// ---- list and record literals (Literals.cpp) ----
// A new, empty array or record for a literal of `size` elements or fields, whose storage goes
// back to a per-thread store when it is dropped.
dynamic::ArrayPtr takeArrayLiteral(std::size_t size);
dynamic::RecordPtr takeRecordLiteral(std::size_t size);

enum class Flow : std::uint8_t { Normal, Break, Continue, Return };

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
    // On a record: the index at which the field was last found (records of one shape keep
    // their fields in the same order), checked by name before it is used.
    std::uint32_t field = ~0u;
    // On a class: the static it last found there (such as `Math.sqrt`), good while the class
    // is the same and the member generation has not moved. A static keeps its place once
    // added, so only a found one is kept (a later one may fill a miss).
    const dynamic::ClassInfo* staticClass = nullptr;
    const dynamic::StaticMember* staticMember = nullptr;
    std::uint64_t staticGeneration = 0;
};
struct GlobalCache {
    std::uint64_t generation = 0;
    std::vector<Dynamic*> values;
    std::vector<MemberSite> sites;
    std::uint32_t count;  // of values, which keeps its size
    std::uint32_t siteCount;  // of sites, which keeps its size too
    GlobalCache(std::int32_t count, std::int32_t siteCount);
};
using GlobalCachePtr = std::shared_ptr<GlobalCache>;
using SharedPtr = std::shared_ptr<Interp::Shared>;

// What the code of one run and the functions made in it share: the variable map (weakly, see
// Interp), the program, the interpreter's settings and the caches. One shared record, so that
// making and dropping a function takes one count rather than one per part.
struct RunContext {
    std::weak_ptr<dynamic::StringMap> globals;
    dynamic::StringMap* globalsAt;  // the map `globals` referred to when the run began
    ProgramPtr program;
    SharedPtr shared;
    GlobalCachePtr cache;
};
using RunContextPtr = std::shared_ptr<const RunContext>;

// The variable map an enclosing run on this thread holds for its whole length: a script call
// into the same map from inside that run need not take a hold of its own.
extern thread_local constinit dynamic::StringMap* tHeldGlobals;
struct GlobalsHeld {
    dynamic::StringMap* saved;
    explicit GlobalsHeld(dynamic::StringMap* m) noexcept : saved(tHeldGlobals) { tHeldGlobals = m; }
    ~GlobalsHeld() { tHeldGlobals = saved; }
    GlobalsHeld(const GlobalsHeld&) = delete;
    GlobalsHeld& operator=(const GlobalsHeld&) = delete;
};

std::string describeClass(const Dynamic& v);

// ---- built-in members of arrays, strings and maps (Values.cpp) ----
bool isArrayMethod(std::string_view n);
bool isStringMethod(std::string_view n);
bool isMapMethod(std::string_view n);
Dynamic arrayMethod(const dynamic::ArrayPtr& arr, std::string_view name, Args args);
Dynamic stringMethod(const std::string& s, std::string_view name, Args args);
Dynamic mapMethod(const dynamic::MapPtr& m, std::string_view name, Args args);

// Comparing two Strings walks them: a step for each 64 characters of the shorter, whether they
// are compared by an operator, a `switch` case or a search (two 16 MiB texts take milliseconds).
inline void chargeComparison(const Dynamic& a, const Dynamic& b) {
    const std::string* x = a.stringPtr();
    const std::string* y = b.stringPtr();
    if (x && y && (x->size() >= 64 && y->size() >= 64)) chargeSteps(std::min(x->size(), y->size()) / 64);
}
// Texts and arrays handed to the host (as arguments, or a value written to a member) are copied
// or walked there: a String of at least 64 characters takes a step per 64, an Array of at least
// 64 elements a step per element. 200 writes of a 16 MiB text to an entity's type took most of
// a second, 100 polygons made from 200 000 numbers as long and 330 MiB; a loop of either held
// the game for the better part of an hour within its step budget.
// What an array or a record holds is handed over with it, and read there (a list of type names,
// an animation's description, a document): the texts and arrays it holds count the same, two
// levels down (a list of records of texts). A self-holding array counts as deep as that.
void chargeHeld(const Dynamic& v, int depth);
inline void chargeHostArgs(Args values) {
    for (const Dynamic& v : values) {
        if (const std::string* s = v.stringPtr()) {
            if (s->size() >= 64) chargeSteps(s->size() / 64);
        } else if (v.isArray() || v.isRecord()) {
            chargeHeld(v, 2);
        }
    }
}
// A map's key is hashed and compared whole: a step for each 64 of its characters.
inline void chargeKey(const std::string& key) {
    if (key.size() >= 64) chargeSteps(key.size() / 64);
}

// A host's list (ListView) used by a script. An accessor list is read whole from its owner at
// each use (its length, an element, a change, a walk's turn), so each use takes a step per
// element; the methods take the steps and memory that an array's do, and an element added
// counts against the memory budget with the text the host copies.
void chargeListUse(const dynamic::ListView& list);
void chargeListElement(const Dynamic& v);
Dynamic listMethod(dynamic::ListView& list, std::string_view name, Args args);

}  // namespace hscript::detail
