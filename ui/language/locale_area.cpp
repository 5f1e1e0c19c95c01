/*
 * Keeps one process-wide locale area that starts as EN, changes only to one of three accepted
 * texts, and goes back to EN through the reset hook.
 */
#include "ui/language/locale_area.h"

#include "platform/frame/reset_hooks.h"
#include "platform/log/debug.h"

namespace game {

namespace {
std::string area = "EN";
const platform::ResetHook forgetArea([] { area = "EN"; });
} // namespace

void LocaleArea::Set(const std::string& value) {
    if (value != "EN" && value != "CN" && value != "APP") {
        platform::Debug::LogWarning("LocaleArea: unknown locale area '" + value + "'; keeping " + area);
        return;
    }
    area = value;
}

const std::string& LocaleArea::Get() { return area; }

} // namespace game
