// The interface of a mirror container: the feature container a document
// holds for one other document, its source, where local copies of the
// source's startups and references are made. It gives the link to the
// source and the container's creation time.
#ifndef ZYLIMirrorContainer_h
#define ZYLIMirrorContainer_h

#include "ZYLDictionary.h"
#include "ZYLSequence.h"
#include "ZYLTime.h"

class ZYLILinkableObject;

class ZYLIMirrorContainer : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMirrorContainer);

 public:
  // A new time the caller deletes.
  virtual ZYLTime* GetCreationTime() = 0;
  // The source resolved (iFlag: bind flavour 3, else 2), a new reference or null.
  virtual ZYLILinkableObject* GetSourceObject(unsigned char iFlag) = 0;
  virtual _SEQUENCE_octet GetSourceIdentifier() = 0;
  virtual void SetSourceObject(ZYLILinkableObject* iSource) = 0;
  virtual void SetSourceIdentifier(const _SEQUENCE_octet& iIdentifier) = 0;
};
ZYLDeclareHandler(ZYLIMirrorContainer);

template <class T>
class TIEZYLIMirrorContainer : public ZYLTie<ZYLIMirrorContainer, T> {
 public:
  using ZYLTie<ZYLIMirrorContainer, T>::ZYLTie;
  ZYLTime* GetCreationTime() override { return this->Target()->GetCreationTime(); }
  ZYLILinkableObject* GetSourceObject(unsigned char f) override { return this->Target()->GetSourceObject(f); }
  _SEQUENCE_octet GetSourceIdentifier() override { return this->Target()->GetSourceIdentifier(); }
  void SetSourceObject(ZYLILinkableObject* s) override { this->Target()->SetSourceObject(s); }
  void SetSourceIdentifier(const _SEQUENCE_octet& i) override { this->Target()->SetSourceIdentifier(i); }
};

#endif
