/*
 * Climbs from the part's current feature to the mechanical tool that holds it, then answers
 * whether that tool still lacks a first feature.
 */
#include "ZYLPrtFirstFeatureMode.h"

#include "ZYLIPrtContainer.h"
#include "ZYLSpecObject.h"

namespace {

// The deepest climb from a feature to its body (a guard against a cycle).
constexpr int kMaxFatherDepth = 64;

}  // namespace

int ZYLPrtFirstFeatureMode(const ZYLISpecObject_var& iSketch) {
  ZYLBaseUnknown_var container = iSketch ? iSketch->GetFeatContainer() : ZYLBaseUnknown_var();
  ZYLIPrtContainer_var parts(container.Get());
  ZYLIPrtPart_var part = parts ? parts->GetPrtPart() : ZYLIPrtPart_var();
  if (!part) return 1;
  ZYLIMechanicalTool_var tool;
  ZYLSpecObject* feature = part->GetCurrentFeature();
  for (int depth = 0; feature && depth < kMaxFatherDepth; ++depth) {
    auto* object = static_cast<ZYLBaseUnknown*>(feature);
    // Tested before climbing, so a current feature that is itself a tool ends the loop at depth 0.
    if ((tool = ZYLIMechanicalTool_var(object))) break;
    ZYLIMechanicalFeature_var mechanical(object);
    feature = mechanical ? mechanical->GetMechanicalFather() : nullptr;
    if (ZYLISpecObject_var spec{object}; !feature && spec) {
      ZYLISpecObject_var father(spec->GetFather(), ZYLAdopt);
      feature = father ? father->GetSpecObject() : nullptr;
    }
  }
  // Also reached after 64 steps without a tool, so a cycle of fathers ends at the main tool.
  if (!tool) tool = part->GetMainTool();
  return !tool || !tool->GetFirstFeature() ? 1 : 0;
}

