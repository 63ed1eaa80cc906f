#include "platform/ui/UiComponentTypes.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/RenderComponentTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextPro.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine::ui {

namespace {

using nlohmann::json;

// ---- field helpers -------------------------------------------------------------------------------------

Vector2 ReadVector2(const json& fields, const char* key, const Vector2& fallback) {
  if (!fields.contains(key)) return fallback;
  const json& v = fields.at(key);
  if (!v.is_array() || v.size() != 2) throw std::invalid_argument(std::string(key) + " must be two numbers");
  return {v[0].get<float>(), v[1].get<float>()};
}

json WriteVector2(const Vector2& v) { return json::array({v.x, v.y}); }

// Enumerations are written by the names of their values, in declaration order.
template <class E, std::size_t N>
E ReadEnum(const json& fields, const char* key, const std::array<const char*, N>& names, E fallback) {
  if (!fields.contains(key)) return fallback;
  const std::string name = fields.at(key).get<std::string>();
  for (std::size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<E>(i);
  throw std::invalid_argument(std::string(key) + ": unknown value '" + name + "'");
}

template <class E, std::size_t N>
std::string EnumName(E value, const std::array<const char*, N>& names) {
  const auto index = static_cast<std::size_t>(value);
  return index < N ? names[index] : names[0];
}

constexpr std::array<const char*, 3> kRenderModes{"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
constexpr std::array<const char*, 2> kScaleModes{"ConstantPixelSize", "ScaleWithScreenSize"};
constexpr std::array<const char*, 4> kImageTypes{"Simple", "Sliced", "Tiled", "Filled"};
constexpr std::array<const char*, 5> kFillMethods{"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
constexpr std::array<const char*, 9> kTextAnchors{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};
constexpr std::array<const char*, 3> kMovementTypes{"Unrestricted", "Elastic", "Clamped"};
constexpr std::array<const char*, 3> kFitModes{"Unconstrained", "MinSize", "PreferredSize"};

// ---- references inside the tree ------------------------------------------------------------------------

// The path of an object from the top of its hierarchy ("" for the top object itself).
std::string TreePath(const GameObject* target) {
  std::vector<std::string> names;
  for (const Transform* t = target->transform(); t->parent(); t = t->parent()) names.push_back(t->gameObject()->name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
  return path;
}

// The component a reference points at on the object found by its path. Rect transforms are added when missing
// (any UI object has one once it wakes).
template <class Target>
Target* ReferenceOn(GameObject* object) {
  if constexpr (std::is_same_v<Target, RectTransform>) {
    return RectTransform::Ensure(object);
  } else {
    return object->GetComponent<Target>();
  }
}

// Reads a path now (a bad value is a bad field) and sets the reference once the whole tree exists.
template <class Target, class Owner>
void ReadReference(const json& fields, const char* key, Owner* owner, ObjectTreeContext& context,
                   void (Owner::*set)(Target*)) {
  if (!fields.contains(key)) return;
  const std::string path = fields.at(key).get<std::string>();
  Ref<Owner> handle(owner);
  context.Defer([handle, path, key, set, &context] {
    Owner* component = handle.get();
    if (!component) return;
    GameObject* found = context.Find(path);
    Target* target = found ? ReferenceOn<Target>(found) : nullptr;
    if (!target) {
      Debug::LogError("Object tree: '" + component->gameObject()->name() + "' " + key + ": nothing to refer to at '" +
                      path + "'");
      return;
    }
    (component->*set)(target);
  });
}

void WriteReference(json& fields, const char* key, const Component* target) {
  if (target) fields[key] = TreePath(target->gameObject());
}

// ---- registration --------------------------------------------------------------------------------------

// The component when it is exactly of type T (an Outline is not written as a Shadow, a Mask not as a RectMask2D).
template <class T>
const T* Exact(const Component& component) {
  return typeid(component) == typeid(T) ? static_cast<const T*>(&component) : nullptr;
}

template <class T>
T* AddTo(GameObject& object) {
  if constexpr (std::is_same_v<T, RectTransform>) {
    return RectTransform::Ensure(&object);
  } else {
    return object.AddComponent<T>();
  }
}

template <class T>
using ReadFields = std::function<void(T&, const json&, ObjectTreeContext&)>;
template <class T>
using WriteFields = std::function<json(const T&)>;

template <class T>
void RegisterType(const char* type, ReadFields<T> read, WriteFields<T> write) {
  ComponentRegistry::Register(
      type,
      [read](GameObject& object, const json& fields, ObjectTreeContext& context) -> Component* {
        T* component = AddTo<T>(object);
        if (read) read(*component, fields, context);
        return component;
      },
      [write](const Component& component) -> json {
        const T* typed = Exact<T>(component);
        if (!typed) return nullptr;
        json fields = write ? write(*typed) : json::object();
        if constexpr (std::is_base_of_v<Behaviour, T>) {
          if (!typed->enabled()) fields["enabled"] = false;
        }
        return fields;
      });
}

void ReadGraphic(Graphic& graphic, const json& fields) {
  graphic.setColor(ReadColorField(fields, "color", graphic.color()));
  graphic.setRaycastTarget(fields.value("raycastTarget", graphic.raycastTarget()));
}

json WriteGraphic(const Graphic& graphic) {
  return {{"color", WriteColorField(graphic.color())}, {"raycastTarget", graphic.raycastTarget()}};
}

void ReadSelectable(Selectable& control, const json& fields, ObjectTreeContext& context) {
  control.setInteractable(fields.value("interactable", control.interactable()));
  ReadReference<Graphic>(fields, "targetGraphic", &control, context, &Selectable::setTargetGraphic);
}

json WriteSelectable(const Selectable& control) {
  json fields = {{"interactable", control.interactable()}};
  WriteReference(fields, "targetGraphic", control.targetGraphic());
  return fields;
}

template <class T>
void RegisterText(const char* type) {
  RegisterType<T>(
      type,
      [](T& text, const json& fields, ObjectTreeContext&) {
        ReadGraphic(text, fields);
        text.setText(fields.value("text", text.text()));
        text.setFontSize(fields.value("fontSize", text.fontSize()));
        text.setRichText(fields.value("richText", text.richText()));
        text.setAlignment(ReadEnum(fields, "alignment", kTextAnchors, text.alignment()));
      },
      [](const T& text) {
        json fields = WriteGraphic(text);
        fields.update({{"text", text.text()},
                       {"fontSize", text.fontSize()},
                       {"richText", text.richText()},
                       {"alignment", EnumName(text.alignment(), kTextAnchors)}});
        return fields;
      });
}

template <class T>
void RegisterShadow(const char* type) {
  RegisterType<T>(
      type,
      [](T& shadow, const json& fields, ObjectTreeContext&) {
        shadow.effectColor = ReadColorField(fields, "effectColor", shadow.effectColor);
        shadow.effectDistance = ReadVector2(fields, "effectDistance", shadow.effectDistance);
        shadow.useGraphicAlpha = fields.value("useGraphicAlpha", shadow.useGraphicAlpha);
      },
      [](const T& shadow) -> json {
        return {{"effectColor", WriteColorField(shadow.effectColor)},
                {"effectDistance", WriteVector2(shadow.effectDistance)},
                {"useGraphicAlpha", shadow.useGraphicAlpha}};
      });
}

template <class T>
void RegisterLayoutGroup(const char* type) {
  RegisterType<T>(
      type,
      [](T& group, const json& fields, ObjectTreeContext&) {
        group.spacing = fields.value("spacing", group.spacing);
        group.reverseArrangement = fields.value("reverseArrangement", group.reverseArrangement);
        if (fields.contains("padding")) {
          const json& padding = fields.at("padding");
          if (!padding.is_object()) throw std::invalid_argument("padding must be {left, right, top, bottom}");
          group.padding.left = padding.value("left", group.padding.left);
          group.padding.right = padding.value("right", group.padding.right);
          group.padding.top = padding.value("top", group.padding.top);
          group.padding.bottom = padding.value("bottom", group.padding.bottom);
        }
      },
      [](const T& group) -> json {
        return {{"spacing", group.spacing},
                {"reverseArrangement", group.reverseArrangement},
                {"padding",
                 {{"left", group.padding.left},
                  {"right", group.padding.right},
                  {"top", group.padding.top},
                  {"bottom", group.padding.bottom}}}};
      });
}

}  // namespace

void RegisterComponentTypes() {
  RegisterType<RectTransform>(
      "RectTransform",
      [](RectTransform& rect, const json& fields, ObjectTreeContext&) {
        rect.setAnchorMin(ReadVector2(fields, "anchorMin", rect.anchorMin()));
        rect.setAnchorMax(ReadVector2(fields, "anchorMax", rect.anchorMax()));
        rect.setPivot(ReadVector2(fields, "pivot", rect.pivot()));
        rect.setAnchoredPosition(ReadVector2(fields, "anchoredPosition", rect.anchoredPosition()));
        rect.setSizeDelta(ReadVector2(fields, "sizeDelta", rect.sizeDelta()));
      },
      [](const RectTransform& rect) -> json {
        return {{"anchorMin", WriteVector2(rect.anchorMin())},
                {"anchorMax", WriteVector2(rect.anchorMax())},
                {"pivot", WriteVector2(rect.pivot())},
                {"anchoredPosition", WriteVector2(rect.anchoredPosition())},
                {"sizeDelta", WriteVector2(rect.sizeDelta())}};
      });

  RegisterType<Canvas>(
      "Canvas",
      [](Canvas& canvas, const json& fields, ObjectTreeContext&) {
        canvas.setRenderMode(ReadEnum(fields, "renderMode", kRenderModes, canvas.renderMode()));
        canvas.setOverrideSorting(fields.value("overrideSorting", canvas.overrideSorting()));
        canvas.setSortingOrder(fields.value("sortingOrder", canvas.sortingOrder()));
        canvas.setSortingLayerName(fields.value("sortingLayerName", canvas.sortingLayerName()));
        canvas.setPlaneDistance(fields.value("planeDistance", canvas.planeDistance()));
      },
      [](const Canvas& canvas) -> json {
        return {{"renderMode", EnumName(canvas.renderMode(), kRenderModes)},
                {"overrideSorting", canvas.overrideSorting()},
                {"sortingOrder", canvas.sortingOrder()},
                {"sortingLayerName", canvas.sortingLayerName()},
                {"planeDistance", canvas.planeDistance()}};
      });

  RegisterType<CanvasScaler>(
      "CanvasScaler",
      [](CanvasScaler& scaler, const json& fields, ObjectTreeContext&) {
        scaler.uiScaleMode = ReadEnum(fields, "uiScaleMode", kScaleModes, scaler.uiScaleMode);
        scaler.scaleFactor = fields.value("scaleFactor", scaler.scaleFactor);
        scaler.referenceResolution = ReadVector2(fields, "referenceResolution", scaler.referenceResolution);
        scaler.matchWidthOrHeight = fields.value("matchWidthOrHeight", scaler.matchWidthOrHeight);
      },
      [](const CanvasScaler& scaler) -> json {
        return {{"uiScaleMode", EnumName(scaler.uiScaleMode, kScaleModes)},
                {"scaleFactor", scaler.scaleFactor},
                {"referenceResolution", WriteVector2(scaler.referenceResolution)},
                {"matchWidthOrHeight", scaler.matchWidthOrHeight}};
      });

  RegisterType<GraphicRaycaster>("GraphicRaycaster", nullptr, nullptr);

  RegisterType<CanvasGroup>(
      "CanvasGroup",
      [](CanvasGroup& group, const json& fields, ObjectTreeContext&) {
        group.setAlpha(fields.value("alpha", group.alpha()));
        group.interactable = fields.value("interactable", group.interactable);
        group.blocksRaycasts = fields.value("blocksRaycasts", group.blocksRaycasts);
        group.ignoreParentGroups = fields.value("ignoreParentGroups", group.ignoreParentGroups);
      },
      [](const CanvasGroup& group) -> json {
        return {{"alpha", group.alpha()},
                {"interactable", group.interactable},
                {"blocksRaycasts", group.blocksRaycasts},
                {"ignoreParentGroups", group.ignoreParentGroups}};
      });

  // Sprites have no registry by name yet, so an image's sprite is set by scene code. Its type is "imageType":
  // "type" names the component in a tree.
  RegisterType<Image>(
      "Image",
      [](Image& image, const json& fields, ObjectTreeContext&) {
        ReadGraphic(image, fields);
        image.setType(ReadEnum(fields, "imageType", kImageTypes, image.type()));
        image.setFillMethod(ReadEnum(fields, "fillMethod", kFillMethods, image.fillMethod()));
        image.setFillOrigin(fields.value("fillOrigin", image.fillOrigin()));
        image.setFillClockwise(fields.value("fillClockwise", image.fillClockwise()));
        image.setFillAmount(fields.value("fillAmount", image.fillAmount()));
        image.setPreserveAspect(fields.value("preserveAspect", image.preserveAspect()));
      },
      [](const Image& image) {
        json fields = WriteGraphic(image);
        fields.update({{"imageType", EnumName(image.type(), kImageTypes)},
                       {"fillMethod", EnumName(image.fillMethod(), kFillMethods)},
                       {"fillOrigin", image.fillOrigin()},
                       {"fillClockwise", image.fillClockwise()},
                       {"fillAmount", image.fillAmount()},
                       {"preserveAspect", image.preserveAspect()}});
        return fields;
      });

  RegisterText<Text>("Text");
  RegisterText<TextPro>("TextPro");
  RegisterShadow<Outline>("Outline");
  RegisterShadow<Shadow>("Shadow");

  RegisterType<Button>(
      "Button",
      [](Button& button, const json& fields, ObjectTreeContext& context) { ReadSelectable(button, fields, context); },
      [](const Button& button) { return WriteSelectable(button); });

  RegisterType<Toggle>(
      "Toggle",
      [](Toggle& toggle, const json& fields, ObjectTreeContext& context) {
        ReadSelectable(toggle, fields, context);
        toggle.SetIsOnWithoutNotify(fields.value("isOn", toggle.isOn()));
        ReadReference<Graphic>(fields, "graphic", &toggle, context, &Toggle::setGraphic);
      },
      [](const Toggle& toggle) {
        json fields = WriteSelectable(toggle);
        fields["isOn"] = toggle.isOn();
        WriteReference(fields, "graphic", toggle.graphic());
        return fields;
      });

  RegisterType<InputField>(
      "InputField",
      [](InputField& field, const json& fields, ObjectTreeContext& context) {
        ReadSelectable(field, fields, context);
        field.setCharacterLimit(fields.value("characterLimit", field.characterLimit()));
        field.SetTextWithoutNotify(fields.value("text", field.text()));
        ReadReference<TextGraphic>(fields, "textComponent", &field, context, &InputField::setTextComponent);
        ReadReference<Graphic>(fields, "placeholder", &field, context, &InputField::setPlaceholder);
      },
      [](const InputField& field) {
        json fields = WriteSelectable(field);
        fields["text"] = field.text();
        fields["characterLimit"] = field.characterLimit();
        WriteReference(fields, "textComponent", field.textComponent());
        WriteReference(fields, "placeholder", field.placeholder());
        return fields;
      });

  RegisterType<ScrollRect>(
      "ScrollRect",
      [](ScrollRect& scroll, const json& fields, ObjectTreeContext& context) {
        ReadReference<RectTransform>(fields, "content", &scroll, context, &ScrollRect::setContent);
        ReadReference<RectTransform>(fields, "viewport", &scroll, context, &ScrollRect::setViewport);
        scroll.horizontal = fields.value("horizontal", scroll.horizontal);
        scroll.vertical = fields.value("vertical", scroll.vertical);
        scroll.movementType = ReadEnum(fields, "movementType", kMovementTypes, scroll.movementType);
        scroll.elasticity = fields.value("elasticity", scroll.elasticity);
        scroll.inertia = fields.value("inertia", scroll.inertia);
        scroll.decelerationRate = fields.value("decelerationRate", scroll.decelerationRate);
      },
      [](const ScrollRect& scroll) {
        json fields = {{"horizontal", scroll.horizontal},
                       {"vertical", scroll.vertical},
                       {"movementType", EnumName(scroll.movementType, kMovementTypes)},
                       {"elasticity", scroll.elasticity},
                       {"inertia", scroll.inertia},
                       {"decelerationRate", scroll.decelerationRate}};
        WriteReference(fields, "content", scroll.content());
        // The viewport getter falls back on the view's own rectangle; only a separate one is written.
        if (RectTransform* viewport = scroll.viewport(); viewport && viewport->gameObject() != scroll.gameObject())
          WriteReference(fields, "viewport", viewport);
        return fields;
      });

  RegisterType<RectMask2D>("RectMask2D", nullptr, nullptr);
  RegisterType<Mask>(
      "Mask",
      [](Mask& mask, const json& fields, ObjectTreeContext&) {
        mask.showMaskGraphic = fields.value("showMaskGraphic", mask.showMaskGraphic);
      },
      [](const Mask& mask) -> json { return {{"showMaskGraphic", mask.showMaskGraphic}}; });

  RegisterLayoutGroup<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RegisterLayoutGroup<VerticalLayoutGroup>("VerticalLayoutGroup");

  RegisterType<ContentSizeFitter>(
      "ContentSizeFitter",
      [](ContentSizeFitter& fitter, const json& fields, ObjectTreeContext&) {
        fitter.horizontalFit = ReadEnum(fields, "horizontalFit", kFitModes, fitter.horizontalFit);
        fitter.verticalFit = ReadEnum(fields, "verticalFit", kFitModes, fitter.verticalFit);
      },
      [](const ContentSizeFitter& fitter) -> json {
        return {{"horizontalFit", EnumName(fitter.horizontalFit, kFitModes)},
                {"verticalFit", EnumName(fitter.verticalFit, kFitModes)}};
      });

  RegisterType<LayoutElement>(
      "LayoutElement",
      [](LayoutElement& element, const json& fields, ObjectTreeContext&) {
        element.ignoreLayout = fields.value("ignoreLayout", element.ignoreLayout);
      },
      [](const LayoutElement& element) -> json { return {{"ignoreLayout", element.ignoreLayout}}; });
}

}  // namespace engine::ui
