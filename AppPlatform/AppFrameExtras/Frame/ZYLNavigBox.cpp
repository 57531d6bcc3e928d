/*
 * Makes a graph container and a controller over it, holds both for the life of the box, and passes
 * root changes to the container through its ZYLINavigContainer interface.
 */
#include "ZYLNavigBox.h"

#include "ZYLGraphContainer.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLNavigController.h"

ZYLNavigBox::ZYLNavigBox(ZYLCommand* iFather, const char* iName, const char* iGraphStyle, int iAllowShared)
    : _Name(iName ? iName : "") {
  _Container = new ZYLGraphContainer(iGraphStyle, iAllowShared);
  _Controller = new ZYLNavigController(ZYLINavigContainer_var(static_cast<ZYLBaseUnknown*>(_Container)), iFather);
}

ZYLNavigBox::~ZYLNavigBox() {
  // The controller goes first, so the container it was made over is still held while the
  // controller is given up.
  if (_Controller) _Controller->Release();
  _Controller = nullptr;
  if (_Container) _Container->Release();
  _Container = nullptr;
}

void ZYLNavigBox::AddRoot(const ZYLBaseUnknown_var& iObject) {
  if (ZYLINavigContainer_var container{static_cast<ZYLBaseUnknown*>(_Container)}) container->AddRoot(iObject);
}

void ZYLNavigBox::RemoveRoot(const ZYLBaseUnknown_var& iObject) {
  if (ZYLINavigContainer_var container{static_cast<ZYLBaseUnknown*>(_Container)}) container->RemoveRoot(iObject);
}
