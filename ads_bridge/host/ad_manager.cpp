/*
 * Holds the one live bridge between the game and the host's Java side, and filters requests by ad
 * mode and time gaps. Calls leave through CallHost; answers arrive later as the named host
 * messages near the end, which take the stored callback out of its member and run it. One rewarded
 * video, one native-image request and one game-center request can wait at a time. Awake settles
 * the region and the mode before Start picks the interstitial gap, and Update counts gaps down and
 * runs delayed actions.
 */
#include "ads_bridge/host/ad_manager.h"

#include <cstdio>

#include "ads_bridge/host/host_input.h"
#include "platform/host/java_bridge.h"

namespace game {

namespace names = platform::host_names;

// Host messages select their method by these strings, so the unusual spellings are part of the
// contract with the host.
METHODS(ADManager, {"onVideoComplete", &ADManager::onVideoComplete}, {"onVideoFailed", &ADManager::onVideoFailed},
        {"onVideoClose", &ADManager::onVideoClose}, {"onVideoShow", &ADManager::onVideoShow},
        {"enterTamoGameCenterSucccess", &ADManager::enterTamoGameCenterSucccess},
        {"onRetrurnBtnStr", &ADManager::onRetrurnBtnStr}, {"velmoExitGame", &ADManager::velmoExitGame},
        {"logo", &ADManager::logo});

namespace {
std::string Seconds(float value) {
    char buffer[32];
    // %g drops trailing zeros, so 2.5 is logged as 2.5 and not 2.500000.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}
} // namespace

// Copies the settings alone. Pending callbacks, delayed actions, counters and the mode start from
// their defaults, so a clone cannot answer a request made to the original.
ADManager::ADManager(const ADManager& other)
    : Behaviour(other), calssl(other.calssl), Locale_area(other.Locale_area), hasInsert_Seconds(other.hasInsert_Seconds),
      inserttime(other.inserttime), startAdtime(other.startAdtime), hasMore(other.hasMore),
      isApplication(other.isApplication), logoimg(other.logoimg) {}

// ---- lifecycle

void ADManager::Awake() {
    Debug::Log("===awake==");
    if (instance_ && instance_.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
    // Must come before getGGType, which forces mode 3 when isGuoNei is false.
    isGuoNei = Locale_area != gnhw::EN;
    getGGType();
}

void ADManager::Start() {
    // A duplicate rejected by Awake must not go on to set itself up.
    if (instance_.get() != this) return;
    Debug::Log("===Start==");
    // Other modes keep the default gap.
    if (ggtype == 1 || ggtype == 2)
        insertTimeLimit = 3;
    else if (ggtype == 3)
        insertTimeLimit = 1;
    if (Transform* canvas = transform()->Find("Canvas_AD")) {
        if (Transform* image = canvas->Find("Image")) logoimg = image->gameObject();
        if (Transform* banner = canvas->Find("ADTest/bannerTest")) {
            if (auto* rect = banner->gameObject()->GetComponent<RectTransform>()) {
                Vector2 at = rect->anchoredPosition();
                // With a centred pivot, raising the strip by half its height puts its lower edge
                // on the anchor: height 100 gives y 50.
                at.y = rect->sizeDelta().y * 0.5f;
                rect->set_anchoredPosition(at);
            }
        }
    }
}

void ADManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void ADManager::Update() {
    const float dt = Time::unscaledDeltaTime;
    if (insertTimeCount > 0.0f) insertTimeCount -= dt;
    if (iconFlshTime > 0.0f) iconFlshTime -= dt;
    // The periodic interstitial runs just outside the isGuoNei region. Its counter restarts even
    // when showInsert drops the request, so the next try comes a full inserttime later.
    if (!isGuoNei && hasInsert_Seconds) {
        insertcount += dt;
        if (insertcount >= inserttime) {
            insertcount = 0.0f;
            showInsert();
        }
    }
    // Each pending action once per frame, over a snapshot: an action added while they run
    // waits for the next frame.
    std::vector<std::string> due;
    // Keys are collected instead of iterators because a running action may add to times_ and move
    // its elements.
    for (Delayed& d : times_) {
        d.time -= dt;
        if (d.time <= 0.0f) due.push_back(d.key);
    }
    for (const std::string& key : due) {
        for (auto it = times_.begin(); it != times_.end(); ++it) {
            if (it->key != key) continue;
            Action run = std::move(it->action);
            // The entry goes before its action runs, so the action may call setTimeOut again with
            // the same key.
            times_.erase(it);
            if (run) Engine::SafeCall(run);
            break;
        }
    }
}

// ---- the mode

int ADManager::getGGType() {
    try {
        // If the query throws, ggtype keeps its last value.
        ggtype = platform::JavaBridge::CallActivityInt(names::GetGGtype);
    } catch (const Failure& failure) {
        Debug::LogError(std::string("ADManager: the ad mode query failed: ") + failure.what());
    }
    // Applied after the query, so outside the isGuoNei region the mode is 3 whatever the host
    // answers, even on failure.
    if (!isGuoNei) ggtype = 3;
    Debug::Log("==ggtype==" + std::to_string(ggtype));
    return ggtype;
}

int ADManager::CurrentGGType() {
    ADManager* bridge = instance();
    // Without a bridge the answer is 0, the mode in which ads are off.
    return bridge ? bridge->getGGType() : 0;
}

// ---- calls

template <class... A>
bool ADManager::CallHost(const char* method, const A&... args) {
    // Turns a host failure into a log line and false. True means that the call went through, not
    // that an ad appeared.
    try {
        platform::JavaBridge::CallStatic(calssl, method, args...);
        return true;
    } catch (const Failure& failure) {
        Debug::LogError(std::string("ADManager: ") + method + " failed: " + failure.what());
        return false;
    }
}

void ADManager::showInsert() {
    if (ggtype == 0) {
        Debug::Log("==ggtype == 0==");
        return;
    }
    if (insertTimeCount > 0.0f) {
        Debug::Log("==插屏间隔未到==" + Seconds(insertTimeCount));
        return;
    }
    // The gap starts before the host is called, so a failed call uses it up too. With a limit of
    // 3, a second request after 2 seconds is dropped with 1 second left.
    insertTimeCount = static_cast<float>(insertTimeLimit);
    Debug::Log("==showInsert==");
    CallHost(names::ShowInsert);
}

void ADManager::showInsertCloseSize(int size) {
    if (ggtype == 0) {
        Debug::Log("==ggtype == 0==");
        return;
    }
    if (insertTimeCount > 0.0f) {
        Debug::Log("==插屏间隔未到==" + Seconds(insertTimeCount));
        return;
    }
    // The same counter serves both kinds of interstitial, so either one blocks the other during
    // the gap.
    insertTimeCount = static_cast<float>(insertTimeLimit);
    Debug::Log("==showInsert==");
    CallHost(names::ShowInsertSzie, size);
}

void ADManager::showFullScreenVideo() {
    if (ggtype == 0) return;
    CallHost(names::FullScreenVideo);
}

// Answers a waiting request with failure and leaves the slot empty. The index is copied first
// because the failure callback may start another video and change ADIndex_.
void ADManager::ReplacePendingVideo() {
    Action success, failure;
    std::shared_ptr<ADCallback> adc;
    TakeVideo(success, failure, adc);
    const int index = ADIndex_;
    if (failure) failure();
    if (adc) adc->onVideoFailed(index);
}

void ADManager::showVideo(Action success, Action failure) {
    // The earlier caller has to be answered before its callbacks are overwritten, or it would wait
    // forever.
    ReplacePendingVideo();
    action_ = std::move(success);
    falsecb_ = std::move(failure);
    // With ads off the reward is granted through the same path as a watched video.
    if (ggtype == 0) {
        onVideoComplete();
        return;
    }
    // A host that cannot play the video answers nothing: the caller hears false now.
    if (!CallHost(names::ShowVideo)) ReplacePendingVideo();
}

void ADManager::showVideo(std::shared_ptr<ADCallback> adc, int index) {
    ReplacePendingVideo();
    adcallback_ = std::move(adc);
    // Set after ReplacePendingVideo, which still needs the index of the earlier request.
    ADIndex_ = index;
    if (ggtype == 0) {
        onVideoComplete();
        return;
    }
    // A host that cannot play the video answers nothing: the caller hears false now.
    if (!CallHost(names::ShowVideo)) ReplacePendingVideo();
}

void ADManager::showBanner() {
    if (ggtype == 0) {
        Debug::Log("==ggtype=0=");
        return;
    }
    CallHost(names::ShowBanner);
}

// Has no mode check, so a banner already on screen can be hidden after the mode has become 0.
void ADManager::hideBanner() { CallHost(names::HideBanner); }

void ADManager::showNative(int x, int y, int size) {
    if (ggtype == 0) return;
    CallHost(names::ShowNative, x, y, size);
}

void ADManager::hideNative() { CallHost(names::HideNative); }

void ADManager::showNativeImage(ReplyAction rcb) {
    // With ads off the receiver gets an empty reply at once.
    if (ggtype == 0) {
        if (rcb) rcb(std::nullopt);
        return;
    }
    // Inside the gap the earlier receiver stays in place, and the new one is neither stored nor
    // called.
    if (iconFlshTime > 0.0f) {
        Debug::Log("======iconFlshTime:" + Seconds(iconFlshTime));
        return;
    }
    iconFlshTime = NativeRequestGap;
    // Stored before the call so that a quick reply finds its receiver.
    snircb_ = std::move(rcb);
    CallHost(names::ShowNativeImageSelf);
}

void ADManager::nativeImageBtnClicked() { CallHost(names::NativeImageBtnClickedSelf); }
void ADManager::onEvent(const std::string& str) { CallHost(names::OnEvent, str); }

void ADManager::enterTamoGameCenter(Action succcb) {
    // A new request replaces the callback of one still waiting.
    evgcsuccb_ = std::move(succcb);
    CallHost(names::EnterTamoGameCenter);
}

void ADManager::yizc() { CallHost(names::Yszc); }
void ADManager::more() { CallHost(names::More); }
void ADManager::showslts(int age, const std::string& content) { CallHost(names::Slts, age, content); }
void ADManager::exitGame() { CallHost(names::ExitGame); }
void ADManager::androidToast(const std::string& str) { CallHost(names::AndroidToast, str); }
void ADManager::Toast(const std::string& chinese, const std::string& english) {
    androidToast(isGuoNei ? chinese : english);
}

// ---- delayed actions

bool ADManager::setTimeOut(const std::string& key, Action acb, float time) {
    // A refused action is dropped, and false tells the caller. An accepted one with time 0 or less
    // runs in the next Update.
    if (HasTimeOut(key)) {
        Debug::LogError("ADManager: the delayed action '" + key + "' is already pending; the first deadline stands");
        return false;
    }
    times_.push_back({key, std::move(acb), time});
    return true;
}

bool ADManager::HasTimeOut(const std::string& key) const {
    for (const Delayed& d : times_)
        if (d.key == key) return true;
    return false;
}

// ---- host messages

void ADManager::TakeVideo(Action& success, Action& failure, std::shared_ptr<ADCallback>& adc) {
    success = std::move(action_);
    failure = std::move(falsecb_);
    adc = std::move(adcallback_);
    // A moved-from std::function has an unspecified state, so the members are cleared explicitly
    // for later pending checks.
    action_ = nullptr;
    falsecb_ = nullptr;
    adcallback_ = nullptr;
}

void ADManager::onVideoComplete() {
    // Returns before TakeVideo, so the request is still waiting afterwards.
    if (!GameObject::Find(names::AdManagerObject)) {
        Debug::Log("ADManager");
        return;
    }
    Action success, failure;
    std::shared_ptr<ADCallback> adc;
    TakeVideo(success, failure, adc);
    // The first result message empties the slot, so a repeated one ends here and pays no second
    // reward. A request made without callbacks looks the same as none.
    if (!success && !failure && !adc) {
        Debug::LogWarning("ADManager: onVideoComplete without a video waiting for it; nothing is paid");
        return;
    }
    // Each showVideo overload fills one kind of receiver after clearing both, so the two branches
    // do not compete.
    if (success)
        success();
    else if (adc)
        adc->onVideoComplete(ADIndex_);
    Toast("成功获得奖励", "Reward for success");
}

void ADManager::onVideoFailed() {
    Action success, failure;
    std::shared_ptr<ADCallback> adc;
    TakeVideo(success, failure, adc);
    if (!success && !failure && !adc) {
        Debug::LogWarning("ADManager: onVideoFailed without a video waiting for it");
        return;
    }
    if (adc) adc->onVideoFailed(ADIndex_);
    if (failure) failure();
    Toast("暂时无广告", "No advertising for the time being");
}

void ADManager::onVideoClose() {
    Action success, failure;
    std::shared_ptr<ADCallback> adc;
    // If completion was reported first, the slot is already empty and the later close does not
    // turn the reward into a failure.
    TakeVideo(success, failure, adc);
    if (!success && !failure && !adc) {
        Debug::LogWarning("ADManager: onVideoClose without a video waiting for it");
        return;
    }
    if (adc) adc->onVideoClose(ADIndex_);
    if (failure) failure();
    Toast("未观看完整视频无法获得奖励", "No reward for not watching full video");
}

void ADManager::onVideoShow() {
    // Looks at the request without taking it, because the result message still needs the
    // callbacks.
    if (!VideoPending()) {
        Debug::LogWarning("ADManager: onVideoShow without a video waiting for it");
        return;
    }
    if (adcallback_) adcallback_->onVideoShow(ADIndex_);
    Toast("观看完整视频可获得奖励", "Watch the full video for a reward");
}

void ADManager::enterTamoGameCenterSucccess() {
    Action success = std::move(evgcsuccb_);
    // Cleared before the call so that the callback can open the game center again with a new one.
    evgcsuccb_ = nullptr;
    if (!success) {
        Debug::LogWarning("ADManager: enterTamoGameCenterSucccess without a request waiting for it");
        return;
    }
    success();
}

void ADManager::onRetrurnBtnStr(std::string reply) {
    ReplyAction receiver = std::move(snircb_);
    snircb_ = nullptr;
    if (!receiver) {
        Debug::LogWarning("ADManager: a native-ad reply without a request waiting for it; ignored");
        return;
    }
    // The receiver is already taken, so rejected text ends the request without an answer and a
    // second reply is ignored.
    if (!host_input::AcceptText("ADManager: onRetrurnBtnStr", reply)) return;
    receiver(reply);
}

void ADManager::velmoExitGame() {
    Debug::Log("==velmoExitGame==");
    // The exit callback is not cleared, so it runs again on a repeated message.
    if (exitcb_) exitcb_();
}

void ADManager::logo() {
    // Start may have replaced logoimg with the image found under Canvas_AD; with none set, the
    // message has no effect.
    if (logoimg) logoimg->SetActive(false);
}

} // namespace game
