// Random and greedy players, the trap count along the solution, and the formula that combines
// them.
#include "core/figure/Grade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "core/BaseLevel.h"
#include "core/ControlPoint.h"
#include "core/GameLine.h"
#include "core/figure/Loaded.h"
#include "core/figure/Trace.h"
#include "engine/Node.h"

namespace unbroken::figures {

namespace {

// Walks the search may take to tell whether a stroke can still finish; an untold case is not
// counted as a wrong choice.
constexpr long WrongChoiceBudget = 20000;

std::vector<int> PathFromHint(BaseLevel& level, const Trace& trace) {
    std::vector<int> path;
    for (const auto& node : level.hintOrder) {
        ControlPoint* point = level.GetControlPointByTransform(node.Get());
        const auto& anchors = trace.anchors();
        const auto found = std::find(anchors.begin(), anchors.end(), point);
        if (found == anchors.end()) return {};
        path.push_back(static_cast<int>(found - anchors.begin()));
    }
    return path;
}

// The way `edge` leaves its point: towards its first control point, seen `stray` units to one
// side, as an eye judging a line a finger's width off it.
engine::Vec3 Leaving(const Trace& trace, int edge, double stray) {
    const Trace::Edge& e = trace.edge(edge);
    const engine::Vec3 from = trace.anchors()[e.from]->node().localPosition();
    const engine::Vec3 along = e.first->node().localPosition() - from;
    const engine::Vec3 side{-along.y, along.x, 0};
    const float length = along.Length();
    if (length <= 0) return {};
    return (along + side * static_cast<float>(stray / length)) / length;
}

// The edge the stroke arrived by, seen from the current point (its other direction).
int BackEdge(const Trace& trace, int arrived) {
    const Trace::Edge& e = trace.edge(arrived);
    for (int back : trace.edgesAt(e.to))
        if (trace.edge(back).line == e.line && trace.edge(back).to == e.from) return back;
    return -1;
}

// What a greedy player does at a point where the rules leave a choice: go on straightest, or
// take the line nearest the one it came in by, on either side, as a player who keeps the
// stroke from crossing itself does.
enum class Habit { Straight, Sharp };

// A player who plans one line ahead: of the lines the rules allow, one after which a line is
// still left to take (when there is such a one), and of those the one its habit picks as the eye
// judges the ways with a stray. Where nothing came in yet, any of them. True when the player
// traces every line.
bool GreedyPlayer(Trace& trace, int start, Habit habit, Choices& choose) {
    trace.Begin(start);
    int arrived = -1;
    for (;;) {
        const std::vector<int> legal = trace.LegalMoves();
        if (legal.empty()) break;
        std::vector<int> open;
        for (int e : legal) {
            if (!trace.Walk(e)) continue;
            if (trace.done() || !trace.LegalMoves().empty()) open.push_back(e);
            trace.Undo();
        }
        const std::vector<int>& choices = open.empty() ? legal : open;
        int pick = choices[choose.PickIndex(choices.size())];
        if (const int back = arrived < 0 ? -1 : BackEdge(trace, arrived); back >= 0) {
            const engine::Vec3 behind = Leaving(trace, back, 0);
            double best = -1e9;
            for (int e : choices) {
                const engine::Vec3 out = Leaving(trace, e, choose.Uniform(-GreedyStray, GreedyStray));
                // The angle between the line behind and this one, 0 to pi.
                const double turn = std::abs(std::atan2(behind.x * out.y - behind.y * out.x,
                                                        engine::Vec3::Dot(behind, out)));
                const double value = habit == Habit::Straight ? turn : -turn;
                if (value > best) best = value, pick = e;
            }
        }
        if (!trace.Walk(pick)) break;
        arrived = pick;
    }
    return trace.done();
}

// The edge from the current point to `to` that is still untraced.
int EdgeTo(Trace& trace, int to) {
    for (int e : trace.edgesAt(trace.current()))
        if (!trace.used(e) && trace.edge(e).to == to) return e;
    return -1;
}

}  // namespace

Grade Measure(Loaded& loaded, std::vector<int> path, int trials, uint32_t seed,
              Choices::Kind kind) {
    BaseLevel& level = loaded.level();
    Trace trace(level);
    Grade g;
    g.lines = trace.lineCount();
    int odd = 0;
    for (size_t a = 0; a < trace.anchors().size(); ++a) {
        const int degree = trace.Degree(static_cast<int>(a));
        odd += degree % 2;
        if (degree >= 4) ++g.junctions;
    }
    g.forcedStart = odd == 2;
    for (GameLine* line : level.gameLines())
        if (line->gameLineType == GameLine::GameLineTypes::CirclePart) g.arcs = true;

    // A player who starts anywhere and then takes any line the rules allow.
    std::mt19937 random(seed);
    Choices choose(random, kind);
    int finished = 0;
    const int anchors = static_cast<int>(trace.anchors().size());
    for (int t = 0; t < trials && anchors > 0; ++t) {
        trace.Begin(choose.Pick(0, anchors - 1));
        for (;;) {
            const std::vector<int> legal = trace.LegalMoves();
            if (legal.empty()) break;
            trace.Walk(legal[choose.PickIndex(legal.size())]);
        }
        if (trace.done()) ++finished;
    }
    g.players = trials;
    g.finishShare = trials > 0 ? static_cast<double>(finished) / trials : 0;

    std::mt19937 greedyRandom(seed + 1);
    Choices greedyChoose(greedyRandom, kind);
    const int greedyTrials = trials / (PlayerTrials / GreedyTrials);
    int greedyFinished = 0;
    for (int t = 0; t < greedyTrials && anchors > 0; ++t)
        greedyFinished += GreedyPlayer(trace, greedyChoose.Pick(0, anchors - 1),
                                       static_cast<Habit>(t % 2), greedyChoose);
    g.greedyPlayers = greedyTrials;
    g.greedyShare = greedyTrials > 0 ? static_cast<double>(greedyFinished) / greedyTrials : 0;

    // Along the solution: every other legal move that strands the rest is a trap.
    if (path.empty()) path = PathFromHint(level, trace);
    if (!path.empty()) {
        trace.Begin(path.front());
        for (size_t k = 1; k < path.size(); ++k) {
            const int taken = EdgeTo(trace, path[k]);
            if (taken < 0) break;
            for (int e : trace.LegalMoves()) {
                if (e == taken) continue;
                if (trace.CutsInTwo(e)) {
                    ++g.traps;
                    ++g.wrongChoices;
                    continue;
                }
                // A move that keeps the rest in one piece can still lose the level: the stroke
                // later meets only lines that cross it, or a dead end.
                trace.Walk(e);
                if (trace.Finishable(WrongChoiceBudget) == false) ++g.wrongChoices;
                trace.Undo();
            }
            if (!trace.Walk(taken)) break;
        }
    }
    trace.Reset();
    Score(g);
    return g;
}

void Score(Grade& g) {
    // Bits of luck a random player needs, with one success and one failure assumed so that
    // neither all nor none finishing is infinitely certain.
    const double share = (g.finishShare * g.players + 1) / (g.players + 2);
    const double luck = -std::log2(share);
    const double greedyShare = (g.greedyShare * g.greedyPlayers + 1) / (g.greedyPlayers + 2);
    const double greedyLuck = -std::log2(greedyShare);
    g.score = 0.5 * luck + 0.5 * greedyLuck + 0.35 * std::min(g.junctions, 8) + 0.45 * std::min(g.traps, 8) +
              0.3 * std::min(g.wrongChoices - g.traps, 10) + 0.05 * g.lines +
              (g.forcedStart ? 0.4 : 0.0);
    // The hardest figures score about 15; that is grade 10.
    g.rating = 1 + 0.62 * g.score;
    g.grade = std::clamp(static_cast<int>(std::lround(g.rating)), 1, 10);
}

std::string Describe(const Grade& g) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "finish %.3f, greedy %.3f, forced start %s, junctions %d, traps %d, "
                  "wrong choices %d, lines %d%s, score %.2f, grade %d",
                  g.finishShare, g.greedyShare, g.forcedStart ? "yes" : "no", g.junctions, g.traps, g.wrongChoices,
                  g.lines, g.arcs ? ", arcs" : "", g.score, g.grade);
    return text;
}

}  // namespace unbroken::figures
