/*
 * Describes six small engine structures to the reflection layer by type name and field names. A
 * static initializer runs the registration at start-up, and code that needs the types earlier can
 * call the same function itself.
 */
#include "core/saved_data/engine_value_types.h"

#include "core/game.h"

namespace game {

void RegisterEngineValueTypes() {
    // A function-local static is initialised on the first call only, so the order in which static
    // initializers of different files run does not matter.
    static const bool registered = [] {
        // The quoted name is what a stored text carries, so renaming a type would cut off values
        // saved under the old name.
        Reflect::Struct<Vector2>("Engine.Vector2").Field("x", &Vector2::x).Field("y", &Vector2::y);
        Reflect::Struct<Vector3>("Engine.Vector3")
            .Field("x", &Vector3::x)
            .Field("y", &Vector3::y)
            .Field("z", &Vector3::z);
        Reflect::Struct<Vector4>("Engine.Vector4")
            .Field("x", &Vector4::x)
            .Field("y", &Vector4::y)
            .Field("z", &Vector4::z)
            .Field("w", &Vector4::w);
        Reflect::Struct<Quaternion>("Engine.Quaternion")
            .Field("x", &Quaternion::x)
            .Field("y", &Quaternion::y)
            .Field("z", &Quaternion::z)
            .Field("w", &Quaternion::w);
        Reflect::Struct<Color>("Engine.Color")
            .Field("r", &Color::r)
            .Field("g", &Color::g)
            .Field("b", &Color::b)
            .Field("a", &Color::a);
        Reflect::Struct<Color32>("Engine.Color32")
            .Field("r", &Color32::r)
            .Field("g", &Color32::g)
            .Field("b", &Color32::b)
            .Field("a", &Color32::a);
        return true;
    }();
    (void)registered;
}

// Registered at start-up too, so that texts naming them read back before any write.
[[maybe_unused]] static const bool kEngineValueTypesAtStart = (RegisterEngineValueTypes(), true);

} // namespace game
