/*
 * Pins down when objects wake, start, switch off and die, and how they are found, copied and kept
 * across scene loads. Recorder components append each hook to one shared journal, and most tests
 * drive the engine frame by frame and compare that journal with an exact list, so a missing, extra
 * or misplaced hook fails. Scenes are registered as builder functions, which run when a requested
 * load is carried out rather than at the request. Destruction is deferred in the same way, so the
 * tests step a frame before they look at the result.
 */
#include <gtest/gtest.h>

#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

// One journal for all recorders, so the order between different objects is kept as well. It lives
// as long as the program, which is why the fixture has to empty it before each test.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes every hook it receives to the journal as "<object>.<Hook>".
class Recorder : public Behaviour {
    COMPONENT(Recorder)
public:
    // Makes Update throw, after its journal entry if updates is also set.
    bool failInUpdate = false;
    bool updates = false;   // journal Update and FixedUpdate too
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (updates) Note("FixedUpdate");
    }
    void Update() override {
        if (updates) Note("Update");
        if (failInUpdate) throw Failure("Recorder failed on purpose");
    }
    // LateUpdate follows the updates switch as well; without it the per-frame hooks would flood
    // the lists that tests compare exactly.
    void LateUpdate() override {
        if (updates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }

private:
    // The name is read at the moment of the call, so an entry shows what the object was called
    // when the hook ran, for example "a1.Awake".
    void Note(const char* hook) { Journal().push_back(gameObject()->name + "." + hook); }
};
// Makes Ping callable by its name as a string, which SendMessage relies on.
METHODS(Recorder, {"Ping", &Recorder::Ping});

// Reads in Start a value that another component sets in its Awake.
class Reader : public Behaviour {
    COMPONENT(Reader)
public:
    Ref<GameObject> other;
    // Stays -1 if Start never ran and becomes -2 if it ran with no object in other, so a failed
    // check tells which of the two happened.
    int seenInStart = -1;
    void Start() override;
};
class Writer : public Behaviour {
    COMPONENT(Writer)
public:
    int value = 0;
    void Awake() override { value = 42; }
};
// Defined down here because the body needs the complete Writer class.
void Reader::Start() { seenInStart = other ? other->GetComponent<Writer>()->value : -2; }

class LifecycleTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base set-up, so anything journaled during that is dropped too.
        Journal().clear();
    }
    // The scene is not used: objects created while a builder runs land in the scene being loaded.
    static void Build(Scene&, std::initializer_list<const char*> names) {
        for (auto* n : names) GameObject::Create(n)->AddComponent<Recorder>();
    }
};

TEST_F(LifecycleTest, OrderAcrossSingleAndAdditiveLoads) {
    SceneManager::RegisterScene("A", 0, [](Scene& s) { Build(s, {"a1", "a2"}); });
    SceneManager::RegisterScene("B", 1, [](Scene& s) { Build(s, {"b1"}); });
    SceneManager::RegisterScene("Extra", 3, [](Scene& s) { Build(s, {"x1"}); });
    std::vector<std::string> loaded;
    auto token = SceneManager::sceneLoaded().Subscribe([&](Scene& s, LoadSceneMode) {
        Journal().push_back("loaded " + s.name());
    });

    SceneManager::LoadScene("A");
    EXPECT_TRUE(Journal().empty()) << "a load is carried out at the end of the frame";
    // The first frame carries out the load at its end, and the second gives the new objects their
    // Start.
    Frame();
    Frame();
    // Awake and OnEnable come as a pair for each object, not as all Awakes and then all OnEnables.
    // The loaded event falls between them and the first Start.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "loaded A",
                                                   "a1.Start", "a2.Start"}));

    Journal().clear();
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    Frame();
    Frame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"x1.Awake", "x1.OnEnable", "loaded Extra", "x1.Start"}));
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A") << "an additive load keeps the active scene";

    Journal().clear();
    // Loads by the index given at registration, so this is B. Being a single load, it closes both
    // open scenes, and their objects are gone before b1 wakes. Only one frame runs, hence no
    // b1.Start in the list.
    SceneManager::LoadScene(1);
    Frame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a1.OnDisable", "a1.OnDestroy", "a2.OnDisable", "a2.OnDestroy",
                                                   "x1.OnDisable", "x1.OnDestroy", "b1.Awake", "b1.OnEnable",
                                                   "loaded B"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
    SceneManager::sceneLoaded().Unsubscribe(token);
}

TEST_F(LifecycleTest, StartRunsAfterEveryAwakeOfTheLoad) {
    SceneManager::RegisterScene("S", 0, [](Scene&) {
        // The reader is created first and its reference is set only after AddComponent, so its own
        // Awake would be too early to read the value. Start sees 42 because it waits for the whole
        // builder to finish.
        auto* reader = GameObject::Create("reader")->AddComponent<Reader>();
        auto* writer = GameObject::Create("writer");
        writer->AddComponent<Writer>();
        reader->other = writer;
    });
    SceneManager::LoadScene("S");
    Frames(2);
    auto* reader = FindObjectOfType<Reader>();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->seenInStart, 42);
}

TEST_F(LifecycleTest, DisabledAndInactiveGetNoHooksUntilSwitchedOn) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    // The child is active itself; only its parent holds it back. Even Awake is put off until the
    // parent is switched on.
    auto* child = GameObject::Create("c", parent->transform());
    auto* rec = child->AddComponent<Recorder>();
    rec->updates = true;
    Frames(2);
    EXPECT_TRUE(Journal().empty());
    parent->SetActive(true);
    Frame();
    // SetActive brings the first two entries and the single frame the rest. One frame of 0.02 s
    // holds exactly one fixed step.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.FixedUpdate", "c.Update",
                                                   "c.LateUpdate"}));
    Journal().clear();
    rec->set_enabled(false);
    Frame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, RefReadsNoneOnceDestroyedAtEndOfFrame) {
    auto* go = GameObject::Create("doomed");
    // A Ref can be asked after its object is gone, which a plain pointer cannot.
    Ref<GameObject> ref(go);
    Ref<Recorder> comp(go->AddComponent<Recorder>());
    Object::Destroy(go);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(ref, nullptr);
    // A new object in the freed slot does not revive old references.
    auto* again = GameObject::Create("new");
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<GameObject>(again)->name, "new");

    auto* delayed = GameObject::Create("later");
    Ref<GameObject> laterRef(delayed);
    // Four frames make 0.08 s and six make 0.12 s, so both checks stay a frame clear of the 0.1 s
    // limit and float rounding cannot tip them.
    Object::Destroy(delayed, 0.1f);
    Frames(4);
    EXPECT_TRUE(laterRef);
    Frames(2);
    EXPECT_FALSE(laterRef);
}

TEST_F(LifecycleTest, OneFailingHookDoesNotStopTheOthers) {
    // The failing object is created first, so its exception comes before b has had its turn.
    auto* a = GameObject::Create("a")->AddComponent<Recorder>();
    a->failInUpdate = true;
    auto* b = GameObject::Create("b")->AddComponent<Recorder>();
    b->updates = true;
    Frame();
    EXPECT_TRUE(log.Contains(LogType::Exception, "Recorder failed on purpose"));
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "b.Update"), Journal().end());
}

TEST_F(LifecycleTest, SendMessageCallsByNameAndLogsUnknownNames) {
    auto* go = GameObject::Create("m");
    go->AddComponent<Recorder>();
    go->SendMessage("Ping");
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "m.Ping"), Journal().end());
    go->SendMessage("NoSuchMethod");
    EXPECT_TRUE(log.Contains(LogType::Error, "SendMessage NoSuchMethod has no receiver!"));
    go->SendMessage("NoSuchMethod", {}, SendMessageOptions::DontRequireReceiver);
    // Still one error in all: the call with DontRequireReceiver added none.
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

// A component referencing a child of its own object: copies point at the copy's child.
class Holder : public Behaviour {
    COMPONENT(Holder)
public:
    // Points inside the copied tree, so a copy must get its own child here, while outside must go
    // on naming the same object.
    Ref<Transform> muzzle;
    Ref<GameObject> outside;
};

TEST_F(LifecycleTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    auto& scene = SceneManager::GetActiveScene();
    auto* outside = GameObject::Create("outside");
    GameObject* tpl = scene.CreateTemplate("Gun");
    auto* holder = tpl->AddComponent<Holder>();
    auto* muzzle = GameObject::Create("Muzzle", tpl->transform());
    muzzle->transform()->set_localPosition(Vector3(0, 0, 1));
    holder->muzzle = muzzle->transform();
    holder->outside = outside;
    tpl->AddComponent<Recorder>();
    EXPECT_TRUE(Journal().empty()) << "templates never wake";
    EXPECT_EQ(GameObject::Find("Gun", true), nullptr) << "templates are not scene objects";

    // The copy stands at (10, 0, 0) and the child keeps its local offset (0, 0, 1), which puts the
    // muzzle at (10, 0, 1). The copy wakes during this call, already under its new name.
    GameObject* copy = Instantiate(tpl, Vector3(10, 0, 0), Quaternion::identity);
    EXPECT_EQ(copy->name, "Gun(Clone)");
    auto* copiedHolder = copy->GetComponent<Holder>();
    ASSERT_NE(copiedHolder, nullptr);
    EXPECT_EQ(copiedHolder->muzzle.get(), copy->transform()->Find("Muzzle"));
    EXPECT_NE(copiedHolder->muzzle.get(), muzzle->transform());
    EXPECT_EQ(copiedHolder->outside.get(), outside);
    EXPECT_EQ(copiedHolder->muzzle->position(), Vector3(10, 0, 1));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Gun(Clone).Awake", "Gun(Clone).OnEnable"}));
}

TEST_F(LifecycleTest, FindByPathNameTagAndType) {
    Tags::Register("Enemy");
    auto* ui = GameObject::Create("UI");
    auto* canvas = GameObject::Create("Canvas", ui->transform());
    auto* gameGo = GameObject::Create("Game", canvas->transform());
    auto* controls = GameObject::Create("Controls", gameGo->transform());
    controls->tag = "Enemy";
    EXPECT_EQ(GameObject::Find("UI/Canvas/Game/Controls"), controls);
    // A path without a leading slash may begin at any depth, here at Canvas below UI.
    EXPECT_EQ(GameObject::Find("Canvas/Game/Controls"), controls);
    EXPECT_EQ(GameObject::Find("/Canvas/Game/Controls"), nullptr) << "a leading slash asks for a root";
    EXPECT_EQ(GameObject::Find("Controls"), controls);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), controls);
    // Controls stays active itself; an inactive ancestor is enough to hide it from the plain
    // search.
    gameGo->SetActive(false);
    EXPECT_EQ(GameObject::Find("UI/Canvas/Game/Controls"), nullptr);
    EXPECT_EQ(GameObject::Find("UI/Canvas/Game/Controls", true), controls);
    EXPECT_EQ(ui->transform()->Find("Canvas/Game/Controls"), controls->transform()) << "inactive children too";
    GameObject::FindWithTag("NoSuchTag");
    EXPECT_TRUE(log.Contains(LogType::Error, "Tag: NoSuchTag is not defined."));
}

TEST_F(LifecycleTest, DontDestroyOnLoadKeepsAnObjectAcrossLoads) {
    SceneManager::RegisterScene("A", 0, [](Scene&) {
        auto* keeper = GameObject::Create("keeper");
        keeper->AddComponent<Recorder>();
        Object::DontDestroyOnLoad(keeper);
        GameObject::Create("plain")->AddComponent<Recorder>();
    });
    SceneManager::RegisterScene("B", 1, [](Scene&) {});
    SceneManager::LoadScene("A");
    Frame();
    // Taken as Refs because the next load destroys plain, and they must still be readable
    // afterwards.
    Ref<GameObject> keeper(GameObject::Find("keeper"));
    Ref<GameObject> plain(GameObject::Find("plain"));
    SceneManager::LoadScene("B");
    Frame();
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(plain);
}

} // namespace

namespace {

class Channel : public ScriptableObject {
public:
    // Shared by all instances, so the record survives the asset it describes. The test clears it
    // first for the same reason.
    static inline std::vector<std::string> calls;
    void OnEnable() override { calls.push_back("OnEnable " + name); }
    void OnDisable() override { calls.push_back("OnDisable " + name); }
    void OnDestroy() override { calls.push_back("OnDestroy " + name); }
};

TEST_F(LifecycleTest, DataAssetsOutliveScenesAndAreFoundByName) {
    Channel::calls.clear();
    SceneManager::RegisterScene("A", 0, [](Scene&) {});
    SceneManager::RegisterScene("B", 1, [](Scene&) {});
    auto* channel = ScriptableObject::CreateInstance<Channel>("Alarms");
    Ref<Channel> ref(channel);
    SceneManager::LoadScene("A");
    Frame();
    SceneManager::LoadScene("B");
    Frame();
    EXPECT_TRUE(ref);
    EXPECT_EQ(ScriptableObject::Find<Channel>("Alarms"), channel);
    EXPECT_EQ(ScriptableObject::Find<Channel>("Other"), nullptr);
    // Assets are destroyed at the end of the frame like scene objects. The single OnEnable in the
    // list below shows that the two loads did not switch the asset off and on.
    Object::Destroy(channel);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Channel::calls, (std::vector<std::string>{"OnEnable Alarms", "OnDisable Alarms", "OnDestroy Alarms"}));
}

TEST_F(LifecycleTest, UnloadingAnAdditiveSceneDestroysOnlyItsObjects) {
    SceneManager::RegisterScene("Game", 1, [](Scene& s) { Build(s, {"g"}); });
    SceneManager::RegisterScene("ShopRoom", 3, [](Scene& s) { Build(s, {"shop"}); });
    std::vector<std::string> unloaded;
    // The handler holds a reference to the local vector, so it has to be unsubscribed before the
    // test returns.
    auto token = SceneManager::sceneUnloaded().Subscribe([&](Scene& s) { unloaded.push_back(s.name()); });
    SceneManager::LoadScene("Game");
    Frame();
    SceneManager::LoadSceneAsync("ShopRoom", LoadSceneMode::Additive);
    // An async load is spread over frames; the check after this makes sure that the scene is open
    // before it is unloaded.
    Frames(5);
    ASSERT_NE(SceneManager::GetSceneByName("ShopRoom"), nullptr);
    Journal().clear();
    auto op = SceneManager::UnloadSceneAsync("ShopRoom");
    ASSERT_TRUE(op);
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"shop.OnDisable", "shop.OnDestroy"}));
    EXPECT_EQ(unloaded, (std::vector<std::string>{"ShopRoom"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    EXPECT_NE(GameObject::Find("g"), nullptr);
    SceneManager::sceneUnloaded().Unsubscribe(token);
}

} // namespace
