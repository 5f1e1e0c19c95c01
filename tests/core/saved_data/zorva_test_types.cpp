#include "tests/core/saved_data/zorva_test_types.h"

namespace zorva_tests {

namespace {

// Local layouts for two names that may already be registered. None is -1, so Jeep and Taxi keep
// the values 0 and 1.
enum class StandInVehicleList : std::int32_t { None = -1, Jeep = 0, Taxi = 1 };
struct StandInAchievementSave {
    bool isDone = false;
    std::int32_t achiveCounter = 0;
    std::int32_t achiveTarget = 0;
};

} // namespace

void RegisterTestTypes() {
    // The initializer of a function-local static runs once, even when threads race to it, so later
    // calls pass straight through and no type is registered twice from here.
    static const bool once = [] {
        // The order of the Field calls matters: the write tests expect members in this order, with
        // a derived class's own fields ahead of those of its base, as in area, name, sides for
        // Polygon.
        Reflect::Class<Shape>("Tests.Zorva.Shape").Field("name", &Shape::name).Field("sides", &Shape::sides);
        Reflect::Class<Polygon>("Tests.Zorva.Polygon").Base<Shape>().Field("area", &Polygon::area);
        Reflect::Class<Square>("Tests.Zorva.Shapes+Square").Base<Polygon>().Sealed().Field("edge", &Square::edge);
        Reflect::Class<AbstractShape>("Tests.Zorva.AbstractShape").Base<Shape>();
        Reflect::Struct<Point>("Tests.Zorva.Point").Field("x", &Point::x).Field("y", &Point::y);
        // GraphNode is entered by name first and gets its fields in a second call, because links
        // and next have types that refer back to GraphNode itself.
        Reflect::Class<GraphNode>("Tests.Zorva.GraphNode");
        Reflect::Class<GraphNode>("Tests.Zorva.GraphNode")
            .Field("id", &GraphNode::id)
            .Field("links", &GraphNode::links)
            .Field("next", &GraphNode::next);
        Reflect::Enum<Hue>("Tests.Zorva.Hue", {{"Red", Hue::Red}, {"Green", Hue::Green}, {"Blue", Hue::Blue}});
        // ReadWrite is 3, the union of Read (1) and Write (2). Flags marks the enumeration as a
        // bit set, so a value such as 6 is written as a list of names and not as a number.
        Reflect::Enum<Access>("Tests.Zorva.Access", {{"None", Access::None},
                                                     {"Read", Access::Read},
                                                     {"Write", Access::Write},
                                                     {"Execute", Access::Execute},
                                                     {"ReadWrite", Access::ReadWrite}})
            .Flags();
        Reflect::Class<Everything>("Tests.Zorva.Everything")
            .Field("flag", &Everything::flag)
            .Field("tiny", &Everything::tiny)
            .Field("small", &Everything::small)
            .Field("count", &Everything::count)
            .Field("big", &Everything::big)
            .Field("ratio", &Everything::ratio)
            .Field("precise", &Everything::precise)
            .Field("letter", &Everything::letter)
            .Field("text", &Everything::text)
            .Field("color", &Everything::color)
            .Field("access", &Everything::access)
            .Field("where", &Everything::where)
            .Field("numbers", &Everything::numbers)
            .Field("words", &Everything::words)
            .Field("switches", &Everything::switches)
            .Field("pairs", &Everything::pairs)
            .Field("weights", &Everything::weights)
            .Field("shape", &Everything::shape)
            .Field("shapes", &Everything::shapes)
            .Field("anything", &Everything::anything);
        if (!Reflect::Find("Game.Vehicle.VehicleList"))
            Reflect::Enum<StandInVehicleList>(
                "Game.Vehicle.VehicleList",
                {{"None", StandInVehicleList::None}, {"Jeep", StandInVehicleList::Jeep}, {"Taxi", StandInVehicleList::Taxi}});
        if (!Reflect::Find("Achievement+SaveLoadAchievmentStruct"))
            Reflect::Struct<StandInAchievementSave>("Achievement+SaveLoadAchievmentStruct")
                .Field("isDone", &StandInAchievementSave::isDone)
                .Field("achiveCounter", &StandInAchievementSave::achiveCounter)
                .Field("achiveTarget", &StandInAchievementSave::achiveTarget);
        return true;
    }();
    (void)once;
}

Box VehicleListValue(const char* member) {
    RegisterTestTypes();
    // The lookup result is dereferenced directly, which relies on the registration above having
    // put some type under this name.
    const TypeInfo& type = *Reflect::Find("Game.Vehicle.VehicleList");
    return *Box::FromEnumValue(type, *type.EnumValue(member));
}

Box AchievementSave(bool isDone, std::int32_t counter, std::int32_t target) {
    RegisterTestTypes();
    Box save = Reflect::Create("Achievement+SaveLoadAchievmentStruct");
    // Fields are set by their registered names, so the spelling "achive" has to match the
    // registration exactly. The same spelling appears in the written text.
    save.Set("isDone", Box::Of(isDone));
    save.Set("achiveCounter", Box::Of(counter));
    save.Set("achiveTarget", Box::Of(target));
    return save;
}

} // namespace zorva_tests
