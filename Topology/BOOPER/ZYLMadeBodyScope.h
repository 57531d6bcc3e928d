// ZYLMadeBodyScope: a body that an operation of the operator made (the
// cut body of a trim or split, the second body of a split), held until the
// operation hands it out.
//
// Role: on an error path the body is cleaned of the subdivision remains
// its cells carry (composite volumes and shells, iso- and lower-dimension
// contents) and removed through the operator, so that a failed operation
// leaves no half-built body in the factory.
// Layout: the operator and the body, neither owned.
// Lifetime: one operation. Release hands the body out (the scope forgets
// it); Discard, or the destructor, removes a body still held.
// Failures: none; a failure of the clean-up is disposed of, so that the
// error already on its way out goes on.
#ifndef ZYLMadeBodyScope_h
#define ZYLMadeBodyScope_h

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdQuietly.h"
#include "ZYLTopologicalOperator.h"

class ZYLMadeBodyScope {
 public:
  explicit ZYLMadeBodyScope(ZYLTopologicalOperator* op, ZYLBody* body = nullptr) : _op(op), _body(body) {}
  ~ZYLMadeBodyScope() { Discard(); }
  ZYLMadeBodyScope(const ZYLMadeBodyScope&) = delete;
  ZYLMadeBodyScope& operator=(const ZYLMadeBodyScope&) = delete;

  void Set(ZYLBody* body) { _body = body; }
  ZYLBody* Get() const { return _body; }
  ZYLBody* Release() {
    ZYLBody* body = _body;
    _body = nullptr;
    return body;
  }
  void Discard() {
    ZYLBody* body = Release();
    if (!body) return;
    ZYLSubdQuietly([body] {
      if (auto* impl = dynamic_cast<ZYLCXBody*>(body->GetImpl())) {
        ZYLSubdCleanComposites(impl);
        ZYLSubdCleanIsoAndLowerDimContents(impl);
      }
    });
    ZYLSubdQuietly([this, body] { _op->RemoveBody(body); });
  }

 private:
  ZYLTopologicalOperator* _op;
  ZYLBody* _body;
};

#endif
