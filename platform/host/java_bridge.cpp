/*
 * Forwards the game's calls to the installed host and turns arguments and result types into text.
 * The three calls share one host pointer: with it set they pass straight through, and what the
 * host throws reaches the caller; without it they log the attempted call and return an empty or
 * zero result.
 */
#include "platform/host/java_bridge.h"

#include <cstdio>

#include "platform/host/host_messages.h"

namespace platform {

namespace {
// The host must outlive its installation, or be replaced through SetHost before it is destroyed.
IHost* installedHost = nullptr;

void NoHost(const std::string& what) { Debug::Log("JavaBridge: no host; " + what + " ignored"); }
} // namespace

std::string HostArgText(const HostArg& arg) {
    struct Visitor {
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const {
            char buffer[32];
            // %g keeps six significant digits and drops trailing zeros, so 0.5f gives 0.5, while
            // 3.0f gives 3, the same text as the int 3.
            std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
            return buffer;
        }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
    };
    return std::visit(Visitor{}, arg);
}

std::string HostArgsText(const std::vector<HostArg>& args) {
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += HostArgText(args[i]);
    }
    return out;
}

std::string HostValueTypeName(const HostValue& value) {
    // The cases follow the order of the alternatives in HostValue, so a change to that order must
    // be made here too.
    switch (value.index()) {
        case 0: return "nothing";
        case 1: return "string";
        case 2: return "int";
        case 3: return "float";
        case 4: return "bool";
    }
    return "?";
}

void JavaBridge::SetHost(IHost* host) {
    installedHost = host;
    // Answers come back as messages; make sure they are delivered.
    HostMessages::Attach();
}

IHost* JavaBridge::host() { return installedHost; }

HostValue JavaBridge::CallStaticValue(const std::string& className, const std::string& method,
                                      const std::vector<HostArg>& args) {
    if (!installedHost) {
        NoHost(className + "." + method + "(" + HostArgsText(args) + ")");
        // An empty HostValue holds monostate, which ResultAs turns into the default of the type
        // asked for.
        return {};
    }
    return installedHost->CallStatic(className, method, args);
}

int JavaBridge::CallActivityInt(const std::string& method) {
    if (!installedHost) {
        NoHost("currentActivity." + method + "()");
        return 0;
    }
    return installedHost->CallActivityInt(method);
}

std::string JavaBridge::CallObjectString(const std::string& className, const std::string& method) {
    if (!installedHost) {
        NoHost("new " + className + "()." + method + "()");
        return {};
    }
    return installedHost->CallObjectString(className, method);
}

} // namespace platform
