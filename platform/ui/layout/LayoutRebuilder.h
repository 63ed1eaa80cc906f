#pragma once
// Runs the layout of a UI subtree now: the deepest layouts first, each object's size fitter before its
// layout group places the children.

namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  // Layouts run at every layout pass anyway; this is for code written against a lazy rebuild.
  static void MarkLayoutForRebuild(RectTransform* root) { ForceRebuildLayoutImmediate(root); }
};

}  // namespace engine::ui
