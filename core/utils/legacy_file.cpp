/*
 * Each call throws a Failure without looking at its path, so no file is touched and control never
 * returns normally.
 */
#include "core/utils/legacy_file.h"

namespace game::LegacySystem::IO {

void File::Delete(const std::string&) { throw Failure("The method or operation is not implemented."); }
void File::AppendText(const std::string&) { throw Failure("The method or operation is not implemented."); }
void File::OpenText(const std::string&) { throw Failure("The method or operation is not implemented."); }

} // namespace game::LegacySystem::IO
