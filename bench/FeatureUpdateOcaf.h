// A chain of functions in Open CASCADE's application framework, the
// counterpart of the feature chain: one label per feature under the root of
// a data framework, each a function whose graph node points to the one
// before, the first holding the length. Kept apart from the feature
// modeler's headers (both name a GUID type).
#ifndef FeatureUpdateOcaf_h
#define FeatureUpdateOcaf_h

#include <cstdint>
#include <memory>

class OcafChain {
 public:
  explicit OcafChain(int iCount);
  ~OcafChain();
  OcafChain(const OcafChain&) = delete;
  OcafChain& operator=(const OcafChain&) = delete;
  // Changes the first length, then runs the functions in the order of their
  // dependencies through a function iterator: those whose argument was
  // impacted execute. 0 on success.
  int UpdateAll(double iLength);
  // Executions of the chain's driver so far, all chains together.
  static int64_t Executions();

 private:
  struct Data;
  std::unique_ptr<Data> _data;
};

#endif
