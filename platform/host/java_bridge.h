#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "platform/host/host_interface.h"
#include "platform/log/debug.h"

namespace platform {

inline HostArg ToHostArg(const std::string& v) { return HostArg(v); }
inline HostArg ToHostArg(const char* v) { return HostArg(std::string(v ? v : "")); }
inline HostArg ToHostArg(int v) { return HostArg(v); }
inline HostArg ToHostArg(float v) { return HostArg(v); }
inline HostArg ToHostArg(bool v) { return HostArg(v); }

// Calls from the game to its Android host: static methods of named Java classes, int
// queries on the current activity, and a Java object's String method. The calls go to the
// installed IHost (on this machine a SimulatedHost); with none installed they are logged
// and do nothing, and results are the type's default (0, "", false).
//
//   JavaBridge::CallStatic(host_names::MainActivityClass, "showNative", 10, 20, 1);
//   int mode = JavaBridge::CallActivityInt("getGGtype");
//   auto text = JavaBridge::CallStatic<std::string>(cls, "someQuery");
//
// Arguments are std::string (or a literal), int, float and bool, the Java types the game
// passes; anything else does not compile. A missing method throws platform::Failure from
// the call, as the Java side's exception would, so the caller's step is aborted unless it
// catches it. A result of another type than asked for also throws. Main thread only.
class JavaBridge {
public:
    // The host the calls go to (not owned; nullptr: none).
    static void SetHost(IHost* host);
    static IHost* host();

    template <class R = void, class... A>
    static R CallStatic(const std::string& className, const std::string& method, const A&... args) {
        static_assert(std::is_void_v<R> || std::is_same_v<R, std::string> || std::is_same_v<R, int> ||
                          std::is_same_v<R, float> || std::is_same_v<R, bool>,
                      "a host call returns nothing, std::string, int, float or bool");
        HostValue value = CallStaticValue(className, method, std::vector<HostArg>{ToHostArg(args)...});
        if constexpr (!std::is_void_v<R>) return ResultAs<R>(value, className, method);
    }
    static HostValue CallStaticValue(const std::string& className, const std::string& method,
                                     const std::vector<HostArg>& args);

    static int CallActivityInt(const std::string& method);
    static std::string CallObjectString(const std::string& className, const std::string& method);

private:
    template <class R>
    static R ResultAs(const HostValue& value, const std::string& className, const std::string& method) {
        if (std::holds_alternative<std::monostate>(value)) return R{};
        if (auto* v = std::get_if<R>(&value)) return *v;
        throw Failure("JavaBridge: " + className + "." + method + " returned " + HostValueTypeName(value) +
                      ", not " + HostValueTypeName(HostValue(R{})));
    }
};

} // namespace platform
