#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/RichText.hpp"

namespace pobbin {

// Fits a label's text into its rectangle without cutting any of it: a line wider than the
// rectangle is wrapped at spaces (where the label wraps, its height has room for a further line and
// the lines still fit it), else the whole text is drawn smaller, down to half its size. Text
// that fits is left exactly as it was written. The same words come out, only laid out anew: a
// longer language keeps every letter on screen.
class TextFit {
public:
    // The pixel width of a piece of text at a pixel size, in the font that draws it.
    using Measure = std::function<float(const std::string& text, int pixelSize)>;

    struct Line {
        std::vector<TextRun> pieces;
        float width = 0;
    };
    struct Result {
        std::vector<Line> lines;
        int pixelSize = 0;
    };

    static constexpr float LINE_SPACING = 1.2f;  // a line's height per pixel of size

    static Result Fit(const std::vector<TextRun>& runs, int pixelSize, float width, float height, bool wrap, const Measure& measure);

    // The runs split at "\n" into lines, each measured.
    static std::vector<Line> SplitLines(const std::vector<TextRun>& runs, int pixelSize, const Measure& measure);
    // Lines broken at spaces so none is wider than `width` where a break allows, as evenly as the
    // same number of lines allows.
    static std::vector<Line> Wrap(const std::vector<Line>& lines, int pixelSize, float width, const Measure& measure);

private:
    // Each line filled as far as it goes.
    static std::vector<Line> WrapGreedy(const std::vector<Line>& lines, int pixelSize, float width, const Measure& measure);
};

}  // namespace pobbin
