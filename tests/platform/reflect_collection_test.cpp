#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/reflect.h"

using namespace platform;

namespace {

struct Node {
    virtual ~Node() = default;
    std::string id;
    std::vector<std::shared_ptr<Node>> links;
};

struct Junction : Node {
    std::int32_t lanes = 2;
};

struct Cell {
    std::int32_t row = 0;
};

// Collections of every kind as fields: declaring them registers them.
struct Map {
    std::vector<std::shared_ptr<Node>> nodes;
    Array<std::string> names;
    Dictionary<std::string, std::vector<std::int32_t>> groups;
    std::map<std::int32_t, bool> flags;
    std::vector<Cell> cells;
    std::vector<bool> bits;
    std::vector<Box> anything;
    Box single;
};

struct Unregistered {
    int value = 0;
};

void RegisterTypes() {
    static const bool once = [] {
        Reflect::Class<Node>("Tests.Collection.Node").Field("id", &Node::id).Field("links", &Node::links);
        Reflect::Class<Junction>("Tests.Collection.Junction").Base<Node>().Field("lanes", &Junction::lanes);
        Reflect::Struct<Cell>("Tests.Collection.Cell").Field("row", &Cell::row);
        Reflect::Class<Map>("Tests.Collection.Map")
            .Field("nodes", &Map::nodes)
            .Field("names", &Map::names)
            .Field("groups", &Map::groups)
            .Field("flags", &Map::flags)
            .Field("cells", &Map::cells)
            .Field("bits", &Map::bits)
            .Field("anything", &Map::anything)
            .Field("single", &Map::single);
        return true;
    }();
    (void)once;
}

std::vector<std::int32_t> Ints(const Box& list) {
    std::vector<std::int32_t> values;
    for (const Box& element : list.Elements()) values.push_back(element.As<std::int32_t>());
    return values;
}

class ReflectCollection : public ::testing::Test {
protected:
    void SetUp() override { RegisterTypes(); }
};

} // namespace

TEST_F(ReflectCollection, CollectionNamesAndTypesAreStable) {
    struct Case {
        const TypeInfo* type;
        const char* fullName;
        const char* name;
        TypeKind kind;
        bool sealed;
    };
    const Case cases[] = {
        {&Reflect::List<std::int32_t>(), "System.Collections.Generic.List`1[[System.Int32]]", "List`1", TypeKind::List, false},
        {&Reflect::Array<std::string>(), "System.String[]", "String[]", TypeKind::Array, true},
        {&Reflect::Array<Cell>(), "Tests.Collection.Cell[]", "Cell[]", TypeKind::Array, true},
        {&Reflect::Dictionary<std::string, std::vector<std::int32_t>>(),
         "System.Collections.Generic.Dictionary`2[[System.String],[System.Collections.Generic.List`1[[System.Int32]]]]",
         "Dictionary`2", TypeKind::Dictionary, false},
        {&Reflect::List<std::shared_ptr<Node>>(), "System.Collections.Generic.List`1[[Tests.Collection.Node]]", "List`1",
         TypeKind::List, false},
        {&Reflect::List<Box>(), "System.Collections.Generic.List`1[[System.Object]]", "List`1", TypeKind::List, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullName);
        EXPECT_EQ(c.type->fullName(), c.fullName);
        EXPECT_EQ(c.type->name(), c.name);
        EXPECT_EQ(c.type->kind(), c.kind);
        EXPECT_EQ(c.type->isSealed(), c.sealed);
        EXPECT_TRUE(c.type->isReference());
        EXPECT_EQ(Reflect::Find(c.fullName), c.type);  // every name written can be looked up again
        EXPECT_FALSE(Reflect::Create(c.fullName).IsNull());
    }
    const TypeInfo& groups = Reflect::Dictionary<std::string, std::vector<std::int32_t>>();
    EXPECT_EQ(groups.keyType(), &Reflect::TypeOf<std::string>());
    EXPECT_EQ(groups.valueType(), &Reflect::List<std::int32_t>());
    EXPECT_EQ(Reflect::List<std::int32_t>().elementType(), &Reflect::TypeOf<std::int32_t>());
    EXPECT_EQ(&Reflect::TypeOf<Map>().FindMember("groups")->type(), &groups);  // the field registered it

    // A collection of an unregistered type is refused, and leaves nothing behind.
    EXPECT_THROW(Reflect::List<Unregistered>(), Failure);
    EXPECT_EQ(Reflect::TryTypeOf<std::vector<Unregistered>>(), nullptr);
}

TEST_F(ReflectCollection, ListsAndArraysAppendInsertIterateAndClear) {
    const Box list = Reflect::Create("System.Collections.Generic.List`1[[System.Int32]]");
    ASSERT_FALSE(list.IsNull());
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_TRUE(list.Append(Box::Of(1)));
    EXPECT_TRUE(list.Append(Box::Of(3)));
    EXPECT_TRUE(list.Insert(1, Box::Of(2)));
    EXPECT_TRUE(list.Insert(0, Box::Of(0)));
    EXPECT_TRUE(list.Insert(4, Box::Of(4)));
    EXPECT_EQ(Ints(list), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(list.SetElementAt(2, Box::Of(20)));
    EXPECT_EQ(list.ElementAt(2).As<std::int32_t>(), 20);
    EXPECT_EQ(list.As<std::vector<std::int32_t>>(), (std::vector<std::int32_t>{0, 1, 20, 3, 4}));

    // Elements of another type, or places outside the list, are refused.
    EXPECT_FALSE(list.Append(Box::Of(std::int64_t{5})));
    EXPECT_FALSE(list.Append(Box()));
    EXPECT_FALSE(list.Insert(6, Box::Of(5)));
    EXPECT_FALSE(list.SetElementAt(5, Box::Of(5)));
    EXPECT_THROW(list.ElementAt(5), Failure);
    EXPECT_EQ(list.Count(), 5u);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);

    // Collection calls on something else fail.
    EXPECT_THROW(Box::Of(5).Count(), Failure);
    EXPECT_THROW(Box().Append(Box::Of(5)), Failure);
    EXPECT_THROW(Box::Of(std::map<std::int32_t, bool>{}).Append(Box::Of(5)), Failure);
    EXPECT_THROW(list.Put(Box::Of(1), Box::Of(1)), Failure);

    const Box names = Box::Of(Array<std::string>{"a", "b"});
    EXPECT_EQ(names.type()->fullName(), "System.String[]");
    EXPECT_TRUE(names.Append(Box::Of("c")));
    EXPECT_EQ(names.Ref<Array<std::string>>(), (Array<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(names.Is<std::vector<std::string>>());  // an array is not a list

    const Box bits = Box::Of(std::vector<bool>{true});
    EXPECT_TRUE(bits.Append(Box::Of(false)));
    EXPECT_TRUE(bits.ElementAt(0).As<bool>());
    EXPECT_FALSE(bits.ElementAt(1).As<bool>());
}

TEST_F(ReflectCollection, TheDictionaryKeepsInsertionOrderAndASortedMapKeyOrder) {
    struct Case {
        Box table;
        const char* fullName;
        const char* name;
        std::vector<std::string> order;  // after putting c, a, b and replacing a
    };
    const Case cases[] = {
        {Box::Of(Dictionary<std::string, std::int32_t>{}), "System.Collections.Generic.Dictionary`2[[System.String],[System.Int32]]",
         "Dictionary`2", {"c", "a", "b"}},
        {Box::Of(std::map<std::string, std::int32_t>{}),
         "System.Collections.Generic.SortedDictionary`2[[System.String],[System.Int32]]", "SortedDictionary`2",
         {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullName);
        EXPECT_EQ(c.table.type()->fullName(), c.fullName);
        EXPECT_EQ(c.table.type()->name(), c.name);
        EXPECT_EQ(c.table.type()->kind(), TypeKind::Dictionary);
        EXPECT_EQ(Reflect::Find(c.fullName), c.table.type());
        for (const char* key : {"c", "a", "b"}) ASSERT_TRUE(c.table.Put(Box::Of(key), Box::Of(1)));
        ASSERT_TRUE(c.table.Put(Box::Of("a"), Box::Of(2)));  // replaced in its place
        std::vector<std::string> keys;
        for (const auto& [key, value] : c.table.Entries()) keys.push_back(key.As<std::string>());
        EXPECT_EQ(keys, c.order);
        EXPECT_EQ(c.table.Lookup(Box::Of("a"))->As<std::int32_t>(), 2);
    }

    // The container itself: erasing closes the gap and keeps the order of the rest.
    Dictionary<std::string, int> table{{"x", 1}, {"y", 2}, {"z", 3}};
    table["w"] = 4;
    EXPECT_EQ(table.erase("y"), 1u);
    EXPECT_EQ(table.erase("y"), 0u);
    table["x"] = 10;
    std::vector<std::pair<std::string, int>> entries(table.begin(), table.end());
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"x", 10}, {"z", 3}, {"w", 4}}));
    EXPECT_EQ(table.at("w"), 4);
    EXPECT_EQ(table.find("y"), table.end());
    EXPECT_THROW(table.at("y"), std::out_of_range);
}

// A process that has not used a collection type yet still finds the common ones by name.
TEST_F(ReflectCollection, CommonCollectionsOfEveryRegisteredTypeAreFoundByName) {
    struct Fresh {
        std::int32_t a = 0;
    };
    // Types stay registered for the whole process: a repeated run finds it there already.
    if (!Reflect::Find("Tests.Collection.Fresh")) Reflect::Class<Fresh>("Tests.Collection.Fresh").Field("a", &Fresh::a);
    for (const char* name : {
             "System.Collections.Generic.List`1[[System.Int32]]",
             "System.Single[]",
             "System.Collections.Generic.Dictionary`2[[System.String],[System.Boolean]]",
             "System.Collections.Generic.SortedDictionary`2[[System.String],[System.Boolean]]",
             "System.Collections.Generic.Dictionary`2[[System.Int32],[System.Int32]]",
             "System.Collections.Generic.Dictionary`2[[System.String],[System.Object]]",
             "System.Collections.Generic.List`1[[Tests.Collection.Fresh]]",
             "Tests.Collection.Fresh[]",
             "System.Collections.Generic.Dictionary`2[[System.String],[Tests.Collection.Fresh]]",
         }) {
        SCOPED_TRACE(name);
        const TypeInfo* type = Reflect::Find(name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->fullName(), name);
        EXPECT_FALSE(Reflect::Create(name).IsNull());
    }
    EXPECT_EQ(Reflect::Find("System.Collections.Generic.List`1[[Tests.Collection.Unknown]]"), nullptr);
}

// Every other collection type that the code uses is found by name too, once the types it is made
// of are registered, before that code first runs: here the dictionary's first use comes after
// the lookup.
TEST_F(ReflectCollection, CollectionsTheCodeUsesAreFoundByNameBeforeTheirFirstUse) {
    enum class Gear : std::int32_t { Low = 0, High = 1 };
    const std::string name =
        "System.Collections.Generic.Dictionary`2[[Tests.Collection.Gear],[System.Collections.Generic.List`1[[System.Single]]]]";
    // Types stay registered for the whole process: a repeated run finds the enumeration there.
    if (!Reflect::Find("Tests.Collection.Gear")) {
        EXPECT_EQ(Reflect::Find(name), nullptr);  // its key type is not registered yet
        Reflect::Enum<Gear>("Tests.Collection.Gear", {{"Low", Gear::Low}, {"High", Gear::High}});
    }
    const TypeInfo* type = Reflect::Find(name);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->fullName(), name);
    EXPECT_EQ(type->keyType(), Reflect::Find("Tests.Collection.Gear"));
    EXPECT_FALSE(Reflect::Create(name).IsNull());
    const TypeInfo& used = Reflect::Dictionary<Gear, std::vector<float>>();
    EXPECT_EQ(type, &used);
    const Dictionary<Gear, std::vector<float>> gears{{Gear::High, {0.5f}}};
    EXPECT_EQ(Box::Of(gears).type(), type);
    // The sorted dictionary of the same types is used by no code: its name stays unknown.
    EXPECT_EQ(Reflect::Find("System.Collections.Generic.SortedDictionary`2[[Tests.Collection.Gear],"
                            "[System.Collections.Generic.List`1[[System.Single]]]]"),
              nullptr);
}

TEST_F(ReflectCollection, DictionariesPutReplaceIterateInKeyOrderAndLookUp) {
    const Box flags = Box::Of(std::map<std::int32_t, bool>{});
    EXPECT_TRUE(flags.Put(Box::Of(30), Box::Of(true)));
    EXPECT_TRUE(flags.Put(Box::Of(10), Box::Of(false)));
    EXPECT_TRUE(flags.Put(Box::Of(30), Box::Of(false)));  // replaces
    EXPECT_FALSE(flags.Put(Box::Of("10"), Box::Of(true)));
    EXPECT_FALSE(flags.Put(Box::Of(20), Box::Of(1)));
    ASSERT_EQ(flags.Count(), 2u);
    const auto entries = flags.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first.As<std::int32_t>(), 10);
    EXPECT_EQ(entries[1].first.As<std::int32_t>(), 30);
    EXPECT_FALSE(entries[1].second.As<bool>());
    EXPECT_EQ(flags.Lookup(Box::Of(30))->As<bool>(), false);
    EXPECT_EQ(flags.Lookup(Box::Of(20)), std::nullopt);
    EXPECT_EQ(flags.Lookup(Box::Of("30")), std::nullopt);
    EXPECT_THROW(flags.ElementAt(0), Failure);
    flags.Clear();
    EXPECT_EQ(flags.Count(), 0u);
}

TEST_F(ReflectCollection, MemberCollectionsAreFilledInPlace) {
    Box map = Reflect::Create("Tests.Collection.Map");
    auto object = map.As<std::shared_ptr<Map>>();

    // The reader empties and fills the collection already in the member.
    object->names = {"old"};
    const Box names = map.Get("names");
    names.Clear();
    ASSERT_TRUE(names.Append(Box::Of("x")));
    EXPECT_EQ(object->names, (Array<std::string>{"x"}));

    // A dictionary of lists: the inner list is built on its own, then put in.
    const Box groups = map.Get("groups");
    Box group = Reflect::List<std::int32_t>().Create();
    ASSERT_TRUE(group.Append(Box::Of(7)));
    ASSERT_TRUE(groups.Put(Box::Of("g"), group));
    ASSERT_TRUE(group.Append(Box::Of(8)));  // the dictionary took a copy
    EXPECT_EQ(object->groups.at("g"), (std::vector<std::int32_t>{7}));
    // A list read out of a collection is a copy too.
    ASSERT_TRUE(groups.Lookup(Box::Of("g"))->Append(Box::Of(9)));
    EXPECT_EQ(object->groups.at("g").size(), 1u);

    // Structure elements are copies; set them back to change them.
    const Box cells = map.Get("cells");
    ASSERT_TRUE(cells.Append(Reflect::Create("Tests.Collection.Cell")));
    Box cell = cells.ElementAt(0);
    ASSERT_TRUE(cell.Set("row", Box::Of(4)));
    EXPECT_EQ(object->cells[0].row, 0);
    ASSERT_TRUE(cells.SetElementAt(0, cell));
    EXPECT_EQ(object->cells[0].row, 4);

    // A member box keeps its object alive.
    object.reset();
    map = Box();
    EXPECT_EQ(names.ElementAt(0).As<std::string>(), "x");
}

TEST_F(ReflectCollection, ListsOfObjectsKeepIdentityAndRunTimeTypes) {
    auto shared = std::make_shared<Junction>();
    shared->id = "j";
    auto plain = std::make_shared<Node>();
    const Box nodes = Box::Of(std::vector<std::shared_ptr<Node>>{shared, plain, shared, nullptr});
    ASSERT_EQ(nodes.Count(), 4u);
    EXPECT_EQ(nodes.ElementAt(0).type(), &Reflect::TypeOf<Junction>());
    EXPECT_EQ(nodes.ElementAt(1).type(), &Reflect::TypeOf<Node>());
    EXPECT_TRUE(nodes.ElementAt(0).SameObject(nodes.ElementAt(2)));
    EXPECT_FALSE(nodes.ElementAt(0).SameObject(nodes.ElementAt(1)));
    EXPECT_TRUE(nodes.ElementAt(3).IsNull());
    EXPECT_TRUE(nodes.Append(Reflect::Create("Tests.Collection.Junction")));  // a subclass fits
    EXPECT_FALSE(nodes.Append(Box::Of(Cell{})));

    // A cycle through a list: the node links to itself.
    Box node = Box::Of(std::shared_ptr<Node>(shared));
    ASSERT_TRUE(node.Get("links").Append(node));
    EXPECT_TRUE(node.Get("links").ElementAt(0).SameObject(node));
    shared->links.clear();  // break the cycle for the leak checker

    // Slots of type Box hold anything, null included, with their own types.
    Box map = Reflect::Create("Tests.Collection.Map");
    const Box anything = map.Get("anything");
    EXPECT_EQ(anything.type()->elementType()->kind(), TypeKind::Object);
    ASSERT_TRUE(anything.Append(Box::Of(1)));
    ASSERT_TRUE(anything.Append(Box::Of("two")));
    ASSERT_TRUE(anything.Append(Box()));
    ASSERT_TRUE(anything.Append(Box::Of(std::vector<std::int32_t>{3})));
    EXPECT_EQ(anything.ElementAt(0).type()->fullName(), "System.Int32");
    EXPECT_EQ(anything.ElementAt(1).As<std::string>(), "two");
    EXPECT_TRUE(anything.ElementAt(2).IsNull());
    EXPECT_EQ(anything.ElementAt(3).type(), &Reflect::List<std::int32_t>());
    ASSERT_TRUE(map.Set("single", Box::Of(2.5)));
    EXPECT_EQ(map.Get("single").type()->fullName(), "System.Double");
    EXPECT_EQ(&map.type()->FindMember("single")->type(), Reflect::Find("System.Object"));
}
