/*
 * Describes the UI components to the registry: which values of each type can be read and written
 * by name, and through which accessors. RegisterComponentTypes builds one ComponentFields list per
 * type and closes it with Register under the name used in a tree. Values shared by several types
 * are listed once in a local without a Register call, and the concrete types take them over with
 * Include. The helpers above it handle rect transforms, which may be missing or merely a fallback.
 */
#include "platform/ui/UiComponentTypes.h"

#include <array>

#include "platform/engine/objects/ComponentFields.h"
#include "platform/render/RenderComponentTypes.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/graphics/CanvasGroup.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/graphics/Mask.h"
#include "platform/ui/graphics/Outline.h"
#include "platform/ui/graphics/RectMask2D.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Selectable.h"
#include "platform/ui/graphics/Shadow.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "platform/ui/graphics/TextPro.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"

namespace engine::ui {

namespace {

// These arrays hold names alone, with no enum value beside them. This one follows the order of
// RenderMode, so a change to that enum's order needs the same change here.
constexpr std::array<const char*, 3> kRenderModes{"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
constexpr std::array<const char*, 2> kScaleModes{"ConstantPixelSize", "ScaleWithScreenSize"};
constexpr std::array<const char*, 4> kImageTypes{"Simple", "Sliced", "Tiled", "Filled"};
constexpr std::array<const char*, 5> kFillMethods{"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
// Row by row from the top, left to right within a row: MiddleCenter is index 4 and LowerLeft is
// index 6.
constexpr std::array<const char*, 9> kTextAnchors{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};
constexpr std::array<const char*, 3> kMovementTypes{"Unrestricted", "Elastic", "Clamped"};
// Shared by both axes of ContentSizeFitter.
constexpr std::array<const char*, 3> kFitModes{"Unconstrained", "MinSize", "PreferredSize"};

// A UI object has a rect transform once it wakes: one that a tree lists or refers to is that one, added now
// when missing.
RectTransform* RectOf(GameObject* object) { return RectTransform::Ensure(object); }

// The scroll view's viewport getter falls back on the view's own rectangle; only a separate one is written.
const Component* SeparateViewport(const ScrollRect& scroll) {
  // For a scroll view without its own viewport the getter returns the view's rectangle, and this
  // turns it into null. Writing it out instead would make the fallback look like an explicit
  // choice when the tree is read back.
  RectTransform* viewport = scroll.viewport();
  return viewport && viewport->gameObject() != scroll.gameObject() ? viewport : nullptr;
}

}  // namespace

void RegisterComponentTypes() {
  // The offsets are left out because they follow from anchoredPosition and sizeDelta. RectOf is
  // the maker because a graphic that woke earlier may already have added the rect; that one is
  // then reused instead of getting a second beside it.
  ComponentFields<RectTransform>()
      .Field("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
      .Field("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
      .Field("pivot", &RectTransform::pivot, &RectTransform::setPivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
      .MadeBy(RectOf)
      .Register("RectTransform");

  // The world camera is not in this list, so scene code has to set it: until then a canvas read as
  // ScreenSpaceCamera has no camera and is placed like an overlay. The scale factor is missing
  // too; a tree gives it through CanvasScaler. Setting renderMode or planeDistance also notes a
  // structure change, which the sorting setters do not.
  ComponentFields<Canvas>()
      .Enum("renderMode", kRenderModes, &Canvas::renderMode, &Canvas::setRenderMode)
      .Field("overrideSorting", &Canvas::overrideSorting, &Canvas::setOverrideSorting)
      .Field("sortingOrder", &Canvas::sortingOrder, &Canvas::setSortingOrder)
      .Field("sortingLayerName", &Canvas::sortingLayerName, &Canvas::setSortingLayerName)
      .Field("planeDistance", &Canvas::planeDistance, &Canvas::setPlaneDistance)
      .Register("Canvas");

  // A scaler on the same object as a Canvas takes precedence over the factor stored in the canvas,
  // so these values decide the canvas's size in units.
  ComponentFields<CanvasScaler>()
      .Enum("uiScaleMode", kScaleModes, &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Register("CanvasScaler");

  // It has no values to set but still needs a name: graphics receive pointer hits only when their
  // nearest canvas has an enabled one.
  ComponentFields<GraphicRaycaster>().Register("GraphicRaycaster");

  // Alpha goes through a setter, while the other three are given as a single member each.
  ComponentFields<CanvasGroup>()
      .Field("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
      .Register("CanvasGroup");

  // Base list for Image and the text types. It has no Register call, so "Graphic" by itself does
  // not become a name here.
  const auto graphic = ComponentFields<Graphic>()
                           .Field("color", &Graphic::color, &Graphic::setColor)
                           .Field("raycastTarget", &Graphic::raycastTarget, &Graphic::setRaycastTarget);

  // Sprites have no registry by name yet, so an image's sprite is set by scene code. Its type is "imageType":
  // "type" names the component in a tree.
  ComponentFields<Image>()
      .Include(graphic)
      .Enum("imageType", kImageTypes, &Image::type, &Image::setType)
      .Enum("fillMethod", kFillMethods, &Image::fillMethod, &Image::setFillMethod)
      .Field("fillOrigin", &Image::fillOrigin, &Image::setFillOrigin)
      .Field("fillClockwise", &Image::fillClockwise, &Image::setFillClockwise)
      .Field("fillAmount", &Image::fillAmount, &Image::setFillAmount)
      .Field("preserveAspect", &Image::preserveAspect, &Image::setPreserveAspect)
      .Register("Image");

  // Builds on the graphic list, so color and raycastTarget reach both text types through this one
  // Include.
  const auto text = ComponentFields<TextGraphic>()
                        .Include(graphic)
                        .Field("text", &TextGraphic::text, &TextGraphic::setText)
                        .Field("fontSize", &TextGraphic::fontSize, &TextGraphic::setFontSize)
                        .Field("richText", &TextGraphic::richText, &TextGraphic::setRichText)
                        .Enum("alignment", kTextAnchors, &TextGraphic::alignment, &TextGraphic::setAlignment);
  // Both text types expose the same values; a value added to the list above appears in both, one
  // added here in just that type.
  ComponentFields<Text>().Include(text).Register("Text");
  ComponentFields<TextPro>().Include(text).Register("TextPro");

  // Kept as a local because Outline and Shadow expose the same three values and differ only in the
  // registered name.
  const auto shadow = ComponentFields<Shadow>()
                          .Field("effectColor", &Shadow::effectColor)
                          .Field("effectDistance", &Shadow::effectDistance)
                          .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
  ComponentFields<Outline>().Include(shadow).Register("Outline");
  ComponentFields<Shadow>().Include(shadow).Register("Shadow");

  // Common to Button, Toggle and InputField. The target graphic is a reference to another
  // component and not a plain value, so it goes through Reference with the component type spelled
  // out.
  const auto selectable =
      ComponentFields<Selectable>()
          .Field("interactable", &Selectable::interactable, &Selectable::setInteractable)
          .Reference<Graphic>("targetGraphic", &Selectable::targetGraphic, &Selectable::setTargetGraphic);
  // Adds nothing of its own: what a click does is not among the listed values and has to be
  // connected in code.
  ComponentFields<Button>().Include(selectable).Register("Button");
  // The isOn value is written through SetIsOnWithoutNotify, and InputField's text likewise through
  // SetTextWithoutNotify, where the other values use their ordinary setters.
  ComponentFields<Toggle>()
      .Include(selectable)
      .Field("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
      .Reference<Graphic>("graphic", &Toggle::graphic, &Toggle::setGraphic)
      .Register("Toggle");
  // The limit comes before the text, which it cuts.
  ComponentFields<InputField>()
      .Include(selectable)
      .Field("characterLimit", &InputField::characterLimit, &InputField::setCharacterLimit)
      .Field("text", &InputField::text, &InputField::SetTextWithoutNotify)
      .Reference<TextGraphic>("textComponent", &InputField::textComponent, &InputField::setTextComponent)
      .Reference<Graphic>("placeholder", &InputField::placeholder, &InputField::setPlaceholder)
      .Register("InputField");

  // Content and viewport pass RectOf along, so a reference to an object that has no rect transform
  // yet gives it one at that point. The viewport is read through SeparateViewport instead of the
  // plain getter, but written through the ordinary setter.
  ComponentFields<ScrollRect>()
      .Reference<RectTransform>("content", &ScrollRect::content, &ScrollRect::setContent, RectOf)
      .Reference<RectTransform>("viewport", SeparateViewport, &ScrollRect::setViewport, RectOf)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Enum("movementType", kMovementTypes, &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Register("ScrollRect");

  // No values, but the name matters: objects clipped away by such a mask are also left out of the
  // screen report.
  ComponentFields<RectMask2D>().Register("RectMask2D");
  // When showMaskGraphic is false and the mask is enabled, the screen report leaves out the
  // graphic on the mask's own object.
  ComponentFields<Mask>().Field("showMaskGraphic", &Mask::showMaskGraphic).Register("Mask");

  // Padding is a nested group of four values, not four flat ones, so its names cannot clash with
  // those of the layout group. In the layout, reverseArrangement flips the order of the children,
  // while the cursor still starts at the left or top padding.
  const auto layoutGroup = ComponentFields<LayoutGroup>()
                               .Field("spacing", &LayoutGroup::spacing)
                               .Field("reverseArrangement", &LayoutGroup::reverseArrangement)
                               .Group("padding", &LayoutGroup::padding,
                                      ComponentFields<RectOffset>()
                                          .Field("left", &RectOffset::left)
                                          .Field("right", &RectOffset::right)
                                          .Field("top", &RectOffset::top)
                                          .Field("bottom", &RectOffset::bottom));
  // The two directions expose identical values; the axis comes from the type chosen and cannot be
  // set by name.
  ComponentFields<HorizontalLayoutGroup>().Include(layoutGroup).Register("HorizontalLayoutGroup");
  ComponentFields<VerticalLayoutGroup>().Include(layoutGroup).Register("VerticalLayoutGroup");

  // Each axis is fitted independently, so a tree can leave the width unconstrained and fit only
  // the height.
  ComponentFields<ContentSizeFitter>()
      .Enum("horizontalFit", kFitModes, &ContentSizeFitter::horizontalFit)
      .Enum("verticalFit", kFitModes, &ContentSizeFitter::verticalFit)
      .Register("ContentSizeFitter");

  // With ignoreLayout set on an enabled element, a layout group neither moves the object nor
  // counts its size.
  ComponentFields<LayoutElement>().Field("ignoreLayout", &LayoutElement::ignoreLayout).Register("LayoutElement");
}

}  // namespace engine::ui
