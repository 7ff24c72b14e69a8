/*
 * Breaks a string into lines, chooses the font size and draws the result as textured quads.
 * shownFontSize settles the size, computeLayout does the line breaking, and populate scales the
 * lines into the rectangle by alignment. The last layout and the last fitted size are kept with a
 * key of their inputs, so setters need not invalidate them. populate also watches how often the
 * text changes and draws either one texture per line or one per letter.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.hpp"
#include "engine/render/font_cache.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {

// Draws in a row with changed text before drawing goes letter by letter. Letters recur from one
// string to the next, while a whole line is a new texture request each time its text changes.
constexpr int kStreakForLetters = 3;
// Unchanged draws needed before whole lines are drawn again; it is far above the streak so that a
// text with short pauses does not flip between the two ways.
constexpr int kQuietForStrings = 60;

// Reads the length of a UTF-8 sequence from its first byte: 0xC3 shifted right by 5 is 6, so it
// starts two bytes. A stray continuation byte counts as 1, which keeps the caller moving forward.
std::size_t codepointLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    return 1;
}

std::vector<std::string> splitCodepoints(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        // A sequence cut off by the end of the string becomes a shorter last piece.
        std::size_t n = std::min(codepointLength(static_cast<unsigned char>(s[i])), s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

// Copies the settings only; the cached layout and fit, the change counters and the held textures
// are not taken over.
Text::Text(const Text& o)
    : Graphic(o),
      text_(o.text_),
      fontSize_(o.fontSize_),
      bold_(o.bold_),
      alignment_(o.alignment_),
      hOverflow_(o.hOverflow_),
      vOverflow_(o.vOverflow_),
      lineSpacing_(o.lineSpacing_),
      bestFit_(o.bestFit_),
      minSize_(o.minSize_),
      maxSize_(o.maxSize_) {}

// The alignment labels run row by row, three columns each, and populate relies on that order when
// it splits the value into row and column.
void Text::describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text_)
        .field("fontSize", &Text::fontSize_, "canvas units")
        .field("bold", &Text::bold_)
        .enumField("alignment", &Text::alignment_,
                   {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"})
        .enumField("horizontalOverflow", &Text::hOverflow_, {"Wrap", "Overflow"})
        .enumField("verticalOverflow", &Text::vOverflow_, {"Truncate", "Overflow"})
        .field("lineSpacing", &Text::lineSpacing_)
        .field("bestFit", &Text::bestFit_)
        .field("minSize", &Text::minSize_)
        .field("maxSize", &Text::maxSize_);
}

// Setting the same text again does not count as a change, and several changes between two draws
// count as one.
void Text::setText(std::string t) {
    if (t == text_)
        return;
    text_ = std::move(t);
    changedSinceDraw_ = true;
}

// Keeps a single layout, so the returned reference holds its content only until a call with
// another size, width, weight or text replaces it.
const Text::Layout& Text::layout(int px, int wrapPx) const {
    LayoutKey key{text_, px, wrapPx, bold_};
    if (!(key == layoutKey_)) {
        layout_ = computeLayout(px, wrapPx);
        layoutKey_ = std::move(key);
    }
    return layout_;
}

// Widths are in pixels at font size px, and a negative wrapPx turns wrapping off. With 10-pixel
// characters and wrapPx 50, "ab cdefgh" gives "ab", then "cdefg", then "h".
Text::Layout Text::computeLayout(int px, int wrapPx) const {
    Layout out;
    out.lineSkip = FontCache::lineHeight(px, bold_);
    auto push = [&](std::string s) {
        int w = FontCache::measure(s, px, bold_);
        out.widest = std::max(out.widest, w);
        out.lines.push_back({std::move(s), w});
    };
    std::size_t start = 0;
    // The <= gives empty text one empty line, and text ending in a newline a last empty line.
    while (start <= text_.size()) {
        std::size_t nl = text_.find('\n', start);
        std::string para =
            text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Drops the carriage return of a CRLF line end so that it is neither measured nor drawn.
        if (!para.empty() && para.back() == '\r')
            para.pop_back();
        if (wrapPx < 0 || FontCache::measure(para, px, bold_) <= wrapPx) {
            push(para);
        } else {
            // Greedy by words; a word wider than the line is cut between letters.
            std::string line;
            std::size_t i = 0;
            while (i < para.size()) {
                std::size_t sp = para.find(' ', i);
                std::string word =
                    para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                i = sp == std::string::npos ? para.size() : sp + 1;
                // The joining space is added only inside a line, so the space at a break
                // disappears.
                std::string candidate = line.empty() ? word : line + " " + word;
                if (FontCache::measure(candidate, px, bold_) <= wrapPx) {
                    line = std::move(candidate);
                    continue;
                }
                if (!line.empty())
                    push(std::exchange(line, {}));
                if (FontCache::measure(word, px, bold_) <= wrapPx) {
                    line = word;
                    continue;
                }
                // The last piece stays in line, so the next word can still join it. A letter wider
                // than wrapPx gets a line of its own, because an empty line accepts any letter.
                for (const std::string& cp : splitCodepoints(word)) {
                    if (!line.empty() && FontCache::measure(line + cp, px, bold_) > wrapPx)
                        push(std::exchange(line, {}));
                    line += cp;
                }
            }
            push(line);
        }
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    return out;
}

// Measures at one pixel per local unit, with half a unit of slack for rounding. It calls
// computeLayout directly so that the trial sizes of a search do not replace the cached layout.
bool Text::fits(float size) const {
    Rect r = const_cast<Text*>(this)->rectTransform().rect();
    int px = std::max(1, mathf::roundToInt(size));
    Layout l =
        computeLayout(px, hOverflow_ == HorizontalOverflow::Wrap ? mathf::floorToInt(r.width) : -1);
    float h = static_cast<float>(l.lines.size()) * l.lineSkip * lineSpacing_;
    return h <= r.height + 0.5f && static_cast<float>(l.widest) <= r.width + 0.5f;
}

// Finds the largest whole size that fits by binary search, which relies on larger sizes never
// fitting better. From 10 to 40 with 23 the largest that fits, it tries 25, 17, 21, 23 and 24 and
// ends at 23.
float Text::shownFontSize() const {
    if (!bestFit_ || text_.empty())
        return fontSize_;
    FitKey key{text_,       const_cast<Text*>(this)->rectTransform().size(),
               minSize_,    maxSize_,
               bold_,       hOverflow_,
               lineSpacing_};
    if (key == fitKey_ && fitSize_ > 0)
        return fitSize_;
    // A maximum below the minimum is raised to it. If even the minimum does not fit, it is used
    // all the same.
    int lo = std::max(1, minSize_), hi = std::max(lo, maxSize_);
    if (fits(static_cast<float>(lo))) {
        while (lo < hi) {
            // Rounds up so that lo = mid makes progress; with 10 and 11 left, rounding down would
            // try 10 forever.
            int mid = (lo + hi + 1) / 2;
            if (fits(static_cast<float>(mid)))
                lo = mid;
            else
                hi = mid - 1;
        }
    }
    fitKey_ = std::move(key);
    fitSize_ = static_cast<float>(lo);
    return fitSize_;
}

// Breaks lines at one pixel per local unit, while populate breaks at raster size, so rounding can
// place a break differently. Lines that vertical truncation would hide are included.
std::vector<std::string> Text::lines() const {
    float size = shownFontSize();
    int px = std::max(1, mathf::roundToInt(size));
    Rect r = const_cast<Text*>(this)->rectTransform().rect();
    const Layout& l =
        layout(px, hOverflow_ == HorizontalOverflow::Wrap ? mathf::floorToInt(r.width) : -1);
    std::vector<std::string> out;
    for (const Line& line : l.lines)
        out.push_back(line.text);
    return out;
}

// Uses the set font size, not the fitted one, and breaks only at newlines.
float Text::preferredWidth() const {
    int px = std::max(1, mathf::roundToInt(fontSize_));
    return static_cast<float>(computeLayout(px, -1).widest);
}

float Text::preferredHeight() const {
    int px = std::max(1, mathf::roundToInt(fontSize_));
    Rect r = const_cast<Text*>(this)->rectTransform().rect();
    // A width of zero is laid out unwrapped; wrapping to it would put each letter on its own line.
    Layout l = computeLayout(px, hOverflow_ == HorizontalOverflow::Wrap && r.width > 0
                                     ? mathf::floorToInt(r.width)
                                     : -1);
    return static_cast<float>(l.lines.size()) * l.lineSkip * lineSpacing_;
}

void Text::populate(UiMesh& mesh, const UiDrawContext& context) {
    if (changedSinceDraw_) {
        changedSinceDraw_ = false;
        quietDraws_ = 0;
        if (++changeStreak_ >= kStreakForLetters)
            byLetter_ = true;
    } else {
        changeStreak_ = 0;
        if (byLetter_ && ++quietDraws_ >= kQuietForStrings)
            byLetter_ = false;
    }
    // Releases the textures of the previous draw, and does so before the early return so that
    // emptied text lets go of them too.
    held_.clear();
    const float size = shownFontSize();
    if (text_.empty() || size <= 0.0f)
        return;
    const Rect r = rectTransform().rect();
    // The clamp affects sharpness, not size on the canvas, since unit makes up for it. Size 20 at
    // 2 pixels per unit gives px 40 and unit 0.5, so a width of 200 wraps at 400 pixels.
    const int px = std::clamp(mathf::roundToInt(size * context.pixelsPerUnit), 4, 512);
    const float unit = size / static_cast<float>(px);  // local units per raster pixel
    const int wrapPx =
        hOverflow_ == HorizontalOverflow::Wrap ? mathf::floorToInt(r.width / unit) : -1;
    const Layout& l = layout(px, wrapPx);
    const float skip = static_cast<float>(l.lineSkip) * lineSpacing_ * unit;
    std::size_t count = l.lines.size();
    // Only whole lines are kept, from the top of the text: a height of 50 with a skip of 20 leaves
    // 2. Testing skip avoids dividing by zero, and the max keeps a negative height from becoming a
    // huge unsigned count.
    if (vOverflow_ == VerticalOverflow::Truncate && skip > 0) {
        const auto room =
            static_cast<std::size_t>(std::max(0, mathf::floorToInt((r.height + 0.5f) / skip)));
        count = std::min(count, room);
    }
    const int a = static_cast<int>(alignment_);
    // MiddleRight is 5, which gives column 2 (right) and row 1 (middle).
    const int column = a % 3, row = a / 3;
    const float block = static_cast<float>(count) * skip;
    // y grows upwards, so top is the upper edge of the first line. The block is measured after
    // truncation, which aligns only the lines that are drawn.
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + block * 0.5f : r.yMin() + block;
    for (std::size_t i = 0; i < count; ++i) {
        const Line& line = l.lines[i];
        // An empty line draws nothing but keeps its height, as positions come from the index.
        if (line.text.empty())
            continue;
        float w = static_cast<float>(line.width) * unit;
        float x = column == 0 ? r.xMin() : column == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
        float lineTop = top - static_cast<float>(i) * skip;
        // Whole pixels keep the letters sharp.
        x = std::round(x / unit) * unit;
        lineTop = std::round(lineTop / unit) * unit;
        auto place = [&](const std::shared_ptr<Texture>& tex, float left) {
            if (!tex)
                return;
            float tw = static_cast<float>(tex->width()) * unit;
            float th = static_cast<float>(tex->height()) * unit;
            mesh.rect(tex.get(), {left, lineTop - th}, {left + tw, lineTop}, {0, 0}, {1, 1});
            // The mesh receives a bare pointer, so the shared one is held here until the next
            // populate.
            held_.push_back(tex);
        };
        if (!byLetter_) {
            place(FontCache::render(line.text, px, bold_), x);
            continue;
        }
        float pen = x;
        for (const std::string& cp : splitCodepoints(line.text)) {
            if (cp != " ")
                place(FontCache::render(cp, px, bold_), pen);
            // The pen moves on for spaces and for letters without a texture too, so the letters
            // after them keep their places.
            pen += static_cast<float>(FontCache::measure(cp, px, bold_)) * unit;
        }
    }
}

}  // namespace engine
