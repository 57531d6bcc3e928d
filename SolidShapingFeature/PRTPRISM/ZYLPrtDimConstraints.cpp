/*
 * Collects the dimension constraints to display for a sketch-based feature, reads their geometry
 * and ties their elements to faces of the result. The feature's own constraints come first in the
 * list, so comparing an index with the own count tells a feature's constraint from a sketch's.
 * That distinction is what the element step takes as iOfSketch.
 */
#include "ZYLPrtDimConstraints.h"

#include <algorithm>
#include <array>
#include <string>

#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeometry.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

namespace {

constexpr std::array<int, 5> ShownDimTypes{2, 6, 7, 13, 16};

void AppendConstraints(ZYLSpecObject* iHolder, std::vector<ZYLIDimCst_var>& ioList) {
  ZYLListVal<ZYLISpecObject_var> children;
  ZYLMfListDescendants(iHolder, "ZYLIDimCst", children);
  for (int i = 1; i <= children.Size(); ++i)
    if (ZYLIDimCst_var constraint = ZYLIDimCst_var(children[i].Get())) ioList.push_back(constraint);
}

ZYLSpecObject* SpecObjectOf(ZYLBaseUnknown* iFeature) {
  ZYLISpecObject_var feature(iFeature);
  return feature ? feature->GetSpecObject() : nullptr;
}

}  // namespace

ZYLPrtDimConstraints ZYLPrtListDimConstraints(ZYLBaseUnknown* iFeature, const ZYLIPrtProfile_var& iProfile,
                                              const ZYLBaseUnknown_var& iNamed) {
  ZYLPrtDimConstraints found;
  std::vector<ZYLIDimCst_var> own;
  AppendConstraints(SpecObjectOf(iFeature), own);
  if (iNamed) {
    ZYLIDimCst_var named(iNamed.Get());
    // A named object that is not a constraint gives an empty result, not the full list.
    if (!named) return found;
    found.list.push_back(named);
    for (const ZYLIDimCst_var& constraint : own)
      if (constraint.Get() == named.Get()) found.own = 1;
    return found;
  }
  found.list = own;
  // Counted before the sketches are added: 2 own constraints and 3 from sketches give a list of 5
  // with own still 2.
  found.own = static_cast<int>(own.size());
  const int count = iProfile ? iProfile->GetElementCount() : 0;
  for (int i = 1; i <= count; ++i) {
    ZYLISpecObject_var element;
    iProfile->GetElement(i, element);
    if (ZYLISketch_var(element.Get())) AppendConstraints(element->GetSpecObject(), found.list);
  }
  return found;
}

void ZYLPrtAppendDimConstraints(ZYLSpecObject* iHolder, std::vector<ZYLIDimCst_var>& ioList) {
  AppendConstraints(iHolder, ioList);
}

bool ZYLPrtReadDimConstraint(const ZYLIDimCst_var& iConstraint, ZYLDimMath& oGeometry) {
  // The geometry is filled before the type is looked at, so it is set even when the result is
  // false.
  iConstraint->GetDimMath(oGeometry);
  int type = 0;
  try {
    type = iConstraint->GetCstType();
  } catch (ZYLErrorException&) {
    // 0 is not among the shown types, so a constraint whose type cannot be read is reported as not
    // shown.
    type = 0;
  }
  for (const int shown : ShownDimTypes)
    if (type == shown) return true;
  return false;
}

void ZYLPrtSetDimElements(ZYLBaseUnknown* iFeature, const ZYLIDimCst_var& iConstraint, bool iOfSketch,
                          ZYLDimMath& ioGeometry) {
  std::array<ZYLBaseUnknown_var, 3> elements;
  iConstraint->GetElements(elements[0], elements[1], elements[2]);
  // For the feature's own constraints the object stays null, which leaves part and history null
  // too, and the elements go through unchanged.
  ZYLSpecObject* object = iOfSketch ? SpecObjectOf(iFeature) : nullptr;
  ZYLIPrtContainer_var part(object ? static_cast<ZYLBaseUnknown*>(object->GetFeatContainer()) : nullptr);
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  if (history) {
    const std::string name = ZYLISpecObject_var(iFeature)->GetName().ConvertToChar();
    for (ZYLBaseUnknown_var& element : elements) {
      auto* from = element ? dynamic_cast<ZYLGeometry*>(element.Get()) : nullptr;
      if (!from) continue;
      // The try sits inside the loop so that a failed decode of one element does not stop the
      // others from being replaced.
      try {
        // The first face made from it: the copies of a profile edge at the
        // prism's ends are made from it as well.
        const std::vector<ZYLCell*> cells = ZYLBRepDecode(name, MfKeyExtrudedFrom, from, *history);
        const auto face =
            std::find_if(cells.begin(), cells.end(), [](ZYLCell* iCell) { return iCell->GetDimension() == 2; });
        if (face != cells.end()) element = ZYLBaseUnknown_var(*face);
      } catch (ZYLErrorException&) {
        // Not found: the element stays as it was.
      }
    }
  }
  ioGeometry.SetElements(ZYLBaseUnknown_var(iConstraint.Get()), elements[0], elements[1], elements[2]);
}
