// The session link: the feature modeler's extension of the session (late
// type "ZYLSession") for ZYLISupervise. The save driver asks it before it
// writes a document, and the session when it ends, to bring the starter
// document's record of which documents point to which up to date once
// symbolic links changed (ManageLink). It also records, for a design made in
// the context of another document, the document to save with the document
// holding the design (ManageSaveForDesignInContext).
//
// Layout: no data. It reads the object modeler's process-wide link data:
// ActiveLinkCount and the registered root symbolic links with their dirty
// flags (the links of objects inside a root link's object are its children).
//
// Lifetime: made by the dictionary on the first query of the session, dies
// with it. Failures: none reported; ManageLink answers 0, missing objects
// end the work quietly with a line on the roll trace ("RollSession").
#ifndef ZYLSessionLink_h
#define ZYLSessionLink_h

#include "ZYLBaseUnknown.h"
#include "ZYLMetaClass.h"

class ZYLDocument;

class ZYLSessionLink : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLSessionLink();
  ~ZYLSessionLink() override;
  ZYLSessionLink(const ZYLSessionLink&) = delete;
  ZYLSessionLink& operator=(const ZYLSessionLink&) = delete;

  // ZYLISupervise. Nothing while links are counted, when no symbolic link is
  // registered or none is dirty; otherwise every link's pointing objects are
  // examined, the starter document's UpdateDocData runs for each document of
  // the session in list order and every link is made clean. Answers 0.
  HRESULT ManageLink();
  // Marks the linkable object's document as to be saved with the document of
  // the feature attribute (ZYLDocument::SetDocumentToSave); nothing when an
  // argument is missing or is not of those kinds.
  HRESULT ManageSaveForDesignInContext(ZYLBaseUnknown* iAttribute, ZYLBaseUnknown* iLinkable);

  // The document of a feature attribute: its owner's feature container's
  // document; null at the first missing step.
  static ZYLDocument* SearchDocumentOfAttribute(ZYLBaseUnknown* iAttribute);
  // Traces a new relation between two documents (a cycle when the pointing
  // document is already pointed by the pointed one); changes no data.
  static void UpdateLink(ZYLDocument* iPointing, ZYLDocument* iPointed);
};

#endif
