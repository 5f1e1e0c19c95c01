#pragma once
// The bridge to the application hosting the engine: calls to it, messages from it, image
// downloads, and the simulated host used on this machine.
#include "platform/host/host_interface.h"
#include "platform/host/host_messages.h"
#include "platform/host/host_names.h"
#include "platform/host/host_policy.h"
#include "platform/host/java_bridge.h"
#include "platform/host/simulated_host.h"
#include "platform/host/web_request.h"
