#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

// A component that writes every callback it gets into one shared journal as
// "<label>.<callback>", and can run an extra action inside any callback.
class Recorder : public engine::Component {
public:
    static std::vector<std::string>& journal();

    std::string label = "recorder";
    std::function<void(Recorder&, const std::string&)> onEvent;

    static void describe(engine::ComponentType::Builder<Recorder>& type)
    {
        type.field("label", &Recorder::label);
        type.method("ping", &Recorder::ping);
    }

    void ping() { note("ping"); }
    void note(const std::string& event);

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void onTriggerEnter2D(const engine::ObjectHandle& other) override { note("triggerEnter:" + other->name()); }
};

// A Recorder type that runs earlier than the default order; its table
// declares the base's members again.
class EarlyRecorder : public Recorder {
public:
    static void describe(engine::ComponentType::Builder<EarlyRecorder>& type)
    {
        type.field("label", &EarlyRecorder::label).method("ping", &EarlyRecorder::ping);
    }
};
