// A persistence plug-in for tests (ours): keeps each model as one stream,
// "ZYLMOModel", in the storage of the document that a name designates, and
// makes entities' plugs with a factory that the test gives.
//
// Names: the file name part of a name (before its first "|") designates the
// storage manager of that file (Part of the object modeler); its document
// storage (the roll storage when the roll flag is 1) holds the stream. The
// storage is the manager's: it is never closed here, and what is written
// lands in the file when the manager's save operation commits. So a model is
// read or written between the manager's Init...Operation and its end, as the
// document drivers do.
//
// Names of model files (containing ".model", ".session" or ".library", or
// starting with "ISTO:") belong to the real plug-in's layouts: refused with
// 206.
//
// Errors: 206 no model stored under the name; 286 no storage for the name,
// a failed read or write, a damaged stream (ZYLMOModelStream.h), a model
// whose check finds faults; 927 a failed write into the roll file. Reads
// return 1 and no model on failure, writes return 1; the storage is left as
// the failed write left it (the manager abandons it).
//
// Plugs: DynamicPlug asks the factory for a plug of the entity's late types,
// then the synchroniser attaches it; an error the factory raises passes
// through. Without a factory no plug is made.
//
// Lifetime: the plug-in installs itself in ZYLMODataPlug::_DataPlugIn for its
// lifetime and puts back the previous one when it goes.
#ifndef ZYLMOTestPlugIn_h
#define ZYLMOTestPlugIn_h

#include "ZYLMODataPlug.h"

#include <functional>

class ZYLMOTestPlugIn : public ZYLMODataPlug {
 public:
  using PlugFactory = std::function<ZYLMOPlug*(ZYLMOEntity*, const char*, const char*)>;
  using PlugSynchroniser = std::function<void(ZYLMOPlug*, ZYLMOEntity*)>;

  ZYLMOTestPlugIn(PlugFactory iFactory, PlugSynchroniser iSynchroniser);
  ~ZYLMOTestPlugIn() override;
  ZYLMOTestPlugIn(const ZYLMOTestPlugIn&) = delete;
  ZYLMOTestPlugIn& operator=(const ZYLMOTestPlugIn&) = delete;

  void synchronize(ZYLMOPlug* iPlug, ZYLMOEntity* iEntity) override;
  void DynamicPlug(ZYLMOEntity* iEntity, const char* iName1, const char* iName2, ZYLMOPlug*& oPlug) override;
  int ZYLMOModelRead(const char* iName, ZYLMOModel*& oModel, int& oError, int iForRoll) override;
  int ZYLMOModelWrite(ZYLMOModel* iModel, const char* iName, int iCodePage, int iRealFormat, int iIntFormat,
                      int& oError, int iRoll) override;
  void Errmsg_panel(int iAbend, int iValue, const char* iText) override;

  // The name of the stream that holds a model.
  static const char* StreamName();

 private:
  PlugFactory _factory;
  PlugSynchroniser _synchroniser;
  ZYLMODataPlug* _previous;
};

#endif
