// Open CASCADE's application framework for the scripting benchmark: real
// attributes on as many labels, set and read back (kept apart from the
// system's headers, whose GUID the framework's headers define too).
#ifndef PartScriptingOcaf_h
#define PartScriptingOcaf_h

#include <memory>

class OcafReals {
 public:
  explicit OcafReals(int iLabels);
  ~OcafReals();
  OcafReals(const OcafReals&) = delete;
  OcafReals& operator=(const OcafReals&) = delete;
  // TDataStd_Real::Set then Get on every label; the sum read.
  double SetAndGetAll(double iFirst);

 private:
  struct Data;
  std::unique_ptr<Data> _data;
};

#endif
