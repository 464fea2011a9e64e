// What makes two figures the same puzzle: the same drawn graph with the same order of lines
// around every point, the order the crossing rule judges a stroke by. Size, slant (any affine
// change of the drawing), turning and mirror image keep that order or reverse all of it, so the
// form is the same for all of them; whether a line is straight or an arc does not count either.
//
// The form is a combinatorial map (every line end knows the other end of its line and the next
// line end counter-clockwise round its point), written as the smallest code over every line end
// it can be read from, in both turning senses. Equal forms mean equal puzzles and nothing else.
#pragma once

#include <string>
#include <vector>

namespace unbroken {
class BaseLevel;
}

namespace unbroken::figures {

// A figure's graph as drawn: each line's two points and the direction it leaves each of them in
// (radians, counter-clockwise from +x, in any frame with y up).
struct DrawnGraph {
    struct Line {
        int a = 0, b = 0;
        double leaveA = 0, leaveB = 0;
    };
    std::vector<Line> lines;
};

struct CanonicalForm {
    std::string code;  // comparable as text, the same for every drawing of the same puzzle

    bool operator==(const CanonicalForm&) const = default;
    // Ordered by the text alone: the web build's library has no three-way comparison of strings.
    bool operator<(const CanonicalForm& other) const { return code < other.code; }
};

// The drawn graph of a level as the game built it: its non-fake lines, each end's direction
// taken a little way along the line so an arc counts by the way it leaves its point.
DrawnGraph DrawnGraphOf(const BaseLevel& level);

CanonicalForm CanonicalFormOf(const DrawnGraph& graph);
CanonicalForm CanonicalFormOf(const BaseLevel& level);

// The family of a form: the same graph with every point of two lines smoothed away, whatever the
// order of lines round its points, so a loop drawn with three points or with twelve, a figure
// with one side split, or one with its lines taken round a point in another order, are near
// relatives.
CanonicalForm FamilyFormOf(const DrawnGraph& graph);
CanonicalForm FamilyFormOf(const BaseLevel& level);

}  // namespace unbroken::figures
