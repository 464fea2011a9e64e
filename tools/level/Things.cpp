// Things about the house, tools, food, vehicles and buildings, each on its own small grid like
// the other drawings, and each keeping to at most two points with an odd number of lines.
#include "tools/level/Drawings.h"

#include <cmath>

namespace unbroken::leveltool {

namespace {

// Each function builds one drawing as a Figure from grid coordinates, and the table at the end
// pairs it with a title for callers. G turns grid steps into figure units, and radii are
// multiplied by U separately, so both stay in one scale. Parts join where their coordinates
// coincide: a line that should meet a circle has to end at centre plus or minus radius, and a
// polyline is left open where another part already draws its missing side. Changing one number
// therefore usually means changing the parts that touch it, and recounting the lines at those
// points.
constexpr double U = 60;  // one grid step

// Takes grid steps, not figure units: G(2, -1) is (120, -60). A value already multiplied by U must
// not be passed through it again.
Vec G(double x, double y) {
    return {x * U, y * U};
}

// The open ends of the saddle and the handlebar are the two odd points. The top of each wheel has
// four lines: two rim arcs, the spoke and a frame line.
Figure Bicycle() {
    Figure f;
    for (double x : {-4.0, 4.0}) {
        f.Circle(G(x, 0), 2.2 * U, 4, 0);
        f.Line(G(x, 2.2), G(x, 0));
    }
    // Runs from hub to hub through (0, 0), where the two frame tubes below come down to meet it.
    f.Line(G(-4, 0), G(4, 0));
    f.Poly({G(-2.6, 4.5), G(-1.5, 4.5), G(2.8, 4.5), G(2.3, 5.6)}, false);
    f.Line(G(-1.5, 4.5), G(0, 0));
    f.Line(G(2.8, 4.5), G(0, 0));
    f.Line(G(-1.5, 4.5), G(-4, 2.2));
    f.Line(G(2.8, 4.5), G(4, 2.2));
    return f;
}

Figure HotAirBalloon() {
    Figure f;
    f.Circle(G(0, 2), 3.5 * U, 8, 90);
    // The circle spans y = 2 - 3.5 = -1.5 to 2 + 3.5 = 5.5, so this line starts at its top, passes
    // its bottom and ends on the basket's rim.
    f.Poly({G(0, 5.5), G(0, -1.5), G(0, -3)}, false);
    f.Poly({G(-1.5, -3), G(0, -3), G(1.5, -3), G(1.5, -4.8), G(-1.5, -4.8)}, true);
    return f;
}

Figure Submarine() {
    Figure f;
    const Vec c = G(0, -5.25);
    const double r = 7.25 * U;
    // Gives the point of the hull's upper circle at grid column x. With the centre at -5.25 and
    // radius 7.25, x = 5 gives -5.25 + sqrt(52.5625 - 25) = 0, so the arcs meet G(-5, 0) and G(5,
    // 0) exactly. x must stay within 7.25 or the root has no real value.
    auto on = [&](double x) { return Vec{x * U, c.y + std::sqrt(r * r - x * x * U * U)}; };
    f.ArcThrough(G(-5, 0), on(-3), on(-1));
    f.ArcThrough(on(-1), on(0.25), on(1.5));
    f.ArcThrough(on(1.5), on(3.5), G(5, 0));
    f.ArcThrough(G(5, 0), G(2.9, -1.6), G(0, -2));
    f.ArcThrough(G(0, -2), G(-2.9, -1.6), G(-5, 0));
    // The tower's feet reuse on(-1) and on(1.5), the same points at which the hull arcs are
    // divided. They are the two odd points, with two arcs and one side each.
    f.Poly({on(-1), G(-1, 3.5), G(1.5, 3.5), on(1.5)}, false);
    f.Poly({G(-5, 0), G(-6.5, 1.5), G(-6.5, -1.5)}, true);
    return f;
}

Figure Ufo() {
    Figure f;
    f.Point(G(0, 1.5));
    f.Point(G(-4.5, 0.75));
    f.Poly({G(-6, 0), G(-3, 1.5), G(3, 1.5), G(6, 0), G(3, -1.5), G(-3, -1.5)}, true);
    // A half circle of radius 3 standing on the body's top edge; its two ends have three lines
    // each.
    f.ArcThrough(G(-3, 1.5), G(0, 4.5), G(3, 1.5));
    return f;
}

Figure Lighthouse() {
    Figure f;
    f.Poly({G(-2.5, -5), G(2.5, -5), G(1.5, 2), G(-1.5, 2)}, true);
    // Left open because the edge between its two ends is already the top of the tower.
    f.Poly({G(-1.5, 2), G(-1.5, 3.5), G(0, 5), G(1.5, 3.5), G(1.5, 2)}, false);
    return f;
}

Figure Pagoda() {
    Figure f;
    f.Poly({G(-4, -5), G(4, -5), G(4, -3), G(2.5, -3), G(2.5, -1), G(4, -1), G(3, 0.5), G(2, 0.5),
            G(2, 2), G(3, 2), G(0, 5), G(-3, 2), G(-2, 2), G(-2, 0.5), G(-3, 0.5), G(-4, -1),
            G(-2.5, -1), G(-2.5, -3), G(-4, -3)},
           true);
    // Joins two corners of the outline, which become the only odd points. Another inner line
    // between other corners would add two more.
    f.Line(G(-2.5, -1), G(2.5, -1));
    return f;
}

Figure Tent() {
    Figure f;
    f.Point(G(-3.25, -3));
    f.Poly({G(-5, -3), G(-1.5, -3), G(1.5, -3), G(5, -3), G(0, 4)}, true);
    // The flap's feet are corners listed in the base above, so the base is already divided where
    // the flap meets it.
    f.Poly({G(-1.5, -3), G(0, 0), G(1.5, -3)}, false);
    return f;
}

Figure Pyramid() {
    Figure f;
    f.Point(G(-2, -3));
    f.Poly({G(-6, -3), G(2, -3), G(5, -1), G(0, 4)}, true);
    f.Line(G(0, 4), G(2, -3));
    return f;
}

Figure Kennel() {
    Figure f;
    f.Point(G(-4, -1));
    f.Poly({G(-4, -3), G(4, -3), G(4, 1.5), G(0, 4.5), G(-4, 1.5)}, true);
    // The doorway's feet stand on the floor edge between its corners, making the two odd points
    // there; the arc continues from the tops of both door posts.
    f.Line(G(-1.5, -3), G(-1.5, -1));
    f.ArcThrough(G(-1.5, -1), G(0, 0.5), G(1.5, -1));
    f.Line(G(1.5, -1), G(1.5, -3));
    return f;
}

Figure Mug() {
    Figure f;
    f.Point(G(-3, 0));
    f.Point(G(2, 0));
    f.Poly({G(-3, 4), G(-3, -4), G(2, -4), G(2, 4)}, true);
    // The handle's ends lie on the right side at y = 2 and y = -2, with the point at (2, 0) midway
    // between them.
    f.ArcThrough(G(2, 2), G(4.5, 0), G(2, -2));
    return f;
}

Figure Scissors() {
    Figure f;
    f.Circle(G(-4, 2), 1.5 * U, 4, 0);
    f.Circle(G(-4, -2), 1.5 * U, 4, 0);
    // Each blade leaves the rightmost point of its ring, -4 + 1.5 = -2.5, and crosses the other on
    // the way. The two ring ends are the odd points; the tips have two lines each.
    f.Line(G(-2.5, 2), G(5, -1.5));
    f.Line(G(-2.5, -2), G(5, 1.5));
    f.Line(G(5, -1.5), G(5, 1.5));
    return f;
}

Figure Clock() {
    Figure f;
    f.Circle(G(0, 0), 4 * U, 12, 90);
    // Twelve parts are 30 degrees each, so hands at 90 and 0 degrees end on division points of the
    // rim. They meet at the centre, which has two lines and stays even.
    f.Poly({Polar(4 * U, 90), G(0, 0), Polar(4 * U, 0)}, false);
    return f;
}

Figure TopHat() {
    Figure f;
    f.Point(G(0, 4));
    f.Poly({G(-4.5, -2), G(4.5, -2), G(3, -1), G(3, 4), G(-3, 4), G(-3, -1)}, true);
    f.Line(G(-3, 0.5), G(3, 0.5));
    return f;
}

Figure TShirt() {
    Figure f;
    f.Point(G(0, 4));
    f.Poly({G(-1.5, 4), G(-5, 2.5), G(-4, 0), G(-2.8, 0.6), G(-2.8, -4), G(2.8, -4), G(2.8, 0.6),
            G(4, 0), G(5, 2.5), G(1.5, 4)},
           true);
    // The neckline hangs from the ends of the outline's closing edge, so that edge and the arc
    // both join the same two shoulder points.
    f.ArcThrough(G(-1.5, 4), G(0, 2.5), G(1.5, 4));
    return f;
}

Figure Dress() {
    Figure f;
    f.Point(G(0, -5));
    f.Poly({G(-2, 5), G(-1, 2), G(-4, -5), G(4, -5), G(1, 2), G(2, 5)}, false);
    f.Line(G(-1, 2), G(1, 2));
    f.ArcThrough(G(-2, 5), G(0, 4.3), G(2, 5));
    return f;
}

Figure Boot() {
    Figure f;
    f.Point(G(-3, 1));
    f.Poly({G(-3, 5), G(0.5, 5), G(0.5, 0), G(4, -2), G(4, -4), G(-3, -4)}, true);
    f.Line(G(-3, -3), G(4, -3));
    return f;
}

Figure Hammer() {
    Figure f;
    f.Point(G(-4, 2));
    f.Poly({G(-4, 3), G(3, 3), G(4, 2), G(3, 1), G(-4, 1)}, true);
    f.Poly({G(-0.6, 1), G(-0.6, -5), G(0.6, -5), G(0.6, 1)}, false);
    return f;
}

Figure Wrench() {
    Figure f;
    f.Poly({G(-0.7, -5), G(0.7, -5), G(0.7, 2), G(2, 3), G(2, 5), G(0.8, 5), G(0.8, 3.6),
            G(-0.8, 3.6), G(-0.8, 5), G(-2, 5), G(-2, 3), G(-0.7, 2)},
           true);
    f.Line(G(-0.7, 2), G(0.7, 2));
    return f;
}

Figure Shovel() {
    Figure f;
    f.Poly({G(-1.5, 5), G(1.5, 5), G(1.5, 4), G(-1.5, 4)}, true);
    f.Poly({G(0, 4), G(0, -1)}, false);
    f.Poly({G(-2, -1), G(2, -1), G(2, -3.5), G(0, -5.5), G(-2, -3.5)}, true);
    // Carries the handle's line on through the blade to its tip. The blade's top centre then has
    // four lines, leaving the grip and the tip as the odd points.
    f.Line(G(0, -1), G(0, -5.5));
    return f;
}

Figure Guitar() {
    Figure f;
    f.Circle(G(0, -2.5), 2.5 * U, 4, 90);
    // Passes from the bottom of the body, -2.5 - 2.5 = -5, through its top at 0 and on to the
    // head.
    f.Poly({G(0, -5), G(0, -2.5), G(0, 0), G(0, 4.5)}, false);
    f.Poly({G(0, 4.5), G(-0.8, 5.8), G(0.8, 5.8)}, true);
    return f;
}

Figure MusicNote() {
    Figure f;
    // The stems start on the note heads' rims at 45 degrees, which is why both circles begin their
    // parts at 45 too. These points are already in figure units.
    const Vec a = G(-2.5, -3) + Polar(1.5 * U, 45), b = G(3, -2) + Polar(1.5 * U, 45);
    f.Circle(G(-2.5, -3), 1.5 * U, 4, 45);
    f.Circle(G(3, -2), 1.5 * U, 4, 45);
    // Dividing by U undoes the scale before G applies it again, so each stem rises vertically from
    // its head.
    f.Poly({a, G(a.x / U, 4), G(b.x / U, 5), b}, false);
    return f;
}

Figure Camera() {
    Figure f;
    f.Poly({G(-5, -3), G(5, -3), G(5, 2), G(2, 2), G(1.2, 3.5), G(0, 3.5), G(-1.2, 3.5), G(-2, 2),
            G(-5, 2)},
           true);
    f.Circle(G(0, -0.8), 1.6 * U, 4, 90);
    f.Line(G(0, 0.8), G(0, 3.5));
    return f;
}

Figure Medal() {
    Figure f;
    f.Circle(G(0, -2), 2.8 * U, 4, 90);
    f.Poly({G(0, 0.8), G(-2.5, 5), G(-1, 5), G(0, 3)}, true);
    f.Poly({G(0, 0.8), G(2.5, 5), G(1, 5), G(0, 3)}, true);
    return f;
}

Figure Cherries() {
    Figure f;
    f.Point(G(-1, 1.9));
    f.Circle(G(-2.5, -2.5), 1.8 * U, 4, 90);
    f.Circle(G(2.5, -2), 1.8 * U, 4, 90);
    f.Poly({G(-2.5, -0.7), G(0.5, 4.5), G(2.5, -0.2)}, false);
    f.Poly({G(0.5, 4.5), G(3, 5), G(1.8, 3.8)}, false);
    f.Line(G(1.8, 3.8), G(0.5, 4.5));
    return f;
}

Figure Lollipop() {
    Figure f;
    f.Point(G(0, -3.5));
    f.Circle(G(0, 2), 3 * U, 4, 270);
    // Two opposite arcs make an S from the bottom of the sweet through its centre to its top. The
    // top and the free end of the stick are the odd points.
    f.ArcThrough(G(0, -1), G(0.75, 0.5), G(0, 2));
    f.ArcThrough(G(0, 2), G(-0.75, 3.5), G(0, 5));
    f.Line(G(0, -1), G(0, -6));
    return f;
}

Figure Cake() {
    Figure f;
    f.Poly({G(-4, -4), G(4, -4), G(4, 1), G(-4, 1)}, true);
    f.Poly({G(-1, 1), G(-1, 3.5), G(0, 3.5), G(1, 3.5), G(1, 1)}, false);
    f.Poly({G(0, 3.5), G(0.8, 4.7), G(0, 6), G(-0.8, 4.7)}, true);
    return f;
}

Figure Chest() {
    Figure f;
    f.Poly({G(-5, -3), G(5, -3), G(5, 1), G(0, 1), G(-5, 1)}, true);
    f.ArcThrough(G(-5, 1), G(0, 3.5), G(5, 1));
    f.Poly({G(0, 1), G(-0.9, -1), G(0.9, -1)}, true);
    return f;
}

Figure Door() {
    Figure f;
    f.Point(G(-3, -1.5));
    f.Poly({G(-3, 2), G(-3, -5), G(0, -5), G(3, -5), G(3, 2)}, false);
    f.ArcThrough(G(-3, 2), G(-2.1, 4.1), G(0, 5));
    f.ArcThrough(G(0, 5), G(2.1, 4.1), G(3, 2));
    f.Line(G(0, -5), G(0, 5));
    return f;
}

Figure Sofa() {
    Figure f;
    f.Poly(
        {G(-6, -2), G(-6, 2), G(-4.5, 2), G(-4.5, 3.5), G(4.5, 3.5), G(4.5, 2), G(6, 2), G(6, -2)},
        true);
    f.Line(G(-4.5, 2), G(-4.5, 0));
    f.Line(G(4.5, 2), G(4.5, 0));
    f.Line(G(-4.5, 0), G(4.5, 0));
    return f;
}

Figure Tipi() {
    Figure f;
    f.Poly({G(-4, -4), G(4, -4), G(0, 4)}, true);
    f.Poly({G(-1.2, 6), G(0, 4), G(1.2, 6)}, false);
    f.Poly({G(-1.2, -4), G(0, -1), G(1.2, -4)}, false);
    f.Line(G(-1.2, 6), G(1.2, 6));
    return f;
}

Figure Stairs() {
    Figure f;
    f.Poly({G(-5, -4), G(5, -4), G(5, 4), G(2.5, 4), G(2.5, 2), G(0, 2), G(0, 0), G(-2.5, 0),
            G(-2.5, -2), G(-5, -2)},
           true);
    // The slope, 6 up over 7.5 across, equals that of the steps, 2 over 2.5, so the line also
    // passes through the inner corners (-2.5, 0) and (0, 2). Those have four lines; only its ends
    // are odd.
    f.Line(G(-5, -2), G(2.5, 4));
    return f;
}

Figure Yacht() {
    Figure f;
    f.Poly({G(-5, 0), G(0, 0), G(5, 0), G(3.5, -2), G(-3.5, -2)}, true);
    // The mast is listed with a stop at (0, 1) so the sail's foot can return to it. That stop and
    // the mast's foot have three lines each.
    f.Poly({G(0, 0), G(0, 1), G(0, 6), G(4, 1), G(0, 1)}, false);
    return f;
}

Figure TrafficLight() {
    Figure f;
    f.Poly({G(-2, -5), G(2, -5), G(2, 5), G(-2, 5)}, true);
    for (double y : {3.0, 0.0, -3.0}) f.Circle(G(0, y), 0.9 * U, 4, 90);
    // Stops at the top and bottom of each lamp, for example 3 + 0.9 = 3.9 and 3 - 0.9 = 2.1.
    // Moving a lamp or changing its radius means changing these stops as well.
    f.Poly({G(0, 5), G(0, 3.9), G(0, 2.1), G(0, 0.9), G(0, -0.9), G(0, -2.1), G(0, -3.9), G(0, -5),
            G(0, -7)},
           false);
    return f;
}

Figure Candy() {
    Figure f;
    f.Circle(G(0, 0), 3 * U, 4, 0);
    // Each wrapper end touches the circle at a single point, giving it four lines. No point is
    // odd, so the figure can be drawn from any point back to itself.
    f.Poly({G(-3, 0), G(-5, 1.5), G(-5, -1.5)}, true);
    f.Poly({G(3, 0), G(5, 1.5), G(5, -1.5)}, true);
    return f;
}

Figure Racket() {
    Figure f;
    f.Circle(G(0, 2), 3 * U, 4, 90);
    f.Poly({G(0, 5), G(0, -1), G(0, -6)}, false);
    return f;
}

Figure Hanger() {
    Figure f;
    f.Poly({G(-5, -2), G(5, -2), G(0, 2)}, true);
    f.Line(G(0, 2), G(0, 3.2));
    f.ArcThrough(G(0, 3.2), G(1.3, 4.5), G(0, 5.6));
    return f;
}

Figure PotPlant() {
    Figure f;
    f.Poly({G(-2.5, -5), G(2.5, -5), G(3, -1), G(0, -1), G(-3, -1)}, true);
    f.Poly({G(0, -1), G(0, 1.5), G(0, 3), G(0, 4.5)}, false);
    f.Poly({G(0, 1.5), G(2.8, 3), G(2, 0.8)}, true);
    f.Poly({G(0, 3), G(-2.8, 4.5), G(-2, 2.3)}, true);
    return f;
}

Figure Spoon() {
    Figure f;
    f.Circle(G(0, 3), 2 * U, 4, 90);
    f.Line(G(0, 1), G(0, -6));
    return f;
}

Figure Schooner() {
    Figure f;
    f.Poly({G(-5, 0), G(0, 0), G(5, 0), G(3.5, -2), G(-3.5, -2)}, true);
    // The stroke returns to (0, 1) and crosses to the second sail, so that point has four lines
    // and the odd ones are the mast's two ends.
    f.Poly({G(0, 0), G(0, 1), G(0, 6), G(4, 1), G(0, 1), G(-3, 1), G(0, 6)}, false);
    return f;
}

Figure Watch() {
    Figure f;
    const double r = 3 * U;
    f.Circle(G(0, 0), r, 6, 0);
    f.Poly({Polar(r, 60), G(1.5, 5.5), G(-1.5, 5.5), Polar(r, 120)}, false);
    f.Poly({Polar(r, 240), G(-1.5, -5.5), G(1.5, -5.5), Polar(r, 300)}, false);
    // Ends at 60 and 300 degrees, where the straps already join, and so makes those points even.
    // The strap joints at 120 and 240 degrees stay odd.
    f.Poly({Polar(r, 60), G(0, 0), Polar(r, 300)}, false);
    return f;
}

Figure Target() {
    Figure f;
    for (double r : {1.0, 2.5, 4.0}) f.Circle(G(0, 0), r * U, 4, 0);
    // Names both crossings of each ring, at plus and minus 1, 2.5 and 4. The inner crossings have
    // four lines; the outermost two have three.
    f.Poly({G(-4, 0), G(-2.5, 0), G(-1, 0), G(0, 0), G(1, 0), G(2.5, 0), G(4, 0)}, false);
    return f;
}

Figure Signpost() {
    Figure f;
    f.Line(G(0, -5), G(0, 5));
    f.Poly({G(-3, 2.5), G(3, 2.5), G(4, 3.25), G(3, 4), G(-3, 4)}, true);
    f.Poly({G(4, 0), G(-3, 0), G(-4, 0.75), G(-3, 1.5), G(4, 1.5)}, true);
    return f;
}

Figure Tram() {
    Figure f;
    for (double x : {-3.5, 3.5}) f.Circle(G(x, -1), 1 * U, 4, 0), f.Point(G(x, -1));
    f.Poly({G(-6, -1), G(6, -1), G(6, 3), G(-6, 3)}, true);
    f.Poly({G(0, 3), G(-1, 4), G(0, 5), G(1, 4)}, true);
    // Divides the car from floor to roof. The floor end has three lines and the roof end five,
    // counting the two of the diamond above it.
    f.Line(G(0, -1), G(0, 3));
    return f;
}

}  // namespace

// The drawing functions are private to this file, so a new one can be reached only once it has an
// entry here. The list is built on the first call and lives until the program ends, so the
// returned reference stays valid.
const std::vector<Drawing>& ThingDrawings() {
    static const std::vector<Drawing> all = {
        {"Bicycle", Bicycle},
        {"Hot-air balloon", HotAirBalloon},
        {"Submarine", Submarine},
        {"Flying saucer", Ufo},
        {"Lighthouse", Lighthouse},
        {"Pagoda", Pagoda},
        {"Tent", Tent},
        {"Pyramid", Pyramid},
        {"Kennel", Kennel},
        {"Mug", Mug},
        {"Scissors", Scissors},
        {"Clock", Clock},
        {"Top hat", TopHat},
        {"T-shirt", TShirt},
        {"Dress", Dress},
        {"Boot", Boot},
        {"Hammer", Hammer},
        {"Wrench", Wrench},
        {"Shovel", Shovel},
        {"Guitar", Guitar},
        {"Music note", MusicNote},
        {"Camera", Camera},
        {"Medal", Medal},
        {"Cherries", Cherries},
        {"Lollipop", Lollipop},
        {"Cake", Cake},
        {"Chest", Chest},
        {"Door", Door},
        {"Sofa", Sofa},
        {"Tipi", Tipi},
        {"Stairs", Stairs},
        {"Yacht", Yacht},
        {"Traffic light", TrafficLight},
        {"Sweet", Candy},
        {"Racket", Racket},
        {"Hanger", Hanger},
        {"Pot plant", PotPlant},
        {"Spoon", Spoon},
        {"Schooner", Schooner},
        {"Watch", Watch},
        {"Target", Target},
        {"Signpost", Signpost},
        {"Tram", Tram},
    };
    return all;
}

}  // namespace unbroken::leveltool
