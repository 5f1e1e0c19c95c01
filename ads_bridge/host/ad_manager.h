#pragma once
// The game's one link to the Android host: the calls for interstitials, banners, native
// ads, rewarded videos, toasts, the game centre and the host's pages; the ad mode the host
// answers; the host's messages to the object "ADManager"; and a small table of delayed
// actions the ad panels use. It survives scene loads; a second copy destroys its object.
//
// Everything the host sends is outside input. Only the methods registered by name can be
// reached. A rewarded video's two callbacks are taken out at its first outcome (finished,
// failed or closed), so a late or repeated "onVideoComplete" finds nothing and pays nothing;
// a failed or closed video answers its caller through the failure callback; a newer video
// request answers the one it replaces through that one's failure callback. A host call that
// fails (the host lacks the method) is logged as an error and the game goes on.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/host/host_names.h"

namespace game {

// The listener form of a rewarded-video request, told the request's index with the outcome.
class ADCallback {
public:
    virtual ~ADCallback() = default;
    virtual void onVideoComplete(int i) = 0;
    virtual void onVideoFailed(int i) = 0;
    virtual void onVideoClose(int i) = 0;
    virtual void onVideoShow(int i) = 0;
};

class ADManager : public Behaviour {
    COMPONENT(ADManager)
public:
    // The build's locale area.
    enum class gnhw { EN = 0, CN = 1, APP = 2 };
    using Action = std::function<void()>;
    // The receiver of a native-ad reply: nothing when no ad was given.
    using ReplyAction = std::function<void(const std::optional<std::string>&)>;

    static constexpr float NativeRequestGap = 5.0f;

    ADManager() = default;
    // A copy holds no pending callbacks or delayed actions.
    ADManager(const ADManager& other);

    // editor values
    std::string calssl = platform::host_names::MainActivityClass;
    gnhw Locale_area = gnhw::EN;
    bool hasInsert_Seconds = true;
    float inserttime = 60.0f;
    int startAdtime = 0;
    bool hasMore = false;
    bool isApplication = false;

    // state
    bool isGuoNei = false;        // the locale area is not EN: Chinese toasts
    int ggtype = 0;               // the ad mode; 0 until the host answers
    int insertTimeLimit = 0;      // the least gap between interstitials, from the mode at start
    float insertTimeCount = 0.0f; // time left before the next interstitial may show
    float insertcount = 0.0f;     // the automatic interstitial of EN builds
    float iconFlshTime = 0.0f;    // time left before the next native-ad request may go out
    Ref<GameObject> logoimg;      // the start-up logo, hidden by the host's "logo"

    static inline bool islandscape = true;

    // The live bridge, or none.
    static ADManager* instance() { return instance_.get(); }

    // lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- calls to the host
    // Skipped in mode 0 ("==ggtype == 0==") and while the gap since the last one runs.
    void showInsert();
    void showInsertCloseSize(int size);
    void showFullScreenVideo();
    // A rewarded video: `success` runs when it is watched, `failure` when it fails or is
    // closed early (either may be empty). In mode 0 it counts as watched at once.
    void showVideo(Action success, Action failure);
    void showVideo(std::shared_ptr<ADCallback> adc, int index);
    void showBanner();
    void hideBanner();
    void showNative(int x, int y, int size);
    void hideNative();
    // Asks for a native ad; `rcb` gets the host's reply. Mode 0: rcb(nothing) at once. A
    // request within 5 s of the last one is dropped and `rcb` is never called nor kept.
    void showNativeImage(ReplyAction rcb);
    void nativeImageBtnClicked();
    void onEvent(const std::string& str);
    void enterTamoGameCenter(Action succcb);
    void yizc();
    void more();
    void showslts(int age, const std::string& content);
    void exitGame();
    void androidToast(const std::string& str);
    // The toast in the build's language: `chinese` in domestic builds, else `english`.
    void Toast(const std::string& chinese, const std::string& english);

    // Asks the host for the ad mode anew (a failing query is logged and the mode kept); EN
    // builds always use mode 3. Stores and answers the mode.
    int getGGType();
    // The live bridge's mode asked anew; 0 without a bridge.
    static int CurrentGGType();

    // ---- delayed actions, each under its own key
    // Runs `acb` after `time` unscaled seconds. A key already pending is refused with an
    // error line and its first deadline stands; answers whether the action was added.
    bool setTimeOut(const std::string& key, Action acb, float time);
    bool HasTimeOut(const std::string& key) const;
    void reigstExitCb(Action ecb) { exitcb_ = std::move(ecb); }

    // Whether a rewarded video is waiting for its outcome.
    bool VideoPending() const { return action_ || falsecb_ || adcallback_; }

    // ---- host messages (registered by name)
    void onVideoComplete();
    void onVideoFailed();
    void onVideoClose();
    void onVideoShow();
    void enterTamoGameCenterSucccess();
    void onRetrurnBtnStr(std::string reply);
    void velmoExitGame();
    void logo();

private:
    template <class... A>
    bool CallHost(const char* method, const A&... args);
    // The failure callbacks of the pending video, taken out.
    void TakeVideo(Action& success, Action& failure, std::shared_ptr<ADCallback>& adc);
    void ReplacePendingVideo();

    struct Delayed {
        std::string key;
        Action action;
        float time;
    };

    static inline Ref<ADManager> instance_;
    std::vector<Delayed> times_;
    Action action_, falsecb_;
    std::shared_ptr<ADCallback> adcallback_;
    int ADIndex_ = 0;
    Action evgcsuccb_;
    ReplyAction snircb_;
    Action exitcb_;
};

} // namespace game
