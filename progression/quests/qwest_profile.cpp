/*
 * Reads and writes the two saved quest values through BaseProfile. Status is returned by value, so
 * a change to it is saved once it is passed to set_QwestStatus.
 */
#include "progression/quests/qwest_profile.h"

#include "core/saved_data/base_profile.h"

namespace game {

namespace {
// Saved values are found by these strings; a changed key leaves earlier saves unread.
const std::string StatusKey = "QwestStatus";
const std::string ArrowKey = "QwestArrow";
} // namespace

QwestProfile::Status QwestProfile::QwestStatus() { return BaseProfile::ResolveValue<Status>(StatusKey, Status{}); }

void QwestProfile::set_QwestStatus(const Status& status) { BaseProfile::StoreValue<Status>(status, StatusKey); }

bool QwestProfile::QwestArrow() { return BaseProfile::ResolveValue<bool>(ArrowKey, true); }

void QwestProfile::set_QwestArrow(bool shown) { BaseProfile::StoreValue<bool>(shown, ArrowKey); }

} // namespace game
