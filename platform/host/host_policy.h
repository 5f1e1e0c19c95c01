#pragma once
#include <string>
#include <vector>

#include "platform/host/host_interface.h"

namespace platform {

// Which clock a simulated delay counts: real seconds (Time::unscaledTime; ads play on
// while the game is paused) or game seconds (Time::time, stopped at time scale 0).
enum class HostClock { Real, Game };

enum class VideoOutcome {
    Complete,   // "onVideoShow", then "onVideoComplete" after the delay
    Fail,       // "onVideoFailed" after the delay; nothing is shown
    Close,      // "onVideoShow", then "onVideoClose" after the delay (closed before the end)
};

// A message the simulated host sends back after a call, `delay` seconds later.
struct HostReply {
    float delay = 0.0f;
    std::string method;
    std::string text;
    std::string objectName;   // empty: the host's receiver object ("ADManager")
};

// How the simulated host answers one static method. Plain data: build it with the
// helpers below or field by field, and hand it to SimulatedHost::SetPolicy.
struct HostPolicy {
    std::vector<HostReply> replies;   // messages sent back, each after its delay
    HostClock clock = HostClock::Real;
    std::string shows;                // the ad surface the call puts on screen ("video", "banner", ...)
    float showSeconds = -1.0f;        // how long it stays; < 0 until a call hides it
    std::string hides;                // the surface the call takes off the screen
    std::string opensPage;            // a page the call opens in the browser
    bool toast = false;               // the call's first string argument is shown as a toast
    bool missing = false;             // the host lacks the method: the call throws
    HostValue result;                 // what the call returns

    // A rewarded video: the messages of `outcome`, the last one `delay` seconds after the
    // request; the "video" surface shows for the delay (unless it fails).
    static HostPolicy RewardedVideo(VideoOutcome outcome, float delay, HostClock clock = HostClock::Real);
    // An interstitial that shows and closes by itself after `seconds`.
    static HostPolicy Interstitial(float seconds, HostClock clock = HostClock::Real);
    // A banner that shows until hidden.
    static HostPolicy Banner();
    static HostPolicy Hide(const std::string& surface);
    // A native ad: shows the "native" surface and answers "onRetrurnBtnStr" with `reply`.
    static HostPolicy NativeAd(const std::string& reply, float delay = 0.0f);
    static HostPolicy Toast();
    static HostPolicy OpenPage(const std::string& page);
    // Answers with one message to the receiver.
    static HostPolicy Reply(const std::string& method, const std::string& text = "", float delay = 0.0f);
    static HostPolicy Missing();
    static HostPolicy Returns(HostValue value);
};

} // namespace platform
