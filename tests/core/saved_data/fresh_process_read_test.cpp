// Stored values read back as the first thing a new process does: the process that reads has
// registered its own types (as every start-up does) but has used no collection type yet, so a
// stored list, array or dictionary must be found by the name its text carries.
//
// The parent test stores every value in a preference file, then runs this test binary again once
// per value, filtered to the child test, which opens the file and reads that one value.
#include <gtest/gtest.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/saved_data/base_profile.h"

// The environment of this process, which the parent test copies for each child and extends by its
// two variables.
extern char** environ;

using namespace game;

namespace {

enum class FreshStage : std::int32_t { Locked = 0, Open = 1, Done = 2 };

// The virtual destructor makes the type polymorphic, which the dynamic cast in the "Quest" case
// needs. The initial values differ from those the stored quests are given, so a member that was
// not read shows up.
struct FreshQuest {
    virtual ~FreshQuest() = default;
    std::string title = "untitled";
    std::int32_t reward = 0;
};
// True by default while the stored quests carry false, so a false after reading must have come
// from the text.
struct FreshSideQuest : FreshQuest {
    bool optional = true;
};

// The types of this test, without a field of any collection type.
void RegisterFreshTypes() {
    // Parent and child both call this, each in its own process; the static keeps a second call in
    // the same process from registering again.
    static const bool once = [] {
        Reflect::Enum<FreshStage>("Tests.Fresh.Stage",
                                  {{"Locked", FreshStage::Locked}, {"Open", FreshStage::Open}, {"Done", FreshStage::Done}});
        Reflect::Class<FreshQuest>("Tests.Fresh.Quest").Field("title", &FreshQuest::title).Field("reward", &FreshQuest::reward);
        // Comes after its base class, which it refers to by type.
        Reflect::Class<FreshSideQuest>("Tests.Fresh.SideQuest").Base<FreshQuest>().Field("optional", &FreshSideQuest::optional);
        return true;
    }();
    (void)once;
}

// Returns the derived object through a base pointer, so a store has to record the real class of
// the object and not the declared one.
std::shared_ptr<FreshQuest> SideQuest(const char* title, std::int32_t reward) {
    auto quest = std::make_shared<FreshSideQuest>();
    quest->title = title;
    quest->reward = reward;
    quest->optional = false;
    return quest;
}

// Has no equality operator, so its case is compared through the serialized text.
struct FreshSpot {
    float x = 0;
    std::int32_t floor = 0;
};

// Kept apart from the other types because only the "UntypedKinds" case calls it; the children of
// the other cases run without this structure.
void RegisterFreshSpot() {
    static const bool once = [] {
        Reflect::Struct<FreshSpot>("Tests.Fresh.Spot").Field("x", &FreshSpot::x).Field("floor", &FreshSpot::floor);
        return true;
    }();
    (void)once;
}

// A value of each kind that an untyped read must give back as the class its text names: scalars,
// classes, the common collections of every registered type, the collections of built-in types
// nested one level, dictionaries keyed by an enumeration, and further collections of registered
// types that this program uses.
struct UntypedKind {
    // Used only in failure messages, to tell which kind of the long list went wrong.
    const char* name;
    // Builds the Box on each call, so listing a kind does not yet box a value of it.
    std::function<Box()> make;
};

// Hides T behind a function so that values of different types fit in one list. The type is taken
// from the argument exactly, which is why the entries spell out std::int32_t{-5} or
// std::string("text") where a bare literal would give another type.
template <class T>
UntypedKind Untyped(const char* name, T value) {
    return {name, [value] { return Box::Of(value); }};
}

// The position in this list is part of the stored key, so the storing and the reading process must
// see the same order; they do, as both run the same binary. A new kind needs no other change than
// a line here.
const std::vector<UntypedKind>& UntypedKinds() {
    using Ints = std::vector<std::int32_t>;
    using Quests = std::vector<std::shared_ptr<FreshQuest>>;
    // Values are picked so that a wrong type would show: 1 << 40 does not fit an Int32, the list
    // of classes includes a null, and one dictionary keyed by the enumeration has its keys out of
    // numeric order.
    static const std::vector<UntypedKind> kinds = {
        Untyped("Int32", std::int32_t{-5}),
        Untyped("Int64", std::int64_t{1} << 40),
        Untyped("Byte", std::uint8_t{200}),
        Untyped("Single", 0.1f),
        Untyped("Double", 0.25),
        Untyped("Boolean", true),
        Untyped("Char", u'q'),
        Untyped("String", std::string("text")),
        Untyped("enumeration", FreshStage::Open),
        Untyped("structure", FreshSpot{1.5f, 3}),
        Untyped("class", std::make_shared<FreshQuest>()),
        Untyped("derived class", SideQuest("Dock", 2)),
        Untyped("list of Int32", Ints{1, 2}),
        Untyped("list of Single", std::vector<float>{0.5f}),
        Untyped("list of String", std::vector<std::string>{"a", "b"}),
        Untyped("list of Boolean", std::vector<bool>{true}),
        Untyped("list of enumerations", std::vector<FreshStage>{FreshStage::Done}),
        Untyped("list of structures", std::vector<FreshSpot>{{2, 1}}),
        Untyped("list of classes", Quests{SideQuest("Port", 5), nullptr}),
        Untyped("list of anything", std::vector<Box>{Box::Of(std::int64_t{1}), Box::Of(std::string("x"))}),
        Untyped("array of Int32", Array<std::int32_t>{3}),
        Untyped("array of String", Array<std::string>{"c"}),
        Untyped("array of enumerations", Array<FreshStage>{FreshStage::Locked}),
        Untyped("text to Int32", Dictionary<std::string, std::int32_t>{{"a", 1}}),
        Untyped("sorted text to Boolean", std::map<std::string, bool>{{"b", false}}),
        Untyped("Int32 to String", Dictionary<std::int32_t, std::string>{{4, "d"}}),
        Untyped("sorted Int32 to Int32", std::map<std::int32_t, std::int32_t>{{5, 6}}),
        Untyped("text to classes", Dictionary<std::string, std::shared_ptr<FreshQuest>>{{"q", SideQuest("Hill", 1)}}),
        Untyped("text to anything", Dictionary<std::string, Box>{{"n", Box::Of(2.0)}}),
        Untyped("list of lists", std::vector<Ints>{{1}, {2, 3}}),
        Untyped("list of lists of String", std::vector<std::vector<std::string>>{{"a"}}),
        Untyped("list of arrays", std::vector<Array<std::int32_t>>{Array<std::int32_t>{7}}),
        Untyped("array of arrays", Array<Array<float>>{Array<float>{1, 2}}),
        Untyped("array of lists", Array<std::vector<double>>{std::vector<double>{0.5}}),
        Untyped("text to lists", Dictionary<std::string, Ints>{{"a", {1, 2}}}),
        Untyped("sorted text to arrays", std::map<std::string, Array<float>>{{"b", Array<float>{0.5f}}}),
        Untyped("text to text-keyed tables", Dictionary<std::string, Dictionary<std::string, bool>>{{"c", {{"d", true}}}}),
        Untyped("sorted text to sorted tables", std::map<std::string, std::map<std::string, std::int32_t>>{{"e", {{"f", 1}}}}),
        Untyped("enumeration to Int32", Dictionary<FreshStage, std::int32_t>{{FreshStage::Open, 1}, {FreshStage::Locked, 2}}),
        Untyped("sorted enumeration to Single", std::map<FreshStage, float>{{FreshStage::Done, 0.5f}}),
        Untyped("enumeration to String", Dictionary<FreshStage, std::string>{{FreshStage::Done, "d"}}),
        Untyped("enumeration to anything", Dictionary<FreshStage, Box>{{FreshStage::Open, Box::Of(std::int64_t{3})}}),
        Untyped("enumeration to enumerations", std::map<FreshStage, FreshStage>{{FreshStage::Locked, FreshStage::Open}}),
        Untyped("enumeration to structures", Dictionary<FreshStage, FreshSpot>{{FreshStage::Open, {0.5f, 2}}}),
        Untyped("enumeration to classes", Dictionary<FreshStage, std::shared_ptr<FreshQuest>>{{FreshStage::Done, SideQuest("Mill", 4)}}),
        Untyped("enumeration to lists", Dictionary<FreshStage, Ints>{{FreshStage::Open, {1, 2}}}),
        Untyped("sorted enumeration to arrays", std::map<FreshStage, Array<float>>{{FreshStage::Done, Array<float>{0.5f}}}),
        Untyped("enumeration to lists of enumerations", Dictionary<FreshStage, std::vector<FreshStage>>{{FreshStage::Open, {FreshStage::Done}}}),
        Untyped("enumeration to text-keyed tables", Dictionary<FreshStage, Dictionary<std::string, bool>>{{FreshStage::Locked, {{"g", true}}}}),
        Untyped("list of lists of enumerations", std::vector<std::vector<FreshStage>>{{FreshStage::Open}}),
        Untyped("Int32 to lists of String", Dictionary<std::int32_t, std::vector<std::string>>{{2, {"h"}}}),
        Untyped("array of tables of classes", Array<Dictionary<std::string, std::shared_ptr<FreshQuest>>>{{{"i", SideQuest("Gate", 6)}}}),
    };
    return kinds;
}

// Index 0 gives "Untyped0", which does not collide with the plain "Untyped" key of a separate
// case.
std::string UntypedKey(std::size_t i) { return "Untyped" + std::to_string(i); }

// One stored value: how the first process stores it, and what the new process must read.
struct StoredCase {
    // Names the case in the parent's trace. For most cases it is also the stored key, but
    // "UntypedKinds" stores many values under keys of its own.
    const char* key;
    // Runs in the parent, before any child is started.
    std::function<void()> store;
    std::function<void()> check;  // runs in the new process; fails through gtest expectations
};

// Keeps a copy of the value until the parent runs the store. The key is kept as a bare pointer, so
// it has to be a string literal or something else that lives as long as the list.
template <class T>
std::function<void()> Stores(T value, const char* key) {
    return [value, key] { BaseProfile::StoreValue(value, key); };
}

// The child is told only an index, so both processes must build the same list. Building it runs
// neither the stores nor the checks, which leaves the child's first read untouched by the other
// cases.
const std::vector<StoredCase>& Cases() {
    // Where the stored value should come back, the default passed to the read differs from it, for
    // example 0 against a stored 5. A type that is not found would give the default and fail the
    // check.
    static const std::vector<StoredCase> cases = {
        {"Int", Stores(std::int32_t{5}, "Int"), [] { EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>("Int", 0), 5); }},
        {"Float", Stores(0.1f, "Float"), [] { EXPECT_EQ(BaseProfile::ResolveValue<float>("Float", 0.0f), 0.1f); }},
        {"Text", Stores(std::string("ab"), "Text"),
         [] { EXPECT_EQ(BaseProfile::ResolveValue<std::string>("Text", ""), "ab"); }},
        {"Stage", Stores(FreshStage::Done, "Stage"),
         [] { EXPECT_EQ(BaseProfile::ResolveValue("Stage", FreshStage::Locked), FreshStage::Done); }},
        {"IntList", Stores(std::vector<std::int32_t>{3, 1, 2}, "IntList"),
         [] {
             EXPECT_EQ(BaseProfile::ResolveValue("IntList", std::vector<std::int32_t>{}), (std::vector<std::int32_t>{3, 1, 2}));
         }},
        {"FloatArray", Stores(Array<float>{1.5f, -2.0f}, "FloatArray"),
         [] { EXPECT_EQ(BaseProfile::ResolveValue("FloatArray", Array<float>{}), (Array<float>{1.5f, -2.0f})); }},
        {"StageList", Stores(std::vector<FreshStage>{FreshStage::Open, FreshStage::Done}, "StageList"),
         [] {
             EXPECT_EQ(BaseProfile::ResolveValue("StageList", std::vector<FreshStage>{}),
                       (std::vector<FreshStage>{FreshStage::Open, FreshStage::Done}));
         }},
        {"Flags", Stores(std::map<std::string, bool>{{"q2", false}, {"q1", true}}, "Flags"),
         [] {
             // A sorted map has no insertion order to keep, so unlike the "Progress" case this one
             // checks only the contents.
             EXPECT_EQ(BaseProfile::ResolveValue("Flags", std::map<std::string, bool>{}),
                       (std::map<std::string, bool>{{"q1", true}, {"q2", false}}));
         }},
        {"Progress", Stores(Dictionary<std::string, bool>{{"zeta", true}, {"alpha", false}}, "Progress"),
         [] {
             const auto progress = BaseProfile::ResolveValue("Progress", Dictionary<std::string, bool>{});
             EXPECT_EQ(progress, (Dictionary<std::string, bool>{{"zeta", true}, {"alpha", false}}));  // and in this order
         }},
        {"Pairs", Stores(Dictionary<std::int32_t, std::int32_t>{{7, 70}, {1, 10}}, "Pairs"),
         [] {
             // The key 7 was inserted before 1 and is expected before it, although the keys are
             // integers.
             EXPECT_EQ(BaseProfile::ResolveValue("Pairs", Dictionary<std::int32_t, std::int32_t>{}),
                       (Dictionary<std::int32_t, std::int32_t>{{7, 70}, {1, 10}}));
         }},
        {"StageWeights", Stores(std::map<FreshStage, float>{{FreshStage::Open, 0.5f}}, "StageWeights"),
         [] {
             EXPECT_EQ(BaseProfile::ResolveValue("StageWeights", std::map<FreshStage, float>{}),
                       (std::map<FreshStage, float>{{FreshStage::Open, 0.5f}}));
         }},
        {"Nested", Stores(std::map<std::string, std::vector<std::int32_t>>{{"a", {1, 2}}}, "Nested"),
         [] {
             EXPECT_EQ(BaseProfile::ResolveValue("Nested", std::map<std::string, std::vector<std::int32_t>>{}),
                       (std::map<std::string, std::vector<std::int32_t>>{{"a", {1, 2}}}));
         }},
        {"Quest", Stores(SideQuest("Bridge", 50), "Quest"),
         [] {
             const auto quest = BaseProfile::ResolveValue<std::shared_ptr<FreshQuest>>("Quest", nullptr);
             // Read as the base class but expected as the derived one: the new process has to find
             // the class by the name in the text.
             ASSERT_TRUE(std::dynamic_pointer_cast<FreshSideQuest>(quest));
             EXPECT_EQ(quest->title, "Bridge");
             EXPECT_EQ(quest->reward, 50);
             EXPECT_FALSE(std::dynamic_pointer_cast<FreshSideQuest>(quest)->optional);
         }},
        {"Quests", Stores(std::vector<std::shared_ptr<FreshQuest>>{SideQuest("Port", 5)}, "Quests"),
         [] {
             const auto quests = BaseProfile::ResolveValue("Quests", std::vector<std::shared_ptr<FreshQuest>>{});
             // Stops here if the list is empty, before the first element is used.
             ASSERT_EQ(quests.size(), 1u);
             EXPECT_EQ(quests[0]->title, "Port");
         }},
        {"Maybe", Stores(std::optional<std::int32_t>(9), "Maybe"),
         [] { EXPECT_EQ(BaseProfile::ResolveValue("Maybe", std::optional<std::int32_t>(1)), std::optional<std::int32_t>(9)); }},
        {"Nothing", Stores(std::optional<std::int32_t>(), "Nothing"),
         [] {
             // A stored null reads as the default, which is then stored.
             EXPECT_EQ(BaseProfile::ResolveValue("Nothing", std::optional<std::int32_t>(4)), std::optional<std::int32_t>(4));
             // The stored type is the plain Int32: an optional leaves no trace of itself in the
             // text once it has a value.
             EXPECT_EQ(PlayerPrefs::GetString(BaseProfile::StoredKey("Nothing")), R"({"$content":4,"$type":"System.Int32"})");
         }},
        {"Untyped", Stores(std::vector<std::int32_t>{4}, "Untyped"),
         [] {
             // With no type asked for, the value is of the class its text names.
             const Box value = ZorvaSerializier::JSONDeserialize(PlayerPrefs::GetString(BaseProfile::StoredKey("Untyped")));
             // A null Box has no type to ask for, so the check ends here rather than at the next
             // line.
             ASSERT_FALSE(value.IsNull());
             EXPECT_EQ(value.type()->fullName(), "System.Collections.Generic.List`1[[System.Int32]]");
             EXPECT_EQ(value.TryAs<std::vector<std::int32_t>>(), (std::vector<std::int32_t>{4}));
         }},
        {"UntypedKinds",
         [] {
             // Needed here as well as in the check below, because the two functions run in
             // different processes.
             RegisterFreshSpot();
             for (std::size_t i = 0; i < UntypedKinds().size(); ++i) BaseProfile::StoreValue(UntypedKinds()[i].make(), UntypedKey(i));
         },
         [] {
             // Every text is read before any of the kinds is used here, so each read finds only
             // what a new process has registered.
             RegisterFreshSpot();
             // The texts are kept because the second loop compares each against the value written
             // out again.
             std::vector<std::string> texts;
             std::vector<Box> values;
             // This loop must finish before the next begins. Calling make() in here would bring
             // the type of one kind into use and could hide that a later kind cannot be found by
             // its name alone.
             for (std::size_t i = 0; i < UntypedKinds().size(); ++i) {
                 texts.push_back(PlayerPrefs::GetString(BaseProfile::StoredKey(UntypedKey(i))));
                 values.push_back(ZorvaSerializier::JSONDeserialize(texts.back()));
             }
             for (std::size_t i = 0; i < UntypedKinds().size(); ++i) {
                 const UntypedKind& kind = UntypedKinds()[i];
                 const Box original = kind.make();
                 ASSERT_FALSE(values[i].IsNull()) << kind.name;
                 EXPECT_EQ(values[i].type()->fullName(), original.type()->fullName()) << kind.name;
                 // Compares the type objects themselves: a second description under the same name
                 // would pass the check above but not this one.
                 EXPECT_EQ(values[i].type(), original.type()) << kind.name;
                 // Writing the value again must give the text it was read from, which compares the
                 // contents without needing an equality operator for every kind.
                 EXPECT_EQ(ZorvaSerializier::JSONSerialize(values[i]), texts[i]) << kind.name;
             }
         }},
        {"UntypedTable", Stores(Dictionary<std::string, bool>{{"b", true}, {"a", false}}, "UntypedTable"),
         [] {
             const Box value = ZorvaSerializier::JSONDeserialize(PlayerPrefs::GetString(BaseProfile::StoredKey("UntypedTable")));
             ASSERT_FALSE(value.IsNull());
             // Asks for the typed description only after the read. Asked for earlier, it could
             // itself have made the type known.
             EXPECT_EQ(value.type(), (&Reflect::Dictionary<std::string, bool>()));
         }},
    };
    return cases;
}

// A file that cannot be opened gives an empty string, which then fails the search for the passed
// line in the parent.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Stores all cases in one file, then starts one child per case and waits for it before starting
// the next. Separate processes are the point: a type that one case has used stays known in its
// process and would help the cases after it.
TEST(ZorvaFreshProcess, EveryStoredKindReadsBackAsTheFirstThingANewProcessDoes) {
    // The process number keeps test runs at the same time from sharing a directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zorva_fresh_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string prefs = (dir / "prefs.sqlite").string();
    RegisterFreshTypes();
    ASSERT_TRUE(PlayerPrefs::OpenFile(prefs));
    for (const StoredCase& c : Cases()) c.store();
    // Saved and closed before the first child starts, since each child opens the same file for
    // itself.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    for (std::size_t i = 0; i < Cases().size(); ++i) {
        SCOPED_TRACE(Cases()[i].key);
        const std::string output = (dir / ("child" + std::to_string(i) + ".txt")).string();
        // Names exactly one test. Without the filter the child would run the parent test too and
        // start children of its own.
        const std::string filter = "--gtest_filter=ZorvaFreshProcessChild.ReadsOneStoredValue";
        const std::string caseVar = "ZORVA_FRESH_CASE=" + std::to_string(i);
        const std::string prefsVar = "ZORVA_FRESH_PREFS=" + prefs;
        // The two new variables stand in front of the inherited ones, so a search from the start
        // meets them first.
        std::vector<std::string> env{caseVar, prefsVar};
        for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
        std::vector<char*> envp;
        // The pointers are taken only once env is complete: adding another string could move the
        // existing ones and leave these pointers dangling. The null entry after the loop marks the
        // end of the list for posix_spawn.
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        // On Linux this path leads to the running binary, so the test does not depend on its name
        // or the working directory.
        std::string self = "/proc/self/exe";
        // The first entry is the program name by convention. The cast is needed because
        // posix_spawn takes pointers to non-const characters, though it does not change them.
        std::vector<char*> argv{self.data(), const_cast<char*>(filter.c_str()), nullptr};

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Comes after the redirection of standard output, so that both streams end in the same
        // file; the other way round, errors would go to the parent's output.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t child = 0;
        // posix_spawn returns the error number itself, and 0 means that the child was started.
        ASSERT_EQ(posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        // Waiting also makes sure that the output file is complete before it is read.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string log = ReadFile(output);
        // The exit status has a meaning only if the child ended normally, so a crash by a signal
        // is ruled out first. The child's output is attached to explain a failure.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
        // A zero exit status is not enough: a filter that matches nothing or a skipped test also
        // ends with 0.
        EXPECT_NE(log.find("[  PASSED  ] 1 test"), std::string::npos) << log;  // the child did run its case
    }
    std::filesystem::remove_all(dir);
}

// Runs only as the child of the test above.
TEST(ZorvaFreshProcessChild, ReadsOneStoredValue) {
    const char* index = std::getenv("ZORVA_FRESH_CASE");
    const char* prefs = std::getenv("ZORVA_FRESH_PREFS");
    // An ordinary run of the whole binary sets neither variable, and the test then counts as
    // skipped instead of failed.
    if (index == nullptr || prefs == nullptr) GTEST_SKIP() << "runs as the child of ZorvaFreshProcess";
    // Has to come before the read, as it would at a normal start-up. It brings in no collection
    // type, so the check still meets those for the first time.
    RegisterFreshTypes();
    ASSERT_TRUE(PlayerPrefs::OpenFile(prefs));
    const std::size_t i = static_cast<std::size_t>(std::atoi(index));
    // A negative index becomes a huge unsigned number in the cast above, so this one comparison
    // covers both ends of the range.
    ASSERT_LT(i, Cases().size());
    Cases()[i].check();
    PlayerPrefs::Close();
}
