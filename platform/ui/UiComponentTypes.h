#pragma once
// Registers the UI components with the object-tree reader. Fields (all optional; enumerations are written by
// the names of their values, colours as RenderComponentTypes.h describes):
//   RectTransform          {"anchorMin": [x, y], "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}
//   Canvas                 {"renderMode": "ScreenSpaceOverlay" | "ScreenSpaceCamera" | "WorldSpace",
//                           "overrideSorting", "sortingOrder", "sortingLayerName", "planeDistance"}
//   CanvasScaler           {"uiScaleMode": "ConstantPixelSize" | "ScaleWithScreenSize", "scaleFactor",
//                           "referenceResolution": [w, h], "matchWidthOrHeight"}
//   GraphicRaycaster, RectMask2D   no fields
//   CanvasGroup            {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"}
//   every graphic          {"color", "raycastTarget"}, and:
//     Image                {"imageType": "Simple" | "Sliced" | "Tiled" | "Filled",
//                           "fillMethod": "Horizontal" | "Vertical" | "Radial90" | "Radial180" | "Radial360",
//                           "fillOrigin", "fillClockwise", "fillAmount", "preserveAspect"}
//                          ("imageType", as "type" names the component; no sprite: sprites have no names
//                          to look up yet, scene code sets them)
//     Text, TextPro        {"text", "fontSize", "richText", "alignment": "UpperLeft" ... "LowerRight"}
//   Outline, Shadow        {"effectColor", "effectDistance": [x, y], "useGraphicAlpha"}
//   every control          {"interactable", "targetGraphic": path}, and:
//     Button               nothing more; click listeners are wired by scene code
//     Toggle               {"isOn", "graphic": path}
//     InputField           {"text", "characterLimit", "textComponent": path, "placeholder": path}
//   ScrollRect             {"content": path, "viewport": path, "horizontal", "vertical",
//                           "movementType": "Unrestricted" | "Elastic" | "Clamped", "elasticity", "inertia",
//                           "decelerationRate"}
//   Mask                   {"showMaskGraphic"}
//   HorizontalLayoutGroup, VerticalLayoutGroup
//                          {"spacing", "padding": {"left", "right", "top", "bottom"}, "reverseArrangement"}
//   ContentSizeFitter      {"horizontalFit", "verticalFit": "Unconstrained" | "MinSize" | "PreferredSize"}
//   LayoutElement          {"ignoreLayout"}
// Every type but RectTransform also takes "enabled" (written when false).
// Paths name objects of the tree from its root and are resolved once the whole tree is built; a path that
// leads nowhere gives an error line and leaves the reference unset. When writing, paths are taken from the
// top of the hierarchy, so write trees from root objects for their references to read back.

namespace engine::ui {

void RegisterComponentTypes();

}  // namespace engine::ui
