#include "platform/threading/main_thread.h"

namespace platform {

namespace {
// Static initialisation runs on the process's first thread, before main().
const std::thread::id mainThreadId = std::this_thread::get_id();
} // namespace

std::thread::id MainThread::id() { return mainThreadId; }

bool MainThread::IsCurrent() { return std::this_thread::get_id() == mainThreadId; }

} // namespace platform
