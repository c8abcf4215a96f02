// The archive index on a game of 40 archives with 2,500 members each (100,000 members):
// building the listing cache from nothing (against `unzip -Z1` listing the same archives),
// a start with every cache file present, lookups with and without the cache, and reads.
#include "gamedata/Pk3Index.h"
#include "hud/Paths.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace
{
constexpr int kArchives = 40;
constexpr int kMembersPerArchive = 2500;
constexpr int kLookups = 1000;
constexpr int kReads = 100;

namespace fs = std::filesystem;

// The generated game: archives basekelmar/pak00.pk3 ... pak39.pk3. Each has 50 directories of
// 50 pictures; a quarter of the paths recur in later archives (overrides), the rest are
// unique to their archive.
class BenchGame
{
public:
    BenchGame()
    {
        char pattern[] = "/tmp/zorvex-bench-XXXXXX";
        root = mkdtemp(pattern);
        fs::create_directories(root / "game" / "basekelmar");
        fs::create_directories(root / "program");
        std::string payload(160, '\0');
        for (size_t i = 0; i < payload.size(); ++i)
            payload[i] = static_cast<char>((i * 131) % 251);
        for (int a = 0; a < kArchives; ++a)
        {
            char name[32];
            std::snprintf(name, sizeof name, "pak%02d.pk3", a);
            wxFFileOutputStream file((root / "game" / "basekelmar" / name).string());
            wxZipOutputStream zip(file);
            for (int m = 0; m < kMembersPerArchive; ++m)
            {
                const wxString path = MemberPath(a, m);
                zip.PutNextEntry(path);
                zip.Write(payload.data(), payload.size() - static_cast<size_t>(m % 64));
                if (a == kArchives - 1)
                    existing.push_back(path);
            }
            zip.Close();
        }
        std::mt19937 random(7);
        std::shuffle(existing.begin(), existing.end(), random);
        existing.resize(kLookups);
        for (int i = 0; i < kLookups; ++i)
            missing.push_back(wxString::Format("textures/absent%02d/pic%04d.tga", i % 50, i));
    }
    ~BenchGame()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    static wxString MemberPath(int archive, int member)
    {
        const int dir = member / 50;
        const bool shared = member % 4 == 0;
        return wxString::Format("textures/set%02d/%s%02d/pic%04d.tga", dir,
                                shared ? "common" : "own", shared ? 0 : archive, member);
    }

    wxString GameDir() const { return (root / "game").string(); }
    wxString ProgramDir() const { return (root / "program").string(); }
    fs::path CacheDir() const { return root / "program" / "cache"; }

    fs::path root;
    std::vector<wxString> existing; // members of the last archive, in random order
    std::vector<wxString> missing;
};

BenchGame& Game()
{
    static BenchGame game;
    return game;
}

// A fresh index as at program start, its cache in the program folder; the one before goes.
Pk3Index& Start(bool caching)
{
    BenchGame& game = Game();
    static std::unique_ptr<Pk3Index> current;
    current.reset();
    current = std::make_unique<Pk3Index>(game.ProgramDir() + "/cache");
    Pk3Index& index = *current;
    index.Init(Pk3Settings{game.GameDir(), "basekelmar/pak*.pk3", caching});
    return index;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

// Manual time is the cache build; the counters give `unzip -Z1` listing the same 40 archives
// in one process in the same iteration, and the ratio of the two.
static void BM_BuildCacheFromNothing(benchmark::State& state)
{
    BenchGame& game = Game();
    const std::string unzip =
        "unzip -Z1 '" + (game.root / "game" / "basekelmar").string() + "/pak*.pk3' >/dev/null 2>&1";
    double cacheSeconds = 0;
    double unzipSeconds = 0;
    for (auto _ : state)
    {
        fs::remove_all(game.CacheDir());
        auto start = std::chrono::steady_clock::now();
        Start(true);
        const double cache = SecondsSince(start);
        state.SetIterationTime(cache);
        cacheSeconds += cache;

        start = std::chrono::steady_clock::now();
        if (std::system(unzip.c_str()) != 0)
            state.SkipWithError("unzip -Z1 failed");
        unzipSeconds += SecondsSince(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["unzip_ms"] = unzipSeconds / n * 1000;
    state.counters["cache_ms"] = cacheSeconds / n * 1000;
    state.counters["ratio"] = cacheSeconds / unzipSeconds;
    state.counters["members"] = static_cast<double>(kArchives) * kMembersPerArchive;
}
BENCHMARK(BM_BuildCacheFromNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_StartWithCacheFiles(benchmark::State& state)
{
    Start(true); // writes the cache files once
    for (auto _ : state)
        benchmark::DoNotOptimize(&Start(true));
}
BENCHMARK(BM_StartWithCacheFiles)->Unit(benchmark::kMillisecond)->Iterations(5);

// 1,000 lookups per iteration: members of the last archive, or paths no archive has.
static void BM_Lookups(benchmark::State& state)
{
    const bool caching = state.range(0) != 0;
    const bool hits = state.range(1) != 0;
    Pk3Index& index = Start(caching);
    const std::vector<wxString>& paths = hits ? Game().existing : Game().missing;
    for (auto _ : state)
        for (const wxString& path : paths)
            if (index.Exists(path) != hits)
                state.SkipWithError("unexpected lookup result");
    state.counters["per_lookup_us"] = benchmark::Counter(
        static_cast<double>(paths.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Lookups)
    ->ArgNames({"cache", "hit"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

// Reads 100 members (and releases each), as the renderers do when loading images.
static void BM_Read100Members(benchmark::State& state)
{
    Pk3Index& index = Start(state.range(0) != 0);
    const std::vector<wxString>& paths = Game().existing;
    for (auto _ : state)
    {
        for (int i = 0; i < kReads; ++i)
        {
            const unsigned char* bytes = nullptr;
            size_t size = 0;
            if (!index.Read(paths[static_cast<size_t>(i)], bytes, size))
                state.SkipWithError("read failed");
            benchmark::DoNotOptimize(bytes);
            index.ReleaseLast();
        }
    }
}
BENCHMARK(BM_Read100Members)->ArgName("cache")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
