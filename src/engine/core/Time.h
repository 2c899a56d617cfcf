#pragma once

namespace engine {

// Game time of the running engine (Engine::current()), advanced only by
// Engine::step, so tests step it by hand. Values are those of the frame
// being run; outside an engine they are 0.
class Time {
public:
    // Seconds since the previous frame.
    static float deltaTime();
    // Seconds of game time since the engine started (at the start of this frame).
    static float time();
    // The same in double precision, for comparisons that must not drift.
    static double timeAsDouble();
    // Frames started so far; 1 during the first frame.
    static long frameCount();
    // The length of one fixed step (0.02 s unless changed).
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
};

} // namespace engine
