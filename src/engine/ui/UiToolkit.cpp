/*
 * Connects the interface toolkit to the engine in two separate steps. One enters the component
 * types in a registry under the names that scenes use; the other installs the event system, the ad
 * placeholder and the review notice on one engine.
 */
#include "engine/ui/UiToolkit.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/AdPlaceholder.h"
#include "engine/ui/ReviewNotice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollerCellView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void UiToolkit::registerComponents(ComponentRegistry& registry)
{
    // Layout before the controls that read it, so a frame sees one layout.
    registry.add<RectTransform>("RectTransform", -100);
    // Canvas is given -90, just after RectTransform's -100, so both come ahead of the controls.
    // They are the only two types here with an explicit order; the rest take the registry's
    // default, so their place in this list is not backed by a number.
    registry.add<Canvas>("Canvas", -90);
    registry.add<GraphicRaycaster>("GraphicRaycaster");
    registry.add<CanvasGroup>("CanvasGroup");
    registry.add<Image>("Image");
    registry.add<RawImage>("RawImage");
    registry.add<Text>("Text");
    registry.add<LocalizedText>("LocalizedText");
    registry.add<Mask>("Mask");
    registry.add<Button>("Button");
    registry.add<Toggle>("Toggle");
    registry.add<Slider>("Slider");
    registry.add<InputField>("InputField");
    registry.add<ScrollRect>("ScrollRect");
    // The three layout groups pass no order number either, so they share the default with the
    // controls above.
    registry.add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.add<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.add<GridLayoutGroup>("GridLayoutGroup");
    registry.add<RecyclingScroller>("RecyclingScroller");
    registry.add<ScrollerCellView>("ScrollerCellView");
}

void UiToolkit::install(Engine& engine)
{
    EventSystem::install(engine);
    AdPlaceholder::install(engine);
    ReviewNotice::install(engine);
}

} // namespace engine
