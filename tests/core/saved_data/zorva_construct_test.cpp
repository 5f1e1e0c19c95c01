// How the reader builds values: every object and structure new from its type's own constructor,
// collections reused (emptied first), references into list, array and dictionary slots, and
// objects replaced by a repeated member or key let go even when they refer to themselves.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/saved_data/zorva_serializier.h"

using namespace game;

namespace {

struct Settings {
    virtual ~Settings() = default;
    std::int32_t level = 1;
    std::string name = "base";
};

struct Spot {
    float x = 0;
    float y = 0;
};

const std::shared_ptr<Settings>& SharedDefaultSettings() {
    static const std::shared_ptr<Settings> shared = std::make_shared<Settings>();
    return shared;
}

// Members whose initial values are not their types' own: a shared default object, an embedded
// object and a structure that the owner's constructor changes, and a list with initial entries.
struct Owner {
    Owner() {
        inner.level = 99;
        inner.name = "owner's";
        spot = {5, 5};
    }
    virtual ~Owner() = default;
    std::shared_ptr<Settings> shared = SharedDefaultSettings();
    Settings inner;
    Spot spot;
    std::vector<std::int32_t> numbers{7, 8};
};

struct Lists {
    std::vector<std::int32_t> first;
    std::vector<std::int32_t> second;
    Array<std::int32_t> array;
    std::vector<std::vector<std::int32_t>> nested;
    Dictionary<std::string, std::int32_t> table;
    Dictionary<std::string, std::int32_t> otherTable;
    Box any;
};

// Counts its live instances, to see that a read frees what it replaced.
struct Tracked {
    static inline int live = 0;
    Tracked() { ++live; }
    Tracked(const Tracked&) = delete;
    virtual ~Tracked() { --live; }
    std::int32_t id = 0;
    std::shared_ptr<Tracked> self;
    std::vector<std::shared_ptr<Tracked>> links;
    Box any;
};

void Register() {
    static const bool once = [] {
        Reflect::Class<Settings>("Tests.Construct.Settings").Field("level", &Settings::level).Field("name", &Settings::name);
        Reflect::Struct<Spot>("Tests.Construct.Spot").Field("x", &Spot::x).Field("y", &Spot::y);
        Reflect::Class<Owner>("Tests.Construct.Owner")
            .Field("shared", &Owner::shared)
            .Field("inner", &Owner::inner)
            .Field("spot", &Owner::spot)
            .Field("numbers", &Owner::numbers);
        Reflect::Class<Lists>("Tests.Construct.Lists")
            .Field("first", &Lists::first)
            .Field("second", &Lists::second)
            .Field("array", &Lists::array)
            .Field("nested", &Lists::nested)
            .Field("table", &Lists::table)
            .Field("otherTable", &Lists::otherTable)
            .Field("any", &Lists::any);
        Reflect::Class<Tracked>("Tests.Construct.Tracked");
        Reflect::Class<Tracked>("Tests.Construct.Tracked")
            .Field("id", &Tracked::id)
            .Field("self", &Tracked::self)
            .Field("links", &Tracked::links)
            .Field("any", &Tracked::any);
        return true;
    }();
    (void)once;
}

class ZorvaConstruct : public ::testing::Test {
protected:
    void SetUp() override {
        Register();
        Tracked::live = 0;
    }
};

} // namespace

TEST_F(ZorvaConstruct, ObjectsAreBuiltByTheirOwnConstructorAndNeverFilledInPlace) {
    auto owner = ZorvaSerializier::JSONDeserialize<std::shared_ptr<Owner>>(
        R"({"shared":{"level":5},"inner":{"name":"read"},"spot":{"y":3.0},"numbers":[1]})");
    ASSERT_TRUE(owner);
    // The shared default object is left as it was; the member holds a new one.
    EXPECT_EQ(SharedDefaultSettings()->level, 1);
    ASSERT_NE(owner->shared, SharedDefaultSettings());
    EXPECT_EQ(owner->shared->level, 5);
    EXPECT_EQ(owner->shared->name, "base");
    // Members absent from a nested object keep what its type's constructor gives, not the owner's.
    EXPECT_EQ(owner->inner.name, "read");
    EXPECT_EQ(owner->inner.level, 1);
    EXPECT_EQ(owner->spot.x, 0.0f);
    EXPECT_EQ(owner->spot.y, 3.0f);
    // A collection is emptied and filled.
    EXPECT_EQ(owner->numbers, std::vector<std::int32_t>{1});

    // Absent members keep the owner's own constructed values.
    auto untouched = ZorvaSerializier::JSONDeserialize<std::shared_ptr<Owner>>("{}");
    ASSERT_TRUE(untouched);
    EXPECT_EQ(untouched->shared, SharedDefaultSettings());
    EXPECT_EQ(untouched->inner.level, 99);
    EXPECT_EQ(untouched->spot.x, 5.0f);
    EXPECT_EQ(untouched->numbers, (std::vector<std::int32_t>{7, 8}));
}

TEST_F(ZorvaConstruct, ReferencesIntoListArrayAndDictionarySlotsReadBack) {
    const auto lists = ZorvaSerializier::JSONDeserialize<std::shared_ptr<Lists>>(
        R"({"first":{"$content":[1,2],"$id":"1"},"second":{"$ref":"1"},"nested":[{"$ref":"1"},[3]],"any":{"$ref":"1"},)"
        R"("table":{"a":1,"$id":"2"},"otherTable":{"$ref":"2"},"array":{"$content":[4],"$id":"3"}})");
    ASSERT_TRUE(lists);
    const std::vector<std::int32_t> oneTwo{1, 2};
    EXPECT_EQ(lists->first, oneTwo);
    EXPECT_EQ(lists->second, oneTwo);
    EXPECT_EQ(lists->nested, (std::vector<std::vector<std::int32_t>>{oneTwo, {3}}));
    EXPECT_EQ(lists->any.TryAs<std::vector<std::int32_t>>(), oneTwo);
    EXPECT_EQ(lists->otherTable, (Dictionary<std::string, std::int32_t>{{"a", 1}}));
    EXPECT_EQ(lists->array, Array<std::int32_t>{4});

    // A collection of another type is still refused, and the slot keeps its value.
    auto refused = ZorvaSerializier::Read(R"({"array":{"$content":[4],"$id":"1"},"first":{"$ref":"1"}})",
                                          &Reflect::TypeOf<Lists>());
    EXPECT_TRUE(refused.value.As<std::shared_ptr<Lists>>()->first.empty());
    ASSERT_FALSE(refused.warnings.empty());
    EXPECT_NE(refused.warnings[0].find("does not fit"), std::string::npos);
}

TEST_F(ZorvaConstruct, AListMetTwiceInUntypedSlotsIsOneListAfterARoundTrip) {
    const Box shared = Box::Of(std::vector<std::int32_t>{5, 6});
    std::vector<Box> pair{shared, shared};
    const std::string text = ZorvaSerializier::JSONSerialize(Box::Of(pair));
    EXPECT_EQ(text, R"({"$content":[{"$content":[5,6],"$type":"System.Collections.Generic.List`1[[System.Int32]]","$id":"1"},)"
                    R"({"$ref":"1"}],"$type":"System.Collections.Generic.List`1[[System.Object]]"})");
    const auto back = ZorvaSerializier::JSONDeserialize<std::vector<Box>>(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(back[0].SameObject(back[1]));
    EXPECT_EQ(back[1].TryAs<std::vector<std::int32_t>>(), (std::vector<std::int32_t>{5, 6}));
}

TEST_F(ZorvaConstruct, WhatARepeatedMemberOrKeyReplacesIsFreedEvenInACycle) {
    struct Case {
        const char* what;
        const char* text;
        const TypeInfo* declared;
    };
    const Case cases[] = {
        {"a repeated key of an untyped table",
         R"({"a":{"$id":"1","self":{"$ref":"1"},"$type":"Tests.Construct.Tracked"},"a":1})", nullptr},
        {"a repeated key, the object in the untyped slot of another",
         R"({"a":{"$id":"1","any":{"$ref":"1"},"links":[{"$ref":"1"}],"$type":"Tests.Construct.Tracked"},"a":null})", nullptr},
        {"a repeated member", R"({"self":{"$id":"1","self":{"$ref":"1"}},"self":null})", &Reflect::TypeOf<Tracked>()},
        {"a repeated list member",
         R"({"links":[{"$id":"1","links":[{"$ref":"1"}]},{"$id":"2","self":{"$ref":"2"}}],"links":[]})",
         &Reflect::TypeOf<Tracked>()},
        {"two objects in a cycle, replaced",
         R"({"x":{"$id":"1","self":{"id":2,"self":{"$ref":"1"}},"$type":"Tests.Construct.Tracked"},"x":0})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            ZorvaSerializier::ReadResult result = ZorvaSerializier::Read(c.text, c.declared);
            ASSERT_FALSE(result.value.IsNull());
        }
        EXPECT_EQ(Tracked::live, 0);
        Tracked::live = 0;
    }

    // What is still reachable from the result through another reference stays whole.
    {
        const Box table = ZorvaSerializier::JSONDeserialize(
            R"({"a":{"$id":"1","self":{"$ref":"1"},"id":4,"$type":"Tests.Construct.Tracked"},"b":{"$ref":"1"},"a":1})");
        const auto kept = table.Lookup(Box::Of("b"))->As<std::shared_ptr<Tracked>>();
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->id, 4);
        EXPECT_EQ(kept->self, kept);
        kept->self.reset();
    }
    EXPECT_EQ(Tracked::live, 0);
}
