/*
 * Picks an icon name for a graph node by asking the object that holds the feature, and clears the
 * node's activation mark. UpdateElem does it all in one pass: instance to feature, feature to
 * holder, holder to icon, icon to node.
 */
#include "ZYLSpecBrokenNodeExt.h"

#include "ZYLFeatContainer.h"
#include "ZYLIGraphInterfaces.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLNavigInstance.h"
#include "ZYLSpecObject.h"

ZYLDefineInterface(ZYLIContainerOfBroken,
                   {0x6b1d3c40, 0x2e75, 0x4a9d, {0x8c, 0x31, 0x5e, 0x07, 0x92, 0x1b, 0xb3, 0x0a}});
ZYLImplementClass(ZYLSpecBrokenNodeExt, ZYLNodeExtension, ZYLDataExtension, "ZYLSpecObject_Broken_node",
                  "FeatureModeler");
ZYLBindInterface(ZYLINavigModify, ZYLSpecBrokenNodeExt);

namespace {
constexpr const char* kBrokenIcon = "I_BrokenDocumentLink";
}

ZYLSpecBrokenNodeExt::ZYLSpecBrokenNodeExt() = default;
ZYLSpecBrokenNodeExt::~ZYLSpecBrokenNodeExt() = default;

void ZYLSpecBrokenNodeExt::UpdateElem(ZYLNavigInstance* iInstance) {
  if (!iInstance) return;
  ZYLISpecObject_var feature(iInstance->GetReference().Get());
  // Stays null when the instance has no feature or no holder is found; the chooser is then null
  // too and the default icon remains.
  ZYLBaseUnknown_var holder;
  if (feature) {
    ZYLISpecObject_var father(feature->GetFather(), ZYLAdopt);
    if (father) {
      holder = father.Get();
    } else if (ZYLSpecObject* impl = feature->GetSpecObject()) {
      holder = impl->GetFeatContainer();
    }
  }
  ZYLUnicodeString icon(kBrokenIcon);
  if (ZYLIContainerOfBroken_var chooser(holder.Get()); chooser) {
    // A chooser may answer null to keep the default.
    if (const char* name = chooser->GetBrokenIconName(feature.Get())) icon = ZYLUnicodeString(name);
  }
  if (ZYLIGraphNode_var node{static_cast<ZYLBaseUnknown*>(GetImpl(0))}) {
    node->SetIconName(icon);
    node->SetActivationMark(0);
  }
}
