// Difficulty measured under the game's rules: how many simulated random and greedy players
// finish, a forced start, big junctions, bridge traps and the number of lines, combined into a
// grade from 1 to 10 (the formula and its reasons are in docs/levels.md).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/figure/Choices.h"

namespace unbroken::figures {

struct Loaded;

struct Grade {
    double finishShare = 0;    // of the random players
    int players = 0;           // how many played
    double greedyShare = 0;    // of the greedy players
    int greedyPlayers = 0;     // how many played
    bool forcedStart = false;  // exactly two odd points
    int junctions = 0;         // figure points where four or more lines meet
    int traps = 0;             // moves along the solution that would cut the rest in two
    int wrongChoices = 0;      // moves along the solution after which no stroke can finish
    int lines = 0;
    bool arcs = false;
    double score = 0;
    double rating = 1;  // the grade before rounding
    int grade = 1;
};

constexpr int PlayerTrials = 300;
constexpr uint32_t PlayerSeed = 20261223;
// Greedy players are fewer: each looks one line ahead at every choice.
constexpr int GreedyTrials = 100;
// How far sideways, in figure units, a greedy player's eye strays when it judges which way a
// line leaves a point: as far as the finger check's widest swing.
constexpr double GreedyStray = 20;

// `path` is the solution as anchors of a Trace over the level; empty takes it from hintOrder.
// The players choose as `kind` says: the game's own figures are graded the same everywhere.
// `trials` random players play, and a third as many greedy ones.
Grade Measure(Loaded& loaded, std::vector<int> path = {}, int trials = PlayerTrials,
              uint32_t seed = PlayerSeed, Choices::Kind kind = Choices::Kind::Library);

// The grade of a set of measurements.
void Score(Grade& grade);

std::string Describe(const Grade& grade);

}  // namespace unbroken::figures
