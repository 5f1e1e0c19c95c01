#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame/engine.h"
#include "platform/host/host_interface.h"
#include "platform/host/host_names.h"
#include "platform/host/host_policy.h"

namespace platform {

class WebRequest;

// One call the game made on the host, as the simulated host saw it.
struct HostCall {
    std::string className;      // SimulatedHost::activityName for activity queries
    std::string method;
    std::vector<HostArg> args;
    bool failed = false;        // the host lacked the method and the call threw
    int frame = 0;              // Time::frameCount when the call was made

    std::string Text() const;   // com.game.common.VelmoMainActivity.showNative(1, 2, 3)
};

// The stand-in for the Android host on this machine, for tests and the demo.
//
// - It records every call with its class, method and arguments.
// - It answers the activity's int queries from its settings: "getGGtype" (the ad mode,
//   adMode(), default 3) and "getLanguageType" (languageType(), default 0). A query it
//   has no setting for, or one removed with RemoveActivityMethod, throws like a missing
//   Java method.
// - Static methods follow a policy table keyed by method name (SetPolicy): a rewarded
//   video that completes, fails or is closed after a delay in real or game seconds,
//   interstitials and banners that show and close, native ads answered with their reply,
//   toasts and pages that are recorded, methods that are missing on purpose. A method
//   without a policy is recorded and returns nothing. SetDefaultPolicies installs the
//   table the demo uses (see simulated_host.cpp); ClearPolicies leaves only recording.
// - Answers go back as HostMessages: one due at the call is posted at once (delivered at
//   the start of the next frame); a later one is posted at the end of the first frame
//   whose clock has reached its time, and delivered at the start of the frame after.
//   Delays use the engine's time, never a real thread, so runs are deterministic.
// - Image downloads are answered from `imageFolder`: the address's path, percent-decoded,
//   names a file under the folder ("https://ads.example.com/native/logo.png" reads
//   <imageFolder>/native/logo.png). Paths with "." or ".." segments, empty segments,
//   backslashes or anything that resolves outside the folder are refused; a missing file
//   is a 404; a file above the request's size cap is refused without being read. A
//   download completes at the end of the frame `downloadFrames` frames after the request.
// - Send posts any message, as the host would on its own.
//
// Install() makes it the JavaBridge's host and takes it into the frame (uninstalling
// another simulated host that was installed); Uninstall and the destructor undo that and
// fail the downloads still waiting. Engine::Reset drops scheduled answers, pending
// downloads and the surfaces on screen, and keeps settings, policies and records.
// Main thread only, except Send.
class SimulatedHost : public IHost, public EngineModule {
public:
    static constexpr const char* activityName = "currentActivity";

    SimulatedHost();
    ~SimulatedHost() override;
    SimulatedHost(const SimulatedHost&) = delete;
    SimulatedHost& operator=(const SimulatedHost&) = delete;

    void Install();
    void Uninstall();
    bool installed() const;

    // ---- settings (plain fields: read when used)
    std::string receiver = host_names::AdManagerObject;   // the object replies go to by default
    std::string imageFolder;                              // empty: every download is a 404
    int downloadFrames = 1;
    bool logActions = true;                               // log toasts, pages and ad surfaces

    // ---- activity and object queries
    void SetActivityInt(const std::string& method, int value);
    void RemoveActivityMethod(const std::string& method);
    bool HasActivityMethod(const std::string& method) const;
    int adMode() const;
    void set_adMode(int mode);
    int languageType() const;
    void set_languageType(int type);
    void SetObjectString(const std::string& className, const std::string& method, const std::string& value);

    // ---- policies
    void SetPolicy(const std::string& method, HostPolicy policy);
    void RemovePolicy(const std::string& method);
    const HostPolicy* FindPolicy(const std::string& method) const;
    void ClearPolicies();
    void SetDefaultPolicies();
    static std::string DefaultNativeReply();

    // ---- what happened
    const std::vector<HostCall>& calls() const { return calls_; }
    std::vector<HostCall> CallsTo(const std::string& method) const;
    int CallCount(const std::string& method) const;
    const HostCall* LastCall(const std::string& method) const;
    const std::vector<std::string>& toasts() const { return toasts_; }
    const std::vector<std::string>& pages() const { return pages_; }
    const std::vector<std::string>& downloads() const { return downloads_; }
    bool IsShowing(const std::string& surface) const;
    int ShowCount(const std::string& surface) const;
    void ClearRecords();

    // ---- messages
    void Send(const std::string& objectName, const std::string& method, const std::string& text = "");
    void SendToReceiver(const std::string& method, const std::string& text = "");
    size_t scheduledCount() const { return scheduled_.size(); }
    size_t pendingDownloads() const { return downloadsPending_.size(); }

    // ---- IHost
    HostValue CallStatic(const std::string& className, const std::string& method,
                         const std::vector<HostArg>& args) override;
    int CallActivityInt(const std::string& method) override;
    std::string CallObjectString(const std::string& className, const std::string& method) override;
    void Download(const std::shared_ptr<WebRequest>& request) override;

    // ---- EngineModule
    void EndOfFrame() override;
    void OnReset() override;

    // The file an image address names under `folder`, or nothing with the reason.
    static std::optional<std::string> MapUrlToFile(const std::string& folder, const std::string& url,
                                                   std::string& reason);

private:
    struct Scheduled {
        float due;
        HostClock clock;
        std::string objectName, method, text;
    };
    struct Surface {
        bool showing = false;
        int shows = 0;
        unsigned serial = 0;
    };
    struct SurfaceTimer {
        float due;
        HostClock clock;
        std::string surface;
        unsigned serial;
    };
    struct PendingDownload {
        std::shared_ptr<WebRequest> request;
        int dueFrame;
    };

    static float Now(HostClock clock);
    void Apply(const HostPolicy& policy, const std::vector<HostArg>& args);
    void Show(const std::string& surface, float seconds, HostClock clock);
    void Hide(const std::string& surface);
    void Answer(const std::shared_ptr<WebRequest>& request);
    void FailPendingDownloads(const std::string& why);

    std::map<std::string, int> activityInts_;
    std::map<std::string, std::string> objectStrings_;   // "class#method"
    std::map<std::string, HostPolicy> policies_;
    std::vector<HostCall> calls_;
    std::vector<std::string> toasts_, pages_, downloads_;
    std::map<std::string, Surface> surfaces_;
    std::vector<Scheduled> scheduled_;
    std::vector<SurfaceTimer> timers_;
    std::vector<PendingDownload> downloadsPending_;
};

} // namespace platform
