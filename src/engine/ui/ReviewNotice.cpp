/*
 * Polls the review service each frame and makes the notice on screen match its state. A single
 * shared handle remembers the notice's root, so frame builds the canvas once per showing and
 * destroys it when the service stops asking for it. The handle also lets the notice be rebuilt if
 * its root is destroyed elsewhere.
 */
#include "engine/ui/ReviewNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/services/ReviewService.h"
#include "engine/ui/AdPlaceholder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
Handle<GameObject>& noticeHandle()
{
    static Handle<GameObject> handle;
    return handle;
}
} // namespace

void ReviewNotice::install(Engine& engine)
{
    // The handle is static and outlives an engine, so a root left from an earlier one is forgotten
    // here.
    noticeHandle() = {};
    engine.addHook(Engine::Hook::Input, "review notice", [] { frame(); });
}

void ReviewNotice::frame()
{
    ReviewService& service = ReviewService::current();
    service.update(Time::deltaTime());
    GameObject* root = noticeHandle().get();
    if (!service.noticeShown()) {
        if (root)
            Object::destroy(root);
        noticeHandle() = {};
        return;
    }
    if (root)
        return;
    root = Canvas::createRoot("ReviewNotice", AdPlaceholder::kSortingOrder + 1);
    if (!root)
        return;
    // Keeps the notice up across scene loads.
    GameObject::dontDestroyOnLoad(*root);
    noticeHandle() = root->handle();
    GameObject* strip = GameObject::create("Strip", root);
    AdPlaceholder::stretch(*strip, {0.05f, 0.88f}, {0.95f, 0.96f});
    Image* shade = strip->addComponent<Image>();
    shade->color = Color{0.1f, 0.1f, 0.12f, 0.9f};
    // Neither the shade nor the label takes raycasts, so presses reach the controls underneath.
    shade->raycastTarget = false;
    GameObject* label = GameObject::create("Label", strip);
    AdPlaceholder::stretch(*label, {0.0f, 0.0f}, {1.0f, 1.0f});
    Text* text = label->addComponent<Text>();
    text->text = ReviewService::kNoticeText;
    text->fontSize = 18;
    text->alignment = Text::Alignment::MiddleCenter;
    text->horizontalOverflow = Text::HorizontalOverflow::Wrap;
    text->raycastTarget = false;
}

GameObject* ReviewNotice::noticeObject() { return noticeHandle().get(); }

} // namespace engine
