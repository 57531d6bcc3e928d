// ZYLCXKeepActiveScope: sets a topology object's keep-active mark (the
// object stays active on its last remove-from) for the life of the scope
// and puts the previous mark back on every exit.
// Layout: the object and the mark it had. Lifetime: a stack object; the
// topology object must outlive it. Failures: none (setting the mark does
// not raise).
#ifndef ZYLCXKeepActiveScope_h
#define ZYLCXKeepActiveScope_h

#include "ZYLCXTopology.h"

class ZYLCXKeepActiveScope {
 public:
  explicit ZYLCXKeepActiveScope(ZYLCXTopology* object)
      : _object(object), _previous(object->KeepActiveOnLastRemoveFrom(1)) {}
  ~ZYLCXKeepActiveScope() { _object->KeepActiveOnLastRemoveFrom(_previous); }
  ZYLCXKeepActiveScope(const ZYLCXKeepActiveScope&) = delete;
  ZYLCXKeepActiveScope& operator=(const ZYLCXKeepActiveScope&) = delete;

 private:
  ZYLCXTopology* _object;
  int _previous;
};

#endif
