/*
 * Builds ready-made answers for the simulated host. Each helper starts from a default HostPolicy
 * and sets just the fields its case needs, so the others keep their defaults; the replies carry an
 * empty object name and so go to the receiver object.
 */
#include "platform/host/host_policy.h"

#include "platform/host/host_names.h"

namespace platform {

HostPolicy HostPolicy::RewardedVideo(VideoOutcome outcome, float delay, HostClock clock) {
    HostPolicy p;
    p.clock = clock;
    switch (outcome) {
        case VideoOutcome::Complete:
            // With a delay of 5, the show message is due at 0 s and the completion at 5 s, and the
            // surface stays for the same 5 s.
            p.replies = {{0.0f, host_names::OnVideoShow, "", ""}, {delay, host_names::OnVideoComplete, "", ""}};
            break;
        case VideoOutcome::Close:
            p.replies = {{0.0f, host_names::OnVideoShow, "", ""}, {delay, host_names::OnVideoClose, "", ""}};
            break;
        case VideoOutcome::Fail:
            p.replies = {{delay, host_names::OnVideoFailed, "", ""}};
            // Returning here skips the surface fields below; a break would put a failed video on
            // screen.
            return p;
    }
    p.shows = "video";
    p.showSeconds = delay;
    return p;
}

HostPolicy HostPolicy::Interstitial(float seconds, HostClock clock) {
    HostPolicy p;
    p.clock = clock;
    p.shows = "interstitial";
    p.showSeconds = seconds;
    return p;
}

HostPolicy HostPolicy::Banner() {
    HostPolicy p;
    p.shows = "banner";
    return p;
}

HostPolicy HostPolicy::Hide(const std::string& surface) {
    HostPolicy p;
    p.hides = surface;
    return p;
}

HostPolicy HostPolicy::NativeAd(const std::string& reply, float delay) {
    HostPolicy p;
    // showSeconds keeps its default of -1, so the surface outlasts the reply and stays until a
    // call hides it.
    p.shows = "native";
    p.replies = {{delay, host_names::OnRetrurnBtnStr, reply, ""}};
    return p;
}

HostPolicy HostPolicy::Toast() {
    HostPolicy p;
    p.toast = true;
    return p;
}

HostPolicy HostPolicy::OpenPage(const std::string& page) {
    HostPolicy p;
    p.opensPage = page;
    return p;
}

HostPolicy HostPolicy::Reply(const std::string& method, const std::string& text, float delay) {
    HostPolicy p;
    p.replies = {{delay, method, text, ""}};
    return p;
}

HostPolicy HostPolicy::Missing() {
    HostPolicy p;
    p.missing = true;
    return p;
}

HostPolicy HostPolicy::Returns(HostValue value) {
    HostPolicy p;
    p.result = std::move(value);
    return p;
}

} // namespace platform
