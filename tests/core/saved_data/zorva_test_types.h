#pragma once
// Reflected types shared by the saved-value text form tests.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"

namespace zorva_tests {

using namespace platform;

// A class hierarchy: an open base, a derived class and a sealed one.
struct Shape {
    virtual ~Shape() = default;
    std::string name = "shape";
    std::int32_t sides = 0;
};
struct Polygon : Shape {
    float area = 1.5f;
};
struct Square final : Polygon {
    double edge = 2.0;
};

// A shape that cannot be constructed.
struct AbstractShape : Shape {
    virtual double Perimeter() const = 0;
};

// A structure (a value, never referenced).
struct Point {
    float x = 0;
    float y = 0;
};

// A node of a graph: links to other nodes (shared, possibly in cycles).
struct GraphNode {
    std::int32_t id = 0;
    std::vector<std::shared_ptr<GraphNode>> links;
    std::shared_ptr<GraphNode> next;
};

enum class Hue : std::int32_t { Red = 0, Green = 1, Blue = 2 };
enum class Access : std::uint8_t { None = 0, Read = 1, Write = 2, Execute = 4, ReadWrite = 3 };

// A class with one member of every kind.
struct Everything {
    bool flag = false;
    std::int8_t tiny = -1;
    std::uint16_t small = 7;
    std::int32_t count = 42;
    std::uint64_t big = 1;
    float ratio = 0.25f;
    double precise = 0.125;
    char16_t letter = u'x';
    std::string text = "default";
    Hue color = Hue::Green;
    Access access = Access::Read;
    Point where;
    std::vector<std::int32_t> numbers{1, 2};
    Array<std::string> words;
    std::map<std::string, bool> switches;
    std::map<std::int32_t, std::int32_t> pairs;
    std::map<Hue, float> weights;
    std::shared_ptr<Shape> shape;
    std::vector<std::shared_ptr<Shape>> shapes;
    Box anything;
};

// Registers the types above once.
void RegisterTestTypes();

// The value Jeep of the enumeration named "Game.Vehicle.VehicleList", and a structure named
// "Achievement+SaveLoadAchievmentStruct" (the game's own types when registered, else stand-ins).
Box VehicleListValue(const char* member);
Box AchievementSave(bool isDone, std::int32_t counter, std::int32_t target);

} // namespace zorva_tests
