// Shared test objects of the kernel tests.
#ifndef KernelTestSupport_h
#define KernelTestSupport_h

#include <functional>
#include <vector>

#include "ZYLError.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNStream.h"

// A node that references other nodes and carries one value.
class TestNode : public ZYLKRNObject {
 public:
  static constexpr int32_t Type = 9001;
  int32_t GetType() const override { return Type; }
  uint32_t GetTypeCode() const override { return 0x07100003; }

  void SetValue(double v) {
    CheckModifiable("NodeSetValue");
    _value = v;
  }
  double GetValue() const { return _value; }
  // Takes a reference on target with this node as referrer.
  void Link(TestNode* target) {
    _targets.push_back(target);
    if (target) target->AddReference(this);
  }
  const std::vector<TestNode*>& Targets() const { return _targets; }

  void Stream(ZYLKRNStream& s) const override {
    s.WriteLinkedObjectsCount(static_cast<uint32_t>(_targets.size()));
    for (TestNode* t : _targets) s.WriteObject(t);
    s.WriteDouble(_value);
  }
  void UnStream(ZYLKRNStream& s) override {
    std::vector<ZYLKRNObject*> targets;
    if (s.ReadListOfLinkedObjects(targets) != S_OK) return;
    for (ZYLKRNObject* t : targets) Link(static_cast<TestNode*>(t));
    s.ReadDouble(_value);
  }
  static ZYLKRNObject* Create() { return new TestNode; }

 private:
  std::vector<TestNode*> _targets;
  double _value = 0;
};

// The identifier of the ZYLError raised by fn, 0 when none was raised.
inline uint32_t RaisedId(const std::function<void()>& fn) {
  try {
    fn();
  } catch (ZYLErrorException& e) {
    return e.Peek() ? e.Peek()->GetId() : 0xFFFFFFFFu;
  }
  return 0;
}

#endif
