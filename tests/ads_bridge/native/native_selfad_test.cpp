/*
 * Follows a native ad from the host's text reply to the label and pictures on screen. Activating a
 * view asks the bridge for an ad, the reply is split into its keys, and a complete one shows the
 * view and starts the picture downloads, which the simulated host serves from a temporary folder.
 * The reply must therefore be set before the view is activated, and a bridge must exist by then.
 * Looping tests reset the engine and call SetUp again, since the reset takes the bridge away with
 * everything else.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads_bridge/host/ad_manager.h"
#include "ads_bridge/native/native_reply.h"
#include "ads_bridge/native/native_selfad.h"
#include "platform/host/host.h"
#include "platform/render/image_codec.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

namespace names = platform::host_names;
namespace fs = std::filesystem;

// Native-ad views on the simulated host, whose downloads read a folder of pictures made here.
class NativeAds : public fixtures::EngineTest {
protected:
    // The good pictures differ in size, so a sprite's width tells which file it came from: 8 for
    // the logo, 32 for the main picture, 16 for the icon.
    NativeAds() {
        // The process id keeps test processes that run side by side out of each other's folders.
        folder = fs::temp_directory_path() / ("native-ads-" + std::to_string(::getpid()));
        fs::create_directories(folder / "native");
        std::vector<Color32> pixels(static_cast<size_t>(8 * 4), Color32(200, 10, 10, 255));
        Write("native/logo.png", platform::ImageCodec::EncodePng(8, 4, pixels));
        std::vector<Color32> big(static_cast<size_t>(32 * 16), Color32(10, 200, 10, 255));
        Write("native/main.jpg", platform::ImageCodec::EncodeJpeg(32, 16, big, 90));
        std::vector<Color32> square(static_cast<size_t>(16 * 16), Color32(10, 10, 200, 255));
        Write("native/icon.png", platform::ImageCodec::EncodePng(16, 16, square));
        std::vector<uint8_t> damaged = platform::ImageCodec::EncodePng(8, 4, pixels);
        // Half of a real PNG: it begins like an image but its data breaks off.
        damaged.resize(damaged.size() / 2);
        Write("native/damaged.png", damaged);
        // Plain text under an image's extension, so the name alone passes and decoding has to
        // fail.
        Write("native/text.png", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'});
        host.imageFolder = folder.string();
        host.Install();
    }
    ~NativeAds() override {
        // With an error code, remove_all reports a failure there instead of throwing, which would
        // end the program inside a destructor.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // The target folder must already exist, since ofstream creates none and nothing here reports a
    // failed write.
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Run by the test framework before each test, and called again by hand after an engine reset
    // to put a new bridge in place.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("ADManager");
        go->SetActive(false);
        // An EN build keeps mode 3 whatever the host answers, so ads are on in these tests.
        go->AddComponent<ADManager>()->Locale_area = ADManager::gnhw::EN;
        go->SetActive(true);
        Frame();
    }
    // A view as the content builds one, hidden until shown.
    Native_Selfad* View(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        // Deactivated before the view is added, because enabling it sends the request and the
        // image and text fields are still unset at this point.
        go->SetActive(false);
        auto* ad = go->AddComponent<Native_Selfad>();
        GameObject* bg = GameObject::Create("bg", go->transform());
        ad->bg = bg->AddComponent<Image>();
        ad->logo = GameObject::Create("logo", bg->transform())->AddComponent<Image>();
        ad->adtext = GameObject::Create("label", bg->transform())->AddComponent<Text>();
        return ad;
    }
    void Reply(const std::string& reply) { host.SetPolicy(names::ShowNativeImageSelf, platform::HostPolicy::NativeAd(reply)); }
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
    // The path after the host name is looked up under the test folder, so native/logo.png here is
    // the file written in the constructor.
    static std::string Url(const std::string& file) { return "https://ads.example.com/native/" + file; }

    fs::path folder;
    platform::SimulatedHost host;
};

TEST_F(NativeAds, ACompleteReplySetsTheLabelAndBothPicturesFromTheirAddresses) {
    // The main picture is img if its extension is accepted, otherwise icon, otherwise none.
    // MAIN.JPG gives 16, the icon's width, so the extension is compared with its case.
    struct Case {
        const char* what;
        std::string img, icon;
        int mainWidth;   // of the main picture; 0: none set
    } cases[] = {
        {"img usable", Url("main.jpg"), Url("icon.png"), 32},
        {"img of another kind, icon usable", Url("main.gif"), Url("icon.png"), 16},
        {"img upper-case extension, icon usable", Url("MAIN.JPG"), Url("icon.png"), 16},
        {"neither usable", "", Url("icon.bmp"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Instance().Reset();
        SetUp();
        Native_Selfad* view = View("HudAd");
        Reply("clickBnText,Play now;logo," + Url("logo.png") + ";img," + c.img + ";icon," + c.icon);
        view->gameObject()->SetActive(true);
        // Ten frames, enough for both the reply and the downloads that follow it.
        Seconds(0.2f);
        EXPECT_TRUE(view->bg->gameObject()->activeSelf());
        EXPECT_EQ(view->adtext->text, "Play now");
        ASSERT_TRUE(view->logo->sprite);
        EXPECT_EQ(view->logo->sprite->texture->width(), 8);
        EXPECT_EQ(view->logo->sprite->texture->height(), 4);
        // The pivot is in pixels: half of 8 by 4 is (4, 2).
        EXPECT_EQ(view->logo->sprite->pivot, Vector2(4, 2)) << "pivot at the centre";
        if (c.mainWidth == 0) {
            // The view is still shown: a reply counts as complete when its keys are there, even if
            // no address in it can be used.
            EXPECT_FALSE(view->bg->sprite);
        } else {
            ASSERT_TRUE(view->bg->sprite);
            EXPECT_EQ(view->bg->sprite->texture->width(), c.mainWidth);
        }
    }
}

TEST_F(NativeAds, RepliesThatAreIncompleteOrOddAreReadLenientlyAndShownOnlyWhenComplete) {
    // Holds all four keys. The icon's value is no address, which doesn't matter, as only its
    // presence is needed.
    const std::string full = "clickBnText,Go;logo," + Url("logo.png") + ";img," + Url("main.jpg") + ";icon,x";
    // Entries end at ';' and split at their first comma, so "clickBnText,Go, now" keeps "Go, now"
    // as its value, while "junk" and ",x" are skipped. The 1 MB case ends in a complete reply
    // after 1048576 semicolons, so it is its length that gets it refused. A refused reply leaves
    // the label empty as well.
    struct Case {
        const char* what;
        std::string reply;
        bool shown;
        const char* label;
    } cases[] = {
        {"empty", "", false, ""},
        {"not key-value text", "{\"json\": true}", false, ""},
        {"a key missing", "clickBnText,Go;logo," + Url("logo.png") + ";img," + Url("main.jpg"), false, ""},
        {"entries without a comma and empty keys", ";;junk;,x;" + full + ";", true, "Go"},
        {"a key repeated: the first stands", full + ";clickBnText,Again", true, "Go"},
        {"a value holding commas", "clickBnText,Go, now;logo,a;img,b;icon,c", true, "Go, now"},
        {"not UTF-8", "clickBnText,\xff\xfe;logo,a;img,b;icon,c", false, ""},
        {"1 MB", std::string(1 << 20, ';') + full, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Instance().Reset();
        SetUp();
        Native_Selfad* view = View("PanelAd");
        Reply(c.reply);
        view->gameObject()->SetActive(true);
        Seconds(0.2f);
        EXPECT_EQ(view->bg->gameObject()->activeSelf(), c.shown);
        EXPECT_EQ(view->adtext->text, c.label);
    }
}

TEST_F(NativeAds, PicturesThatAreDamagedNotImagesTooLargeOrNotWebAddressesLeaveTheImageEmpty) {
    // One byte over the limit for a picture download.
    std::vector<uint8_t> large(platform::WebRequest::maxImageBytes + 1, 0);
    Write("native/large.png", large);
    // The first four are proper web addresses whose file is broken, no image, too big or absent.
    // The last three are to be turned down for the address itself: two for their scheme, one for
    // climbing out of the folder.
    const std::string addresses[] = {Url("damaged.png"), Url("text.png"), Url("large.png"), Url("missing.png"),
                                     "file:///etc/passwd.png", "ftp://ads.example.com/native/logo.png",
                                     "https://ads.example.com/native/../../secret.png"};
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        Engine::Instance().Reset();
        SetUp();
        Native_Selfad* view = View("HudAd");
        // The logo starts with a picture, so finding it empty later proves that a failed download
        // clears what was there before.
        view->logo->sprite = Sprite::Create(Texture2D::Create(2, 2), Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f));
        Reply("clickBnText,Go;logo," + address + ";img," + Url("main.jpg") + ";icon,x");
        // Done before the activation, so that the message looked for below can only come from this
        // round.
        log.Clear();
        view->gameObject()->SetActive(true);
        Seconds(0.2f);
        EXPECT_TRUE(view->bg->gameObject()->activeSelf());
        EXPECT_FALSE(view->logo->sprite);
        ASSERT_TRUE(view->bg->sprite) << "the good picture still comes";
        EXPECT_TRUE(log.ContainsSubstring("Native_Selfad: the picture '" + address + "'"));
    }
}

TEST_F(NativeAds, OneNativeAdShowsAtATimeAndAClickTellsTheHost) {
    // The values are no usable addresses, but the keys are complete, and that is enough for a view
    // to be shown.
    Reply("clickBnText,Go;logo,a;img,b;icon,c");
    Native_Selfad* first = View("First");
    first->gameObject()->SetActive(true);
    Seconds(0.2f);
    ASSERT_TRUE(first->bg->gameObject()->activeSelf());
    // 5.2 s after the first request; any sooner than 5 s and the bridge would drop the second
    // view's request.
    Seconds(5.0f);   // past the bridge's gap between requests
    Native_Selfad* second = View("Second");
    second->gameObject()->SetActive(true);
    Seconds(0.2f);
    EXPECT_TRUE(second->bg->gameObject()->activeSelf());
    EXPECT_FALSE(first->bg->gameObject()->activeSelf()) << "the second reply hides the first view's picture";
    second->onAdClick();
    EXPECT_FALSE(second->bg->gameObject()->activeSelf());
    EXPECT_EQ(host.CallCount(names::NativeImageBtnClickedSelf), 1);
    // A refresh within 5 s of the last request is dropped; the view stays as it is.
    first->flushAd();
    // Only about 0.2 s have passed since the second view's request. Had the refresh gone through,
    // its reply would have arrived by now and shown the first view again.
    Seconds(0.2f);
    EXPECT_FALSE(first->bg->gameObject()->activeSelf());
}

} // namespace
} // namespace game
