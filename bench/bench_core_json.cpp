// The saved-value JSON text form: writing and reading back a value of each kind, and a road map
// of 20,000 points whose links share the points, beside nlohmann-json parsing and dumping the
// same text.
#include <benchmark/benchmark.h>
#include <pthread.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/saved_data/engine_value_types.h"
#include "core/saved_data/zorva_json_document.h"
#include "core/saved_data/zorva_serializier.h"

using namespace game;

namespace {

// Times the saved-value serializer on the thread that main starts: RunBenchmarks registers the
// reflected types, then the benchmarks, and only then lets the library read its flags and run
// them. Input is prepared before a timed loop and results are checked, so that a wrong result is
// reported as an error instead of a plain timing. The road map benchmarks that start from text
// share one string, built on first use by RoadMapText. A map, whether built or read back, has to
// go through Unlink before it is dropped. Samples and collections are tables of factory functions,
// and each row yields two benchmarks.
struct RoadLink;

// The shape of the game's road maps: points with links to their neighbours, every link with a
// reverse link on the neighbour.
struct RoadPoint {
    Vector3 Point;
    Array<std::shared_ptr<RoadLink>> RoadLinks;
    std::int32_t LineCount = 1;
    // A point keeps the largest float unless MakeRoadMap gives it 60, so the text carries both a
    // plain number and one at the very end of the float range.
    float SpeedLimit = std::numeric_limits<float>::max();
};
// Link owns its target, so two neighbours keep each other alive through their link and its
// reverse. A map dropped without Unlink would never be freed.
struct RoadLink {
    std::shared_ptr<RoadPoint> Link;
    float SpacerLineWidth = 0;
};
using RoadMap = Array<std::shared_ptr<RoadPoint>>;

// The numbers have a gap, so a value and its position in the list differ: Tank is third but holds
// 4.
enum class Kind : std::int32_t { Car = 0, Bike = 1, Tank = 4 };

// One field for each common kind of saved value, with defaults that are not zero, so a freshly
// made Profile already has something to write in every field. The "Class" sample relies on that.
struct Profile {
    std::int32_t level = 12;
    std::int64_t money = 123456789;
    float stamina = 0.75f;
    double volume = 0.5;
    bool vip = true;
    std::string name = "Hero";
    Kind vehicle = Kind::Tank;
    Vector3 spawn{10.5f, 0, -3.25f};
    std::vector<std::int32_t> weapons{1, 4, 9, 16};
};

void Register() {
    RegisterEngineValueTypes();
    // RoadPoint and RoadLink refer to each other. RoadPoint is therefore named here without
    // fields, RoadLink follows with its Link field, and the second RoadPoint call adds the fields,
    // by which time both types are known.
    Reflect::Class<RoadPoint>("Bench.Traffic.RoadPoint");
    Reflect::Class<RoadLink>("Bench.Traffic.RoadLink")
        .Field("Link", &RoadLink::Link)
        .Field("SpacerLineWidth", &RoadLink::SpacerLineWidth);
    Reflect::Class<RoadPoint>("Bench.Traffic.RoadPoint")
        .Field("Point", &RoadPoint::Point)
        .Field("RoadLinks", &RoadPoint::RoadLinks)
        .Field("LineCount", &RoadPoint::LineCount)
        .Field("SpeedLimit", &RoadPoint::SpeedLimit);
    // Kind is registered ahead of Profile, whose vehicle field has that type.
    Reflect::Enum<Kind>("Bench.Kind", {{"Car", Kind::Car}, {"Bike", Kind::Bike}, {"Tank", Kind::Tank}});
    Reflect::Class<Profile>("Bench.Profile")
        .Field("level", &Profile::level)
        .Field("money", &Profile::money)
        .Field("stamina", &Profile::stamina)
        .Field("volume", &Profile::volume)
        .Field("vip", &Profile::vip)
        .Field("name", &Profile::name)
        .Field("vehicle", &Profile::vehicle)
        .Field("spawn", &Profile::spawn)
        .Field("weapons", &Profile::weapons);
}

// A grid of width × height points 5 m apart, linked to their four neighbours.
RoadMap MakeRoadMap(int width, int height) {
    RoadMap points;
    points.reserve(static_cast<std::size_t>(width * height));
    for (int z = 0; z < height; ++z)
        for (int x = 0; x < width; ++x) {
            auto point = std::make_shared<RoadPoint>();
            // With x = 1 and z = 1 this gives (5.25, 0.1, -995), the position CheckRoadMap expects
            // at index 201. Changing the formula means changing that check too.
            point->Point = Vector3(x * 5.0f + 0.25f, 0.1f * static_cast<float>(x % 3), z * 5.0f - 1000.0f);
            point->LineCount = 1 + (x + z) % 2;
            // Point (0, 0) gives 0 and gets the limit; point (1, 1) gives 8 % 5 = 3 and keeps the
            // default.
            if ((x * 7 + z) % 5 == 0) point->SpeedLimit = 60.0f;
            points.push_back(point);
        }
    // Points are stored row by row, so in a map 200 wide the point x = 1, z = 1 lies at 1 * 200 +
    // 1 = 201.
    auto at = [&](int x, int z) { return points[static_cast<std::size_t>(z * width + x)]; };
    auto link = [](const std::shared_ptr<RoadPoint>& from, const std::shared_ptr<RoadPoint>& to, float spacer) {
        auto l = std::make_shared<RoadLink>();
        l->Link = to;
        l->SpacerLineWidth = spacer;
        from->RoadLinks.push_back(l);
    };
    // Linking needs a second pass, because a point's right and lower neighbours are created after
    // it.
    for (int z = 0; z < height; ++z)
        for (int x = 0; x < width; ++x) {
            // The right-hand neighbour is linked first, so RoadLinks[0] of point 201 leads to
            // point 202, as CheckRoadMap expects. The border tests leave a corner with two links,
            // an edge point with three and an inner point with four.
            if (x + 1 < width) link(at(x, z), at(x + 1, z), 0.0f);
            if (x > 0) link(at(x, z), at(x - 1, z), 0.0f);
            if (z + 1 < height) link(at(x, z), at(x, z + 1), 0.5f);
            if (z > 0) link(at(x, z), at(x, z - 1), 0.5f);
        }
    return points;
}

// The links form cycles; they are undone so that the points can go.
void Unlink(RoadMap& points) {
    // Clearing the links of every point breaks each cycle, after which dropping the array releases
    // the points. The null test matters for a map read from text, which may have come back
    // incomplete.
    for (auto& point : points)
        if (point) point->RoadLinks.clear();
    points.clear();
}

const std::string& RoadMapText() {
    // Built once, on the first call, and shared by the later ones. Callers fetch it ahead of their
    // timed loop, so building the map and writing it is not part of their figures.
    static const std::string text = [] {
        RoadMap points = MakeRoadMap(200, 100);
        std::string written = ZorvaSerializier::JSONSerialize(Box::Of(points));
        Unlink(points);
        return written;
    }();
    return text;
}

// The road map read back from text has the grid's points, links and values.
std::string CheckRoadMap(const std::string& text) {
    RoadMap points = ZorvaSerializier::JSONDeserialize<RoadMap>(text);
    std::string error;
    // The size is tested first because the later branches index up to point 202. The chain stops
    // at the first failure, so the message names the earliest one.
    if (points.size() != 20000) error = "the road map did not read back";
    else if (points[0]->RoadLinks.size() != 2 || points[201]->RoadLinks.size() != 4) error = "the links did not read back";
    else if (points[201]->Point != Vector3(5.25f, 0.1f, -995.0f) || points[0]->SpeedLimit != 60.0f) error = "a point's values changed";
    else if (points[201]->RoadLinks[0]->Link != points[202]) error = "a link does not lead to its shared neighbour";
    // The links are cleared only after the checks, which follow them, and on failure as well as
    // success.
    Unlink(points);
    return error;
}

void BM_RoadMapWrite(benchmark::State& state) {
    RoadMap points = MakeRoadMap(200, 100);
    // Boxing happens once, outside the loop, so a pass measures only the writing.
    const Box map = Box::Of(points);
    std::string text;
    for (auto _ : state) {
        text = ZorvaSerializier::JSONSerialize(map);
        benchmark::DoNotOptimize(text);
    }
    Unlink(points);
    // Only the text of the last pass is checked, after the loop, so reading it back costs no
    // measured time.
    if (const std::string error = CheckRoadMap(text); !error.empty()) state.SkipWithError(error.c_str());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_RoadMapRead(benchmark::State& state) {
    const std::string& text = RoadMapText();
    for (auto _ : state) {
        RoadMap points = ZorvaSerializier::JSONDeserialize<RoadMap>(text);
        benchmark::DoNotOptimize(points);
        // Taking a map of 20,000 points apart is slow, so the check and Unlink run with the clock
        // stopped and the figure covers reading alone.
        state.PauseTiming();
        // Must be worked out before Unlink, which empties the array. The size test comes first so
        // that points[0] exists when it is looked at.
        const bool whole = points.size() == 20000 && points[0]->RoadLinks.size() == 2;
        Unlink(points);
        if (!whole) {
            state.SkipWithError("the road map did not read back");
            // SkipWithError does not leave a range-for loop by itself, so the break is needed.
            break;
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_RoadMapParseDocument(benchmark::State& state) {
    const std::string& text = RoadMapText();
    std::size_t nodes = 0;
    for (auto _ : state) {
        // The document is local to the pass, so its destruction is timed along with the parsing.
        zorva::JsonDocument document(text);
        nodes = document.nodeCount();
        benchmark::DoNotOptimize(nodes);
    }
    // Every point has its object, its position and its links at the least.
    if (nodes < 20000 * 3) state.SkipWithError("the document is missing nodes");
    state.counters["nodes"] = static_cast<double>(nodes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_RoadMapNlohmannParse(benchmark::State& state) {
    const std::string& text = RoadMapText();
    std::size_t points = 0;
    for (auto _ : state) {
        // Held by pointer so that the delete below can run while the clock is stopped. A local
        // object would be destroyed at the end of the pass, after timing had resumed.
        auto* json = new nlohmann::json(nlohmann::json::parse(text));
        benchmark::DoNotOptimize(json);
        state.PauseTiming();
        // The serializer puts the list under "$content"; at() throws if that key is absent.
        points = json->at("$content").size();
        delete json;
        state.ResumeTiming();
    }
    if (points != 20000) state.SkipWithError("nlohmann did not parse the 20,000 points");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_RoadMapNlohmannDump(benchmark::State& state) {
    const nlohmann::json json = nlohmann::json::parse(RoadMapText());
    std::string text;
    for (auto _ : state) {
        text = json.dump();
        benchmark::DoNotOptimize(text);
    }
    // The dump is the same JSON (nlohmann prints its numbers its own way, so the values are
    // compared rather than the texts).
    if (nlohmann::json::parse(text) != json) state.SkipWithError("nlohmann's dump does not read back as the same JSON");
    // Counts the bytes of the serializer's text, not of the dump, so that the rate is measured
    // over the same content as in the other road map benchmarks.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * RoadMapText().size()));
}

// Large collections written in one piece, each beside nlohmann's dump of the same text parsed:
// a million Int32 values of every width, a million floats of seven significant digits, and a
// dictionary of 100,000 entries.
std::vector<std::int32_t> MillionInt32() {
    // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same million values on
    // every run.
    std::vector<std::int32_t> values(1000000);
    std::uint32_t seed = 7;
    for (std::int32_t& value : values) {
        seed = seed * 1664525u + 1013904223u;
        // The shift runs from 0 to 30 and is taken from the seed itself. The first seed is
        // 1025555898, whose remainder by 31 is 10, so the first value is 1025555898 >> 10 =
        // 1001519.
        value = static_cast<std::int32_t>(seed) >> (seed % 31);  // from one digit to ten, both signs
    }
    return values;
}

std::vector<float> MillionFloats() {
    std::vector<float> values(1000000);
    std::uint32_t seed = 11;
    for (float& value : values) {
        seed = seed * 1664525u + 1013904223u;
        // Dividing by 2^32 brings the seed into 0 to 1, and the rest spreads it over -1000 to
        // 1000: a seed of 2147483648 gives 0.5 and so 0.
        value = static_cast<float>(seed) / 4294967296.0f * 2000.0f - 1000.0f;  // positions in a city
    }
    return values;
}

Dictionary<std::string, std::int32_t> LargeDictionary() {
    Dictionary<std::string, std::int32_t> table;
    // The values start at -5000 and turn positive at entry 136 (136 * 37 - 5000 = 32), so both
    // signs are written.
    for (std::int32_t i = 0; i < 100000; ++i) table["achievement" + std::to_string(i)] = i * 37 - 5000;
    return table;
}

struct Collection {
    const char* name;
    Box (*make)();
    // The text reads back as a collection of as many entries that writes the same text (floats
    // keep their seven digits, so a float list reads back as those, not as the floats written).
    bool (*check)(const Box& value, const std::string& text);
};

template <class T>
bool ReadsBack(const Box& value, const std::string& text) {
    // T has to be the very type that make boxed, since value.As<T>() is asked for it; each row of
    // kCollections pairs the two by hand.
    const T back = ZorvaSerializier::JSONDeserialize<T>(text);
    return back.size() == value.As<T>().size() && ZorvaSerializier::JSONSerialize(Box::Of(back)) == text;
}

const Collection kCollections[] = {
    {"Int32List1M", [] { return Box::Of(MillionInt32()); }, ReadsBack<std::vector<std::int32_t>>},
    {"FloatList1M", [] { return Box::Of(MillionFloats()); }, ReadsBack<std::vector<float>>},
    {"Dictionary100k", [] { return Box::Of(LargeDictionary()); }, ReadsBack<Dictionary<std::string, std::int32_t>>},
};

void RegisterCollections() {
    for (const Collection& collection : kCollections) {
        // The lambda keeps its own copy of the row and runs later, from RunSpecifiedBenchmarks.
        // The collection is made inside it, so registering costs little and a filtered-out
        // benchmark builds nothing.
        benchmark::RegisterBenchmark((std::string("BM_CollectionWrite/") + collection.name).c_str(), [collection](benchmark::State& state) {
            const Box value = collection.make();
            std::string text;
            for (auto _ : state) {
                text = ZorvaSerializier::JSONSerialize(value);
                benchmark::DoNotOptimize(text);
            }
            if (!collection.check(value, text)) state.SkipWithError("the written text does not read back as the value");
            state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_CollectionNlohmannDump/") + collection.name).c_str(), [collection](benchmark::State& state) {
            // The input is the serializer's own text, parsed outside the loop, so both libraries
            // write the same content.
            const std::string written = ZorvaSerializier::JSONSerialize(collection.make());
            const nlohmann::json json = nlohmann::json::parse(written);
            std::string text;
            for (auto _ : state) {
                text = json.dump();
                benchmark::DoNotOptimize(text);
            }
            if (nlohmann::json::parse(text) != json) state.SkipWithError("nlohmann's dump does not read back as the same JSON");
            state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written.size()));
        })->Unit(benchmark::kMillisecond);
    }
}

// A saved value of each kind, written and read back as the profile store does.
struct Sample {
    const char* name;
    Box (*make)();
};

// Some values are chosen to expose a loss: the Int64 is -(2^53 + 1), which a double cannot hold,
// the Double is 0.7f widened and cut to 15 digits, and the String has bytes beyond ASCII.
const Sample kSamples[] = {
    {"Int32", [] { return Box::Of(std::int32_t{42}); }},
    {"Int64", [] { return Box::Of(std::int64_t{-9007199254740993}); }},
    {"Single", [] { return Box::Of(0.7f); }},
    {"Double", [] { return Box::Of(0.699999988079071); }},
    {"Boolean", [] { return Box::Of(true); }},
    {"String", [] { return Box::Of(std::string("Daily bonus \xE6\xAF\x8F\xE6\x97\xA5")); }},
    {"Enum", [] { return Box::Of(Kind::Bike); }},
    {"Struct", [] { return Box::Of(Vector3(1.5f, -2, 3.25f)); }},
    {"Class", [] { return Box::Of(std::make_shared<Profile>()); }},
    {"ListOf100Int32", [] {
         std::vector<std::int32_t> ids(100);
         for (int i = 0; i < 100; ++i) ids[static_cast<std::size_t>(i)] = i * 37;
         return Box::Of(ids);
     }},
    {"DictionaryOf20", [] {
         // std::map keeps its keys in text order, so "achievement10" comes before "achievement2".
         std::map<std::string, std::int32_t> counts;
         for (int i = 0; i < 20; ++i) counts["achievement" + std::to_string(i)] = i;
         return Box::Of(counts);
     }},
};

void RegisterSamples() {
    for (const Sample& sample : kSamples) {
        benchmark::RegisterBenchmark((std::string("BM_Write/") + sample.name).c_str(), [sample](benchmark::State& state) {
            const Box value = sample.make();
            std::string text;
            for (auto _ : state) {
                text = ZorvaSerializier::JSONSerialize(value);
                benchmark::DoNotOptimize(text);
            }
            // The text reads back as a value of the same type that writes the same text.
            const Box back = ZorvaSerializier::JSONDeserialize(text);
            // JSONDeserialize is given no type here, so the type of the box has to come from the
            // text; comparing types catches a number read back as another kind of number.
            if (back.type() != value.type() || ZorvaSerializier::JSONSerialize(back) != text)
                state.SkipWithError("the written value does not read back");
        });
        benchmark::RegisterBenchmark((std::string("BM_Read/") + sample.name).c_str(), [sample](benchmark::State& state) {
            const Box original = sample.make();
            const std::string text = ZorvaSerializier::JSONSerialize(original);
            Box value;
            for (auto _ : state) {
                value = ZorvaSerializier::JSONDeserialize(text);
                benchmark::DoNotOptimize(value);
            }
            // value outlives the loop, so the last one read is checked here, by type and by
            // writing it again.
            if (value.type() != original.type() || ZorvaSerializier::JSONSerialize(value) != text)
                state.SkipWithError("the value read does not write the same text");
        });
    }
}

// Carries main's arguments into the thread and the exit status back out. It lives on main's stack,
// which is sound because main joins the thread before using or leaving it.
struct MainArgs {
    int argc;
    char** argv;
    int status;
};

void* RunBenchmarks(void* raw) {
    auto* args = static_cast<MainArgs*>(raw);
    Debug::SetConsoleEcho(false);
    Register();
    RegisterSamples();
    RegisterCollections();
    benchmark::RegisterBenchmark("BM_RoadMapWrite", BM_RoadMapWrite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RoadMapRead", BM_RoadMapRead)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RoadMapParseDocument", BM_RoadMapParseDocument)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RoadMapNlohmannParse", BM_RoadMapNlohmannParse)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RoadMapNlohmannDump", BM_RoadMapNlohmannDump)->Unit(benchmark::kMillisecond);
    // Initialize removes the flags it knows from argc and argv, so whatever remains for the next
    // check is a mistake on the command line and ends the run with status 1.
    benchmark::Initialize(&args->argc, args->argv);
    if (benchmark::ReportUnrecognizedArguments(args->argc, args->argv)) {
        args->status = 1;
        return nullptr;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return nullptr;
}

} // namespace

// The road map nests some 60,000 values deep and nlohmann's dump recurses that deep, so the
// benchmarks run on a thread with a large stack.
int main(int argc, char** argv) {
    MainArgs args{argc, argv, 0};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // This is 1 GiB, or some 17 KB for each of 60,000 nested levels.
    pthread_attr_setstacksize(&attributes, std::size_t(1) << 30);
    pthread_t thread;
    // Exit status 2 means that the thread could not be started, which sets it apart from the 1 for
    // unknown arguments.
    if (pthread_create(&thread, &attributes, RunBenchmarks, &args) != 0) return 2;
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    return args.status;
}
