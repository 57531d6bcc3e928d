/*
 * Presents a camera in the feature tree and attaches it to the event and graphic property
 * machinery. The bindings do much of the work: the model event and graphic property classes add no
 * behaviour to their bases, while the navigation class supplies a text and the node class an icon.
 */
#include "ZYLCameraNavigation.h"

#include "ZYLIGraphInterfaces.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLIPrdNavigate.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLNavigInstance.h"

ZYLImplementClass(ZYLCameraNavigation, ZYLBaseUnknown, ZYLDataExtension, "ZYLCameraFeat", "ObjectSceneManagement");
ZYLBindInterface(ZYLINavigateObject, ZYLCameraNavigation);
ZYLBindInterface(ZYLIPrdNavigateObject, ZYLCameraNavigation);
ZYLImplementClass(ZYLCameraNode, ZYLNodeExtension, ZYLDataExtension, "ZYLCameraFeat_node", "ObjectSceneManagement");
ZYLBindInterface(ZYLINavigModify, ZYLCameraNode);
ZYLBindInterface(ZYLINavigElement, ZYLCameraNode);
// This covers cameras only. The constant initialised further down adds the container type as a
// side effect, so it must stay although nothing reads it.
ZYLImplementClass(ZYLCameraModelEvents, ZYLExtIModelEvents, ZYLDataExtension, "ZYLCameraFeat",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLIModelEvents, ZYLCameraModelEvents);
ZYLImplementClass(ZYLCameraGraphicProperties, ZYLExtILineicGraphicProperties, ZYLDataExtension, "ZYLCameraFeat",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLILineicGraphicProperties, ZYLCameraGraphicProperties);

namespace {
// The camera container answers its model events through the same class.
[[maybe_unused]] const HRESULT kCameraNavigationContainerEvents =
    ZYLCameraModelEvents::MetaObject()->SetExtensionOf("ZYLCameraContainer");
}  // namespace

ZYLListValZYLUnicodeString* ZYLCameraNavigation::GetIdentificators() {
  auto* texts = new ZYLListValZYLUnicodeString();
  ZYLISpecObject_var feature(this);
  // One entry is appended even without a feature, in which case the text is empty.
  texts->Append(feature ? feature->GetDisplayName() : ZYLUnicodeString());
  return texts;
}

ZYLCameraNode::ZYLCameraNode() = default;
ZYLCameraNode::~ZYLCameraNode() = default;

void ZYLCameraNode::UpdateElem(ZYLNavigInstance* iInstance) {
  if (!iInstance) return;
  // The graph node is queried from this extension's own implementation; iInstance is only tested
  // for null.
  ZYLIGraphNode_var node(static_cast<ZYLBaseUnknown*>(GetImpl(0)));
  if (!node) return;
  node->SetActivationMark(0);
  node->SetIconName(ZYLUnicodeString(kIconName));
}
