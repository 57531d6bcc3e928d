// The stream of a feature container: a data extension of the container
// plugs (late type "ZYLFeatCont") answering ZYLIStream, through which the
// document drivers save and load the container's whole content as one block
// of bytes (ZYLSpecNewStream::WriteAll / ReadAll).
//
// Layout: one flag, set once the container was read successfully. After
// such a read the container's ZYLIFeatContRead is called, when it answers
// one (ZYLIFeatContRead.h).
//
// Its own bindings of ZYLIStream, ZYLIContainer and LifeCycleObject win
// over those the plug's feature container inherits from the container
// behaviour (which writes nothing, lists no feature and frees none).
//
// Members (ZYLIContainer): those the container behaviour lists, then, for
// an interface name other than "ZYLIContainer" and "ZYLIMirrorContainer",
// the features of the container that answer it (each a new reference).
//
// Removal (remove): the container's state becomes 1 (no feature is found
// by number any more), the notification EvtRemoveContainer is dispatched
// on the plug's callback manager with the plug as publisher, every feature
// is prepared for unload and the features without father removed (from
// the last to the first; the others go with their father; a component
// whose father lies in another container leaves that father first, and a
// component whose father went before is taken by a further pass, so that
// no feature is freed while a value of another container still names it),
// the removed features freed, the tables dropped, every pending deferred-retrieve
// record of the process deleted (their features are not counted), then the
// container itself removed.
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
#include "ZYLIDocumentInterfaces.h"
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
  // feature is not sound, a report is written to a new file
  // "featContError<n>" (mode 0600, created exclusively; a name that exists
  // gives the next n) in the process's private temporary folder.
  ZYLCheckOutputCode CheckContainerInstances();
  // The feature container of the plug, or null.
  ZYLFeatContainer* GetFeatContainer();
  // ZYLIContainer: a new sequence (the caller releases its members), and
  // the same into the caller's sequence from its first position, whose
  // length becomes the count answered.
  _SEQUENCE_ZYLBaseUnknown_ptr* ListMembers(const char* iInterfaceName);
  HRESULT ListMembersHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& oMembers);
  // LifeCycleObject: removes every feature, then the container.
  void remove(int iForce);
  // The event name of a container's removal: the class name of its
  // notification class, "ZYLSpecContStreamEvtRemoveContainerEvt".
  static const char* EvtRemoveContainer();

 private:
  uint8_t _unstreamed = 0;
};

#endif
