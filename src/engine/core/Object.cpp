/*
 * Gives each object a unique id and an anchor that outlives it while handles hold on, and passes
 * destroy requests to the running engine's world.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId.fetch_add(1)), anchor_(std::make_shared<detail::Anchor>())
{
    anchor_->target = this;
}

Object::~Object()
{
    anchor_->target = nullptr;
}

void Object::destroy(Object* target)
{
    if (target)
        Engine::current().world().destroy(*target);
}

} // namespace engine
