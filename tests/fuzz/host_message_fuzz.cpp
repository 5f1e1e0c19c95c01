// libFuzzer target of the host-message path: the bytes are a message from the host (object,
// method and text, separated by newlines) arriving while a rewarded video and a native-ad
// request wait for their answers. Whatever it is, each request is answered at most once, a
// refused amount stays refused, a native reply the view would show holds every key, and
// nothing crashes or throws out of the frame. Crashes and sanitizer reports are findings.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ads_bridge/host/ad_manager.h"
#include "ads_bridge/host/host_input.h"
#include "ads_bridge/native/native_reply.h"
#include "platform/host/host.h"
#include "platform/platform.h"

namespace {

using namespace platform;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "host message fuzz: %s: %s\n", what, detail.substr(0, 200).c_str());
    std::abort();
}

// A receiver of amounts, as the free-gems manager takes them.
class AmountListener : public Behaviour {
    COMPONENT(AmountListener)
public:
    long long total = 0;
    void AddGemsFreeNum(std::string text) {
        if (auto amount = game::host_input::ParseAmount("fuzz", text)) {
            if (*amount < 0) Fail("a negative amount accepted", text);
            total += *amount;
        }
    }
};
METHODS(AmountListener, {"AddGemsFreeNum", &AmountListener::AddGemsFreeNum});

struct World {
    SimulatedHost host;
    World() {
        Debug::SetConsoleEcho(false);
        PlayerPrefs::OpenInMemory();
        host.ClearPolicies();   // the fuzzed message is the host's only answer
        host.Install();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    Engine::Instance().Reset();
    world.host.ClearRecords();

    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t a = input.find('\n');
    const size_t b = a == std::string::npos ? std::string::npos : input.find('\n', a + 1);
    const std::string object = input.substr(0, a);
    const std::string method = a == std::string::npos ? "" : input.substr(a + 1, b == std::string::npos ? b : b - a - 1);
    const std::string text = b == std::string::npos ? "" : input.substr(b + 1);

    GameObject* go = GameObject::Create("ADManager");
    go->SetActive(false);
    auto* bridge = go->AddComponent<game::ADManager>();
    bridge->Locale_area = game::ADManager::gnhw::EN;
    go->SetActive(true);
    auto* amounts = GameObject::Create("FreeMoneyManager")->AddComponent<AmountListener>();
    Engine::Instance().Frame(0.02f);

    int paid = 0, refused = 0, replies = 0;
    bridge->showVideo([&] { ++paid; }, [&] { ++refused; });
    bridge->showNativeImage([&](const std::optional<std::string>& reply) {
        ++replies;
        if (!reply) return;
        if (!game::host_input::AcceptText("fuzz", *reply)) Fail("a refused text reached the receiver", *reply);
        game::NativeReply parsed = game::NativeReply::Parse(*reply);
        if (parsed.Complete())
            for (const char* key : {"clickBnText", "logo", "img", "icon"})
                if (!parsed.values.count(key)) Fail("complete without a key", *reply);
    });
    for (int i = 0; i < 3; ++i) world.host.Send(object, method, text);
    for (int i = 0; i < 3; ++i) Engine::Instance().Frame(0.02f);

    if (paid + refused > 1) Fail("a video answered more than once", method);
    if (replies > 1) Fail("a native request answered more than once", method);
    if (amounts->total < 0) Fail("a negative total", text);
    return 0;
}
