// Cut of features from a feature container (see ImplementationCCP_SPEC.h).
//
// The check of a mandatory input answers whether any position of the value
// points at a removed feature: a list whose third entry points at the cut
// feature refuses the cut as a list whose first entry does.
#include "ImplementationCCP_SPEC.h"

#include "ZYLSpecCCPServices.h"
#include "ZYLSpecObject.h"

#include <vector>

namespace {
// The mandatory level is compared with what GetAccess answers, the output quality with what
// GetQuality answers; Remove needs both to tell which attributes can block a cut.
constexpr int kMandatory = sp_MANDATORY;
constexpr int kOutput = 2;  // quality sp_OUT
}  // namespace

// The count starts at 1, so a nonzero answer means that nothing was refused: a selection without
// features gives 1, and two plain features that each answer 1 give 3, of which the debug line
// shows 2. The decision on a feature is left to its own BoundaryRemove, called without an object
// list; a feature without that interface counts as refused.
int ImplementationCCP_SPEC::BoundaryRemove(ZYLListValZYLBaseUnknown_var& ioBoundary,
                                           const ZYLListValZYLBaseUnknown_var* iObjects, const ZYLFormat* iFormat) {
  const ZYLFormat* format = DefaultFormat(iFormat);
  if (!format || !ZYLFormat_LocateMatching(ListRemoveFormats(), const_cast<ZYLFormat*>(format))) return 0;
  ZYLSpecCcpDebug("BoundaryRemove_Spec for format %s \n", ZYLFormatName(format));
  const ZYLListValZYLISpecObject_var features = SpecBoundaryConvert(iObjects, GetImpl(0), ZYLFormatName(format));
  int result = 1;
  for (const ZYLISpecObject_var& feature : features) {
    if (ZYLBaseUnknown_Locate(ioBoundary, ZYLBaseUnknown_var(feature.Get()))) {
      ZYLSpecCcpDebug("BoundaryRemove_SPEC, one element yet in boundary!!!\n");
      continue;
    }
    // An excluded type counts as handled but is not put into the boundary, so it does not block
    // the cut of the others.
    if (IsExcluded(feature->GetType())) {
      ZYLSpecCcpDebug("BoundaryRemove_SPEC, does not manage an excluded app %s \n",
                      ZYLSpecCcpName(feature->GetSpecObject()).c_str());
      ++result;
      continue;
    }
    ZYLICutAndPastable_var ccp(feature.Get());
    const int answer = ccp ? ccp->BoundaryRemove(ioBoundary, nullptr, format) : 0;
    if (!answer) {
      ZYLSpecCcpDebug("*** BoundaryRemove_Spec: Object %s cannot be removed\n",
                      ZYLSpecCcpName(feature->GetSpecObject()).c_str());
      // One refusal settles the whole answer and ends the loop. Features accepted before it stay
      // in ioBoundary, so a caller that gets 0 must not take that list for a complete cut.
      result = 0;
      break;
    }
    result += answer;
  }
  ZYLSpecCcpDebug("BoundaryRemove_Spec=%d \n", result - 1);
  return result;
}

int ImplementationCCP_SPEC::CheckAndUnset(ZYLISpecObject* iFeature, ZYLSpecAttribute* iKey,
                                          const ZYLListValZYLBaseUnknown_var& iRemoved, int iUnset) {
  ZYLSpecObject* feature = iFeature ? iFeature->GetSpecObject() : nullptr;
  if (!feature || !iKey || !feature->TestAttributeValue(iKey)) return 0;
  const int kind = iKey->GetType();
  // For a list the type of its entries decides, so a list of features and a single feature value
  // go through the same loop below. Other value types answer 0.
  const int element = kind == tk_list ? iKey->GetListType() : kind;
  if (element != tk_specobject && element != tk_external) return 0;
  // List positions are visited from the last to the first because entries are removed inside the
  // loop: when entries 2 and 4 of a list of four go, taking out 4 first leaves 2 where it was.
  // Position 0 stands for a value that is not a list.
  std::vector<int> positions;
  if (kind == tk_list)
    for (int i = feature->GetListSize(iKey); i >= 1; --i) positions.push_back(i);
  else
    positions.push_back(0);
  int found = 0;
  for (const int position : positions) {
    ZYLBaseUnknown_var value = element == tk_specobject
                                   ? ZYLBaseUnknown_var(feature->GetSpecObject(iKey, position))
                                   : feature->GetExternalObject(iKey, 0, position);
    if (!value) continue;
    auto* named = dynamic_cast<ZYLSpecNamed*>(value->GetImpl(0));
    // A component goes with its father, so a value also counts as removed when one of its
    // ancestors is in the list and it is not listed itself.
    const bool removed =
        ZYLBaseUnknown_Locate(iRemoved, value) || (named && ZYLSpecHasAncestorInBoundary(named, &iRemoved));
    if (!removed) continue;
    found = 1;
    if (!iUnset) continue;
    ZYLSpecCcpDebug("CheckAndUnset: unsetting %s at %d\n", iKey->GetName().ConvertToChar(), position);
    if (position)
      feature->RemovePosition(iKey, position);
    else
      feature->UnsetAttributeValue(iKey);
  }
  return found;
}

int ImplementationCCP_SPEC::Remove(ZYLListValZYLBaseUnknown_var& ioObjects, const ZYLFormat* iFormat) {
  const ZYLFormat* format = DefaultFormat(iFormat);
  if (!format || !ZYLFormat_LocateMatching(ListRemoveFormats(), const_cast<ZYLFormat*>(format))) return 0;
  ZYLSpecCcpDebug("Remove_Spec for format %s \n", ZYLFormatName(format));
  const ZYLListValZYLISpecObject_var features = SpecBoundaryConvert(&ioObjects, GetImpl(0), ZYLFormatName(format));
  ZYLListValZYLISpecObject_var roots;
  ZYLListValZYLBaseUnknown_var rootObjects;
  // A root that is being removed itself needs no check, and a root shared by several removed
  // features is taken once: three components under one root give one entry.
  for (const ZYLISpecObject_var& feature : features) {
    ZYLISpecObject_var root(feature->GetRootFather(), ZYLAdopt);
    if (!root || ZYLBaseUnknown_Locate(ioObjects, ZYLBaseUnknown_var(root.Get())) ||
        ZYLBaseUnknown_Locate(rootObjects, ZYLBaseUnknown_var(root.Get())))
      continue;
    ZYLSpecCcpDebug("Remove_Spec: have to do a post checking for spec %s \n",
                    ZYLSpecCcpName(root->GetSpecObject()).c_str());
    roots.Append(root);
    rootObjects.Append(ZYLBaseUnknown_var(root.Get()));
  }
  // Check pass: nothing is changed when a mandatory input still needs a
  // feature that goes.
  for (const ZYLISpecObject_var& root : roots) {
    ZYLSpecObject* impl = root->GetSpecObject();
    if (!impl || impl->IsEarly()) continue;
    ZYLListPtrZYLSpecAttribute keys;
    impl->ListAttrKeys(keys);
    for (ZYLSpecAttribute* key : keys) {
      // Output attributes do not block the cut, even when mandatory; the clearing pass below still
      // resets them.
      if (impl->GetAccess(key) != kMandatory || impl->GetQuality(key) == kOutput) continue;
      if (!CheckAndUnset(root.Get(), key, ioObjects, 0)) continue;
      ZYLSpecCcpDebug("ERROR>>> Remove_SPEC, cannot remove one spec because, one mandatory attribute still need it \n");
      ZYLSpecCcpDebug("  Attribute= %s \n", key->GetName().ConvertToChar());
      ZYLSpecCcpDebug("  Related Object= %s \n", ZYLSpecCcpName(impl).c_str());
      return 0;
    }
  }
  // Clearing waits until the last root has passed the check. In a single loop, a refusal at the
  // second root would come after the first had already lost values.
  for (const ZYLISpecObject_var& root : roots) {
    ZYLSpecObject* impl = root->GetSpecObject();
    if (!impl || impl->IsEarly()) continue;
    ZYLListPtrZYLSpecAttribute keys;
    impl->ListAttrKeys(keys);
    for (ZYLSpecAttribute* key : keys) CheckAndUnset(root.Get(), key, ioObjects, 1);
  }
  int result = 1;
  for (const ZYLISpecObject_var& feature : features) {
    ZYLSpecObject* impl = feature->GetSpecObject();
    ZYLISpecObject_var father(feature->GetFather(), ZYLAdopt);
    if (father) {
      ZYLSpecCcpDebug("Remove_Spec, Composant %s to Remove from father \n", ZYLSpecCcpName(impl).c_str());
      if (IsDebugCcpSpec() == 2 && impl) impl->Dump();
      father->Remove(feature.Get());
      ++result;
      continue;
    }
    ZYLSpecCcpDebug("WARNING>>>: Remove_SPEC, Spec %s to Remove by LifeCycle Only \n", ZYLSpecCcpName(impl).c_str());
    ZYLSpecCcpDebug("            No Specific CCP Unset Mechanism Applied\n");
    if (IsDebugCcpSpec() == 2 && impl) impl->Dump();
    // A feature with neither a father nor a life cycle interface stays where it is: it is not
    // counted and the loop goes on, so the answer minus 1 is the number of features handed to a
    // removal.
    if (LifeCycleObject_var life(feature.Get()); life) {
      life->remove(0);
      ++result;
    } else {
      ZYLSpecCcpDebug("ERROR>>> Remove_SPEC, Don't know how to delete one Object");
    }
  }
  ZYLSpecCcpDebug("Remove_Spec=%d \n", result - 1);
  return result;
}
