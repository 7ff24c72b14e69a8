#include "engine/util/json_excerpt.hpp"

#include <string_view>

namespace engine::json {
namespace {

using Json = nlohmann::json;

constexpr int kShownLevels = 3;

// The end of text cut to at most n bytes, moved back so no UTF-8 sequence is split.
std::size_t cutAt(std::string_view text, std::size_t n) {
    if (n >= text.size())
        return text.size();
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

// Only the part that can be shown is escaped, so a long text costs no more than a short one;
// a cut text always overruns the budget, and finish() marks the cut.
void appendString(std::string& out, std::string_view s, std::size_t budget) {
    const std::string_view shown = s.substr(0, cutAt(s, budget + 1));
    out += Json(std::string(shown)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

class Writer {
public:
    explicit Writer(std::size_t maxChars) : max_(maxChars) {}

    void write(const Json& j, int level) {
        if (stopped())
            return;
        switch (j.type()) {
            case Json::value_t::array:
                container(j, level, '[', ']');
                break;
            case Json::value_t::object:
                container(j, level, '{', '}');
                break;
            case Json::value_t::string:
                appendString(out_, j.get_ref<const std::string&>(), room());
                break;
            case Json::value_t::binary:
                out_ += "<binary>";
                break;
            default:
                out_ += j.dump();
                break;
        }
    }

    std::string finish() && {
        if (out_.size() > max_) {
            out_.resize(cutAt(out_, max_));
            cut_ = true;
        }
        if (cut_)
            out_ += "...";
        return std::move(out_);
    }

private:
    // True once nothing more fits; what was left out is then marked in finish().
    bool stopped() {
        cut_ = cut_ || out_.size() >= max_;
        return cut_;
    }
    std::size_t room() const { return out_.size() >= max_ ? 0 : max_ - out_.size(); }

    void container(const Json& j, int level, char open, char close) {
        out_ += open;
        if (j.empty()) {
            out_ += close;
            return;
        }
        if (level >= kShownLevels) {
            out_ += "...";
            out_ += close;
            return;
        }
        bool first = true;
        if (j.is_object()) {
            for (const auto& [key, value] : j.items()) {
                if (stopped())
                    return;
                out_ += first ? "" : ", ";
                first = false;
                appendString(out_, key, room());
                out_ += ": ";
                write(value, level + 1);
            }
        } else {
            for (const Json& element : j) {
                if (stopped())
                    return;
                out_ += first ? "" : ", ";
                first = false;
                write(element, level + 1);
            }
        }
        out_ += close;
    }

    std::size_t max_;
    std::string out_;
    bool cut_ = false;
};

}  // namespace

std::string excerpt(const Json& value, std::size_t maxChars) {
    Writer writer(maxChars);
    writer.write(value, 0);
    return std::move(writer).finish();
}

}  // namespace engine::json
