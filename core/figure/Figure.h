// A figure being composed by the level tool: points, straight lines and arcs in figure space,
// with the drawing primitives the generator families and the hand drawings use, and the step
// that makes it a proper graph (crossings become points, lines through a point are split).
// It becomes a level file through ToJson; the game's own loader then judges it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace unbroken::figures {

struct Vec {
    double x = 0, y = 0;
};

struct FigureLine {
    int a = 0, b = 0;
    bool arc = false;
    double radius = 0;  // arcs: the circle's radius (at least half the chord)
    bool flip = false;
    bool longWay = false;  // force180: the long way round
};

class Figure {
  public:
    std::string title;
    std::string family;  // the generator family or "drawing"
    std::string shape;   // the family's shape within it; neighbours in the play order differ
    std::vector<Vec> points;
    std::vector<FigureLine> lines;
    // The solution, once found: the points in stroke order and the line between each pair.
    std::vector<int> hintOrder;
    std::vector<int> hintLines;

    // The point at `p`, reusing one within `merge` units.
    int Point(Vec p, double merge = 1.0);
    // A straight line; nothing when both ends are the same point or the line exists.
    void Line(Vec a, Vec b);
    // An arc from a to b; with the default flip it bulges to the left of a -> b (as the game
    // draws it).
    void Arc(Vec a, Vec b, double radius, bool flip = false, bool longWay = false);
    // The arc from a to b through m.
    void ArcThrough(Vec a, Vec m, Vec b);
    // A closed or open polyline of straight lines.
    void Poly(const std::vector<Vec>& corners, bool closed);
    // A circle of `parts` arcs through evenly spaced points, the first at `startDegrees`.
    void Circle(Vec centre, double radius, int parts, double startDegrees = 90);

    // Splits straight lines where they cross each other or pass through a point, so every
    // meeting of lines is a figure point. Arcs are left whole.
    void Planarize();
    // Moves and scales the figure so it fills `half` units each side of the centre.
    void Fit(double half);
    // The degree of every point.
    std::vector<int> Degrees() const;

    // Whole-number coordinates keep the files short; a line is named after its end points.
    std::string PointName(int index) const;
    nlohmann::ordered_json ToJson() const;
};

Vec operator+(Vec a, Vec b);
Vec operator-(Vec a, Vec b);
Vec operator*(Vec a, double k);
double Dot(Vec a, Vec b);
double Cross(Vec a, Vec b);
double Length(Vec a);
Vec Rotate(Vec a, double degrees);
Vec Polar(double radius, double degrees);

// Writes the level file with one point or line per row, so files stay short and diff well.
std::string FormatLevel(const nlohmann::ordered_json& level);

}  // namespace unbroken::figures
