// The mirror container behaviour (data extension of the late type
// "ZYLFeatMirrorCont"): ZYLIMirrorContainer over a repository feature kept
// in the mirror container itself, the startup "MirrorRepositorySpecType"
// whose external input attribute "MirrorSourceName" links to the source
// document. The repository is found by its type (or made) before every
// operation, so a reloaded container finds its own.
//
// Layout: the repository (not counted; the container holds it).
// Failures: an operation on a container that answers no feature plug does
// nothing and answers null or empty.
#ifndef ZYLEMirrorContainer_h
#define ZYLEMirrorContainer_h

#include "ZYLIMirrorContainer.h"

class ZYLSpecObject;

class ZYLEMirrorContainer : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLEMirrorContainer();
  ~ZYLEMirrorContainer() override;

  ZYLTime* GetCreationTime();
  ZYLILinkableObject* GetSourceObject(unsigned char iFlag);
  _SEQUENCE_octet GetSourceIdentifier();
  void SetSourceObject(ZYLILinkableObject* iSource);
  void SetSourceIdentifier(const _SEQUENCE_octet& iIdentifier);

 private:
  // The repository, found by type or made.
  ZYLSpecObject* RetrieveRepository();

  ZYLSpecObject* _repository = nullptr;  // not counted
};

#endif
