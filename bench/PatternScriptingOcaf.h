// Open CASCADE's application framework for the pattern scripting
// benchmark: one TDataStd_IntegerList taking (i, j, state) triples, as the
// pattern's site list does (kept apart from the system's headers).
#ifndef PatternScriptingOcaf_h
#define PatternScriptingOcaf_h

#include <memory>

class OcafTriples {
 public:
  OcafTriples();
  ~OcafTriples();
  OcafTriples(const OcafTriples&) = delete;
  OcafTriples& operator=(const OcafTriples&) = delete;
  // Appends one triple.
  void Append(int i, int j, int iState);
  // The list emptied; the number of values it held.
  int Clear();

 private:
  struct Data;
  std::unique_ptr<Data> _data;
};

#endif
