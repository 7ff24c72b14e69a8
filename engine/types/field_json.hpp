#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/types/field_info.hpp"
#include "engine/types/ref_resolver.hpp"

namespace engine {

class GameObject;

// The JSON forms of field values. Readers return an error text (empty on success) and only
// write `out` on success.
namespace field_json {

// A short description of a JSON value for error texts: `string "fast"`, `number 1.5`.
std::string describe(const nlohmann::json& j);
// "expected <expected>, got <describe(got)>".
std::string mismatch(std::string_view expected, const nlohmann::json& got);

// A float as the double its shortest text stands for, so 0.1f reads as 0.1 in tools.
double number(float f);

// Whole numbers only; 2.0 counts, 2.5 does not.
std::string readWhole(const nlohmann::json& j, long long& out);
std::string readNumber(const nlohmann::json& j, double& out);

// "#RRGGBB" / "#AARRGGBB" text or [r, g, b] / [r, g, b, a] with channels in [0, 1].
// Written as "#AARRGGBB".
std::string readColor(const nlohmann::json& j, Color& out);
nlohmann::json writeColor(const Color& c);

// {"x": .., "y": ..} or [x, y]; Vector3 also takes "z" / a third element, 0 when left out.
std::string readVector2(const nlohmann::json& j, Vector2& out);
nlohmann::json writeVector2(const Vector2& v);
std::string readVector3(const nlohmann::json& j, Vector3& out);
nlohmann::json writeVector3(const Vector3& v);

// An enum is written as its name; a listed value may be given as a number too.
std::string readEnum(const FieldInfo& field, const nlohmann::json& j, long long& out);
nlohmann::json writeEnum(const FieldInfo& field, long long value);

// null and 0 (the map editor's "no object") give a null object without error.
std::string readObject(const nlohmann::json& id, const RefResolver& resolve, GameObject*& out);
// A set handle reads as the instance id of the object it points into; an empty one as null.
nlohmann::json writeObject(const GameObject* object);

}  // namespace field_json
}  // namespace engine
