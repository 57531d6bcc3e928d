/*
 * Walks the inverse links of a feature breadth first, one level per pass, with the features found
 * on one pass being the start of the next. The seen set begins with the feature itself, so cycles
 * end and the start is not listed.
 */
#include "ZYLMmSpecRelations.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "ZYLMfShapeFeature.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"

namespace {

// A father holds its children through components or its descendants.
bool IsAggregation(const ZYLSpecAttribute* iAttribute) {
  return iAttribute &&
         (iAttribute->IsComponent() || iAttribute->GetName() == ZYLUnicodeString(ZYLMfDescendantsAttribute));
}

}  // namespace

ZYLListValZYLBaseUnknown_var* ZYLMmSpecRelations::GetPointingElements(const ZYLISpecObject_var& iFeature,
                                                                      int iDepth) {
  auto answer = std::make_unique<ZYLListValZYLBaseUnknown_var>();
  ZYLSpecObject* start = iFeature ? iFeature->GetSpecObject() : nullptr;
  if (!start) return answer.release();
  std::unordered_set<const ZYLSpecObject*> seen{start};
  std::vector<ZYLSpecObject*> level{start};
  for (int depth = 1; depth <= iDepth && !level.empty(); ++depth) {
    std::vector<ZYLSpecObject*> next;
    for (ZYLSpecObject* pointed : level)
      for (const ZYLSpecNamed::InverseLink& link : pointed->GetInverseLinks()) {
        ZYLSpecObject* pointing = link._feature;
        // The aggregation test comes before the insertion in seen, so a father that also points at
        // the feature through an ordinary attribute is still listed by that other link.
        if (!pointing || IsAggregation(link._attribute) || !seen.insert(pointing).second) continue;
        answer->Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(pointing)));
        next.push_back(pointing);
      }
    level = std::move(next);
  }
  return answer.release();
}
