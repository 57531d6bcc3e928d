// The stream of a feature container: a data extension of the container
// plugs (late type "ZYLFeatCont") answering ZYLIStream, through which the
// document drivers save and load the container's whole content as one block
// of bytes (ZYLSpecNewStream::WriteAll / ReadAll).
//
// Layout: one flag, set once the container was read successfully.
//
// Its own binding of ZYLIStream wins over the one the plug's feature
// container inherits from the container behaviour (which writes nothing);
// the container's members and removal stay the feature container's.
//
// Lifetime: made by the dictionary with the plug, gone with it.
//
// Failures: a write whose instance check finds fatal errors answers E_FAIL
// and writes nothing; a failed write records "ERR_0031" (catalog
// "ZYLOsmSaveLoadError", the document's name) on the session and raises
// ZYLSpecInternalError 0x20003, so that the save of the document fails and
// its file stays as it was. A failed read records "ERR_0032" and answers
// E_FAIL; the container then holds no feature read.
#ifndef ZYLSpecContStream_h
#define ZYLSpecContStream_h

#include "ZYLExtensionAdapter.h"
#include "ZYLSpecInvariant.h"

class ZYLFeatContainer;
class ZYLStreamArea;

class ZYLSpecContStream : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLSpecContStream();
  ~ZYLSpecContStream() override;

  HRESULT Stream(ZYLStreamArea*& oArea);
  ZYLStreamArea* Stream();
  HRESULT UnStream(ZYLStreamArea* iArea);
  void Unstream(ZYLStreamArea* iArea);
  // The worst instance check of the container's features (0 to 3). When a
  // feature is not sound, a report is appended to "featContError<n>" in the
  // process's temporary folder.
  ZYLCheckOutputCode CheckContainerInstances();
  // The feature container of the plug, or null.
  ZYLFeatContainer* GetFeatContainer();

 private:
  uint8_t _unstreamed = 0;
};

#endif
