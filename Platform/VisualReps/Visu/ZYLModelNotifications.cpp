/*
 * Builds the notices that report a model object as created, modified or deleted, or as having a
 * graphic attribute or a manipulator changed. Each constructor hands the object concerned down to
 * ZYLModelNotification, which keeps it in a counted handle, and stores its own details beside it.
 * Nothing is dispatched here: the data is set at construction and read back through the getters.
 */
#include "ZYLModelNotifications.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLModelNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLCreate, ZYLModelNotification, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLModify, ZYLModelNotification, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLDelete, ZYLModelNotification, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLManipulatorOnPath, ZYLModelNotification, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLAddManipulatorOnPath, ZYLManipulatorOnPath, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLRemoveManipulatorOnPath, ZYLManipulatorOnPath, ZYLImplementation, "ZYLNull", "VisualReps");
// Unlike its neighbours, this class has no constructor callable without arguments.
ZYLImplementClassNoCreate(ZYLModifyAttribut, ZYLModify, ZYLImplementation, "ZYLNull", "VisualReps");

ZYLModelNotification::ZYLModelNotification(ZYLBaseUnknown* iObject) : ZYLNotification(0), _object(iObject) {}
ZYLModelNotification::~ZYLModelNotification() = default;

ZYLCreate::ZYLCreate(ZYLBaseUnknown* iObject, ZYLBaseUnknown* iParent)
    : ZYLModelNotification(iObject), _parent(iParent) {}
ZYLCreate::~ZYLCreate() = default;

// With no identifier given, the change is reported as a plain ZYLModify and _flag keeps its
// default 0.
ZYLModify::ZYLModify(ZYLBaseUnknown* iObject) : ZYLModelNotification(iObject), _classId(ZYLModify::ClassId()) {}
ZYLModify::ZYLModify(ZYLBaseUnknown* iObject, const CLSID& iClassId, int iFlag)
    : ZYLModelNotification(iObject), _classId(iClassId), _flag(iFlag) {}
ZYLModify::~ZYLModify() = default;

ZYLDelete::ZYLDelete(ZYLBaseUnknown* iObject) : ZYLModelNotification(iObject) {}
ZYLDelete::~ZYLDelete() = default;

// Passes flag 1 to ZYLModify and its own class identifier, which is what tells a receiver the
// change is about an attribute. The path is copied, so later edits of iPath do not show.
ZYLModifyAttribut::ZYLModifyAttribut(ZYLBaseUnknown* iObject, const ZYLBaseUnknown_var& iHandler,
                                     const IID& iInterface, int iAttributeKind, const ZYLPathElement& iPath)
    : ZYLModify(iObject, ZYLModifyAttribut::ClassId(), 1),
      _handler(iHandler),
      _interface(iInterface),
      _kind(iAttributeKind),
      _path(iPath) {}
ZYLModifyAttribut::~ZYLModifyAttribut() = default;

// The leaf of the path becomes the object of the notification, and a null path gives a null
// object. The manipulator is a bare pointer without a reference.
ZYLManipulatorOnPath::ZYLManipulatorOnPath(ZYLPathElement* iPath, ZYLBaseUnknown* iManipulator, const IID& iInterface)
    : ZYLModelNotification(iPath ? iPath->GetLeaf() : nullptr),
      _path(iPath),
      _manipulator(iManipulator),
      _interface(iInterface) {}
ZYLManipulatorOnPath::~ZYLManipulatorOnPath() = default;
