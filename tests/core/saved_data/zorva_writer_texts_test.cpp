// The writer's texts for a table of values, compared byte for byte with the texts kept in
// zorva_writer_texts.inc: any change in how a collection, scalar, identity or type is written
// shows here. The kept texts were written by the writer before collections of numbers, texts and
// enumerations were written in one typed loop; they are the form saved stores and assets hold.
//
// To write the kept texts again (only when the form itself is meant to change), run
//   ZORVA_CAPTURE_TEXTS=tests/core/saved_data/zorva_writer_texts.inc build/dev/tests/tests_core
//   --gtest_filter='ZorvaWriterTexts.*'
// as one command.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/saved_data/engine_value_types.h"
#include "core/saved_data/zorva_serializier.h"
#include "tests/core/saved_data/zorva_test_types.h"

using namespace game;
using namespace zorva_tests;

namespace {

// One row of the included table. The field order is the order in which Capture writes a row (name,
// text, length), so the two must change together.
struct KeptText {
    const char* name;
    const char* text;
    // Length in bytes of the text itself, not of its escaped literal. The test builds its string
    // from this count, so a nul byte inside a text would not cut it short.
    std::size_t size;
};

// The rows are compiled in, so texts captured anew are compared only after the test is built
// again.
const KeptText kKeptTexts[] = {
#include "tests/core/saved_data/zorva_writer_texts.inc"
};

// A fixed stream of bits, the same on every machine.
struct Bits {
    // The whole state of the generator: the same seed gives the same sequence. Each helper below
    // starts its own Bits from a fixed seed, so adding a sample does not shift the numbers of
    // another.
    std::uint64_t state;
    std::uint32_t Next() {
        // Unsigned arithmetic wraps modulo 2^64, which this step relies on. Changing either
        // constant changes every generated value, and with it the kept texts.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The upper half is handed out because the low bits of such a multiply-and-add sequence
        // repeat after short periods.
        return static_cast<std::uint32_t>(state >> 32);
    }
};

// Takes the bits as they are, not the number they would convert to, so NaNs, infinities and
// denormals can come out as well as ordinary values. Copying with memcpy avoids reading an integer
// through a float pointer, which the language leaves undefined.
float FloatFromBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
double DoubleFromBits(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Gives the limits of T, zero and one, then generated numbers up to `count`. The shift is taken
// modulo 64 because shifting a 64-bit value by 64 is undefined. A shift of 60 leaves at most four
// bits, so a number from 0 to 15, while a shift of 0 keeps them all and the cast then narrows them
// to T.
template <class T>
std::vector<T> Integers(std::size_t count, std::uint64_t seed) {
    Bits bits{seed};
    // These four are returned even when `count` is smaller. For an unsigned T the minimum is zero,
    // so zero stands in the list twice.
    std::vector<T> values{std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), T(0), T(1)};
    while (values.size() < count) {
        const std::uint64_t wide = (std::uint64_t(bits.Next()) << 32) | bits.Next();
        // Every width of number: shift the bits down by a varying amount.
        values.push_back(static_cast<T>(wide >> (bits.Next() % 64)));
    }
    return values;
}

// Returns more than `count` values: 24 fixed ones, generated bit patterns up to `count`, then 25
// scaled powers of ten. Floats(40) therefore holds 24 + 16 + 25 = 65 values and Floats(1500) holds
// 1525.
std::vector<float> Floats(std::size_t count) {
    const float inf = std::numeric_limits<float>::infinity();
    // Zero of both signs, the limits, the infinities and NaN are listed by hand because generated
    // bits would hit them only by chance.
    std::vector<float> values{0.0f, -0.0f, 1.0f, 0.1f, 2.0f, -0.5f, 123456.789f, 1e-5f, 3.4e10f, 7.8e28f, 8e28f,
                              1.1e-28f, 9e-29f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), inf, -inf,
                              std::numeric_limits<float>::quiet_NaN(), 60.0f, 0.25f, 1e15f, 9.999999e14f};
    Bits bits{77};
    while (values.size() < count) values.push_back(FloatFromBits(bits.Next()));
    // Steps through the decimal exponents -12 to 12, so that one value of each size is written:
    // 1.5e-12 at one end, 1.5e12 at the other. It runs after the fill and is not counted in
    // `count`.
    for (int e = -12; e <= 12; ++e) values.push_back(std::pow(10.0f, static_cast<float>(e)) * 1.5f);
    return values;
}

// Unlike Floats, this returns exactly `count` values as long as `count` is at least 16, the number
// of fixed ones: Doubles(30) adds 14 generated values to them.
std::vector<double> Doubles(std::size_t count) {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values{0.0, -0.0, 1.0, 0.1, 1e20, 1e15, 1e14, 0.0001, 1.0 / 3.0, 0.699999988079071,
                               std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(), inf, -inf, std::nan("")};
    Bits bits{91};
    while (values.size() < count) {
        const std::uint64_t wide = (std::uint64_t(bits.Next()) << 32) | bits.Next();
        values.push_back(DoubleFromBits(wide));
    }
    return values;
}

std::vector<std::string> Texts() {
    // The nul text needs its length given, since a string made from the bare literal would end at
    // the nul: four bytes before it, the nul, and seven after make 12. The non-ASCII entries are
    // three-byte UTF-8 characters, a four-byte one, and bytes that are not valid UTF-8: 0xFF never
    // occurs there, and 0xC3 lacks its following byte.
    return {"", "ab", "quote \" and backslash \\", "controls \a\b\t\n\f\r and \v\x01\x1f", std::string("nul \0 inside", 12),
            "\xE6\xAF\x8F\xE6\x97\xA5\xE5\xA5\x96\xE9\x87\x91", "astral \xF0\x9F\x98\x80", "bad \xFF\xC3 bytes", "slash /",
            "$type", "a long text that goes on for a while so that it is not held in the string itself"};
}

std::shared_ptr<Shape> NamedShape(const char* name, std::int32_t sides) {
    auto shape = std::make_shared<Shape>();
    shape->name = name;
    shape->sides = sides;
    return shape;
}

// A grid of graph nodes linked to their right and lower neighbours and back, as road maps are.
std::vector<std::shared_ptr<GraphNode>> Grid(int width, int height) {
    // All nodes are made before any is linked, because links to the right and downwards point at
    // nodes later in the list. Ids count along the rows, so a node's id is also its index.
    std::vector<std::shared_ptr<GraphNode>> nodes;
    for (int i = 0; i < width * height; ++i) {
        nodes.push_back(std::make_shared<GraphNode>());
        nodes.back()->id = i;
    }
    for (int z = 0; z < height; ++z)
        for (int x = 0; x < width; ++x) {
            // The order of the pushes below is the order of the links in the written text: right,
            // left, lower. In a grid 12 wide, node 13 (x 1, z 1) gets 14, 12 and 25; there is no
            // link upwards. Nodes at an edge get fewer links.
            const auto& node = nodes[static_cast<std::size_t>(z * width + x)];
            if (x + 1 < width) node->links.push_back(nodes[static_cast<std::size_t>(z * width + x + 1)]);
            if (x > 0) node->links.push_back(nodes[static_cast<std::size_t>(z * width + x - 1)]);
            if (z + 1 < height) node->links.push_back(nodes[static_cast<std::size_t>((z + 1) * width + x)]);
        }
    return nodes;
}

// Neighbours in a row own each other through shared pointers, so dropping the vector alone would
// never free them. The vector still holds every node while the links are cleared, so none is
// destroyed in the middle of the loop.
void Unlink(std::vector<std::shared_ptr<GraphNode>>& nodes) {
    for (auto& node : nodes) {
        node->links.clear();
        node->next.reset();
    }
}

// One value to write. Values whose objects link to each other undo their links afterwards.
struct Sample {
    // The key under which the kept text is found. Names must be unique: equal ones would fall
    // together in the test's map and fail its count check.
    const char* name;
    // Builds the value and returns its text only when called, so a list of samples can be made
    // before anything is written.
    std::function<std::string()> write;
};

// T is named at each call because it cannot be deduced from a lambda. It also fixes the type that
// is boxed: in the "int32" sample the lambda returns a plain int, and std::function converts it to
// the named type first.
template <class T>
Sample Plain(const char* name, std::function<T()> make) {
    return {name, [make] { return ZorvaSerializier::JSONSerialize(Box::Of(make())); }};
}

// Makes enumeration values out of plain numbers, so a sample can hold a number whether or not the
// enumeration has a name for it.
template <class E>
std::vector<E> Cast(const std::vector<std::int64_t>& numbers) {
    std::vector<E> values;
    for (std::int64_t n : numbers) values.push_back(static_cast<E>(n));
    return values;
}

// The test looks texts up by name, so the order here only sets the order of the captured rows. A
// sample added, removed or renamed needs the kept file written again, or the test fails on the
// count or the lookup.
std::vector<Sample> Samples() {
    using Strings = std::vector<std::string>;
    std::vector<Sample> samples = {
        // Scalars at the top.
        Plain<std::int32_t>("int32", [] { return -17; }),
        Plain<float>("float", [] { return 0.7f; }),
        Plain<std::string>("string", [] { return std::string("Daily bonus \xE6\xAF\x8F"); }),
        Plain<Hue>("enumeration", [] { return Hue::Blue; }),
        Plain<Access>("flags", [] { return static_cast<Access>(7); }),
        // Lists of every scalar kind.
        Plain<std::vector<bool>>("list of booleans", [] { return std::vector<bool>{true, false, false, true}; }),
        Plain<std::vector<char16_t>>("list of characters", [] { return std::vector<char16_t>{u'a', u'"', u'\n', u'\u00e9', 0xD800, 0}; }),
        Plain<std::vector<std::int8_t>>("list of sbytes", [] { return Integers<std::int8_t>(40, 1); }),
        Plain<std::vector<std::uint8_t>>("list of bytes", [] { return Integers<std::uint8_t>(40, 2); }),
        Plain<std::vector<std::int16_t>>("list of int16", [] { return Integers<std::int16_t>(40, 3); }),
        Plain<std::vector<std::uint16_t>>("list of uint16", [] { return Integers<std::uint16_t>(40, 4); }),
        Plain<std::vector<std::int32_t>>("list of int32", [] { return Integers<std::int32_t>(300, 5); }),
        Plain<std::vector<std::uint32_t>>("list of uint32", [] { return Integers<std::uint32_t>(100, 6); }),
        Plain<std::vector<std::int64_t>>("list of int64", [] { return Integers<std::int64_t>(100, 7); }),
        Plain<std::vector<std::uint64_t>>("list of uint64", [] { return Integers<std::uint64_t>(100, 8); }),
        Plain<std::vector<float>>("list of floats", [] { return Floats(1500); }),
        Plain<std::vector<double>>("list of doubles", [] { return Doubles(600); }),
        Plain<Strings>("list of strings", [] { return Texts(); }),
        Plain<std::vector<Hue>>("list of enumerations", [] { return Cast<Hue>({0, 2, 1, 7, -1}); }),
        Plain<std::vector<Access>>("list of flags", [] { return Cast<Access>({0, 1, 3, 7, 6, 16, 255}); }),
        Plain<std::vector<std::int32_t>>("empty list", [] { return std::vector<std::int32_t>{}; }),
        // Arrays.
        Plain<Array<std::int32_t>>("array of int32", [] { return Array<std::int32_t>(Integers<std::int32_t>(50, 9)); }),
        Plain<Array<float>>("array of floats", [] { return Array<float>(Floats(60)); }),
        Plain<Array<double>>("array of doubles", [] { return Array<double>(Doubles(30)); }),
        Plain<Array<std::string>>("array of strings", [] { return Array<std::string>(Texts()); }),
        Plain<Array<bool>>("array of booleans", [] { return Array<bool>{false, true}; }),
        Plain<Array<Hue>>("array of enumerations", [] { return Array<Hue>{Hue::Green, Hue::Red}; }),
        Plain<Array<std::int64_t>>("empty array", [] { return Array<std::int64_t>{}; }),
        // Elements that are not scalars.
        Plain<std::vector<Point>>("list of structures", [] { return std::vector<Point>{{1, 2}, {0.1f, -3}}; }),
        Plain<std::vector<Vector3>>("list of vectors", [] { return std::vector<Vector3>{{1.5f, -2, 3.25f}, {0, 0, 0}}; }),
        Plain<std::vector<std::vector<std::int32_t>>>("list of lists", [] { return std::vector<std::vector<std::int32_t>>{{1, 2}, {}, {3}}; }),
        Plain<Array<Array<float>>>("array of arrays", [] { return Array<Array<float>>{Array<float>{0.5f}, Array<float>{1, 2}}; }),
        Plain<std::vector<Box>>("list of anything",
                                [] {
                                    // Eight elements of different types in one list, with an empty
                                    // Box in the middle, so the type of one element says nothing
                                    // about that of the next.
                                    return std::vector<Box>{Box::Of(std::int32_t{1}), Box::Of(2.5f), Box::Of(std::string("x")), Box(),
                                                            Box::Of(Hue::Red), Box::Of(Point{1, 1}),
                                                            Box::Of(std::vector<std::int32_t>{4, 5}), Box::Of(true)};
                                }),
        Plain<std::vector<std::shared_ptr<Shape>>>("list of classes",
                                                   [] {
                                                       // The list's element type is Shape while the objects
                                                       // are partly of derived types. The polygon goes in
                                                       // twice with a null and a square between, so the
                                                       // second meeting is with an object already written.
                                                       auto polygon = std::make_shared<Polygon>();
                                                       polygon->area = 4.5f;
                                                       auto square = std::make_shared<Square>();
                                                       return std::vector<std::shared_ptr<Shape>>{NamedShape("a", 3), polygon, nullptr, square,
                                                                                                  polygon};
                                                   }),
        // Dictionaries in both forms.
        Plain<std::map<std::string, std::int32_t>>("sorted text to int32",
                                                   [] {
                                                       std::map<std::string, std::int32_t> counts;
                                                       // The map sorts its keys as text, so "achievement10"
                                                       // comes before "achievement2". The values run from
                                                       // -50 at i = 0 to 791 at i = 29 and turn positive at
                                                       // i = 8, so both signs are written.
                                                       for (int i = 0; i < 30; ++i) counts["achievement" + std::to_string(i)] = i * i - 50;
                                                       return counts;
                                                   }),
        Plain<Dictionary<std::string, bool>>("text to boolean in order", [] { return Dictionary<std::string, bool>{{"zeta", true}, {"alpha", false}}; }),
        Plain<Dictionary<std::string, float>>("text to float",
                                              [] {
                                                  Dictionary<std::string, float> table;
                                                  // Floats(40) returns 65 values, so the keys run from
                                                  // k0 to k64. Each value has a key of its own, and
                                                  // none replaces another.
                                                  const std::vector<float> values = Floats(40);
                                                  for (std::size_t i = 0; i < values.size(); ++i) table["k" + std::to_string(i)] = values[i];
                                                  return table;
                                              }),
        Plain<Dictionary<std::string, std::string>>("text to text", [] {
            Dictionary<std::string, std::string> table;
            // The empty text and "$type" are left out as keys, which leaves nine of the eleven.
            // The test for emptiness must come first, because front() on an empty string is
            // undefined. Keys like metadata have a sample of their own further down.
            for (const std::string& text : Texts())
                if (!text.empty() && text.front() != '$') table[text] = text + "!";
            return table;
        }),
        Plain<Dictionary<std::string, double>>("text to double", [] { return Dictionary<std::string, double>{{"a", 0.1}, {"b", 1e300}}; }),
        Plain<std::map<std::string, std::int64_t>>("text to int64", [] { return std::map<std::string, std::int64_t>{{"min", INT64_MIN}, {"max", INT64_MAX}}; }),
        Plain<std::map<Hue, float>>("enumeration to float", [] { return std::map<Hue, float>{{Hue::Blue, 0.5f}, {Hue::Red, 2}}; }),
        Plain<Dictionary<Access, std::int32_t>>("flags to int32", [] { return Dictionary<Access, std::int32_t>{{Access::ReadWrite, 1}, {Access::None, 2}}; }),
        Plain<std::map<char16_t, std::int32_t>>("character to int32", [] { return std::map<char16_t, std::int32_t>{{u'a', 1}, {u'\u00e9', 2}}; }),
        Plain<std::map<std::int32_t, std::int32_t>>("int32 to int32", [] { return std::map<std::int32_t, std::int32_t>{{7, 70}, {-1, 10}}; }),
        Plain<Dictionary<std::int32_t, std::string>>("int32 to text", [] { return Dictionary<std::int32_t, std::string>{{3, "c"}, {1, "a"}}; }),
        Plain<Dictionary<std::string, std::int32_t>>("a key like metadata", [] { return Dictionary<std::string, std::int32_t>{{"plain", 1}, {"$id", 2}}; }),
        Plain<std::map<std::string, std::vector<std::int32_t>>>("text to list", [] { return std::map<std::string, std::vector<std::int32_t>>{{"a", {1, 2}}, {"b", {}}}; }),
        Plain<Dictionary<std::string, Box>>("text to anything", [] {
            return Dictionary<std::string, Box>{{"n", Box::Of(std::int64_t{5})}, {"s", Box::Of(std::string("t"))}, {"none", Box()}};
        }),
        Plain<std::map<std::string, Point>>("text to structure", [] { return std::map<std::string, Point>{{"p", Point{1, 2}}}; }),
        Plain<std::map<std::string, std::int32_t>>("empty dictionary", [] { return std::map<std::string, std::int32_t>{}; }),
        // Objects.
        Plain<std::shared_ptr<Everything>>("everything by default", [] { return std::make_shared<Everything>(); }),
        Plain<std::shared_ptr<Everything>>("everything filled",
                                           [] {
                                               auto e = std::make_shared<Everything>();
                                               e->flag = true;
                                               e->ratio = 1e-30f;
                                               e->precise = -1e-300;
                                               e->letter = u'\u4e2d';
                                               e->text = "\xE4\xB8\xAD\xE6\x96\x87";
                                               e->access = Access::ReadWrite;
                                               e->where = Point{3, 4};
                                               e->numbers = Integers<std::int32_t>(20, 10);
                                               e->words = Array<std::string>(Texts());
                                               e->switches = {{"on", true}, {"off", false}};
                                               e->pairs = {{1, 2}, {3, 4}};
                                               e->weights = {{Hue::Green, 0.1f}};
                                               // The same square goes into the single slot and, on
                                               // the next line, first into the list, so one object
                                               // is met twice within its owner.
                                               e->shape = std::make_shared<Square>();
                                               e->shapes = {e->shape, NamedShape("b", 4)};
                                               e->anything = Box::Of(std::vector<float>{0.1f, 0.2f});
                                               return e;
                                           }),
        Plain<Point>("structure", [] { return Point{0.5f, -2}; }),
        Plain<Vector3>("vector", [] { return Vector3(10.5f, 0, -3.25f); }),
    };
    // Identity: a list met twice, a member list met again through a slot of no type, cycles, a
    // grid of shared nodes.
    samples.push_back({"a list met twice", [] {
                           // The same Box is placed twice and followed by a list of another
                           // element type, which shows how a repeated list and a new one are
                           // written side by side.
                           Box list = Box::Of(std::vector<std::int32_t>{1, 2, 3});
                           return ZorvaSerializier::JSONSerialize(Box::Of(std::vector<Box>{list, list, Box::Of(std::vector<float>{1})}));
                       }});
    samples.push_back({"a member list met again", [] {
                           auto e = std::make_shared<Everything>();
                           Box object = Box::Of(e);
                           // The object's own member list is put into its untyped slot, so that
                           // the writer reaches the list by two ways. The text is taken before the
                           // slot is emptied, so the emptying cannot change it.
                           e->anything = object.Get("numbers");
                           std::string text = ZorvaSerializier::JSONSerialize(object);
                           e->anything = Box();
                           return text;
                       }});
    samples.push_back({"a cycle", [] {
                           auto a = std::make_shared<GraphNode>();
                           auto b = std::make_shared<GraphNode>();
                           a->id = 1;
                           b->id = 2;
                           a->next = b;
                           b->next = a;
                           // Besides the ring a to b to a through `next`, a's list holds b again
                           // and a itself, so there is a link from an object straight to itself.
                           a->links = {b, a};
                           std::string text = ZorvaSerializier::JSONSerialize(Box::Of(a));
                           // Clearing the list removes a's hold on itself, and the next line
                           // removes b's hold on a. a->next may stay: with no way back from b,
                           // both nodes are freed when the local pointers go.
                           a->links.clear();
                           b->next.reset();
                           return text;
                       }});
    samples.push_back({"a grid of shared nodes", [] {
                           // 96 nodes, nearly all of them reached through several neighbours as
                           // well as through the list.
                           auto nodes = Grid(12, 8);
                           std::string text = ZorvaSerializier::JSONSerialize(Box::Of(nodes));
                           Unlink(nodes);
                           return text;
                       }});
    samples.push_back({"a dictionary of shared objects", [] {
                           // One shape under two keys and a null under a third, so a repeated
                           // object and a missing one are both met as dictionary values.
                           auto shape = NamedShape("shared", 5);
                           Dictionary<std::string, std::shared_ptr<Shape>> table{{"a", shape}, {"b", shape}, {"c", nullptr}};
                           return ZorvaSerializier::JSONSerialize(Box::Of(table));
                       }});
    samples.push_back({"a dictionary met twice", [] {
                           Box table = Box::Of(std::map<std::int32_t, float>{{1, 0.5f}});
                           return ZorvaSerializier::JSONSerialize(Box::Of(std::vector<Box>{table, table}));
                       }});
    return samples;
}

// Quotes and backslashes escaped, bytes outside printable ASCII in octal (three digits, so that
// no following digit is taken into the escape).
std::string Literal(const std::string& text) {
    std::string out = "\"";
    // The bytes must be read as unsigned. Where char is signed, 0xE6 would be negative, pass as a
    // control character and print as a long octal number instead of \346.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c >= 127) {
            // Room for the backslash, three octal digits and the closing nul. The largest byte,
            // 255, gives \377, so three digits are always enough.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void Capture(const char* path, const std::vector<Sample>& samples) {
    // Opening replaces what the file held before. Binary mode keeps the line ends the same on
    // every platform.
    std::ofstream out(path, std::ios::binary);
    out << "// Texts of the saved-value writer for the values of zorva_writer_texts_test.cpp\n"
           "// (name, text, length): the form stores and assets hold. Written by that test with\n"
           "// ZORVA_CAPTURE_TEXTS set; never edited by hand.\n";
    for (const Sample& sample : samples) {
        const std::string text = sample.write();
        out << "{" << Literal(sample.name) << ",\n";
        // The text is cut into pieces of 100 bytes, and the compiler joins the neighbouring
        // literals again: 250 bytes become pieces of 100, 100 and 50. Cutting comes before
        // escaping, so no escape is split, and a cut inside a UTF-8 character does no harm because
        // each of its bytes is escaped separately.
        for (std::size_t at = 0; at < text.size(); at += 100) out << "    " << Literal(text.substr(at, 100)) << "\n";
        // An empty text yields no pieces in the loop above. Without this literal the row would
        // lack its second field and the table would not compile.
        if (text.empty()) out << "    \"\"\n";
        out << "    , " << text.size() << "},\n";
    }
}

} // namespace

// Registers the types before any sample is written, then either captures the texts or compares
// them. A differing text is reported and the loop goes on, so one run shows all the values that
// changed.
TEST(ZorvaWriterTexts, EveryValueIsWrittenAsTheKeptText) {
    RegisterTestTypes();
    RegisterEngineValueTypes();
    const std::vector<Sample> samples = Samples();
    // With the variable set nothing is compared, since the compiled-in table still holds the
    // earlier texts. The skip also ends the test here.
    if (const char* path = std::getenv("ZORVA_CAPTURE_TEXTS")) {
        Capture(path, samples);
        GTEST_SKIP() << "the texts were written to " << path;
    }
    std::map<std::string, std::string> kept;
    for (const KeptText& text : kKeptTexts) kept[text.name] = std::string(text.text, text.size);
    // With equal counts, and every sample's name found below, the two sets of names are the same.
    // The count alone would miss a renamed sample, and the lookup alone would miss a kept row that
    // no sample uses.
    ASSERT_EQ(kept.size(), samples.size()) << "a value without its kept text, or a kept text without its value";
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.name);
        const auto found = kept.find(sample.name);
        ASSERT_NE(found, kept.end());
        const std::string text = sample.write();
        if (text == found->second) continue;
        // Counts the bytes both texts share at the start. If one text is the beginning of the
        // other, the count stops at the end of the shorter.
        std::size_t at = 0;
        while (at < text.size() && at < found->second.size() && text[at] == found->second[at]) ++at;
        // Shows up to 40 bytes before the difference: at byte 250 the excerpt starts at 210 and
        // covers 100 bytes. The start never lies beyond the end of either text, so substr cannot
        // throw.
        const std::size_t from = at < 40 ? 0 : at - 40;
        ADD_FAILURE() << "differs at byte " << at << " (of " << text.size() << ", kept " << found->second.size() << ")\n  written: ..."
                      << text.substr(from, 100) << "\n  kept:    ..." << found->second.substr(from, 100);
    }
}
