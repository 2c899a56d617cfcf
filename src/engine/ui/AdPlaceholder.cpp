/*
 * Mirrors the local ad service's state as plain UI: a full-size panel with a countdown and a close
 * button, and a banner strip. Once installed, a hook calls frame(), which advances the current ad
 * service and then makes both objects match what it reports, building them when missing and
 * destroying them when no longer wanted. The service owns the state and this side keeps only two
 * handles. With an ad service of another type both objects are removed.
 */
#include "engine/ui/AdPlaceholder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace engine {

namespace {
Handle<GameObject>& panelHandle()
{
    static Handle<GameObject> handle;
    return handle;
}

Handle<GameObject>& bannerHandle()
{
    static Handle<GameObject> handle;
    return handle;
}

Text* addLabel(GameObject& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax, int size)
{
    GameObject* object = GameObject::create(name, &parent);
    AdPlaceholder::stretch(*object, anchorMin, anchorMax);
    Text* text = object->addComponent<Text>();
    text->fontSize = size;
    text->alignment = Text::Alignment::MiddleCenter;
    text->horizontalOverflow = Text::HorizontalOverflow::Wrap;
    // Keeps a label from taking clicks meant for what lies under it, such as the close button
    // below its own "Close" text.
    text->raycastTarget = false;
    return text;
}

// Rounds up, so the display reaches 0 only when the time is out: 2.1 shows 3 and 0.2 shows 1.
// Negative time shows 0.
std::string countdownText(float secondsLeft)
{
    return "Closes in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)))) + " s";
}

void remove(Handle<GameObject>& handle)
{
    if (GameObject* object = handle.get())
        Object::destroy(object);
    // Cleared at once, so the next sync sees no object and can build a new one.
    handle = {};
}

// Null when the service in use is of another type; the sync methods take that as nothing to show.
LocalAdService* localService()
{
    return dynamic_cast<LocalAdService*>(&AdService::current());
}
} // namespace

void AdPlaceholder::install(Engine& engine)
{
    // The handles are static and outlast an Engine, so each install starts from empty ones. This
    // only forgets the objects; it destroys nothing.
    panelHandle() = {};
    bannerHandle() = {};
    engine.addHook(Engine::Hook::Input, "ads", [] { frame(); });
}

void AdPlaceholder::frame()
{
    // The update comes before the syncs, so the UI shows this frame's state, including a countdown
    // that has just moved on.
    AdService::current().update(Time::deltaTime());
    LocalAdService* service = localService();
    syncPanel(service);
    syncBanner(service);
}

void AdPlaceholder::stretch(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax)
{
    RectTransform& area = RectTransform::of(object);
    area.anchorMin = anchorMin;
    area.anchorMax = anchorMax;
    // With no extra size and no offset the rectangle is just the anchor area: {0.4, 0.12} to {0.6,
    // 0.24} covers a fifth of the parent's width and 12% of its height.
    area.sizeDelta = {0.0f, 0.0f};
    area.setAnchoredPosition({0.0f, 0.0f});
}

GameObject* AdPlaceholder::panelObject() { return panelHandle().get(); }

GameObject* AdPlaceholder::bannerObject() { return bannerHandle().get(); }

void AdPlaceholder::syncPanel(LocalAdService* service)
{
    if (!service || !service->panel()) {
        remove(panelHandle());
        return;
    }
    const LocalAdService::Panel& panel = *service->panel();
    GameObject* root = panelHandle().get();
    // The tree is built once, on the first frame with a panel or after the object has gone; later
    // frames only refresh the two texts below.
    if (!root) {
        root = Canvas::createRoot("AdPlaceholderPanel", kSortingOrder);
        if (!root)
            return;
        GameObject::dontDestroyOnLoad(*root);
        panelHandle() = root->handle();

        GameObject* shade = GameObject::create("Shade", root);
        AdPlaceholder::stretch(*shade, {0.0f, 0.0f}, {1.0f, 1.0f});
        shade->addComponent<Image>()->color = Color{0.08f, 0.08f, 0.1f, 0.96f};

        addLabel(*shade, "Title", {0.05f, 0.6f}, {0.95f, 0.8f}, 30)->text = "Ad placeholder - no real advertisement";
        addLabel(*shade, "Placement", {0.05f, 0.45f}, {0.95f, 0.58f}, 22);
        addLabel(*shade, "Countdown", {0.05f, 0.32f}, {0.95f, 0.44f}, 22);

        GameObject* close = GameObject::create("Close", shade);
        AdPlaceholder::stretch(*close, {0.4f, 0.12f}, {0.6f, 0.24f});
        close->addComponent<Image>()->color = Color{0.3f, 0.3f, 0.35f, 1.0f};
        close->addComponent<Button>()->onClick.addListener([] {
            // The service is looked up at the click rather than captured, since another may have
            // been set after the panel was built.
            if (LocalAdService* current = localService())
                current->closePanel();
            // Syncs right away, so a closed panel is removed with the click and not a frame later.
            syncPanel(localService());
        });
        addLabel(*close, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, 22)->text = "Close";
    }
    // These paths must match the names given to the objects above; a label that is not found is
    // skipped and keeps its old text.
    if (GameObject* placement = root->find("Shade/Placement"))
        if (Text* text = placement->getComponent<Text>())
            text->text = panel.placement.empty() ? std::string("(no placement)") : panel.placement;
    if (GameObject* countdown = root->find("Shade/Countdown"))
        if (Text* text = countdown->getComponent<Text>())
            text->text = countdownText(panel.secondsLeft);
}

void AdPlaceholder::syncBanner(LocalAdService* service)
{
    if (!service || !service->bannerShown()) {
        remove(bannerHandle());
        return;
    }
    // The banner's text is fixed, so an existing one needs no refresh.
    if (bannerHandle().get())
        return;
    // One below the panel's order, so the panel ranks above the banner when both are up.
    GameObject* root = Canvas::createRoot("AdPlaceholderBanner", kSortingOrder - 1);
    if (!root)
        return;
    GameObject::dontDestroyOnLoad(*root);
    bannerHandle() = root->handle();
    GameObject* strip = GameObject::create("Strip", root);
    AdPlaceholder::stretch(*strip, {0.0f, 0.0f}, {1.0f, 0.08f});
    strip->addComponent<Image>()->color = Color{0.9f, 0.75f, 0.2f, 1.0f};
    addLabel(*strip, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, 18)->text = "Ad placeholder - banner";
}

} // namespace engine
