// Plays levels by their own solution through the real tracing with a synthetic finger, as a
// player would: it waits for the game to place a level, drags along the solution path, lifts,
// waits for the completion report and moves on with the next-level button. Used by
// `--headless --autoplay N` to prove that the shipped levels can be finished without a mistake.
#pragma once

#include <ostream>

#include "engine/Object.h"

namespace unbroken {

class HeadlessBackend;
class BaseLevel;
class GameController;

class Autoplay {
  public:
    // World units per second of the synthetic finger.
    static constexpr float FingerSpeed = 480;

    explicit Autoplay(HeadlessBackend& backend) : _backend(backend) {}

    // Plays `count` levels in a row, one line per level on `out`; true when every level was
    // completed without a mistake.
    bool Run(int count, std::ostream& out);

  private:
    // Waits until the controller holds a level that has built its graph.
    BaseLevel* WaitForLevel(const engine::Ref<BaseLevel>& previous, int maxFrames);
    bool PlayLevel(BaseLevel& level, int& mistakes);
    // Closes an advertisement that came up as the level started, as a player does before
    // tracing; the ad's cover takes every press meant for the figure below.
    void CloseAdvertisement();
    // Asks the game for the next level the way the player does.
    void RequestNextLevel(GameController& controller);
    void EnterGame();

    HeadlessBackend& _backend;
};

}  // namespace unbroken
