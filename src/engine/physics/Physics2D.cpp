/*
 * Finds overlapping pairs of 2D colliders on each fixed step and reports the changes since the
 * step before. step() gathers the live colliders in id order, builds the new set of pairs, and
 * compares it with the stored set to send exits and then enters. The stored set is the one piece
 * of state carried between steps, and its keys match only because both sets order a pair's ids in
 * the same way.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ContactEvents.h"

namespace engine {

namespace {

// Accepts null, so the result of a failed cast can be passed straight in.
bool live(const BoxCollider2D* collider)
{
    return collider && collider->isActiveAndEnabled() && !collider->pendingDestroy();
}

// Tells every component of `object` that `other` entered or left it.
void notify(const ObjectHandle& object, const ObjectHandle& other, bool entered)
{
    ContactEvents::send(object, [&other, entered](Component& component) {
        if (entered)
            component.sendTriggerEnter2D(other);
        else
            component.sendTriggerExit2D(other);
    });
}

// Collects the live colliders of every loaded scene and the kept objects.
std::vector<BoxCollider2D*> liveColliders()
{
    std::vector<BoxCollider2D*> found;
    for (Component* component : Engine::current().world().activeComponents()) {
        if (auto* collider = dynamic_cast<BoxCollider2D*>(component); live(collider))
            found.push_back(collider);
    }
    // Puts the lower id first in every pair key. Without it one pair could be (3, 7) in one step
    // and (7, 3) in the next, and would look like an exit plus an enter.
    std::sort(found.begin(), found.end(),
              [](const BoxCollider2D* a, const BoxCollider2D* b) { return a->instanceId() < b->instanceId(); });
    return found;
}

} // namespace

std::map<std::pair<std::uint64_t, std::uint64_t>, Physics2D::Contact>& Physics2D::contacts()
{
    static std::map<std::pair<std::uint64_t, std::uint64_t>, Contact> current;
    return current;
}

void Physics2D::registerComponents(ComponentRegistry& registry)
{
    registry.add<BoxCollider2D>("BoxCollider2D");
}

void Physics2D::install(Engine& engine)
{
    reset();
    engine.addHook(Engine::Hook::FixedStep, "2D triggers", [] { step(); });
}

void Physics2D::reset()
{
    contacts().clear();
}

std::size_t Physics2D::contactCount()
{
    return contacts().size();
}

void Physics2D::step()
{
    // These raw pointers are used only before the first handler runs; afterwards the step works
    // with handles, since a handler may destroy objects.
    const std::vector<BoxCollider2D*> colliders = liveColliders();
    std::vector<Rect> rects;
    rects.reserve(colliders.size());
    // Computed once per collider because each rectangle is compared with many others.
    for (const BoxCollider2D* collider : colliders)
        rects.push_back(collider->worldRect());

    std::map<std::pair<std::uint64_t, std::uint64_t>, Contact> now;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            if (!colliders[i]->isTrigger && !colliders[j]->isTrigger)
                continue;
            // Colliders on one object never pair, so an object gets no trigger events about
            // itself.
            if (&colliders[i]->gameObject() == &colliders[j]->gameObject() || !rects[i].overlaps(rects[j]))
                continue;
            // Handles, not pointers: the pair is kept until the next step, and one of the objects
            // may be gone when its exit is sent.
            now.emplace(std::pair{colliders[i]->instanceId(), colliders[j]->instanceId()},
                        Contact{colliders[i]->gameObject().handle(), colliders[j]->gameObject().handle()});
        }
    }

    // Exits first, so an object that leaves one area and enters another
    // hears them in that order.
    const auto previous = std::exchange(contacts(), {});
    // With (3, 7) stored and (3, 9) found, this loop sends the exit for 3 and 7, and the next one
    // the enter for 3 and 9. A pair in both sets sends nothing.
    for (const auto& [key, contact] : previous) {
        if (now.count(key))
            continue;
        notify(contact.a, contact.b, false);
        notify(contact.b, contact.a, false);
    }
    for (const auto& [key, contact] : now) {
        if (previous.count(key))
            continue;
        notify(contact.a, contact.b, true);
        notify(contact.b, contact.a, true);
    }
    // Stored after the handlers have run, so contactCount() reads 0 inside them unless they change
    // the set.
    contacts() = std::move(now);
}

} // namespace engine
