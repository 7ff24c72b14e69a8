#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/util/json_error.hpp"
#include "engine/util/json_reader.hpp"
#include "engine/util/log.hpp"

namespace Utilities::Common {

// Reads content tables: a JSON array of records, filled by field name through the engine's
// JSON reader.
class JsonHelper {
public:
    template <class T>
    struct ListWrapper {
        std::vector<T> list;
        static constexpr auto jsonFields() {
            return std::tuple{engine::json::field("list", &ListWrapper::list)};
        }
    };

    // The records of a JSON array, or nothing (and one logged error naming the record type and
    // `pSourceName`) when the text is not JSON, is not an array, or holds something other than
    // objects. Fields a record does not name keep their zero values.
    template <class T>
    static std::optional<std::vector<T>> GetJsonList(std::string_view pJson,
                                                     std::string_view pSourceName = "json") {
        const std::string typeName = engine::demangle(typeid(T).name());
        nlohmann::json array;
        try {
            // Parsed on its own rather than spliced into a wrapper text, so the line and column
            // of a fault point into the file as written.
            array = engine::json::parseText(pJson, pSourceName);
        } catch (const engine::JsonError& e) {
            engine::Log::error("JsonHelper: cannot read a list of {}: {}", typeName, e.what());
            return std::nullopt;
        }
        if (!array.is_array()) {
            engine::Log::error("JsonHelper: cannot read a list of {}: {}: expected a JSON array",
                               typeName, pSourceName);
            return std::nullopt;
        }
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (!array[i].is_object()) {
                engine::Log::error(
                    "JsonHelper: cannot read a list of {}: {}: [{}]: expected an object", typeName,
                    pSourceName, i);
                return std::nullopt;
            }
        }
        ListWrapper<T> wrapper;
        engine::json::readRecord(nlohmann::json{{"list", std::move(array)}}, wrapper);
        return std::move(wrapper.list);
    }
};

}  // namespace Utilities::Common
