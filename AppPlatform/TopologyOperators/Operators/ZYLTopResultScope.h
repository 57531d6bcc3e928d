// The scope of one operation that builds a result body in a factory.
//
// Made before the operation creates anything, it notes the container's
// next tag. When the operation fails (the scope dies without Keep), every
// object made since is discarded, so nothing is left in the factory. Keep
// (result body) hands every object made since, the body excepted, over to
// the body: when the body is removed through its container (as callers
// remove a refused result), they are removed with it, cells and domains
// first, each newest first, so the factory ends as it was before the
// operation; what a later operation took up (an object that a live object
// outside them still refers to, a boolean's result holding the tool's
// surfaces or faces, and what it refers to) stays. The body owns that
// record (a modeler attribute) and drops it when it is freed.
//
// Failures: a factory without container raises ZYLTopOpInError
// "InvalidInput"; Keep with a body that is no modeler object does the same.
#ifndef ZYLTopResultScope_h
#define ZYLTopResultScope_h

#include <cstdint>

class ZYLBody;
class ZYLGeoFactory;
class ZYLKRNContainer;

class ZYLTopResultScope {
 public:
  explicit ZYLTopResultScope(ZYLGeoFactory* iFactory);
  ~ZYLTopResultScope();
  ZYLTopResultScope(const ZYLTopResultScope&) = delete;
  ZYLTopResultScope& operator=(const ZYLTopResultScope&) = delete;
  void Keep(ZYLBody* iBody);
  // Keeps every object made since, handed to no body (an outer scope's
  // result takes them).
  void Dismiss() { _done = true; }
  // Removes what was made since the scope began that the body does not
  // reach through its links and that nothing else alive uses (the pieces
  // an operation left aside); call it before Keep.
  void DropUnreached(ZYLBody* iBody);

 private:
  ZYLKRNContainer* _container;
  uint32_t _firstTag;
  bool _done = false;
};

#endif
