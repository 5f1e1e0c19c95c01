/*
 * Plays the Android host's part inside the process: calls reaching it are recorded, answered from
 * tables of settings, and turned by a policy per method into toasts, pages, surfaces and replies.
 * Replies without a delay go straight to HostMessages, while delayed ones, closing timers and
 * downloads wait in lists that EndOfFrame works through. Install must therefore have put the
 * object into the engine's frame before delayed work can finish. Image requests enter through
 * Download, and Answer later maps the address to a file below the image folder and completes the
 * shared request.
 */
#include "platform/host/simulated_host.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/frame/time.h"
#include "platform/host/host_messages.h"
#include "platform/host/java_bridge.h"
#include "platform/host/web_request.h"
#include "platform/log/debug.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
// Not owned. Uninstall resets it, and the destructor runs Uninstall, so it does not outlive the
// object it points to.
SimulatedHost* current = nullptr;   // the installed one: one simulated host at a time
} // namespace

std::string HostCall::Text() const { return className + "." + method + "(" + HostArgsText(args) + ")"; }

SimulatedHost::SimulatedHost() {
    // Starting settings. An int query with no entry in this table makes CallActivityInt throw.
    activityInts_[host_names::GetGGtype] = 3;
    activityInts_[host_names::GetLanguageType] = 0;
    SetObjectString(host_names::CountryCodeClass, host_names::GetCountryCode, "US");
    SetDefaultPolicies();
}

SimulatedHost::~SimulatedHost() { Uninstall(); }

void SimulatedHost::Install() {
    // The previous host leaves first, so its waiting downloads are failed and its bridge entry is
    // cleared before this one takes over.
    if (current && current != this) current->Uninstall();
    current = this;
    JavaBridge::SetHost(this);
    Engine::Instance().AddModule(this);
    HostMessages::Attach();
}

void SimulatedHost::Uninstall() {
    if (current == this) current = nullptr;
    // Only this object's own entry is cleared; a different host put on the bridge in the meantime
    // stays.
    if (JavaBridge::host() == this) JavaBridge::SetHost(nullptr);
    Engine::Instance().RemoveModule(this);
    // Out of the frame nothing would complete them.
    FailPendingDownloads("the host went away");
}

// Asks the bridge and not `current`, so the answer turns false as soon as another host is set
// there.
bool SimulatedHost::installed() const { return JavaBridge::host() == this; }

// ---------------------------------------------------------------- settings

void SimulatedHost::SetActivityInt(const std::string& method, int value) { activityInts_[method] = value; }
void SimulatedHost::RemoveActivityMethod(const std::string& method) { activityInts_.erase(method); }
bool SimulatedHost::HasActivityMethod(const std::string& method) const { return activityInts_.count(method) > 0; }

// Reads the same entry the game queries, but a removed entry gives 0 here, where CallActivityInt
// would throw.
int SimulatedHost::adMode() const {
    auto it = activityInts_.find(host_names::GetGGtype);
    return it == activityInts_.end() ? 0 : it->second;
}
void SimulatedHost::set_adMode(int mode) { SetActivityInt(host_names::GetGGtype, mode); }

int SimulatedHost::languageType() const {
    auto it = activityInts_.find(host_names::GetLanguageType);
    return it == activityInts_.end() ? 0 : it->second;
}
void SimulatedHost::set_languageType(int type) { SetActivityInt(host_names::GetLanguageType, type); }

void SimulatedHost::SetObjectString(const std::string& className, const std::string& method,
                                    const std::string& value) {
    // Joined the same way as the lookup in CallObjectString; the two must change together.
    objectStrings_[className + "#" + method] = value;
}

// ---------------------------------------------------------------- policies

void SimulatedHost::SetPolicy(const std::string& method, HostPolicy policy) { policies_[method] = std::move(policy); }
void SimulatedHost::RemovePolicy(const std::string& method) { policies_.erase(method); }

// The pointer leads into the map: it survives changes to other methods, but not RemovePolicy for
// this one or ClearPolicies. CallStatic copies the policy for that reason.
const HostPolicy* SimulatedHost::FindPolicy(const std::string& method) const {
    auto it = policies_.find(method);
    return it == policies_.end() ? nullptr : &it->second;
}

void SimulatedHost::ClearPolicies() { policies_.clear(); }

std::string SimulatedHost::DefaultNativeReply() {
    return "clickBnText,Download;logo,https://ads.example.com/native/logo.png;"
           "img,https://ads.example.com/native/main.jpg;icon,https://ads.example.com/native/icon.png";
}

// The demo's host: videos are watched to the end after 3 real seconds, interstitials close
// after 2, banners and native ads stay until hidden, the game centre answers after 1 s.
// Methods not listed ("showInsertSzie", "onEvent", "slts", "nativeImageBtnClicked",
// "exitGame") are only recorded.
void SimulatedHost::SetDefaultPolicies() {
    using namespace host_names;
    // Starts from an empty table, so policies set earlier for methods not listed below are dropped
    // too.
    policies_.clear();
    SetPolicy(ShowVideo, HostPolicy::RewardedVideo(VideoOutcome::Complete, 3.0f));
    SetPolicy(ShowInsert, HostPolicy::Interstitial(2.0f));
    SetPolicy(ShowBanner, HostPolicy::Banner());
    // The surface name is the only link between a hide and a show policy; it must match the name
    // the showing policy uses.
    SetPolicy(HideBanner, HostPolicy::Hide("banner"));
    SetPolicy(ShowNative, HostPolicy::NativeAd(DefaultNativeReply(), 0.5f));
    SetPolicy(ShowNativeImageSelf, HostPolicy::NativeAd(DefaultNativeReply(), 0.5f));
    SetPolicy(HideNative, HostPolicy::Hide("native"));
    SetPolicy(AndroidToast, HostPolicy::Toast());
    SetPolicy(More, HostPolicy::OpenPage(More));
    SetPolicy(Yszc, HostPolicy::OpenPage(Yszc));
    SetPolicy(EnterTamoGameCenter, HostPolicy::Reply(EnterTamoGameCenterSucccess, "", 1.0f));
}

// ---------------------------------------------------------------- records

std::vector<HostCall> SimulatedHost::CallsTo(const std::string& method) const {
    std::vector<HostCall> out;
    for (auto& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

int SimulatedHost::CallCount(const std::string& method) const {
    // Counts failed calls as well, since those are recorded before the exception leaves.
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](auto& c) { return c.method == method; }));
}

// Searches from the newest record backwards. The pointer leads into the vector of calls, so the
// next recorded call or ClearRecords may invalidate it; copy the record to keep it.
const HostCall* SimulatedHost::LastCall(const std::string& method) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->method == method) return &*it;
    return nullptr;
}

bool SimulatedHost::IsShowing(const std::string& surface) const {
    auto it = surfaces_.find(surface);
    return it != surfaces_.end() && it->second.showing;
}

int SimulatedHost::ShowCount(const std::string& surface) const {
    auto it = surfaces_.find(surface);
    return it == surfaces_.end() ? 0 : it->second.shows;
}

void SimulatedHost::ClearRecords() {
    calls_.clear();
    toasts_.clear();
    pages_.clear();
    downloads_.clear();
    // Only the counter goes back to zero. What is on screen and the serials stay, so a timer
    // already running still closes its surface.
    for (auto& [name, s] : surfaces_) s.shows = 0;
}

// ---------------------------------------------------------------- messages

void SimulatedHost::Send(const std::string& objectName, const std::string& method, const std::string& text) {
    HostMessages::Post(objectName, method, text);
}

void SimulatedHost::SendToReceiver(const std::string& method, const std::string& text) {
    HostMessages::Post(receiver, method, text);
}

// ---------------------------------------------------------------- calls

HostValue SimulatedHost::CallStatic(const std::string& className, const std::string& method,
                                    const std::vector<HostArg>& args) {
    // The record is complete before anything can throw or be posted, so a call to a missing method
    // shows up in calls() with `failed` set and the frame it happened in.
    HostCall call{className, method, args, false, Time::frameCount};
    const HostPolicy* found = FindPolicy(method);
    if (found && found->missing) {
        call.failed = true;
        calls_.push_back(std::move(call));
        throw Failure("NoSuchMethodError: no static method " + method + " in class " + className);
    }
    calls_.push_back(std::move(call));
    if (!found) return {};
    HostPolicy policy = *found;   // the table may change while the policy plays out
    // Side effects and replies come before the return value, but the game sees a posted reply only
    // on a later frame, after this call has returned.
    Apply(policy, args);
    return policy.result;
}

int SimulatedHost::CallActivityInt(const std::string& method) {
    HostCall call{activityName, method, {}, false, Time::frameCount};
    auto it = activityInts_.find(method);
    // No fallback value: a missing entry is recorded as a failed call and then thrown, as for a
    // missing static method.
    if (it == activityInts_.end()) {
        call.failed = true;
        calls_.push_back(std::move(call));
        throw Failure("NoSuchMethodError: no method " + method + "()I on the current activity");
    }
    calls_.push_back(std::move(call));
    return it->second;
}

std::string SimulatedHost::CallObjectString(const std::string& className, const std::string& method) {
    HostCall call{className, method, {}, false, Time::frameCount};
    auto it = objectStrings_.find(className + "#" + method);
    if (it == objectStrings_.end()) {
        call.failed = true;
        calls_.push_back(std::move(call));
        throw Failure("NoSuchMethodError: no method " + method + "()Ljava/lang/String; in class " + className);
    }
    calls_.push_back(std::move(call));
    return it->second;
}

// The real clock is the engine's unscaled time, so it does not follow the time scale; the other
// one does. A due time must be compared with the clock it was computed from, which is why each
// waiting entry stores its clock.
float SimulatedHost::Now(HostClock clock) { return clock == HostClock::Real ? Time::unscaledTime : Time::time; }

// Plays one policy, whose effects are independent and may be combined. Hiding comes before
// showing, so a policy that names the same surface for both ends with it on screen as a new
// showing.
void SimulatedHost::Apply(const HostPolicy& policy, const std::vector<HostArg>& args) {
    if (policy.toast) {
        // The first string argument is the toast's text. With no string among the arguments an
        // empty text is still recorded, so the number of toasts matches the number of calls.
        std::string text;
        for (auto& a : args)
            if (auto* s = std::get_if<std::string>(&a)) {
                text = *s;
                break;
            }
        toasts_.push_back(text);
        if (logActions) Debug::Log("[host] toast: " + text);
    }
    if (!policy.opensPage.empty()) {
        pages_.push_back(policy.opensPage);
        if (logActions) Debug::Log("[host] page opened: " + policy.opensPage);
    }
    if (!policy.hides.empty()) Hide(policy.hides);
    if (!policy.shows.empty()) Show(policy.shows, policy.showSeconds, policy.clock);
    // Read once, so all replies of the policy are measured from the same moment: at time 10,
    // delays of 0.5 and 2 fall due at 10.5 and 12.
    const float now = Now(policy.clock);
    for (const auto& reply : policy.replies) {
        // The target is settled now and copied into the scheduled entry; changing `receiver` later
        // does not redirect replies already waiting.
        const std::string& target = reply.objectName.empty() ? receiver : reply.objectName;
        if (reply.delay <= 0.0f)
            HostMessages::Post(target, reply.method, reply.text);
        else
            scheduled_.push_back({now + reply.delay, policy.clock, target, reply.method, reply.text});
    }
}

// Each showing gets a new serial, and its timer remembers that number. Shown for 2 s at time 10, a
// surface has serial 1 and a timer due at 12. Shown again at 11, it has serial 2 and a timer due
// at 13. At 12 the first timer finds 2 instead of 1 and is dropped, so the surface closes at 13.
void SimulatedHost::Show(const std::string& surface, float seconds, HostClock clock) {
    Surface& s = surfaces_[surface];
    s.showing = true;
    ++s.shows;
    ++s.serial;
    if (logActions) Debug::Log("[host] " + surface + " shown");
    // A negative duration sets no timer, so the surface stays until hidden; zero closes it at the
    // next EndOfFrame.
    if (seconds >= 0.0f) timers_.push_back({Now(clock) + seconds, clock, surface, s.serial});
}

void SimulatedHost::Hide(const std::string& surface) {
    auto it = surfaces_.find(surface);
    // Hiding something unknown or already closed changes nothing and logs nothing.
    if (it == surfaces_.end() || !it->second.showing) return;
    it->second.showing = false;
    ++it->second.serial;   // a pending timer of the earlier showing no longer applies
    if (logActions) Debug::Log("[host] " + surface + " closed");
}

// ---------------------------------------------------------------- the frame

void SimulatedHost::EndOfFrame() {
    // Answers whose time has come, earliest first.
    std::vector<Scheduled> due;
    // Entries still waiting move to the front in their old order, due ones to the back. At time 5,
    // due times 5, 2, 9, 3 leave 9 waiting and take out 5, 2, 3, which the sort below turns into
    // 2, 3, 5.
    auto split = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                       [](const Scheduled& s) { return Now(s.clock) < s.due; });
    // The due entries must be moved out before the erase destroys their places.
    due.assign(std::make_move_iterator(split), std::make_move_iterator(scheduled_.end()));
    scheduled_.erase(split, scheduled_.end());
    // A stable sort keeps replies with equal due times in the order they were scheduled.
    std::stable_sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) { return a.due < b.due; });
    for (auto& s : due) HostMessages::Post(s.objectName, s.method, s.text);

    // Surfaces that close by themselves.
    std::vector<SurfaceTimer> timers;
    // The loop walks a detached list, so timers that are not due can be put back into the member
    // without disturbing it.
    timers.swap(timers_);
    for (auto& t : timers) {
        if (Now(t.clock) < t.due) {
            timers_.push_back(t);
            continue;
        }
        auto it = surfaces_.find(t.surface);
        // A different serial means the surface was closed or shown again since the timer was set;
        // the timer is then simply dropped.
        if (it != surfaces_.end() && it->second.serial == t.serial) Hide(t.surface);
    }

    // Downloads.
    std::vector<PendingDownload> pending;
    // Detached for the same reason as the timers: requests not yet due go back into the emptied
    // member.
    pending.swap(downloadsPending_);
    for (auto& d : pending) {
        if (Time::frameCount >= d.dueFrame)
            Answer(d.request);
        else
            downloadsPending_.push_back(std::move(d));
    }
}

// Timers and surfaces must be cleared together. Serials restart with a new Surface entry, so a
// leftover timer with serial 1 would match the first showing after the reset and close it early.
void SimulatedHost::OnReset() {
    scheduled_.clear();
    timers_.clear();
    surfaces_.clear();
    FailPendingDownloads("the engine was reset");
}

// ---------------------------------------------------------------- images

void SimulatedHost::Download(const std::shared_ptr<WebRequest>& request) {
    if (!request) return;
    // Recorded on request, whatever the outcome, so refused and missing images are listed too.
    downloads_.push_back(request->url());
    // A request made in frame 10 with `downloadFrames` 1 is answered at the end of frame 11.
    // Negative settings count as 0, which means the end of the same frame if that has not run yet.
    downloadsPending_.push_back({request, Time::frameCount + std::max(downloadFrames, 0)});
}

void SimulatedHost::FailPendingDownloads(const std::string& why) {
    // Moving alone leaves the member in an unspecified state, hence the clear. Requests that are
    // already done ignore the Fail.
    auto pending = std::move(downloadsPending_);
    downloadsPending_.clear();
    for (auto& d : pending) d.request->Fail(WebRequest::Result::ConnectionError, why);
}

namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes once, in a single pass: "%2F" gives 2 * 16 + 15 = 47, a '/', while "%2541" gives "%41"
// and stays so. A '%' without two hex digits after it rejects the whole text.
std::optional<std::string> PercentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist: in "a%4" the '%' is at 1 and 1 + 2 reaches the size 3, so the
        // text is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

} // namespace

// Works from the text to the disk: parse, decode, check each segment, then resolve links and
// compare with the folder. `reason` is written only when nothing is returned. The file need not
// exist, so callers must check that themselves.
std::optional<std::string> SimulatedHost::MapUrlToFile(const std::string& folder, const std::string& url,
                                                       std::string& reason) {
    auto parsed = HttpUrl::Parse(url);
    if (!parsed) {
        reason = "only http and https addresses are fetched";
        return std::nullopt;
    }
    // Decoding has to precede the segment checks, otherwise "%2e%2e" would pass as an ordinary
    // name. An encoded slash thus separates segments like a plain one.
    auto path = PercentDecode(parsed->path);
    if (!path) {
        reason = "the path is not properly percent-encoded";
        return std::nullopt;
    }
    // A backslash separates directories on Windows, and a NUL would end the name early in system
    // calls that take C strings.
    if (path->find('\\') != std::string::npos || path->find('\0') != std::string::npos) {
        reason = "the path holds a backslash or a NUL";
        return std::nullopt;
    }
    // The path starts with '/'; what follows is relative to the folder, one name a segment.
    std::string relative = path->substr(1);
    if (relative.empty()) {
        reason = "the path names no file";
        return std::nullopt;
    }
    fs::path rel;
    size_t start = 0;
    for (;;) {
        size_t slash = relative.find('/', start);
        std::string segment = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Also refuses a trailing slash: "a/" splits into "a" and an empty segment.
        if (segment.empty() || segment == "." || segment == "..") {
            reason = "the path has an empty, '.' or '..' segment";
            return std::nullopt;
        }
        rel /= segment;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (folder.empty()) {
        reason = "no image folder";
        return std::nullopt;
    }
    std::error_code ec;
    // The folder is resolved as well, so that both sides of the later comparison are free of
    // links. The weak form accepts a missing tail, which lets an absent file get through to the
    // 404 in Answer.
    fs::path base = fs::weakly_canonical(fs::path(folder), ec);
    if (ec) {
        reason = "the image folder cannot be resolved";
        return std::nullopt;
    }
    fs::path candidate = fs::weakly_canonical(base / rel, ec);
    if (ec) {
        reason = "the path cannot be resolved";
        return std::nullopt;
    }
    // Symbolic links may still point elsewhere: the resolved file must stay inside.
    fs::path inside = candidate.lexically_relative(base);
    // Compares whole path components, not characters. With the folder /srv/img, the file
    // /srv/img2/a.png becomes ../img2/a.png and is refused, although its text begins with the
    // folder's.
    if (inside.empty() || *inside.begin() == "..") {
        reason = "the path leaves the image folder";
        return std::nullopt;
    }
    return candidate.string();
}

// Completes the request on every path, going from the cheapest check to reading the file. Refused
// addresses give 400 with a warning, absent files 404.
void SimulatedHost::Answer(const std::shared_ptr<WebRequest>& request) {
    if (request->isDone()) return;
    if (imageFolder.empty()) {
        request->Fail(WebRequest::Result::ProtocolError, "404 Not Found", 404);
        return;
    }
    std::string reason;
    auto file = MapUrlToFile(imageFolder, request->url(), reason);
    if (!file) {
        Debug::LogWarning("SimulatedHost: refused download '" + request->url() + "': " + reason);
        request->Fail(WebRequest::Result::ProtocolError, "400 Bad Request: " + reason, 400);
        return;
    }
    std::error_code ec;
    // The error_code forms report a failure through `ec` or the result instead of throwing out of
    // EndOfFrame. A directory counts as not found.
    if (!fs::is_regular_file(*file, ec)) {
        request->Fail(WebRequest::Result::ProtocolError, "404 Not Found", 404);
        return;
    }
    auto size = fs::file_size(*file, ec);
    if (ec) {
        request->Fail(WebRequest::Result::ProtocolError, "404 Not Found", 404);
        return;
    }
    // Checked before reading, so an oversized file is not loaded into memory; a file of exactly
    // the cap passes.
    if (size > request->sizeCap()) {
        request->Fail(WebRequest::Result::DataProcessingError,
                      "the image is larger than the cap of " + std::to_string(request->sizeCap()) + " bytes", 200);
        return;
    }
    std::ifstream in(*file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without the end-of-file bit, and ends
    // here as a 500.
    if (!in.good() && !in.eof()) {
        request->Fail(WebRequest::Result::ProtocolError, "500 Internal Server Error", 500);
        return;
    }
    // Not yet a success for certain: Succeed checks size and signature again and may turn this
    // into a failure.
    request->Succeed(std::move(bytes), 200);
}

} // namespace platform
