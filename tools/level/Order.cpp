// The lessons are chosen first; the rest are sorted by grade, with the rests drawn evenly from
// the easier part so the curve keeps rising between them.
#include "tools/level/Order.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace unbroken::leveltool {

namespace {

// Levels of one generated family look alike even when their shapes differ, so neighbours come
// from different families wherever the grade allows; each drawing is a kind of its own.
bool SameKind(const Graded& a, const Graded& b) {
    return a.family == b.family && (a.family != "drawing" || a.shape == b.shape);
}

// How far down the line the order looks for a level of another family, and for one that is no
// near relative of the levels just placed.
constexpr size_t LookAhead = 12;
constexpr size_t RelativeLookAhead = 120;

}  // namespace

std::vector<int> PlayOrder(const std::vector<Graded>& levels) {
    std::vector<bool> placed(levels.size(), false);
    std::vector<int> order;
    std::vector<const Graded*> chosen;
    std::map<std::string, int> lastRelative;  // the last position of each family form
    auto place = [&](size_t i) {
        placed[i] = true;
        if (!levels[i].relatives.empty())
            lastRelative[levels[i].relatives] = static_cast<int>(order.size());
        order.push_back(levels[i].number);
        chosen.push_back(&levels[i]);
    };
    // True when `g` at the next position would stand too close to a near relative.
    auto tooClose = [&](const Graded& g) {
        if (g.relatives.empty()) return false;
        const auto last = lastRelative.find(g.relatives);
        return last != lastRelative.end() &&
               static_cast<int>(order.size()) - last->second < FamilyDistance;
    };
    // The first ten teach one thing at a time, two levels each: plain loops, a forced start,
    // a junction, an arc, a trap. A lesson's level has its own feature and none of the later ones.
    auto stage = [](const Grade& g) {
        if (g.traps > 0) return 4;
        if (g.arcs) return 3;
        if (g.junctions > 0) return 2;
        if (g.forcedStart) return 1;
        return 0;
    };
    auto has = [](const Grade& g, int s) {
        return s == 0 || (s == 1 && g.forcedStart) || (s == 2 && g.junctions > 0) ||
               (s == 3 && g.arcs) || (s == 4 && g.traps > 0);
    };
    for (int lesson = 0; lesson < 10; ++lesson) {
        const int s = lesson / 2;
        int best = -1;
        // A level made to show a rule opens the lessons on it.
        for (size_t i = 0; i < levels.size() && best < 0 && lesson % 2 == 0; ++i)
            if (!placed[i] && levels[i].lesson && stage(levels[i].grade) == s)
                best = static_cast<int>(i);
        // Without an easy level for the lesson, an easy one on what came before.
        for (bool review : {false, true})
            for (size_t i = 0; i < levels.size() && best < 0; ++i) {
                const Grade& g = levels[i].grade;
                const bool fits = review ? stage(g) <= s : stage(g) == s && has(g, s);
                if (placed[i] || g.grade > 2 || !fits) continue;
                if (!chosen.empty() && SameKind(*chosen.back(), levels[i])) continue;
                // The easiest of those that qualify.
                int pick = static_cast<int>(i);
                for (size_t j = i + 1; j < levels.size(); ++j) {
                    const Grade& h = levels[j].grade;
                    const bool also = review ? stage(h) <= s : stage(h) == s && has(h, s);
                    if (!placed[j] && h.grade <= 2 && also && h.score < levels[pick].grade.score &&
                        (chosen.empty() || !SameKind(*chosen.back(), levels[j])))
                        pick = static_cast<int>(j);
                }
                best = pick;
            }
        if (best >= 0) place(best);
    }
    // The rest rise with their grade; every fifth is a rest, taken from the easier part of
    // the set so it is easier than the levels round it.
    std::vector<size_t> rest;
    for (size_t i = 0; i < levels.size(); ++i)
        if (!placed[i]) rest.push_back(i);
    std::stable_sort(rest.begin(), rest.end(), [&](size_t a, size_t b) {
        return levels[a].grade.rating < levels[b].grade.rating;
    });
    size_t rests = 0;
    for (size_t position = order.size(); position < levels.size(); ++position)
        rests += position % 5 == 4;
    // The rests come from the easiest three tenths, so the easy levels they take do not hold the
    // main line back at the start.
    std::vector<size_t> easy, main;
    const double spread = rest.empty() ? 0 : 0.3 * rest.size() / std::max<size_t>(1, rests);
    for (size_t k = 0, next = 0; k < rest.size(); ++k) {
        if (next < rests && k == static_cast<size_t>(next * spread)) {
            easy.push_back(rest[k]);
            ++next;
        } else {
            main.push_back(rest[k]);
        }
    }
    while (!easy.empty() || !main.empty()) {
        const bool restHere = order.size() % 5 == 4 && !easy.empty();
        std::vector<size_t>& first = restHere || main.empty() ? easy : main;
        std::vector<size_t>& second = &first == &easy ? main : easy;
        // The next in line that is no near relative of the last few, preferring among the
        // first of those one that is not of its neighbour's family; from the other line when
        // this one has none.
        auto fitting = [&](const std::vector<size_t>& from) {
            std::vector<size_t> fits;
            for (size_t k = 0;
                 k < std::min(from.size(), RelativeLookAhead) && fits.size() < LookAhead; ++k)
                if (!tooClose(levels[from[k]])) fits.push_back(k);
            return fits;
        };
        std::vector<size_t> fits = fitting(first);
        std::vector<size_t>& from = fits.empty() && !fitting(second).empty() ? second : first;
        if (&from == &second) fits = fitting(second);
        size_t pick = fits.empty() ? 0 : fits.front();
        for (size_t k : fits)
            if (chosen.empty() || !SameKind(*chosen.back(), levels[from[k]])) {
                pick = k;
                break;
            }
        place(from[pick]);
        from.erase(from.begin() + static_cast<long>(pick));
    }
    return order;
}

std::string CurveSvg(const std::vector<Graded>& levels, const std::vector<int>& order) {
    std::map<int, const Grade*> gradeOf;
    for (const Graded& g : levels) gradeOf[g.number] = &g.grade;
    constexpr double W = 900, H = 300, Left = 40, Right = 40, Bottom = 30, Top = 15;
    const double step = (W - Left - Right) / std::max<size_t>(1, order.size() - 1);
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H
        << "\" font-family=\"sans-serif\" font-size=\"11\">\n"
        << "  <rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    auto y = [&](double grade) { return H - Bottom - (grade - 1) * (H - Bottom - Top) / 9; };
    // The greedy players' share on the right-hand scale: none at grade 1's line, all at 10's.
    auto yShare = [&](double share) { return y(1 + 9 * share); };
    for (int g = 1; g <= 10; ++g)
        svg << "  <line x1=\"" << Left << "\" x2=\"" << W - Right << "\" y1=\"" << y(g)
            << "\" y2=\"" << y(g) << "\" stroke=\"#e0e4ea\"/><text x=\"" << Left - 18 << "\" y=\""
            << y(g) + 4 << "\">" << g << "</text>\n";
    for (int percent : {0, 50, 100})
        svg << "  <text x=\"" << W - Right + 6 << "\" y=\"" << yShare(percent / 100.0) + 4
            << "\" fill=\"#d9822b\">" << percent << "%</text>\n";
    for (size_t p = 0; p < order.size(); p += 50)
        svg << "  <text x=\"" << Left + p * step << "\" y=\"" << H - 10 << "\">" << p + 1
            << "</text>\n";
    svg << "  <polyline fill=\"none\" stroke=\"#2bb673\" stroke-width=\"1.5\" points=\"";
    for (size_t p = 0; p < order.size(); ++p)
        svg << Left + p * step << "," << y(gradeOf[order[p]]->grade) << " ";
    // The mean over ten positions, centred, so the line shows the trend rather than each level.
    svg << "\"/>\n  <polyline fill=\"none\" stroke=\"#d9822b\" stroke-width=\"1.5\" points=\"";
    for (size_t p = 0; p < order.size(); ++p) {
        const size_t from = p < 5 ? 0 : p - 5, to = std::min(order.size(), p + 5);
        double sum = 0;
        for (size_t q = from; q < to; ++q) sum += gradeOf[order[q]]->greedyShare;
        svg << Left + p * step << "," << yShare(sum / static_cast<double>(to - from)) << " ";
    }
    svg << "\"/>\n  <text x=\"" << Left << "\" y=\"12\"><tspan fill=\"#2bb673\">grade by play "
        << "position</tspan>  <tspan fill=\"#d9822b\">greedy players who finish (mean of "
        << "ten)</tspan></text>\n</svg>\n";
    return svg.str();
}

}  // namespace unbroken::leveltool
