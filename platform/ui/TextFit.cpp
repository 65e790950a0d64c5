#include "platform/ui/TextFit.hpp"

#include <algorithm>
#include <cmath>

namespace pobbin {

namespace {
float Widest(const std::vector<TextFit::Line>& lines) {
    float widest = 0;
    for (const TextFit::Line& line : lines) widest = std::max(widest, line.width);
    return widest;
}

float BlockHeight(std::size_t lines, int pixelSize) {
    return static_cast<float>(lines) * static_cast<float>(pixelSize) * TextFit::LINE_SPACING;
}

// A line's words and the spaces between them, each keeping its run's colour.
std::vector<TextRun> Words(const TextFit::Line& line) {
    std::vector<TextRun> words;
    for (const TextRun& piece : line.pieces) {
        std::size_t start = 0;
        while (start < piece.text.size()) {
            const bool space = piece.text[start] == ' ';
            std::size_t end = start;
            while (end < piece.text.size() && (piece.text[end] == ' ') == space) ++end;
            words.push_back({piece.text.substr(start, end - start), piece.color});
            start = end;
        }
    }
    return words;
}

void Append(TextFit::Line& line, const TextRun& word, float wordWidth) {
    if (!line.pieces.empty() && line.pieces.back().color == word.color) line.pieces.back().text += word.text;
    else line.pieces.push_back(word);
    line.width += wordWidth;
}

// Trailing spaces take no room at a break.
void TrimEnd(TextFit::Line& line, int pixelSize, const TextFit::Measure& measure) {
    while (!line.pieces.empty()) {
        std::string& last = line.pieces.back().text;
        const std::size_t kept = last.find_last_not_of(' ');
        if (kept == last.size() - 1) return;
        line.width -= measure(last.substr(kept == std::string::npos ? 0 : kept + 1), pixelSize);
        if (kept == std::string::npos) line.pieces.pop_back();
        else last.erase(kept + 1);
        if (kept != std::string::npos) return;
    }
}
}  // namespace

std::vector<TextFit::Line> TextFit::SplitLines(const std::vector<TextRun>& runs, int pixelSize, const Measure& measure) {
    std::vector<Line> lines(1);
    for (const TextRun& run : runs) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t nl = run.text.find('\n', start);
            std::string part = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!part.empty()) {
                lines.back().width += measure(part, pixelSize);
                lines.back().pieces.push_back({std::move(part), run.color});
            }
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    return lines;
}

std::vector<TextFit::Line> TextFit::Wrap(const std::vector<Line>& lines, int pixelSize, float width, const Measure& measure) {
    std::vector<Line> greedy = WrapGreedy(lines, pixelSize, width, measure);
    // As narrow as the same number of lines allows, so the lines come out even (no word left alone
    // on the last one).
    float low = 0, high = width;
    std::vector<Line> best = greedy;
    for (int i = 0; i < 8 && greedy.size() > lines.size(); ++i) {
        const float mid = (low + high) / 2;
        std::vector<Line> tried = WrapGreedy(lines, pixelSize, mid, measure);
        if (tried.size() == greedy.size() && Widest(tried) <= mid + 0.5f) {
            best = std::move(tried);
            high = mid;
        } else {
            low = mid;
        }
    }
    return best;
}

std::vector<TextFit::Line> TextFit::WrapGreedy(const std::vector<Line>& lines, int pixelSize, float width, const Measure& measure) {
    std::vector<Line> out;
    for (const Line& line : lines) {
        if (line.width <= width) {
            out.push_back(line);
            continue;
        }
        Line current;
        for (const TextRun& word : Words(line)) {
            const bool space = word.text.front() == ' ';
            if (space && current.pieces.empty()) continue;  // a wrapped line does not start with a space
            const float w = measure(word.text, pixelSize);
            if (!space && !current.pieces.empty() && current.width + w > width) {
                TrimEnd(current, pixelSize, measure);
                out.push_back(std::move(current));
                current = Line();
            }
            Append(current, word, w);
        }
        TrimEnd(current, pixelSize, measure);
        out.push_back(std::move(current));
    }
    return out;
}

TextFit::Result TextFit::Fit(const std::vector<TextRun>& runs, int pixelSize, float width, float height, bool wrap,
                             const Measure& measure) {
    std::vector<Line> lines = SplitLines(runs, pixelSize, measure);
    if (width <= 0 || Widest(lines) <= width + 0.5f) return {std::move(lines), pixelSize};
    // A label may already be written taller than its rectangle; wrapping may use as much.
    const float room = std::max(height, BlockHeight(lines.size(), pixelSize)) + 0.5f;
    const int smallest = std::max(4, pixelSize / 2);
    // A box of one line's height keeps its one line (drawn smaller) rather than two cramped ones.
    wrap = wrap && height + 0.5f >= BlockHeight(lines.size() + 1, pixelSize);
    // A pixel at a time, so the text keeps as much of its size as the box allows.
    for (int size = pixelSize;; size = std::max(smallest, std::min(size - 1, static_cast<int>(std::ceil(static_cast<float>(size) * 0.96f))))) {
        std::vector<Line> plain = size == pixelSize ? lines : SplitLines(runs, size, measure);
        if (Widest(plain) <= width + 0.5f && BlockHeight(plain.size(), size) <= room) return {std::move(plain), size};
        if (wrap) {
            std::vector<Line> wrapped = Wrap(plain, size, width, measure);
            if (Widest(wrapped) <= width + 0.5f && BlockHeight(wrapped.size(), size) <= room) return {std::move(wrapped), size};
        }
        if (size == smallest) {
            // Still too wide at half size (a single long word): scale to the width, never cut.
            const float scale = width / std::max(Widest(plain), 1.0f);
            const int last = std::max(4, static_cast<int>(std::floor(static_cast<float>(size) * scale)));
            return {SplitLines(runs, last, measure), last};
        }
    }
}

}  // namespace pobbin
