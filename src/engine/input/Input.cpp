/*
 * Queues mouse and touch reports as they arrive and folds them, once per frame, into a single
 * shared state that the reading functions query. The reporting calls append to the queue and, in
 * the same call, pass pointer input on to the EventSystem, so UI hears an event before the polled
 * state shows it. beginFrame() ages the touches, clears the one-frame flags and then replays the
 * queue in order. Until the next beginFrame() or a reset(), button, touch and mouse readings stay
 * the same for every reader.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/GyroscopeSource.h"
#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// Sizes the three button arrays and bounds validButton(), so the accepted range and the storage
// change together.
constexpr int kButtons = 3;
constexpr float kAxisSensitivity = 0.1f;

// One queued report. `id` is a button index for MouseDown and MouseUp, a finger id for the touch
// kinds, and an unused 0 for MouseMove.
struct Reported {
    enum class Kind { MouseMove, MouseDown, MouseUp, TouchDown, TouchMove, TouchUp } kind;
    int id;
    glm::vec2 position;
};

struct State {
    std::deque<Reported> reported;
    std::vector<Touch> touches;
    glm::vec2 mouse{0.0f};
    // The mouse position before this frame's reports are applied; mouseDelta is measured from it,
    // so several moves in one frame add up to their net movement.
    glm::vec2 mouseAtFrameStart{0.0f};
    glm::vec2 mouseDelta{0.0f};
    std::array<bool, kButtons> held{};
    std::array<bool, kButtons> pressedThisFrame{};
    std::array<bool, kButtons> releasedThisFrame{};
    // Not owned. It has to stay valid while set, because gyroscopeAttitude() calls through it.
    GyroscopeSource* gyroscope = nullptr;
    bool gyroscopeEnabled = false;
};

// Built on the first call and shared by all the functions here; nothing locks it.
State& state()
{
    static State s;
    return s;
}

bool validButton(int button)
{
    return button >= 0 && button < kButtons;
}

// Finds the finger's touch that is still down. Ended and Canceled entries stay in the list until
// the next beginFrame(), so skipping them lets a finger that lifts and lands again within one
// frame start a second entry instead of reviving the old one.
Touch* touchOf(int fingerId)
{
    auto& touches = state().touches;
    auto found = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) {
        return t.fingerId == fingerId && t.phase != Touch::Phase::Ended && t.phase != Touch::Phase::Canceled;
    });
    return found == touches.end() ? nullptr : &*found;
}

void beginTouch(int fingerId, glm::vec2 position)
{
    // A second down for a finger already down only moves it: no duplicate entry, no new Began, and
    // the jump is not added to deltaPosition.
    if (Touch* existing = touchOf(fingerId)) {
        existing->position = position;
        return;
    }
    state().touches.push_back({fingerId, position, {0.0f, 0.0f}, Touch::Phase::Began});
}

void moveTouch(int fingerId, glm::vec2 position)
{
    if (Touch* touch = touchOf(fingerId)) {
        // Adds up, since several moves can arrive in one frame: from x 10 to 14 and then to 20
        // gives a delta of 4 + 6 = 10.
        touch->deltaPosition += position - touch->position;
        touch->position = position;
        // A touch that starts and moves in the same frame keeps Began, otherwise readers would
        // miss its start.
        if (touch->phase != Touch::Phase::Began)
            touch->phase = Touch::Phase::Moved;
    }
}

void endTouch(int fingerId, glm::vec2 position)
{
    if (Touch* touch = touchOf(fingerId)) {
        touch->deltaPosition += position - touch->position;
        touch->position = position;
        // Replaces even Began, so a tap that starts and lifts within one frame is seen once, as
        // Ended.
        touch->phase = Touch::Phase::Ended;
    }
}

void apply(const Reported& event)
{
    State& s = state();
    switch (event.kind) {
    case Reported::Kind::MouseMove:
        s.mouse = event.position;
        // Hovering makes no touch; touch 0 follows the mouse only while the left button is held.
        if (s.held[0])
            moveTouch(0, event.position);
        break;
    case Reported::Kind::MouseDown:
        s.mouse = event.position;
        // Indexes without a check: mouseDown() and mouseUp() reject invalid buttons before
        // queueing them.
        s.held[event.id] = true;
        s.pressedThisFrame[event.id] = true;
        if (event.id == 0)
            beginTouch(0, event.position);
        break;
    case Reported::Kind::MouseUp:
        s.mouse = event.position;
        // The pressed flag is left alone, so a click that fits in one frame reads as both down and
        // up, with the button no longer held.
        s.held[event.id] = false;
        s.releasedThisFrame[event.id] = true;
        if (event.id == 0)
            endTouch(0, event.position);
        break;
    case Reported::Kind::TouchDown:
        beginTouch(event.id, event.position);
        break;
    case Reported::Kind::TouchMove:
        moveTouch(event.id, event.position);
        break;
    case Reported::Kind::TouchUp:
        endTouch(event.id, event.position);
        break;
    }
}

void report(Reported::Kind kind, int id, glm::vec2 position)
{
    state().reported.push_back({kind, id, position});
}

} // namespace

void Input::install(Engine& engine)
{
    reset();
    engine.addHook(Engine::Hook::Input, "device input", [] { beginFrame(); });
}

void Input::reset()
{
    // The source survives a reset because its owner set it, while the enabled flag goes back to
    // false with the rest of the state.
    GyroscopeSource* gyroscope = state().gyroscope;
    state() = State{};
    state().gyroscope = gyroscope;
}

void Input::mouseMove(glm::vec2 position)
{
    report(Reported::Kind::MouseMove, 0, position);
    EventSystem::pointerMove(0, position);
}

void Input::mouseDown(int button, glm::vec2 position)
{
    if (!validButton(button))
        return;
    report(Reported::Kind::MouseDown, button, position);
    if (button == 0)
        EventSystem::pointerDown(0, position);
}

void Input::mouseUp(int button, glm::vec2 position)
{
    if (!validButton(button))
        return;
    report(Reported::Kind::MouseUp, button, position);
    if (button == 0)
        EventSystem::pointerUp(0, position);
}

void Input::touchDown(int fingerId, glm::vec2 position)
{
    report(Reported::Kind::TouchDown, fingerId, position);
    EventSystem::pointerDown(fingerId, position);
}

void Input::touchMove(int fingerId, glm::vec2 position)
{
    report(Reported::Kind::TouchMove, fingerId, position);
    EventSystem::pointerMove(fingerId, position);
}

void Input::touchUp(int fingerId, glm::vec2 position)
{
    report(Reported::Kind::TouchUp, fingerId, position);
    EventSystem::pointerUp(fingerId, position);
}

void Input::beginFrame()
{
    State& s = state();
    // Has to come before the replay: touches that ended last frame have been visible for their one
    // frame, while those ending in this replay must stay until the next call.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled;
    });
    for (Touch& touch : s.touches) {
        // Default for a finger without a report this frame; a queued move turns it into Moved.
        touch.phase = Touch::Phase::Stationary;
        touch.deltaPosition = {0.0f, 0.0f};
    }
    s.pressedThisFrame.fill(false);
    s.releasedThisFrame.fill(false);
    // Taken after the previous frame's events and before this frame's, which makes mouseDelta
    // cover just this replay.
    s.mouseAtFrameStart = s.mouse;
    while (!s.reported.empty()) {
        apply(s.reported.front());
        s.reported.pop_front();
    }
    s.mouseDelta = s.mouse - s.mouseAtFrameStart;
}

int Input::touchCount()
{
    return static_cast<int>(state().touches.size());
}

Touch Input::getTouch(int index)
{
    const auto& touches = state().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::error("Input: no touch " + std::to_string(index));
        return {};
    }
    return touches[index];
}

const std::vector<Touch>& Input::touches()
{
    // Refers to the live list, which beginFrame() and reset() change; copy it to keep a frame's
    // touches.
    return state().touches;
}

glm::vec2 Input::mousePosition()
{
    return state().mouse;
}

bool Input::getMouseButton(int button)
{
    return validButton(button) && state().held[button];
}

bool Input::getMouseButtonDown(int button)
{
    return validButton(button) && state().pressedThisFrame[button];
}

bool Input::getMouseButtonUp(int button)
{
    return validButton(button) && state().releasedThisFrame[button];
}

float Input::getAxis(std::string_view name)
{
    // With the sensitivity of 0.1, a move from x 100 to 120 in one frame reads as 2.0.
    if (name == "Mouse X")
        return state().mouseDelta.x * kAxisSensitivity;
    if (name == "Mouse Y")
        return state().mouseDelta.y * kAxisSensitivity;
    Log::error("Input: no axis named \"" + std::string(name) + "\"");
    return 0.0f;
}

bool Input::gyroscopeSupported()
{
    return state().gyroscope != nullptr;
}

glm::quat Input::gyroscopeAttitude()
{
    const State& s = state();
    // Without a source, or while disabled, this is the identity rotation (w = 1).
    if (!s.gyroscope || !s.gyroscopeEnabled)
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return s.gyroscope->attitude();
}

bool Input::gyroscopeEnabled()
{
    return state().gyroscopeEnabled && state().gyroscope;
}

void Input::setGyroscopeEnabled(bool enabled)
{
    state().gyroscopeEnabled = enabled;
}

void Input::setGyroscopeSource(GyroscopeSource* source)
{
    state().gyroscope = source;
}

} // namespace engine
