// The modification notifications of the solid features and their inputs:
// the changed object dispatches one, synchronously, through its callback
// manager after (or, for the before kinds, before) the change; receivers
// tell them apart by class only (IsAKindOf), so the class tree below is the
// protocol. A notification is a local object of its sender, living for one
// dispatch. No data, no failure.
#ifndef ZYLPrtModifyNotification_h
#define ZYLPrtModifyNotification_h

#include "ZYLNotification.h"

// Root of every modification notification; never sent by itself.
class ZYLPrtModifyNotification : public ZYLNotification {
  ZYLDeclareClass;

 public:
  ZYLPrtModifyNotification() : ZYLNotification(0) {}
};

// Base of those sent after a change.
class ZYLPrtModifyAfterNotification : public ZYLPrtModifyNotification {
  ZYLDeclareClass;
};

// Base of those sent before a change.
class ZYLPrtModifyBeforeNotification : public ZYLPrtModifyNotification {
  ZYLDeclareClass;
};

// Not sent.
class ZYLPrtModifyStructureNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// A direction set or modified.
class ZYLPrtModifyDirectionNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// An origin set.
class ZYLPrtModifyOriginNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// A direction reversed.
class ZYLPrtModifyRevNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// Symmetry, end or start type of a pad or pocket.
class ZYLPrtModifySymNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// Inner side of a pad or pocket.
class ZYLPrtModifySideNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// A limit's extent type or a hole's type set.
class ZYLPrtModifyTypeNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// A hole's type about to be set.
class ZYLPrtModifyTypeBeforeNotification : public ZYLPrtModifyBeforeNotification {
  ZYLDeclareClass;
};

// End type of a pad or pocket.
class ZYLPrtModifyEndTypeNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// Start type of a pad or pocket.
class ZYLPrtModifyStartTypeNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// A limit's element set.
class ZYLPrtModifyInitNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// End limit element of a pad or pocket.
class ZYLPrtModifyEndInitNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// Start limit element of a pad or pocket.
class ZYLPrtModifyStartInitNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// A limit's offset set.
class ZYLPrtModifyOffsetNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// A limit's offset from surface set.
class ZYLPrtModifyOffsetFromNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// A hole's anchor type set.
class ZYLPrtModifyAnchorTypeNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// A hole's bottom type set.
class ZYLPrtModifyBottomTypeNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// A hole's threading set.
class ZYLPrtModifyThreadingNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// A hole changed through a manipulator.
class ZYLPrtModifyManipNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// The thread depth laid out by the hole panel.
class ZYLPrtInitThreadNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// Elements added to or removed from a profile.
class ZYLPrtModifyProfileNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// A centre curve's element set.
class ZYLPrtModifyCenterCurveNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

// A rib or slot's reference surface set.
class ZYLPrtModifyRefSurfaceNotification : public ZYLPrtModifyAfterNotification {
  ZYLDeclareClass;
};

class ZYLBaseUnknown;

// Dispatches a notification of class N for iChanged (the publisher), when
// the object answers ZYLInterfaceEvents; nothing otherwise.
void ZYLPrtDispatchModification(ZYLBaseUnknown* iChanged, ZYLPrtModifyNotification& iNotification);
template <class N>
void ZYLPrtNotifyModification(ZYLBaseUnknown* iChanged) {
  N notification;
  ZYLPrtDispatchModification(iChanged, notification);
}

#endif
