// The test persistence plug-in with this library's plugs (ours, for tests
// and samples): models kept in documents' compound files as the test
// plug-in of the entity-model store keeps them, and the plugs of entities
// made as the previous generation's plug-in makes them: a ZYLMOPlug of the
// entity's late types, attached to the entity and, when it answers
// ZYLIStream, unstreamed from the entity's data block 16380 (14012 when
// 16380 is absent), handed over as an area of word count times 8 bytes.
//
// Lifetime: installs itself for its lifetime (see ZYLMOTestPlugIn). When
// the store frees an entity whose plug is still attached, the plug is
// detached and gives up the entity's reference.
//
// Failures: an error raised by the unstream passes through; the plug made
// is then detached and released. A failed unstream (non-zero) only counts
// (UnstreamFailures) and leaves the plug attached.
#ifndef ZYLMOExtTestPlugIn_h
#define ZYLMOExtTestPlugIn_h

#include "ZYLMOTestPlugIn.h"

class ZYLMOExtTestPlugIn : public ZYLMOTestPlugIn {
 public:
  ZYLMOExtTestPlugIn();
  ~ZYLMOExtTestPlugIn() override;

  void synchronize(ZYLMOPlug* iPlug, ZYLMOEntity* iEntity) override;
  void DynamicPlug(ZYLMOEntity* iEntity, const char* iName1, const char* iName2, ZYLMOPlug*& oPlug) override;

  int UnstreamFailures() const { return _unstreamFailures; }

 private:
  int _unstreamFailures = 0;
};

#endif
