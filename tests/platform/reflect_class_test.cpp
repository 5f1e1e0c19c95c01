/*
 * Exercises reflection over registered classes and structs: member order, reading and writing
 * through a Box, boxing through base pointers, object identity, value copying, assignability,
 * registration conflicts and concurrent first use. The types at the top form small hierarchies,
 * each with a trait that one of the tests relies on, and RegisterTypes describes them to Reflect
 * before each test body through the fixture. Descriptions live for the whole process and are
 * shared by the tests, so a test that registers something must cope with finding it there already.
 * Class boxes share one object with the C++ pointers they came from, while struct boxes hold their
 * own copy, and most expectations follow from that difference.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/reflect/reflect.h"

using namespace platform;

namespace {

// The virtual destructor makes the type polymorphic, which is what lets the run-time class be
// found from a pointer to Vehicle.
struct Vehicle {
    virtual ~Vehicle() = default;
    std::int32_t wheels = 4;
    std::string name = "car";
};

// The towed pointer has the base type, so it can hold a Vehicle, a subclass of it or null.
struct Truck : Vehicle {
    float load = 1.5f;
    std::vector<std::int32_t> axles;
    std::shared_ptr<Vehicle> towed;
};

// Being final in C++ agrees with the Sealed() call in its registration.
struct Tanker final : Truck {
    double volume = 0;
};

// A subclass nobody registered: it boxes as its nearest registered ancestor.
struct UnlistedTruck : Truck {
    int extra = 0;
};

// Multiple inheritance, the registered base not first: the object must be adjusted to reach it.
struct Counter {
    virtual ~Counter() = default;
    std::int64_t count = 0;
};
struct Tagged {
    virtual ~Tagged() = default;
    std::string tag = "none";
};
// Counter itself is never registered. Its count is reached only because the registration of
// TaggedCounter lists it as a field of that class.
struct TaggedCounter : Counter, Tagged {
    std::int32_t level = 0;
};

// The list lies at the start of the object, at the object's own address.
struct Bag {
    // Must remain the first member, in a class without virtual functions, or the list would no
    // longer share the address of its Bag.
    std::vector<std::int32_t> items;
    std::int32_t size = 0;
};

struct Point {
    float x = 0;
    float y = 0;
};

struct Route {
    Point start;
    std::vector<Point> stops;
};

// Runs its body once per process. Each type named in Base, and Point before Route, is registered
// ahead of the type that uses it.
void RegisterTypes() {
    static const bool once = [] {
        Reflect::Class<Vehicle>("Tests.Class.Vehicle").Field("wheels", &Vehicle::wheels).Field("name", &Vehicle::name);
        Reflect::Class<Truck>("Tests.Class.Truck")
            .Base<Vehicle>()
            .Field("load", &Truck::load)
            .Field("axles", &Truck::axles)
            .Field("towed", &Truck::towed);
        Reflect::Class<Tanker>("Tests.Class.Trucks+Tanker").Base<Truck>().Sealed().Field("volume", &Tanker::volume);
        Reflect::Class<Tagged>("Tests.Class.Tagged").Field("tag", &Tagged::tag);
        // Only Tagged is given as the base, although it comes second in C++. The expression
        // &TaggedCounter::count has the type of a pointer to a member of Counter, so Field has to
        // accept a member inherited from an unregistered base.
        Reflect::Class<TaggedCounter>("Tests.Class.TaggedCounter")
            .Base<Tagged>()
            .Field("level", &TaggedCounter::level)
            .Field("count", &TaggedCounter::count);
        Reflect::Class<Bag>("Tests.Class.Bag").Field("items", &Bag::items).Field("size", &Bag::size);
        Reflect::Struct<Point>("Tests.Class.Route+Point").Field("x", &Point::x).Field("y", &Point::y);
        Reflect::Struct<Route>("Tests.Class.Route").Field("start", &Route::start).Field("stops", &Route::stops);
        return true;
    }();
    (void)once;
}

// Keeps the order in which members() lists them, so a comparison with the result checks order as
// well as content.
std::vector<std::string> MemberNames(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const MemberInfo* member : type.members()) names.push_back(member->name());
    return names;
}

class ReflectClass : public ::testing::Test {
protected:
    void SetUp() override { RegisterTypes(); }
};

} // namespace

TEST_F(ReflectClass, MembersComeMostDerivedFirstThenEachBase) {
    const TypeInfo& tanker = Reflect::TypeOf<Tanker>();
    EXPECT_EQ(tanker.fullName(), "Tests.Class.Trucks+Tanker");
    // The short name starts after the plus sign that separates a nested type from its outer one.
    EXPECT_EQ(tanker.name(), "Tanker");
    EXPECT_EQ(tanker.kind(), TypeKind::Class);
    EXPECT_EQ(tanker.base(), &Reflect::TypeOf<Truck>());
    // One member of Tanker, then three of Truck, then two of Vehicle. Within a class they keep the
    // order of the Field calls, and declaredMembers() below counts only the first of these groups.
    EXPECT_EQ(MemberNames(tanker), (std::vector<std::string>{"volume", "load", "axles", "towed", "wheels", "name"}));
    EXPECT_EQ(tanker.declaredMembers().size(), 1u);
    EXPECT_EQ(&tanker.FindMember("wheels")->owner(), &Reflect::TypeOf<Vehicle>());
    // The field is a shared_ptr<Vehicle>, but its type is described as Vehicle: the pointer is
    // just how a class is held.
    EXPECT_EQ(&tanker.FindMember("towed")->type(), &Reflect::TypeOf<Vehicle>());
    EXPECT_EQ(tanker.FindMember("axles")->type().fullName(), "System.Collections.Generic.List`1[[System.Int32]]");
    EXPECT_EQ(tanker.FindMember("missing"), nullptr);
    // Only direct subclasses are listed: Tanker is missing because it derives from Truck, and
    // UnlistedTruck because it is not registered.
    EXPECT_EQ(Reflect::TypeOf<Vehicle>().derived(), std::vector<const TypeInfo*>{&Reflect::TypeOf<Truck>()});
}

TEST_F(ReflectClass, SettersWriteTheObjectAndGettersReadItBack) {
    Box tanker = Reflect::Create("Tests.Class.Trucks+Tanker");
    ASSERT_EQ(tanker.type(), &Reflect::TypeOf<Tanker>());
    // This pointer shares the boxed object, so writes made through the box by member name can be
    // checked directly in C++.
    auto object = tanker.As<std::shared_ptr<Tanker>>();
    EXPECT_EQ(object->name, "car");  // constructed values

    EXPECT_TRUE(tanker.Set("wheels", Box::Of(18)));
    EXPECT_TRUE(tanker.Set("name", Box::Of("big")));
    EXPECT_TRUE(tanker.Set("load", Box::Of(3.25f)));
    EXPECT_TRUE(tanker.Set("volume", Box::Of(1e4)));
    EXPECT_EQ(object->wheels, 18);
    EXPECT_EQ(object->name, "big");
    EXPECT_EQ(object->load, 3.25f);
    EXPECT_EQ(object->volume, 1e4);
    EXPECT_EQ(tanker.Get("wheels").As<std::int32_t>(), 18);
    EXPECT_EQ(tanker.Get("name").As<std::string>(), "big");

    // Setters take the declared type exactly; the reader converts numbers first.
    EXPECT_FALSE(tanker.Set("wheels", Box::Of(std::int64_t{5})));
    EXPECT_FALSE(tanker.Set("wheels", Box::Of("5")));
    EXPECT_FALSE(tanker.Set("wheels", Box()));
    EXPECT_FALSE(tanker.Set("nothing", Box::Of(5)));
    // The refused calls above left the value at 18.
    EXPECT_EQ(object->wheels, 18);
    // An unknown member name makes Set return false but makes Get throw, as Get has no result that
    // could signal the failure.
    EXPECT_THROW(tanker.Get("nothing"), Failure);

    // A member read on an object of an unrelated type fails rather than touching the wrong memory.
    const MemberInfo* volume = tanker.type()->FindMember("volume");
    EXPECT_THROW(volume->Get(Reflect::Create("Tests.Class.Vehicle")), Failure);
    EXPECT_THROW(volume->Set(Box::Of(5), Box::Of(1.0)), Failure);
    EXPECT_THROW(volume->Get(Box()), Failure);

    // A class member takes its class, a subclass or null, and reads back as the run-time type.
    EXPECT_TRUE(tanker.Set("towed", Box::Of(std::make_shared<Tanker>())));
    // The member is declared as Vehicle, yet the box reports the class of the object actually
    // stored.
    EXPECT_EQ(tanker.Get("towed").type(), &Reflect::TypeOf<Tanker>());
    EXPECT_FALSE(tanker.Set("towed", Box::Of(std::make_shared<Tagged>())));
    EXPECT_TRUE(tanker.Set("towed", Box()));
    EXPECT_EQ(object->towed, nullptr);
    EXPECT_TRUE(tanker.Get("towed").IsNull());
}

TEST_F(ReflectClass, BaseReferencesBoxAsTheMostDerivedRegisteredClass) {
    std::shared_ptr<Vehicle> tanker = std::make_shared<Tanker>();
    // The static type here is Vehicle; the box must look at the object to discover that it is a
    // Tanker.
    const Box boxed = Box::Of(tanker);
    EXPECT_EQ(boxed.type(), &Reflect::TypeOf<Tanker>());
    EXPECT_TRUE(boxed.Is<Vehicle>());
    EXPECT_TRUE(boxed.Is<std::shared_ptr<Truck>>());
    EXPECT_FALSE(boxed.Is<Tagged>());
    // The same address comes back, so boxing and casting share the object and do not copy it.
    EXPECT_EQ(boxed.As<std::shared_ptr<Vehicle>>().get(), tanker.get());
    EXPECT_EQ(boxed.Ref<Truck>().load, 1.5f);
    EXPECT_THROW(boxed.As<std::shared_ptr<Tagged>>(), Failure);
    EXPECT_EQ(boxed.TryAs<std::shared_ptr<Tagged>>(), std::nullopt);

    std::shared_ptr<Vehicle> unlisted = std::make_shared<UnlistedTruck>();
    EXPECT_EQ(Box::Of(unlisted).type(), &Reflect::TypeOf<Truck>());
    EXPECT_EQ(Box::Of(std::make_shared<Vehicle>()).type(), &Reflect::TypeOf<Vehicle>());
    EXPECT_TRUE(Box::Of(std::shared_ptr<Vehicle>()).IsNull());
    // The counterpart for values differs: As<std::int32_t> on a null box throws, since a value
    // type has no null.
    EXPECT_EQ(Box().As<std::shared_ptr<Vehicle>>(), nullptr);  // null casts to any class

    // The registered base is the second C++ base: every view of the object must be adjusted.
    auto counter = std::make_shared<TaggedCounter>();
    counter->tag = "red";
    counter->count = 9;
    // This pointer addresses the Tagged part, which is not where the TaggedCounter starts. The box
    // has to go back to the full object, or "count" would be read from the wrong offset.
    const Box fromBase = Box::Of(std::shared_ptr<Tagged>(counter));
    EXPECT_EQ(fromBase.type(), &Reflect::TypeOf<TaggedCounter>());
    EXPECT_EQ(fromBase.Get("tag").As<std::string>(), "red");
    EXPECT_EQ(fromBase.Get("count").As<std::int64_t>(), 9);
    EXPECT_EQ(fromBase.As<std::shared_ptr<Tagged>>().get(), static_cast<Tagged*>(counter.get()));
    EXPECT_TRUE(fromBase.Set("tag", Box::Of("blue")));
    EXPECT_EQ(counter->tag, "blue");
    // One box was made from a Tagged pointer and the other from a TaggedCounter pointer, and they
    // still count as one object.
    EXPECT_TRUE(fromBase.SameObject(Box::Of(counter)));
}

TEST_F(ReflectClass, IdentityIsTheSameObjectNotAnEqualOne) {
    auto truck = std::make_shared<Truck>();
    const Box a = Box::Of(truck);
    const Box b = Box::Of(std::shared_ptr<Vehicle>(truck));
    EXPECT_TRUE(a.SameObject(b));
    EXPECT_EQ(a.Identity(), b.Identity());
    // The copy has equal fields but is a second object, so equality of content is not enough.
    EXPECT_FALSE(a.SameObject(Box::Of(std::make_shared<Truck>(*truck))));

    // Copies of a box share the object.
    Box copy = a;
    ASSERT_TRUE(copy.Set("wheels", Box::Of(10)));
    EXPECT_EQ(truck->wheels, 10);
    EXPECT_TRUE(copy.SameObject(a));

    // A list member read twice is the same list; it is not its owner, even at the owner's address.
    const Box bag = Reflect::Create("Tests.Class.Bag");
    const Box items = bag.Get("items");
    // Both boxes report the same address, so an address alone cannot decide identity; the list and
    // its owner must still be told apart.
    EXPECT_EQ(items.Data(), bag.Data());
    EXPECT_FALSE(items.SameObject(bag));
    EXPECT_TRUE(items.SameObject(bag.Get("items")));

    // Values are never the same object.
    EXPECT_FALSE(Box::Of(5).SameObject(Box::Of(5)));
    EXPECT_FALSE(Box().SameObject(Box()));
    // A value has no identity, so the result converts to false.
    EXPECT_FALSE(Box::Of(5).Identity());
}

TEST_F(ReflectClass, StructuresAreValuesCopiedWithTheBox) {
    const TypeInfo& route = Reflect::TypeOf<Route>();
    EXPECT_EQ(route.kind(), TypeKind::Struct);
    EXPECT_TRUE(route.isSealed());
    EXPECT_FALSE(route.isReference());

    Box original = Reflect::Create("Tests.Class.Route");
    Box point = Reflect::Create("Tests.Class.Route+Point");
    ASSERT_TRUE(point.Set("x", Box::Of(2.0f)));
    ASSERT_TRUE(original.Set("start", point));
    ASSERT_TRUE(point.Set("x", Box::Of(5.0f)));  // the member took a copy
    // The local point now has x = 5, while the member keeps the 2 it was given before that change.
    EXPECT_EQ(original.Ref<Route>().start.x, 2.0f);

    Box copy = original;
    // Writes x = 5 into the second route only. The first still reads 2 afterwards, so copying the
    // box duplicated the whole structure.
    ASSERT_TRUE(copy.Set("start", point));
    EXPECT_EQ(original.Ref<Route>().start.x, 2.0f);
    EXPECT_EQ(copy.Ref<Route>().start.x, 5.0f);

    // A structure member reads as a copy; a list member inside a structure is filled in place.
    Box start = original.Get("start");
    // Changes a detached copy, so y in the route stays 0. To change a nested structure, the edited
    // copy has to be set back into its owner.
    ASSERT_TRUE(start.Set("y", Box::Of(7.0f)));
    EXPECT_EQ(original.Ref<Route>().start.y, 0.0f);
    // Here the box from Get refers to the route's own vector, so Append lengthens that vector from
    // 0 to 1. The appended point is copied in with its x of 5.
    ASSERT_TRUE(original.Get("stops").Append(point));
    EXPECT_EQ(original.Ref<Route>().stops.size(), 1u);
    EXPECT_EQ(original.As<Route>().stops.at(0).x, 5.0f);
}

TEST_F(ReflectClass, OpennessAndAssignability) {
    const TypeInfo& vehicle = Reflect::TypeOf<Vehicle>();
    const TypeInfo& truck = Reflect::TypeOf<Truck>();
    const TypeInfo& tanker = Reflect::TypeOf<Tanker>();
    const TypeInfo& object = *Reflect::Find("System.Object");
    EXPECT_FALSE(vehicle.isSealed());
    EXPECT_FALSE(truck.isSealed());
    EXPECT_TRUE(tanker.isSealed());
    EXPECT_TRUE(vehicle.isReference());
    // Assignability follows the base chain over more than one step: Tanker to Truck to Vehicle.
    EXPECT_TRUE(tanker.IsAssignableTo(vehicle));
    EXPECT_FALSE(vehicle.IsAssignableTo(tanker));
    EXPECT_TRUE(Reflect::TypeOf<Tagged>().IsAssignableTo(object));
    // Values are assignable to System.Object too, although they are not references.
    EXPECT_TRUE(Reflect::TypeOf<int>().IsAssignableTo(object));
    // No numeric widening: an Int32 is not assignable to Int64, which matches the exact types that
    // Set demands.
    EXPECT_FALSE(Reflect::TypeOf<int>().IsAssignableTo(Reflect::TypeOf<std::int64_t>()));
    EXPECT_FALSE(Reflect::TypeOf<Tagged>().IsAssignableTo(vehicle));
}

TEST_F(ReflectClass, ConflictingRegistrationsFailAndRepeatsAreKept) {
    // The same registration again is the same type (and may add fields later).
    EXPECT_EQ(&Reflect::Class<Vehicle>("Tests.Class.Vehicle").type(), &Reflect::TypeOf<Vehicle>());
    // A C++ type keeps the name it was first registered under, and the next line shows that it
    // keeps its kind, class or struct, as well.
    EXPECT_THROW(Reflect::Class<Vehicle>("Tests.Class.OtherName"), Failure);
    EXPECT_THROW(Reflect::Struct<Vehicle>("Tests.Class.Vehicle"), Failure);
    struct Stranger {
        int value = 0;
    };
    // The name already belongs to another C++ type. Built-in names are taken in the same way, as
    // the next line checks.
    EXPECT_THROW(Reflect::Class<Stranger>("Tests.Class.Vehicle"), Failure);
    EXPECT_THROW(Reflect::Class<Stranger>("System.Int32"), Failure);
    // The two failed attempts must leave nothing behind: Stranger still has no description.
    EXPECT_EQ(Reflect::TryTypeOf<Stranger>(), nullptr);

    // Registering the class again is accepted; it is the repeated field name that throws. Fields
    // named "$type" and "$id" are refused as well.
    EXPECT_THROW(Reflect::Class<Vehicle>("Tests.Class.Vehicle").Field("wheels", &Vehicle::wheels), Failure);
    EXPECT_THROW(Reflect::Class<Vehicle>("Tests.Class.Vehicle").Field("$type", &Vehicle::name), Failure);
    EXPECT_THROW(Reflect::Class<Truck>("Tests.Class.Truck").Base<Vehicle>().Field("$id", &Truck::load), Failure);
    // Three own members and two inherited ones, so the rejected calls added none.
    EXPECT_EQ(Reflect::TypeOf<Truck>().members().size(), 5u);
}

TEST_F(ReflectClass, LookupsAndFirstUsesFromManyThreads) {
    struct Sample {
        std::int32_t v = 0;
    };
    // Types stay registered for the whole process: a repeated run finds it there already.
    if (!Reflect::Find("Tests.Class.Sample")) Reflect::Struct<Sample>("Tests.Class.Sample").Field("v", &Sample::v);
    constexpr int kThreads = 8;
    // Sized before the threads start, so each thread writes its own element and the vector never
    // reallocates; no lock is needed.
    std::vector<const TypeInfo*> seen(kThreads, nullptr);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop variable changes while the thread runs.
        threads.emplace_back([t, &seen, &failures] {
            for (int i = 0; i < 200; ++i) {
                // The first of these registers the dictionary type; all threads must get that one.
                const Box box = Box::Of(Dictionary<std::string, std::vector<Sample>>{{"a", {Sample{i}}}});
                seen[t] = box.type();
                if (Reflect::Find("Tests.Class.Trucks+Tanker") != &Reflect::TypeOf<Tanker>()) ++failures;
                // Reads the stored number back through dictionary, list and member: in round 7 the
                // box holds "a" with one Sample whose v is 7, so 7 must return.
                if (box.Lookup(Box::Of("a"))->ElementAt(0).Get("v").As<std::int32_t>() != i) ++failures;
            }
        });
    }
    // Joining first makes the results in seen visible to this thread and ends the use of the
    // captured locals.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    const TypeInfo* dictionary = Reflect::Find(
        "System.Collections.Generic.Dictionary`2[[System.String],[System.Collections.Generic.List`1[[Tests.Class.Sample]]]]");
    ASSERT_NE(dictionary, nullptr);
    // Equal pointers in every slot show that the racing first uses ended with a single dictionary
    // type, the one found by name.
    for (const TypeInfo* type : seen) EXPECT_EQ(type, dictionary);
}
