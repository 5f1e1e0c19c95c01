// Contacts and triggers: enter / stay / exit sequences and their data, exits when a
// collider leaves, messages to child and body objects, filtering and materials.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/object/instantiate.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_testing.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/trigger_hearing.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

// Writes the messages it gets as "enter Ground", "stay Ground" (repeats folded into one
// line, counted in stays), "exit Ground", "trigger-enter Zone"...
class Recorder : public Behaviour {
    COMPONENT(Recorder)
public:
    std::vector<std::string> events;
    int stays = 0;
    int triggerStays = 0;
    Collision lastEnter;
    bool fail = false;

    void OnCollisionEnter(const Collision& c) override {
        Add("enter " + c.collider->gameObject()->name);
        lastEnter = c;
        if (fail) throw Failure("enter failed");
    }
    void OnCollisionStay(const Collision& c) override {
        ++stays;
        Add("stay " + c.collider->gameObject()->name);
    }
    void OnCollisionExit(const Collision& c) override { Add("exit " + c.collider->gameObject()->name); }
    void OnTriggerEnter(Collider& other) override { Add("trigger-enter " + other.gameObject()->name); }
    void OnTriggerStay(Collider& other) override {
        ++triggerStays;
        Add("trigger-stay " + other.gameObject()->name);
    }
    void OnTriggerExit(Collider& other) override { Add("trigger-exit " + other.gameObject()->name); }

    std::string Joined() const {
        std::string out;
        for (const auto& e : events) out += (out.empty() ? "" : ", ") + e;
        return out;
    }

private:
    void Add(const std::string& e) {
        if (events.empty() || events.back() != e) events.push_back(e);
    }
};

// Trigger listeners of two kinds the tests declare: a sensor that acts on solid colliders
// only, and a probe that acts on the triggers of layer 4 only.
class SolidSensor : public Behaviour {
    COMPONENT(SolidSensor)
public:
    std::vector<std::string> heard;
    void OnTriggerEnter(Collider& other) override { heard.push_back(other.gameObject()->name); }
};

class WaterProbe : public Behaviour {
    COMPONENT(WaterProbe)
public:
    std::vector<std::string> heard;
    void OnTriggerEnter(Collider& other) override { heard.push_back(other.gameObject()->name); }
};

// A large sensor found by a query (the tests declare it so): it writes what enters and leaves.
class Sight : public Behaviour {
    COMPONENT(Sight)
public:
    std::vector<std::string> entered, left;
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject()->name); }
    void OnTriggerExit(Collider& other) override { left.push_back(other.gameObject()->name); }
};

std::string Names(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

class ContactTest : public fixtures::EngineTest {
protected:
    Recorder* Ground() {
        GameObject* g = GameObject::Create("Ground");
        g->AddComponent<BoxCollider>()->set_size({40, 1, 40});
        g->transform()->set_position({0, -0.5f, 0});
        return g->AddComponent<Recorder>();
    }
    Recorder* Ball(const Vector3& at, const char* name = "Ball") {
        GameObject* b = GameObject::Create(name);
        b->transform()->set_position(at);
        b->AddComponent<SphereCollider>();
        b->AddComponent<Rigidbody>();
        return b->AddComponent<Recorder>();
    }
    Recorder* Zone(const Vector3& at, const Vector3& size, const char* name = "Zone") {
        GameObject* z = GameObject::Create(name);
        z->transform()->set_position(at);
        auto* box = z->AddComponent<BoxCollider>();
        box->set_size(size);
        box->set_isTrigger(true);
        return z->AddComponent<Recorder>();
    }
    static Rigidbody* BodyOf(Recorder* r) { return r->GetComponent<Rigidbody>(); }
};

TEST_F(ContactTest, LandingRestingAndLeaving) {
    Recorder* ground = Ground();
    Recorder* ball = Ball({0, 2, 0});
    Frames(60);
    EXPECT_EQ(ball->Joined(), "enter Ground, stay Ground");
    EXPECT_EQ(ground->Joined(), "enter Ball, stay Ball");
    EXPECT_GT(ball->stays, 10);
    // Thrown up, it leaves the ground.
    BodyOf(ball)->set_velocity({0, 8, 0});
    Frames(10);
    EXPECT_EQ(ball->Joined(), "enter Ground, stay Ground, exit Ground");
    EXPECT_EQ(ground->Joined(), "enter Ball, stay Ball, exit Ball");
    Frames(100);
    EXPECT_EQ(ball->Joined(), "enter Ground, stay Ground, exit Ground, enter Ground, stay Ground");
}

TEST_F(ContactTest, EachSideSeesTheOtherInItsCollision) {
    Recorder* ground = Ground();
    Recorder* ball = Ball({0, 5, 0});
    Rigidbody* body = BodyOf(ball);
    float impact = 0.0f;
    for (int i = 0; i < 100 && ball->events.empty(); ++i) {
        impact = body->velocity().y;
        Frame();
    }
    ASSERT_FALSE(ball->events.empty());
    const Collision& seenByBall = ball->lastEnter;
    EXPECT_EQ(seenByBall.collider, ground->GetComponent<Collider>());
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.gameObject, ground->gameObject());
    EXPECT_EQ(seenByBall.transform, ground->transform());
    ASSERT_GT(seenByBall.contactCount(), 0);
    const ContactPoint p = seenByBall.GetContact(0);
    EXPECT_EQ(p.thisCollider, ball->GetComponent<Collider>());
    EXPECT_EQ(p.otherCollider, ground->GetComponent<Collider>());
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "from the ground towards the ball";
    EXPECT_NEAR(p.point.y, 0.0f, 0.3f);
    EXPECT_LE(p.separation, 0.01f);
    // The ground's velocity minus the ball's at impact, and the impulse that stopped it.
    EXPECT_NEAR(seenByBall.relativeVelocity.y, -impact, 0.3f);
    EXPECT_GT(seenByBall.relativeVelocity.y, 8.0f);
    EXPECT_GT(seenByBall.impulse.y, 5.0f);

    const Collision& seenByGround = ground->lastEnter;
    EXPECT_EQ(seenByGround.collider, ball->GetComponent<Collider>());
    EXPECT_EQ(seenByGround.rigidbody, body);
    EXPECT_NEAR(seenByGround.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(seenByGround.GetContact(0).thisCollider, ground->GetComponent<Collider>());
    EXPECT_NEAR(seenByGround.relativeVelocity.y, impact, 0.3f);
    EXPECT_LT(seenByGround.impulse.y, -5.0f);
    std::vector<ContactPoint> copy;
    EXPECT_EQ(seenByGround.GetContacts(copy), seenByGround.contactCount());
}

TEST_F(ContactTest, StaysStopWhileTheBodySleeps) {
    Ground();
    Recorder* ball = Ball({0, 0.5f, 0});
    Frames(300);
    ASSERT_TRUE(BodyOf(ball)->IsSleeping());
    const int stays = ball->stays;
    Frames(20);
    EXPECT_EQ(ball->stays, stays);
    EXPECT_EQ(ball->Joined(), "enter Ground, stay Ground") << "no exit while asleep";
    BodyOf(ball)->WakeUp();
    Frames(2);
    EXPECT_GT(ball->stays, stays);
}

TEST_F(ContactTest, TriggerEnterStayExitAsABodyPassesThrough) {
    Recorder* zone = Zone({0, 5, 0}, {4, 2, 4});
    Recorder* ball = Ball({0, 8, 0});
    Frames(100);
    EXPECT_EQ(zone->Joined(), "trigger-enter Ball, trigger-stay Ball, trigger-exit Ball");
    EXPECT_EQ(ball->Joined(), "trigger-enter Zone, trigger-stay Zone, trigger-exit Zone");
    EXPECT_GT(zone->triggerStays, 2);
    EXPECT_EQ(zone->triggerStays, ball->triggerStays);
}

TEST_F(ContactTest, ListenersAddedAndRemovedDuringAContactHearWhatFollows) {
    // A zone that nobody on its object listens to, a ball resting inside it that listens.
    Recorder* ball = Ball({0, 0.5f, 0});
    GameObject* zone = GameObject::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->set_size({6, 6, 6});
    box->set_isTrigger(true);
    Ground();
    Frames(5);
    ASSERT_GT(ball->triggerStays, 0);
    // A listener added to the zone's object hears the stays from the next step on.
    auto* first = zone->AddComponent<Recorder>();
    Frames(3);
    EXPECT_EQ(first->Joined(), "trigger-stay Ball");
    // Removed, it hears no more; the one added after it hears them.
    Object::DestroyImmediate(first);
    Frames(2);
    auto* second = zone->AddComponent<Recorder>();
    Frames(3);
    EXPECT_EQ(second->Joined(), "trigger-stay Ball");
    EXPECT_GT(second->triggerStays, 0);
    // A copy of the zone with its listener hears the ball too.
    GameObject* copy = Instantiate(zone);
    ASSERT_NE(copy, nullptr);
    Recorder* copied = copy->GetComponent<Recorder>();
    copied->events.clear();   // (copied with the original's record)
    Frames(3);
    EXPECT_EQ(copied->Joined(), "trigger-enter Ball, trigger-stay Ball");
}

TEST_F(ContactTest, TriggersNeedABodyOnOneSide) {
    Recorder* zone = Zone({0, 0, 0}, {4, 4, 4});
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<BoxCollider>();
    Recorder* wallRecorder = wall->AddComponent<Recorder>();
    Frames(5);
    EXPECT_EQ(zone->Joined(), "") << "static against static";
    // A kinematic body is enough.
    GameObject* mover = GameObject::Create("Mover");
    mover->transform()->set_position({0, 1, 0});
    mover->AddComponent<BoxCollider>();
    mover->AddComponent<Rigidbody>()->set_isKinematic(true);
    Frames(2);
    EXPECT_EQ(zone->Joined(), "trigger-enter Mover, trigger-stay Mover");
    EXPECT_EQ(wallRecorder->Joined(), "") << "kinematic against static: no collision";
}

TEST_F(ContactTest, ExitsWhenAColliderLeaves) {
    struct Case {
        const char* label;
        void (*leave)(GameObject* ball);
        bool ballHearsIt;   // the leaving object itself still gets the exit
    } cases[] = {
        {"collider disabled", [](GameObject* b) { b->GetComponent<Collider>()->set_enabled(false); }, true},
        {"object deactivated", [](GameObject* b) { b->SetActive(false); }, false},
        {"object destroyed", [](GameObject* b) { Object::DestroyImmediate(b); }, false},
        {"body destroyed", [](GameObject* b) { Object::DestroyImmediate(b->GetComponent<Rigidbody>()); }, true},
    };
    for (const Case& k : cases) {
        Recorder* zone = Zone({0, 0, 0}, {4, 4, 4});
        Recorder* ball = Ball({0, 0, 0});
        BodyOf(ball)->useGravity = false;
        Frames(3);
        ASSERT_EQ(zone->Joined(), "trigger-enter Ball, trigger-stay Ball") << k.label;
        GameObject* ballObject = ball->gameObject();
        Ref<GameObject> ballRef(ballObject);
        std::vector<std::string>* ballEvents = &ball->events;
        k.leave(ballObject);
        Frames(k.label == std::string("body destroyed") ? 1 : 0);
        EXPECT_EQ(zone->Joined(), "trigger-enter Ball, trigger-stay Ball, trigger-exit Ball") << k.label;
        if (k.ballHearsIt) {
            EXPECT_EQ(ballEvents->back(), "trigger-exit Zone") << k.label;
        }
        Frames(3);
        EXPECT_EQ(zone->Joined(), "trigger-enter Ball, trigger-stay Ball, trigger-exit Ball") << k.label << ": once";
        Object::DestroyImmediate(zone->gameObject());
        if (ballRef) Object::DestroyImmediate(ballRef.get());
    }
}

// A trigger switched off ends its pairs at once: one exit to each side, then nothing, whether
// the body inside is awake or asleep and whether the trigger stands alone or rides a body.
TEST_F(ContactTest, SwitchingATriggerOffEndsItsMessages) {
    struct Case {
        const char* label;
        bool asleep;       // the body inside has fallen asleep first
        bool onTheBody;    // the trigger is a sensor child of the moving body, inside a static box
    } cases[] = {
        {"standing zone, body awake", false, false},
        {"standing zone, body asleep", true, false},
        {"sensor on the body, awake", false, true},
        {"sensor on the body, asleep", true, true},
    };
    for (const Case& k : cases) {
        Recorder* inside = nullptr;   // the side without the trigger
        Recorder* owner = nullptr;    // the trigger's side
        Collider* trigger = nullptr;
        Rigidbody* body = nullptr;
        if (!k.onTheBody) {
            owner = Zone({0, 0, 0}, {4, 4, 4});
            trigger = owner->GetComponent<Collider>();
            inside = Ball({0, 0, 0});
            body = BodyOf(inside);
        } else {
            GameObject* block = GameObject::Create("Block");
            block->AddComponent<BoxCollider>()->set_size({4, 4, 4});
            inside = block->AddComponent<Recorder>();
            GameObject* carrier = GameObject::Create("Carrier");
            carrier->transform()->set_position({0, 0, 0});
            carrier->AddComponent<Rigidbody>();
            body = carrier->GetComponent<Rigidbody>();
            GameObject* sensor = GameObject::Create("Zone", carrier->transform());
            auto* sphere = sensor->AddComponent<SphereCollider>();
            sphere->set_isTrigger(true);
            owner = sensor->AddComponent<Recorder>();
            trigger = sphere;
        }
        body->useGravity = false;
        Frames(k.asleep ? 200 : 3);
        ASSERT_EQ(body->IsSleeping(), k.asleep) << k.label;
        ASSERT_GT(owner->triggerStays, 0) << k.label;
        trigger->set_enabled(false);
        const int ownerStays = owner->triggerStays;
        const int insideStays = inside->triggerStays;
        Frames(10);
        EXPECT_EQ(owner->triggerStays, ownerStays) << k.label << ": no stays once off";
        EXPECT_EQ(inside->triggerStays, insideStays) << k.label << ": no stays once off";
        EXPECT_EQ(owner->events.back().rfind("trigger-exit", 0), 0u) << k.label << ": " << owner->Joined();
        EXPECT_EQ(inside->events.back(), "trigger-exit Zone") << k.label << ": " << inside->Joined();
        EXPECT_EQ(inside->Joined().find("trigger-exit"), inside->Joined().rfind("trigger-exit")) << k.label << ": one exit";
        Object::DestroyImmediate(owner->transform()->root()->gameObject());
        Object::DestroyImmediate(inside->gameObject());
    }
}

// Switches its object's trigger off at the first stay it hears.
class SwitchOffOnStay : public Behaviour {
    COMPONENT(SwitchOffOnStay)
public:
    void OnTriggerStay(Collider&) override {
        if (auto* c = GetComponent<Collider>()) c->set_enabled(false);
    }
};

TEST_F(ContactTest, ATriggerSwitchedOffInItsOwnHandlerGoesQuiet) {
    Recorder* zone = Zone({0, 0, 0}, {4, 4, 4});
    zone->gameObject()->AddComponent<SwitchOffOnStay>();
    Recorder* ball = Ball({0, 0, 0});
    Recorder* second = Ball({1.6f, 0, 0}, "Second");
    BodyOf(ball)->useGravity = false;
    BodyOf(second)->useGravity = false;
    Frames(10);
    EXPECT_FALSE(zone->GetComponent<Collider>()->enabled());
    // The stay that switched the zone off reaches neither ball after its exit.
    EXPECT_EQ(ball->events.back(), "trigger-exit Zone") << ball->Joined();
    EXPECT_EQ(second->events.back(), "trigger-exit Zone") << second->Joined();
    EXPECT_LE(zone->triggerStays, 2) << zone->Joined();
}

TEST_F(ContactTest, ReenablingAColliderEntersAgain) {
    Recorder* ground = Ground();
    Recorder* ball = Ball({0, 0.49f, 0});
    Frames(5);
    Collider* groundCollider = ground->GetComponent<Collider>();
    groundCollider->set_enabled(false);
    EXPECT_EQ(ball->Joined(), "enter Ground, stay Ground, exit Ground");
    groundCollider->set_enabled(true);
    Frames(2);
    EXPECT_EQ(ball->Joined(), "enter Ground, stay Ground, exit Ground, enter Ground, stay Ground");
}

TEST_F(ContactTest, ChildCollidersReportToTheirObjectAndTheBodysObject) {
    Recorder* ground = Ground();
    GameObject* car = GameObject::Create("Car");
    car->transform()->set_position({0, 2, 0});
    car->AddComponent<Rigidbody>();
    Recorder* carRecorder = car->AddComponent<Recorder>();
    GameObject* bumper = GameObject::Create("Bumper", car->transform());
    bumper->AddComponent<BoxCollider>()->set_size({2, 0.5f, 1});
    Recorder* bumperRecorder = bumper->AddComponent<Recorder>();
    Frames(80);
    EXPECT_EQ(carRecorder->Joined(), "enter Ground, stay Ground");
    EXPECT_EQ(bumperRecorder->Joined(), "enter Ground, stay Ground");
    // The ground sees the bumper as the collider and the car as the object hit.
    EXPECT_EQ(ground->lastEnter.collider->gameObject(), bumper);
    EXPECT_EQ(ground->lastEnter.gameObject, car);
    EXPECT_EQ(ground->lastEnter.transform, car->transform());
    EXPECT_EQ(ground->lastEnter.rigidbody, car->GetComponent<Rigidbody>());
}

TEST_F(ContactTest, LayerMatrixAndIgnoredPairsLetBodiesThrough) {
    Recorder* ground = Ground();
    ground->gameObject()->layer = 9;
    Recorder* ball = Ball({0, 3, 0});
    ball->gameObject()->layer = 8;
    Recorder* zone = Zone({10, 0, 0}, {2, 2, 2});
    zone->gameObject()->layer = 9;
    Recorder* probe = Ball({10, 0, 0}, "Probe");
    probe->gameObject()->layer = 8;
    BodyOf(probe)->useGravity = false;
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Frames(60);
    EXPECT_LT(ball->transform()->position().y, -1.0f) << "fell through";
    EXPECT_EQ(ball->Joined(), "");
    EXPECT_EQ(zone->Joined(), "") << "the matrix also limits triggers";
    Physics::IgnoreLayerCollision(8, 9, false);
    Frames(2);
    EXPECT_EQ(zone->Joined(), "trigger-enter Probe, trigger-stay Probe");

    // One pair of colliders.
    Recorder* other = Ball({5, 3, 0}, "Other");
    Collider* otherCollider = other->GetComponent<Collider>();
    Physics::IgnoreCollision(otherCollider, ground->GetComponent<Collider>());
    EXPECT_TRUE(Physics::GetIgnoreCollision(ground->GetComponent<Collider>(), otherCollider));
    Frames(60);
    EXPECT_LT(other->transform()->position().y, -1.0f);
    EXPECT_EQ(other->Joined(), "");
    Physics::IgnoreCollision(otherCollider, ground->GetComponent<Collider>(), false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(ground->GetComponent<Collider>(), otherCollider));
}

// Two triggers pair only when a listener on one side acts on the other's layer; a side with
// a listener of an undeclared kind (or with none) hears every collider, as without
// declarations, and what a pair delivers reaches both sides.
TEST_F(ContactTest, DeclaredTriggerListenersPairOnlyWithWhatTheyHear) {
    TriggerHearing::Declare<SolidSensor>(0);
    TriggerHearing::Declare<WaterProbe>(1u << 4);
    // A trigger moving with a kinematic body at x.
    auto sensor = [](const char* name, float x, int layer) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->set_position({x, 0, 0});
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->set_radius(1.0f);
        sphere->set_isTrigger(true);
        go->AddComponent<Rigidbody>()->set_isKinematic(true);
        return go;
    };
    GameObject* a = sensor("A", 0.0f, 15);
    GameObject* b = sensor("B", 0.5f, 15);
    auto* aHears = a->AddComponent<SolidSensor>();
    auto* bHears = b->AddComponent<SolidSensor>();
    // A solid body inside both.
    GameObject* solid = GameObject::Create("Solid");
    solid->transform()->set_position({0.2f, 0, 0});
    solid->AddComponent<SphereCollider>()->set_radius(0.2f);
    solid->AddComponent<Rigidbody>()->set_isKinematic(true);
    // A probe among triggers of layer 4 and of layer 15 (listened to by deaf sensors).
    GameObject* probe = sensor("Probe", 20.0f, 15);
    auto* probeHears = probe->AddComponent<WaterProbe>();
    GameObject* water = sensor("Water", 20.5f, 4);
    auto* waterHears = water->AddComponent<SolidSensor>();
    GameObject* other = sensor("Other", 19.5f, 15);
    other->AddComponent<SolidSensor>();
    // A deaf sensor beside a trigger whose listener is of an undeclared kind.
    GameObject* deaf = sensor("Deaf", 40.0f, 15);
    auto* deafHears = deaf->AddComponent<SolidSensor>();
    GameObject* zone = sensor("Zone", 40.5f, 15);
    Recorder* zoneHears = zone->AddComponent<Recorder>();
    Frames(3);

    EXPECT_EQ(Names(aHears->heard), "Solid") << "the other deaf sensor is no pair";
    EXPECT_EQ(Names(bHears->heard), "Solid");
    EXPECT_EQ(Names(probeHears->heard), "Water") << "the probe hears its layer's triggers only";
    EXPECT_EQ(Names(waterHears->heard), "Probe") << "the pair the probe made reaches the other side too";
    EXPECT_EQ(zoneHears->Joined(), "trigger-enter Deaf, trigger-stay Deaf");
    EXPECT_EQ(Names(deafHears->heard), "Zone");

    // An undeclared listener added to a deaf sensor's object makes it hear everything.
    a->AddComponent<Recorder>();
    a->transform()->set_position({0.1f, 0, 0});
    Frames(2);
    EXPECT_EQ(Names(bHears->heard), "Solid, A");
}

// A sphere trigger found by a query each step meets what the broadphase would have paired
// with it, by its exact shape (not its box), and both sides get their messages; its own body's
// colliders, ignored layers, triggers neither side hears and solids on layers it does not act
// on (unless they listen themselves) stay out; rays pass through it.
TEST_F(ContactTest, ATriggerFoundByQueryMeetsWhatTheBroadphaseWouldPairWithIt) {
    TriggerHearing::Declare<Sight>(0);
    TriggerHearing::Declare<SolidSensor>(0);
    TriggerHearing::DeclareFoundByQuery<Sight>(1u << 0 | 1u << 12);
    GameObject* eye = GameObject::Create("Eye");
    eye->layer = 15;
    auto* reach = eye->AddComponent<SphereCollider>();
    reach->set_radius(5.0f);
    reach->set_isTrigger(true);
    eye->AddComponent<Rigidbody>()->set_isKinematic(true);
    auto* sight = eye->AddComponent<Sight>();
    GameObject* own = GameObject::Create("Own", eye->transform());
    own->transform()->set_localPosition({0, -2, 0});
    own->AddComponent<BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
    auto box = [](const char* name, const Vector3& at, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->set_position(at);
        go->AddComponent<BoxCollider>()->set_size({1, 1, 1});
        return go;
    };
    box("Near", {4, 0, 2});
    box("Corner", {4.0f, 4.0f, 0});      // its nearest corner 4.95 m from the centre
    box("Outside", {4.2f, 4.2f, 0});     // in the sphere's box, but 5.23 m away
    box("Far", {20, 0, 0});
    box("Ignored", {0, 3, 0}, 9);
    box("Wall", {0, 0, 4}, 11);                           // a layer the sight does not act on
    box("Prop", {-2, 0, -3}, 12);                         // one it does
    box("Listening", {0, 3.5f, 3}, 11)->AddComponent<Recorder>();   // hears the sight itself
    Physics::IgnoreLayerCollision(15, 9);
    Recorder* ball = Ball({3, 0, 0}, "Ball");
    BodyOf(ball)->useGravity = false;
    Recorder* zone = Zone({-3, 0, 0}, {1, 1, 1});
    GameObject* deaf = GameObject::Create("Deaf");
    deaf->transform()->set_position({0, 0, 2});
    auto* deafSphere = deaf->AddComponent<SphereCollider>();
    deafSphere->set_radius(0.5f);
    deafSphere->set_isTrigger(true);
    deaf->AddComponent<Rigidbody>()->set_isKinematic(true);
    auto* deafHears = deaf->AddComponent<SolidSensor>();
    Frames(3);

    std::vector<std::string> entered = sight->entered;
    std::sort(entered.begin(), entered.end());
    EXPECT_EQ(Names(entered), "Ball, Corner, Listening, Near, Prop, Zone");
    EXPECT_EQ(ball->Joined(), "trigger-enter Eye, trigger-stay Eye") << "the other side hears it too";
    EXPECT_EQ(zone->Joined(), "trigger-enter Eye, trigger-stay Eye");
    EXPECT_EQ(Names(deafHears->heard), "");
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -10), Vector3::forward, hit, 9.0f)) << "queries do not find it";

    // Leaving, on either side: the ball flies off, the sight moves away from the boxes.
    BodyOf(ball)->set_velocity({0, 0, 300});
    Frames(3);
    EXPECT_EQ(Names(sight->left), "Ball");
    EXPECT_EQ(ball->events.back(), "trigger-exit Eye");
    eye->transform()->set_position({0, 0, -30});
    Frames(2);
    std::vector<std::string> left = sight->left;
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Names(left), "Ball, Corner, Listening, Near, Prop, Zone");
    EXPECT_EQ(zone->events.back(), "trigger-exit Eye");
}

// Sights found by a query meet the same candidates in one step, each by its own rules: a
// collider one of them ignores stays out of that one's pairs only, and a candidate that moves
// is met where it stands at each step, by both, with their pairs kept from step to step.
TEST_F(ContactTest, TriggersFoundByQueryMeetSharedCandidatesEachByItsOwnRules) {
    TriggerHearing::Declare<Sight>(0);
    TriggerHearing::DeclareFoundByQuery<Sight>();
    auto eye = [](const char* name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position(at);
        auto* reach = go->AddComponent<SphereCollider>();
        reach->set_radius(3.0f);
        reach->set_isTrigger(true);
        go->AddComponent<Rigidbody>()->set_isKinematic(true);
        return go->AddComponent<Sight>();
    };
    auto box = [](const char* name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position(at);
        go->AddComponent<BoxCollider>()->set_size({1, 1, 1});
        return go;
    };
    Sight* left = eye("Left", {-2, 0, 0});
    Sight* right = eye("Right", {2, 0, 0});
    GameObject* middle = box("Middle", {0, 0, 0});
    GameObject* shy = box("Shy", {0, 0, 1.5f});
    box("Between", {0, 0, -1.5f});
    Physics::IgnoreCollision(right->GetComponent<Collider>(), shy->GetComponent<Collider>());
    Frames(3);

    std::vector<std::string> seenLeft = left->entered, seenRight = right->entered;
    std::sort(seenLeft.begin(), seenLeft.end());
    std::sort(seenRight.begin(), seenRight.end());
    EXPECT_EQ(Names(seenLeft), "Between, Middle, Shy");
    EXPECT_EQ(Names(seenRight), "Between, Middle") << "only the sight that ignores it leaves it out";
    EXPECT_EQ(Names(left->left), "");
    EXPECT_EQ(Names(right->left), "") << "pairs that go on are neither left nor entered again";

    // Beside the left sight only (its nearest face 2 m from the left centre, 6 m from the right).
    middle->transform()->set_position({-4.5f, 0, 0});
    Frames(2);
    EXPECT_EQ(Names(right->left), "Middle");
    EXPECT_EQ(Names(left->left), "");
    EXPECT_EQ(left->entered.size(), 3u) << "still in the left sight, not met again";
}

TEST_F(ContactTest, SwitchingToTriggerAtRunTime) {
    Recorder* ground = Ground();
    Recorder* ball = Ball({0, 0.5f, 0});
    Frames(5);
    ground->GetComponent<Collider>()->set_isTrigger(true);
    Frames(10);
    EXPECT_EQ(ball->Joined(), "enter Ground, stay Ground, exit Ground, trigger-enter Ground, trigger-stay Ground");
    EXPECT_LT(ball->transform()->position().y, 0.4f) << "falls into it";
}

TEST_F(ContactTest, AFailingHandlerIsLoggedAndOthersStillHear) {
    Recorder* ground = Ground();
    Recorder* ball = Ball({0, 1, 0});
    ball->fail = true;
    Recorder* second = ball->gameObject()->AddComponent<Recorder>();
    Frames(40);
    EXPECT_TRUE(log.Contains(LogType::Exception, "enter failed"));
    EXPECT_EQ(second->Joined(), "enter Ground, stay Ground");
    EXPECT_EQ(ground->Joined(), "enter Ball, stay Ball");
}

// Switches off whatever it lands on.
class Disabler : public Behaviour {
    COMPONENT(Disabler)
public:
    void OnCollisionEnter(const Collision& c) override { c.collider->set_enabled(false); }
};

TEST_F(ContactTest, HandlersMayEndThePairTheyHear) {
    Recorder* ground = Ground();
    GameObject* ballObject = GameObject::Create("Ball");
    ballObject->transform()->set_position({0, 1, 0});
    ballObject->AddComponent<SphereCollider>();
    ballObject->AddComponent<Rigidbody>();
    ballObject->AddComponent<Disabler>();
    Recorder* after = ballObject->AddComponent<Recorder>();
    Frames(40);
    // The exit the disabling sends comes first; the enter still carries the landing.
    EXPECT_EQ(after->Joined(), "exit Ground, enter Ground");
    EXPECT_GT(after->lastEnter.contactCount(), 0);
    EXPECT_EQ(after->lastEnter.collider, ground->GetComponent<Collider>());
    EXPECT_EQ(ground->Joined(), "enter Ball, exit Ball");
    EXPECT_LT(ballObject->transform()->position().y, 0.0f) << "and the ball falls on";
}

TEST_F(ContactTest, SyntheticCollisionsReachAComponent) {
    Recorder* ground = Ground();
    Recorder* target = Ball({0, 10, 0}, "Target");
    Collision hit = PhysicsTesting::MakeCollision(ground->GetComponent<Collider>(), {0, 12, 0}, {0, 30, 0},
                                                  {0, 9.5f, 0}, Vector3::up, target->GetComponent<Collider>());
    PhysicsTesting::RaiseCollisionEnter(*target, hit);
    EXPECT_EQ(target->Joined(), "enter Ground");
    EXPECT_EQ(target->lastEnter.relativeVelocity, Vector3(0, 12, 0));
    EXPECT_EQ(target->lastEnter.impulse, Vector3(0, 30, 0));
    EXPECT_EQ(target->lastEnter.GetContact(0).thisCollider, target->GetComponent<Collider>());
    EXPECT_EQ(target->lastEnter.rigidbody, nullptr);
    PhysicsTesting::RaiseTriggerEnter(*target->gameObject(), *ground->GetComponent<Collider>());
    PhysicsTesting::RaiseTriggerExit(*target, *ground->GetComponent<Collider>());
    EXPECT_EQ(target->Joined(), "enter Ground, trigger-enter Ground, trigger-exit Ground");
    target->fail = true;
    PhysicsTesting::RaiseCollisionEnter(*target->gameObject(), hit);
    EXPECT_TRUE(log.Contains(LogType::Exception, "enter failed"));
}

TEST_F(ContactTest, MaterialsSetBounceAndFriction) {
    Recorder* ground = Ground();
    // A fully bouncy ball returns close to its height.
    auto* rubber = ScriptableObject::CreateInstance<PhysicMaterial>("Rubber");
    rubber->bounciness = 1.0f;
    rubber->bounceCombine = PhysicMaterialCombine::Maximum;
    Recorder* ball = Ball({0, 3, 0});
    ball->GetComponent<Collider>()->set_sharedMaterial(rubber);
    float apex = 0.0f;
    bool bounced = false;
    for (int i = 0; i < 120; ++i) {
        Frame();
        bounced = bounced || !ball->events.empty();
        if (bounced) apex = std::max(apex, ball->transform()->position().y);
    }
    EXPECT_GT(apex, 2.3f);
    EXPECT_EQ(ground->GetComponent<Collider>()->sharedMaterial(), nullptr);

    // Sliding slabs (too flat to tip over): ice keeps going, grip stops them.
    auto* ice = ScriptableObject::CreateInstance<PhysicMaterial>("Ice");
    ice->dynamicFriction = 0.0f;
    ice->frictionCombine = PhysicMaterialCombine::Minimum;
    auto* grip = ScriptableObject::CreateInstance<PhysicMaterial>("Grip");
    grip->dynamicFriction = 1.0f;
    grip->frictionCombine = PhysicMaterialCombine::Maximum;
    auto slide = [&](PhysicMaterial* material, float x) {
        GameObject* box = GameObject::Create("Slider");
        box->transform()->set_position({x, 0.15f, -10});
        auto* c = box->AddComponent<BoxCollider>();
        c->set_size({1, 0.3f, 1});
        c->set_material(material);
        auto* rb = box->AddComponent<Rigidbody>();
        rb->set_velocity({0, 0, 5});
        return rb;
    };
    Rigidbody* onIce = slide(ice, 5);
    Rigidbody* gripping = slide(grip, 10);
    Frames(50);
    EXPECT_NEAR(onIce->velocity().z, 5.0f, 0.05f);
    EXPECT_NEAR(gripping->velocity().z, 0.0f, 0.01f);
    // Swapping the material takes effect on the moving contact.
    onIce->GetComponent<Collider>()->set_sharedMaterial(grip);
    Frames(50);
    EXPECT_NEAR(onIce->velocity().z, 0.0f, 0.01f);
}

TEST_F(ContactTest, PhysicMaterialCombineModes) {
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Average, 0.6f, PhysicMaterialCombine::Average), 0.4f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Minimum, 0.6f, PhysicMaterialCombine::Average), 0.2f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Minimum, 0.6f, PhysicMaterialCombine::Multiply), 0.12f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Maximum, 0.6f, PhysicMaterialCombine::Multiply), 0.6f);
}

} // namespace
