// The events of every document: a data extension of the late type
// "ZYLDocument" answering ZYLIDocEvents. The subscription operations are
// those of ZYLExtensionAdapter (the document's own); the nine getters give
// the event names, each the class name of a notification class of its own.
//
//   GetUndoRedo        "ZYLEventDocumentEvtUndoRedoEvt": sent by the undo
//                      manager after an undo or redo, a ZYLSpecNotification
//                      whose path lists the features touched
//   GetBeforeUndoRedo  "ZYLEventDocumentEvtBeforeUndoRedoEvt": sent before,
//                      the path lists the features the undo or redo erases
//   GetSaveLoad        "ZYLEventDocumentEvtSaveLoadEvt": after a save or load
//   GetCopy, GetCutDelete, GetPaste, GetLink, GetUnitaryLoad,
//   GetPointedDocLoad  names offered to senders outside the modeler
//
// The event classes only name events: the dictionary knows them (late type
// "ZYLNull") but makes none. Layout: no data; lifetime: the document's.
// The getters never fail and give the same text on every call.
#ifndef ZYLEventDocument_h
#define ZYLEventDocument_h

#include "ZYLExtensionAdapter.h"
#include "ZYLNotification.h"

#define ZYLEventDocumentNames(X) \
  X(UndoRedo) X(BeforeUndoRedo) X(SaveLoad) X(Copy) X(CutDelete) X(Paste) X(Link) X(UnitaryLoad) X(PointedDocLoad)

// ZYLEventDocumentEvtUndoRedoEvt, ...: the event classes.
#define ZYLEventDocumentClass(Name)                                                        \
  class ZYLEventDocumentEvt##Name##Evt : public ZYLNotification {                          \
   public:                                                                                 \
    static const char* ClassName() { return "ZYLEventDocumentEvt" #Name "Evt"; }           \
    static ZYLBaseUnknown* CreateItself() { return nullptr; }                              \
  };
ZYLEventDocumentNames(ZYLEventDocumentClass)
#undef ZYLEventDocumentClass

class ZYLEventDocument : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLEventDocument() = default;
  ~ZYLEventDocument() override = default;

#define ZYLEventDocumentGetter(Name) \
  virtual const char* Get##Name() { return ZYLEventDocumentEvt##Name##Evt::ClassName(); }
  ZYLEventDocumentNames(ZYLEventDocumentGetter)
#undef ZYLEventDocumentGetter

 private:
  ZYLEventDocument(const ZYLEventDocument&) = delete;
  ZYLEventDocument& operator=(const ZYLEventDocument&) = delete;
};

#endif
