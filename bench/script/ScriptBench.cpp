// The behaviour-script interpreter against Lua 5.4 on the same small programs: a loop sum,
// recursive Fibonacci, field reads and method calls on a host object, and string building.
// Each program is written once for each language in that language's plain idiom. The
// interpreter's side parses once and times only the run; Lua's side is one driver script that
// loads each program once and times its runs with os.clock. Both measure the processor time of
// the run (so other work on the machine does not count) and keep the fastest of R runs.
//
// Lua is the Debian lua5.4 program, found on PATH or given with --lua; where it is missing the
// interpreter's times are printed alone. Both sides print each program's result, and a
// difference is reported, so that the two did the same work.
//
//   bench_script [--runs R] [--percent P] [--lua PATH]
//     --runs R      runs of each program, the fastest counts (default 5)
//     --percent P   each program's size in percent of the default (the smoke test uses a small one)

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dynamic/Object.hpp"
#include "dynamic/Registry.hpp"
#include "dynamic/StringMap.hpp"
#include "hscript/Interp.hpp"
#include "hscript/Parser.hpp"

namespace {

// The host object the scripts read and call: a position and a hit counter.
class Target : public dynamic::Object {
public:
    double x = 1.5;
    std::int32_t hits = 0;
    std::int32_t hit(std::int32_t n) { return hits += n; }
};

const dynamic::ClassInfo* targetClass() {
    static const dynamic::ClassInfo* cls = [] {
        dynamic::Registry::global()
            .klass<Target>("bench.Target")
            .field("x", &Target::x)
            .readonlyField("hits", &Target::hits)
            .method("hit", &Target::hit);
        return dynamic::Registry::global().findClass("bench.Target");
    }();
    return cls;
}

struct Program {
    const char* name;
    long size;            // N at scale 1
    const char* hscript;  // reads N and host; its value is the result
    const char* lua;      // a function body reading N and host; returns the result
};

// Results are integers or short texts in both languages, so that they print alike.
const Program kPrograms[] = {
    {"loop_sum", 3000000,
     "var s = 0;\nfor (i in 0...N) s = (s + i) % 1000003;\ns;",
     "local s = 0\nfor i = 0, N - 1 do s = (s + i) % 1000003 end\nreturn s"},
    {"fibonacci", 25,
     "function fib(n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }\nfib(N);",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\nreturn fib(N)"},
    {"host_object", 1000000,
     "var t = 0.0;\nfor (i in 0...N) { t += host.x; host.hit(1); }\nMath.floor(t) + host.hits;",
     "local t = 0.0\nfor i = 0, N - 1 do t = t + host.x; host:hit(1) end\nreturn math.floor(t) + host.hits"},
    {"string_build", 20000,
     "var s = '';\nfor (i in 0...N) s += 'x' + i;\ns.length;",
     "local s = ''\nfor i = 0, N - 1 do s = s .. 'x' .. i end\nreturn #s"},
};

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

long parseCount(const std::string& flag, const char* text, long min, long max) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < min || v > max)
        throw std::invalid_argument(flag + " needs a whole number from " + std::to_string(min) + " to " +
                                    std::to_string(max) + ", not \"" + text + "\"");
    return v;
}

struct Options {
    long runs = 5;
    long percent = 100;
    std::string lua;
};

long sizeOf(const Program& p, const Options& o) {
    if (std::strcmp(p.name, "fibonacci") == 0) {
        // Fibonacci's work grows by 1.6x per step of N: the scale moves N by whole steps.
        long n = p.size;
        for (long s = o.percent; s < 100 && n > 5; s *= 2) n -= 2;
        return n;
    }
    return std::max(1L, p.size * o.percent / 100);
}

struct Timing {
    double ms = 0;
    std::string result;
};

Timing runInterpreter(const Program& p, long n, long runs) {
    hscript::Parser parser;
    const auto program = parser.parse(p.hscript, p.name);
    Timing best;
    best.ms = 1e300;
    for (long r = 0; r < runs; ++r) {
        hscript::Interp interp;
        auto host = std::make_shared<Target>();
        interp.variables->set("N", dynamic::Dynamic(static_cast<std::int32_t>(n)));
        interp.variables->set("host", dynamic::Dynamic(host));
        interp.variables->set("Math", dynamic::Dynamic(hscript::mathClass()));
        const double t0 = cpuMs();
        const dynamic::Dynamic v = interp.execute(program);
        const double t = cpuMs() - t0;
        if (t < best.ms) best.ms = t;
        best.result = v.toString();
    }
    return best;
}

// "" when no program of that name is on PATH.
std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return "";
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const auto candidate = std::filesystem::path(dir) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return "";
}

// Quotes a text as a Lua long string.
std::string luaLong(const std::string& text) { return "[==[\n" + text + "]==]"; }

// Runs every program under Lua in one process; results by program name.
std::map<std::string, Timing> runLua(const std::string& lua, const Options& o) {
    std::string driver =
        "local function run(name, n, runs, body)\n"
        "  local f = assert(load('local N, host = ...\\n' .. body, name))\n"
        "  local best, result = math.huge, nil\n"
        "  for r = 1, runs do\n"
        "    local host = {x = 1.5, hits = 0}\n"
        "    function host:hit(k) self.hits = self.hits + k; return self.hits end\n"
        "    local t0 = os.clock()\n"
        "    result = f(n, host)\n"
        "    local t = (os.clock() - t0) * 1000\n"
        "    if t < best then best = t end\n"
        "  end\n"
        "  if math.type(result) == 'float' and result == math.floor(result) then result = math.tointeger(result) end\n"
        "  print(name .. ' ' .. string.format('%.6f', best) .. ' ' .. tostring(result))\n"
        "end\n";
    for (const Program& p : kPrograms)
        driver += "run('" + std::string(p.name) + "', " + std::to_string(sizeOf(p, o)) + ", " + std::to_string(o.runs) +
                  ", " + luaLong(p.lua) + ")\n";

    char scriptPath[] = "/tmp/bench_script_XXXXXX";
    const int fd = mkstemp(scriptPath);
    if (fd < 0) throw std::runtime_error(std::string("cannot make a temporary file: ") + std::strerror(errno));
    const bool written = write(fd, driver.data(), driver.size()) == static_cast<ssize_t>(driver.size());
    close(fd);
    if (!written) {
        unlink(scriptPath);
        throw std::runtime_error("cannot write the Lua driver script");
    }
    int out[2];
    if (pipe(out) != 0) {
        unlink(scriptPath);
        throw std::runtime_error("cannot make a pipe");
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execl(lua.c_str(), lua.c_str(), scriptPath, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t got;
    while ((got = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    unlink(scriptPath);
    if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(lua + " failed on the driver script");

    std::map<std::string, Timing> results;
    std::istringstream lines(text);
    std::string name;
    Timing t;
    while (lines >> name >> t.ms >> t.result) results[name] = t;
    return results;
}

int run(const Options& o) {
    targetClass();
    hscript::registerClasses(dynamic::Registry::global());
    std::string lua = o.lua.empty() ? findOnPath("lua5.4") : o.lua;
    std::map<std::string, Timing> luaResults;
    std::string luaMissing;
    if (lua.empty()) {
        luaMissing = "lua5.4 is not on PATH";
    } else {
        try {
            luaResults = runLua(lua, o);
        } catch (const std::exception& e) {
            luaMissing = e.what();
        }
    }
    std::printf("script runs=%ld (fastest run, processor ms)%s%s\n", o.runs, luaMissing.empty() ? "" : "; Lua left out: ",
                luaMissing.c_str());
    std::printf("%-14s %10s %12s %12s %10s\n", "program", "N", "hscript_ms", "lua5.4_ms", "ratio");
    int mismatches = 0;
    for (const Program& p : kPrograms) {
        const long n = sizeOf(p, o);
        const Timing h = runInterpreter(p, n, o.runs);
        auto it = luaResults.find(p.name);
        if (it == luaResults.end()) {
            std::printf("%-14s %10ld %12.3f %12s %10s\n", p.name, n, h.ms, "-", "-");
            continue;
        }
        const Timing& l = it->second;
        std::printf("%-14s %10ld %12.3f %12.3f %9.2fx\n", p.name, n, h.ms, l.ms, l.ms > 0 ? h.ms / l.ms : 0.0);
        if (h.result != l.result) {
            std::printf("  %s: results differ: hscript %s, lua %s\n", p.name, h.result.c_str(), l.result.c_str());
            ++mismatches;
        }
    }
    std::fflush(stdout);
    return mismatches ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Options o;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            auto value = [&]() -> const char* {
                if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
                return argv[++i];
            };
            if (a == "--runs")
                o.runs = parseCount(a, value(), 1, 1000);
            else if (a == "--percent")
                o.percent = parseCount(a, value(), 1, 1000);
            else if (a == "--lua")
                o.lua = value();
            else if (a == "--help" || a == "-h") {
                std::printf("usage: bench_script [--runs R] [--percent P] [--lua PATH]\n"
                            "  --runs R      runs of each program; the fastest counts (default 5)\n"
                            "  --percent P   each program's size in percent of the default (default 100)\n"
                            "  --lua PATH    the Lua 5.4 program (default: lua5.4 on PATH)\n");
                return 0;
            } else
                throw std::invalid_argument("unknown option \"" + a + "\"");
        }
        return run(o);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "bench_script: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_script: %s\n", e.what());
        return 1;
    }
}
