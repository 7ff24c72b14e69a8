#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

// UTF-8 text in DejaVu Sans (or Bold) inside the rectangle, fontSize canvas units tall, with
// "\n" line breaks, wrapping at the rectangle's width (or running past it), lines past the
// bottom cut (or drawn anyway), nine alignments, and best fit (the largest whole size between
// minSize and maxSize that fits). The same component draws in screen canvases and in world
// canvases (labels in levels). Text is rasterised at the size it shows at, so it stays crisp;
// text that changes every frame (timers) is drawn from cached single-letter pictures instead
// of a new picture per frame.
class Text : public Graphic {
public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    Text() = default;
    Text(const Text& o);
    static void describe(TypeBuilder<Text>& t);

    const std::string& text() const { return text_; }
    void setText(std::string t);
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) { fontSize_ = s; }
    bool bold() const { return bold_; }
    void setBold(bool b) { bold_ = b; }
    Anchor alignment() const { return alignment_; }
    void setAlignment(Anchor a) { alignment_ = a; }
    HorizontalOverflow horizontalOverflow() const { return hOverflow_; }
    void setHorizontalOverflow(HorizontalOverflow o) { hOverflow_ = o; }
    VerticalOverflow verticalOverflow() const { return vOverflow_; }
    void setVerticalOverflow(VerticalOverflow o) { vOverflow_ = o; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    bool bestFit() const { return bestFit_; }
    void setBestFit(bool b) { bestFit_ = b; }
    void setBestFitRange(int minSize, int maxSize) {
        minSize_ = minSize;
        maxSize_ = maxSize;
    }

    // The size drawn: fontSize, or the best fit for the current rectangle.
    float shownFontSize() const;
    // The lines as laid out for the current rectangle at the shown size.
    std::vector<std::string> lines() const;

    void populate(UiMesh& mesh, const UiDrawContext& context) override;
    float preferredWidth() const override;
    float preferredHeight() const override;

    // Whether the letter-by-letter drawing is in use (the text keeps changing).
    bool drawsByLetter() const { return byLetter_; }

private:
    struct Line {
        std::string text;
        int width = 0;  // raster pixels
    };
    struct Layout {
        std::vector<Line> lines;
        int lineSkip = 0;
        int widest = 0;
    };
    // Lays the text out at `px` raster pixels per fontSize, wrapping at wrapPx (< 0: never).
    // The last answer is kept: a text that does not change costs no measuring per frame.
    const Layout& layout(int px, int wrapPx) const;
    Layout computeLayout(int px, int wrapPx) const;
    bool fits(float size) const;

    std::string text_;
    float fontSize_ = 32.0f;
    bool bold_ = false;
    Anchor alignment_ = Anchor::UpperLeft;
    HorizontalOverflow hOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow vOverflow_ = VerticalOverflow::Truncate;
    float lineSpacing_ = 1.0f;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;

    struct LayoutKey {
        std::string text;
        int px = -1;
        int wrapPx = 0;
        bool bold = false;
        bool operator==(const LayoutKey&) const = default;
    };
    mutable LayoutKey layoutKey_;
    mutable Layout layout_;
    struct FitKey {
        std::string text;
        Vector2 size;
        int minSize = 0, maxSize = 0;
        bool bold = false;
        HorizontalOverflow overflow = HorizontalOverflow::Wrap;
        float lineSpacing = 1.0f;
        bool operator==(const FitKey&) const = default;
    };
    mutable FitKey fitKey_;
    mutable float fitSize_ = -1.0f;

    // The pictures of the last draw, kept alive until the frame is submitted.
    std::vector<std::shared_ptr<Texture>> held_;
    // Changes seen in a row; several switch to letter drawing, a quiet spell switches back.
    int changeStreak_ = 0;
    int quietDraws_ = 0;
    bool changedSinceDraw_ = false;
    bool byLetter_ = false;
};

}  // namespace engine
