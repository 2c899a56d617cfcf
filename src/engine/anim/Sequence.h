#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"

namespace engine {

// Tweens on one timeline. append places a tween after everything so far,
// join runs it alongside the last appended one, insert places it at a
// time; intervals and callbacks take their place the same way. The tweens
// of a sequence are advanced by it alone. Killing the sequence kills the
// tweens still running in it.
class Sequence : public Tween {
public:
    Sequence();

    Sequence& append(const std::shared_ptr<Tween>& tween);
    Sequence& join(const std::shared_ptr<Tween>& tween);
    Sequence& insert(float atTime, const std::shared_ptr<Tween>& tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);

    float totalDuration() const override { return delay_ + length_; }
    bool advance(float deltaTime) override;

protected:
    void jumpToEnd() override;
    void finish(bool completed) override;

private:
    struct Entry {
        float start;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool done = false;
    };
    void add(float start, const std::shared_ptr<Tween>& tween);

    std::vector<Entry> entries_;
    float length_ = 0.0f;
    float lastAppendStart_ = 0.0f;
};

} // namespace engine
