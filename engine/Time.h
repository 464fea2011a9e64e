// The game clock: seconds since start, the last frame's length and the frame count.
#pragma once

namespace engine {

struct Time {
    double time = 0;      // game clock in seconds
    float deltaTime = 0;  // length of the last frame
    long frameCount = 0;  // frames begun so far
    double realtimeSinceStartup = 0;
};

}  // namespace engine
