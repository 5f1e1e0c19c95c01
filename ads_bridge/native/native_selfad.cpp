/*
 * Asks the host bridge for a native ad and draws the answer on this view. OnEnable or flushAd
 * leads to RequestAd, the bridge calls back into Receive, and Receive fills in the label and
 * starts a loadImg coroutine for each usable picture. The views share the allAd map, through which
 * a view receiving a complete reply hides the pictures of the others.
 */
#include "ads_bridge/native/native_selfad.h"

#include "ads_bridge/host/ad_manager.h"
#include "ads_bridge/native/native_reply.h"
#include "platform/host/web_request.h"

namespace game {

// RequestAd has to be registered here because OnEnable schedules it by name through Invoke.
METHODS(Native_Selfad, {"flushAd", &Native_Selfad::flushAd}, {"onAdClick", &Native_Selfad::onAdClick},
        {"RequestAd", &Native_Selfad::RequestAd});

std::map<int, Ref<Native_Selfad>>& Native_Selfad::allAd() {
    static std::map<int, Ref<Native_Selfad>> views;
    return views;
}

bool Native_Selfad::imageGeshe(const std::string& gs) { return NativeReply::imageGeshe(gs); }

void Native_Selfad::OnEnable() {
    Debug::Log("Native_Selfad: shown " + gameObject()->name);
    // A destroyed view's entry stays; a new view on a reused id takes it over.
    Ref<Native_Selfad>& slot = allAd()[gameObject()->GetInstanceID()];
    if (!slot) slot = this;
    // The picture stays hidden until a complete reply arrives, so an old ad is not seen while the
    // new one is requested.
    if (bg) bg->gameObject()->SetActive(false);
    if (isDelay)
        Invoke("RequestAd", 0.01f);
    else
        RequestAd();
}

void Native_Selfad::flushAd() { RequestAd(); }

void Native_Selfad::RequestAd() {
    ADManager* bridge = ADManager::instance();
    if (!bridge) {
        Debug::LogWarning("Native_Selfad: no host bridge to ask for an ad");
        return;
    }
    // The reply may come after this view is destroyed, so the callback holds a Ref and tests it
    // instead of using a bare this.
    Ref<Native_Selfad> self(this);
    bridge->showNativeImage([self](const std::optional<std::string>& reply) {
        if (self) self->Receive(reply);
    });
}

void Native_Selfad::Receive(const std::optional<std::string>& reply) {
    // No ad was given. The view stays as it is: hidden after OnEnable, or still showing the
    // earlier ad after a refresh.
    if (!reply || reply->empty()) return;
    NativeReply parsed = NativeReply::Parse(*reply);
    for (const std::string& problem : parsed.problems) Debug::LogWarning("Native_Selfad: the reply has " + problem);
    if (!parsed.Complete()) {
        Debug::LogWarning("Native_Selfad: the reply lacks '" + parsed.MissingKey() + "'; no ad is shown");
        return;
    }
    // Reached only with a complete reply, so a bad one neither shows this view nor hides the
    // others.
    if (bg) bg->gameObject()->SetActive(true);
    for (auto& [id, view] : allAd()) {
        // Passes over entries whose view was destroyed, this view itself, and views without a
        // picture.
        if (!view || view.get() == this || !view->bg) continue;
        if (view->bg->gameObject()->activeSelf()) view->bg->gameObject()->SetActive(false);
    }
    if (adtext) adtext->text = parsed.Get("clickBnText");
    const std::string& logoUrl = parsed.Get("logo");
    if (NativeReply::imageGeshe(logoUrl)) {
        Debug::Log("logo:" + logoUrl);
        StartCoroutine(loadImg(logo, logoUrl));
    }
    const std::string& img = parsed.Get("img");
    const std::string& icon = parsed.Get("icon");
    // The main picture is preferred and the icon stands in when its address is not usable: with
    // img "a.webp" and icon "i.png", bg gets the icon.
    if (NativeReply::imageGeshe(img)) {
        Debug::Log("img：" + img);
        StartCoroutine(loadImg(bg, img));
    } else if (NativeReply::imageGeshe(icon)) {
        Debug::Log("icon:" + icon);
        StartCoroutine(loadImg(bg, icon));
    }
}

void Native_Selfad::onAdClick() {
    if (ADManager* bridge = ADManager::instance()) bridge->nativeImageBtnClicked();
    if (bg) bg->gameObject()->SetActive(false);
}

// Both parameters are taken by value because the coroutine runs on after Receive has returned and
// its parsed reply is gone. The request is polled once a frame until done.
Routine Native_Selfad::loadImg(Ref<Image> image, std::string url) {
    ++loadsStarted_;
    std::shared_ptr<platform::WebRequest> request = platform::WebRequest::GetImage(url);
    while (!request->isDone()) co_await NextFrame();
    std::shared_ptr<Sprite> sprite;
    if (request->result() != platform::WebRequest::Result::Success) {
        Debug::LogWarning("Native_Selfad: the picture '" + url + "' was not loaded: " + request->error());
    } else {
        auto texture = Texture2D::Create(2, 2);
        std::string error;
        if (!texture->LoadImage(request->data().data(), request->data().size(), false, error)) {
            Debug::LogWarning("Native_Selfad: the picture '" + url + "' is damaged: " + error);
        } else {
            // The size is read after LoadImage, so the sprite covers the decoded picture and not
            // the 2x2 the texture was created with.
            sprite = Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()),
                                                  static_cast<float>(texture->height())),
                                    Vector2(0.5f, 0.5f));
            Debug::Log("Native_Selfad: picture " + std::to_string(texture->width()) + "x" +
                       std::to_string(texture->height()) + " from " + url);
        }
    }
    // The image may have been destroyed during the download. After a failure sprite is still null,
    // which clears any earlier picture.
    if (image) image->sprite = sprite;
}

} // namespace game
