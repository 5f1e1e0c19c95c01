/*
 * Joins saved-value text to the zorva writer and reader, calling RegisterEngineValueTypes before
 * either one runs.
 */
#include "core/saved_data/zorva_serializier.h"

#include "core/saved_data/engine_value_types.h"
#include "core/saved_data/zorva_reader.h"
#include "core/saved_data/zorva_writer.h"

namespace game {

std::string ZorvaSerializier::JSONSerialize(const Box& obj) {
    RegisterEngineValueTypes();
    return zorva::Write(obj);
}

// Read does the registration for this path too; its warnings and writtenNull flag are dropped
// here.
Box ZorvaSerializier::JSONDeserialize(std::string_view str) { return Read(str, nullptr).value; }

ZorvaSerializier::ReadResult ZorvaSerializier::Read(std::string_view str, const TypeInfo* declared) {
    RegisterEngineValueTypes();
    zorva::ReadOutcome outcome = zorva::Read(str, declared);
    return {std::move(outcome.value), std::move(outcome.warnings), outcome.writtenNull};
}

} // namespace game
