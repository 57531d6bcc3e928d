/*
 * Finds the labelled cells of a feature from its naming number and matches the cells of two such
 * reports by label. A feature gives its number and, through its feature container, the graph; the
 * graph turns a number back into a feature and asks it for its cells. Nothing is kept between
 * calls, and a missing link on the way gives 0, null or an empty scope.
 */
#include "ZYLIMfBrepContainer.h"

#include <unordered_map>

#include "ZYLFeatContainer.h"
#include "ZYLSpecObject.h"

ZYLDefineInterface(ZYLIMfLabelledCells,
                   {0x7a2e41f0, 0x55d3, 0x4b8e, {0x81, 0x6f, 0x2c, 0x44, 0x0d, 0x9e, 0x73, 0x30}});
ZYLDefineInterface(ZYLIMfBrepContainer,
                   {0x7a2e41f1, 0x55d3, 0x4b8e, {0x81, 0x6f, 0x2c, 0x44, 0x0d, 0x9e, 0x73, 0x31}});

ZYLMfBRepScope ZYLMfBRepGraph::GetScope(int iNamingNumber) const {
  ZYLSpecObject* feature = _container ? _container->RetrieveInstanceFromNumber(iNamingNumber) : nullptr;
  ZYLIMfLabelledCells_var labelled(feature ? static_cast<ZYLBaseUnknown*>(feature) : nullptr);
  return labelled ? labelled->GetLabelledCells() : ZYLMfBRepScope();
}

int ZYLMfGetDiezele(const ZYLISpecObject_var& iFeature) {
  ZYLSpecObject* feature = iFeature ? iFeature->GetSpecObject() : nullptr;
  return feature && feature->GetFeatContainer() ? feature->GetInstanceNumber() : 0;
}

ZYLMfBRepGraph* ZYLMfBRepGraphOf(const ZYLISpecObject_var& iFeature) {
  ZYLSpecObject* feature = iFeature ? iFeature->GetSpecObject() : nullptr;
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLIMfBrepContainer_var breps(container ? static_cast<ZYLBaseUnknown*>(container) : nullptr);
  return breps ? breps->GetBRepGraph() : nullptr;
}

std::vector<std::pair<ZYLCell*, ZYLCell*>> ZYLMfPairScopes(const ZYLMfBRepScope& iFirst,
                                                           const ZYLMfBRepScope& iSecond) {
  // Entries with a null cell never pair, and emplace keeps the first cell of a repeated label.
  // With first a:1, b:2, c:3 and second c:9, a:7, the pairs are (1,7) then (3,9).
  std::unordered_map<std::string, ZYLCell*> second;
  for (const ZYLMfBRepNode& node : iSecond)
    if (node.cell) second.emplace(node.label, node.cell);
  std::vector<std::pair<ZYLCell*, ZYLCell*>> pairs;
  for (const ZYLMfBRepNode& node : iFirst)
    if (const auto found = second.find(node.label); node.cell && found != second.end())
      pairs.emplace_back(node.cell, found->second);
  return pairs;
}
