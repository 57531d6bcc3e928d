/*
 * Lets a tree link act as a navigation element by passing requests to the graph object it extends.
 * Each call looks that object up again through Adaptor, and the container and controller are
 * reached from it, so nothing is stored here.
 */
#include "ZYLLinkExtension.h"

#include "ZYLNavigController.h"
#include "ZYLNavigElementSupport.h"

ZYLImplementClass(ZYLLinkExtension, ZYLExtensionAdapter, ZYLDataExtension, "ZYLNull", "ObjectModelerBase");
ZYLBindInterface(ZYLINavigElement, ZYLLinkExtension);
ZYLBindInterface(ZYLINavigModify, ZYLLinkExtension);

ZYLLinkExtension::ZYLLinkExtension() = default;
ZYLLinkExtension::~ZYLLinkExtension() = default;

ZYLNavigAdaptor* ZYLLinkExtension::Adaptor() const { return ZYLAdaptorOf(this); }

void ZYLLinkExtension::Update() {
  ZYLNavigAdaptor* adaptor = Adaptor();
  if (!adaptor) return;
  ZYLNavigDepthKeeper depth(GetController());
  // The interface is asked of the graph object, not called on this, so an application's own
  // UpdateElem can answer; the one in this class does nothing.
  if (ZYLINavigModify_var modify{static_cast<ZYLBaseUnknown*>(adaptor)}) modify->UpdateElem(nullptr);
}

void ZYLLinkExtension::Remove(int) {}

ZYLINavigContainer* ZYLLinkExtension::GetFatherContainer() {
  ZYLINavigContainer_var container = ZYLGraphContainerOf<ZYLINavigContainer>(Adaptor());
  // The local handle gives up its count on return; this extra one is the caller's.
  if (container) container->AddRef();
  return container;
}

ZYLNavigController* ZYLLinkExtension::GetController() {
  ZYLINavigContainer_var container = ZYLGraphContainerOf<ZYLINavigContainer>(Adaptor());
  return container ? container->GetController() : nullptr;
}

void ZYLLinkExtension::ProcessAfterSelect() {
  ZYLNavigAdaptor* adaptor = Adaptor();
  if (!adaptor) return;
  // Clearing must come before Select, or it would drop the link just selected.
  if (ZYLIGraphContainer_var graph = ZYLGraphContainerOf<ZYLIGraphContainer>(adaptor)) graph->ClearSelection();
  if (ZYLINavigModify_var modify{static_cast<ZYLBaseUnknown*>(adaptor)}) modify->Select(1);
}

void ZYLLinkExtension::ProcessAfterExtSelect() {
  // No clearing here, so the link joins what is already selected.
  if (ZYLINavigModify_var modify{static_cast<ZYLBaseUnknown*>(Adaptor())}) modify->Select(1);
}

void ZYLLinkExtension::ProcessAfterAction() {}
void ZYLLinkExtension::ProcessAfterExpand() {}
void ZYLLinkExtension::ProcessAfterMethod() {}

ZYLNavigInstance* ZYLLinkExtension::GetAssociatedInstance() { return nullptr; }

void ZYLLinkExtension::SetMarked(int iMark) {
  if (ZYLNavigAdaptor* adaptor = Adaptor()) adaptor->SetMarked(iMark);
}

int ZYLLinkExtension::GetMarked() {
  ZYLNavigAdaptor* adaptor = Adaptor();
  return adaptor ? adaptor->GetMarked() : -1;
}

void ZYLLinkExtension::UpdateElem(ZYLNavigInstance*) {}

void ZYLLinkExtension::Select(int iMode) {
  // This goes to the link interface because asking for ZYLINavigModify again could lead back to
  // this method.
  if (ZYLIGraphLink_var link{static_cast<ZYLBaseUnknown*>(Adaptor())}) link->Select(iMode);
}

int ZYLLinkExtension::IsSelected() {
  ZYLIGraphLink_var link{static_cast<ZYLBaseUnknown*>(Adaptor())};
  return link ? link->IsSelected() : 0;
}
