/*
 * Gives a link's container and its two end nodes, and keeps its selected flag. The container
 * clears all three pointers when it detaches the link, so the getters then answer null.
 */
#include "ZYLGraphLink.h"

#include "ZYLGraphContainer.h"
#include "ZYLGraphNode.h"
#include "ZYLIGraphInterfaces.h"
#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLGraphLink, ZYLGraphObject, ZYLImplementation, "ZYLNull", "GraphViewer");
ZYLBindInterface(ZYLIGraphLink, ZYLGraphLink);

ZYLGraphLink::ZYLGraphLink(ZYLGraphContainer* iContainer, ZYLGraphNode* iFather, ZYLGraphNode* iChild)
    : ZYLGraphObject(MetaObject()), _Container(iContainer), _Father(iFather), _Child(iChild) {}

ZYLGraphLink::~ZYLGraphLink() = default;

ZYLBaseUnknown* ZYLGraphLink::GetGraphContainer() { return _Container; }
ZYLBaseUnknown* ZYLGraphLink::GetFatherNode() { return _Father; }
ZYLBaseUnknown* ZYLGraphLink::GetChildNode() { return _Child; }

void ZYLGraphLink::Select(int iMode) {
  // Clearing covers this link too, so its own flag must be set afterwards.
  if (iMode == 2 && _Container) _Container->ClearSelection();
  _Selected = iMode != 0 ? 1 : 0;
}
