#pragma once

namespace pobbin {

class Engine;

// What a platform backend provides to the engine. The headless backend steps frames with a fixed
// step and draws nothing; the window backend paces frames to the display and draws the scenes.
class Backend {
public:
    virtual ~Backend() = default;
    // Seconds of real time that the next frame covers; may block to pace frames.
    virtual float NextFrameDelta() = 0;
    // Reads the platform's events into the input model. False when the platform asks to quit.
    virtual bool PollInput() { return true; }
    // Draws the loaded scenes.
    virtual void Render(Engine& /*engine*/) {}
};

}  // namespace pobbin
