#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class WebRequest;

// An argument of a call to the host: the Java types the game passes (String, int, float,
// boolean).
using HostArg = std::variant<std::string, int, float, bool>;
// What a host call returns: nothing (a void method, or no host), or one of those types.
using HostValue = std::variant<std::monostate, std::string, int, float, bool>;

// Text forms for logs and test messages: "abc" quoted, 3, 0.5, true; a list as a, b.
std::string HostArgText(const HostArg& arg);
std::string HostArgsText(const std::vector<HostArg>& args);
std::string HostValueTypeName(const HostValue& value);   // "nothing", "string", "int", "float", "bool"

// The application that hosts the engine (on a phone: the Android activity and its ad
// SDKs, reached through JNI). The engine reaches it only through JavaBridge and
// WebRequest; it answers back through HostMessages. Every call comes on the main thread.
class IHost {
public:
    virtual ~IHost() = default;

    // A static method of the class `className`. Throws platform::Failure when the class
    // lacks the method.
    virtual HostValue CallStatic(const std::string& className, const std::string& method,
                                 const std::vector<HostArg>& args) = 0;
    // An int method without arguments on the current activity. Throws platform::Failure
    // when the activity lacks the method.
    virtual int CallActivityInt(const std::string& method) = 0;
    // Creates an object of `className` and calls its String method without arguments.
    // Throws platform::Failure when the class or the method does not exist.
    virtual std::string CallObjectString(const std::string& className, const std::string& method) = 0;
    // Starts fetching the request's address (already checked to be http or https). The
    // host completes the request later, on the main thread, with Succeed or Fail.
    virtual void Download(const std::shared_ptr<WebRequest>& request) = 0;
};

} // namespace platform
