/*
 * Converts boxed values to text and back through the zorva writer and reader, registering the
 * engine value types before each conversion.
 */
#include "core/zorva_serializier.h"

#include "core/engine_value_types.h"
#include "core/zorva_reader.h"
#include "core/zorva_writer.h"

namespace game {

std::string ZorvaSerializier::JSONSerialize(const Box& obj) {
    RegisterEngineValueTypes();
    return zorva::Write(obj);
}

// Reads without a declared type and drops the warnings; callers that need them use Read.
Box ZorvaSerializier::JSONDeserialize(std::string_view str) { return Read(str, nullptr).value; }

ZorvaSerializier::ReadResult ZorvaSerializier::Read(std::string_view str, const TypeInfo* declared) {
    RegisterEngineValueTypes();
    zorva::ReadOutcome outcome = zorva::Read(str, declared);
    return {std::move(outcome.value), std::move(outcome.warnings)};
}

} // namespace game
