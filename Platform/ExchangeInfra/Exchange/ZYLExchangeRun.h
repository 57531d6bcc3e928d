// An exchange run (ours): reads every element of an input model through its
// exchange interface and hands each to the output model's importers.
//
// Road of Run(input name[, extension], output name):
//  1. the run's mapping and report are emptied, its message holder becomes
//     the current one (GetExchangeErr) for the run;
//  2. the input and output interfaces are made by late type: the class
//     bound to ZYLIExchangeInterface whose late type is the one given;
//  3. InitializeAsInput(name) or (name, extension) on the input,
//     InitializeAsOutput(name) and InitializeMapping(StaticMapping()) on the
//     output, then the input's GetListOfElements;
//  4. each listed element (a body as its volumes, free shells and wires) is
//     given to the mapping's Construct, and the imported element made is
//     asked to Create it on the output. An element that no entry takes is
//     recorded with status 2 (PutResult). A ZYLError raised by one element's
//     Create is recorded (message of its catalog and key, result status 4)
//     and the run goes on;
//  5. Close on the output (it writes its file), then Clean on both.
// The input is never closed: closing writes, and the input is read only.
//
// Failures: an interface not found, a failed initialisation or listing, a
// ZYLError anywhere else, or a failed Close end the run: one message is
// recorded (the interface's own when it recorded one, else the run's), Clean runs on both interfaces, nothing is closed (no output
// file) and Run answers E_FAIL. An exception that is not a ZYLError ends the
// run the same way and passes on to the caller.
#ifndef ZYLExchangeRun_h
#define ZYLExchangeRun_h

#include "ZYLExchangeErr.h"
#include "ZYLIExchangeModel.h"

#include <cstddef>

// Catalog and keys of the run's own messages.
constexpr const char* ZYLExchangeRunCatalog = "ZYLExchangeRun";
constexpr const char* ZYLExchangeRunNoInterface = "ZYLExchangeRun.Msg.NoInterface";
constexpr const char* ZYLExchangeRunInitFailed = "ZYLExchangeRun.Msg.Initialize";
constexpr const char* ZYLExchangeRunListFailed = "ZYLExchangeRun.Msg.List";
constexpr const char* ZYLExchangeRunCloseFailed = "ZYLExchangeRun.Msg.Close";
// Statuses the run records.
constexpr int ZYLExchangeStatusDone = 1;
constexpr int ZYLExchangeStatusNoImporter = 2;
constexpr int ZYLExchangeStatusFailed = 4;

class ZYLExchangeRun {
 public:
  ZYLExchangeRun(const char* iInputType, const char* iOutputType);
  ZYLExchangeRun(const ZYLExchangeRun&) = delete;
  ZYLExchangeRun& operator=(const ZYLExchangeRun&) = delete;

  // The whole run; S_OK when the output was closed. An empty extension
  // initialises the input on the name alone.
  HRESULT Run(const ZYLUnicodeString& iInputName, const ZYLUnicodeString& iInputExtension,
              const ZYLUnicodeString& iOutputName);

  // What the last run did: elements given to importers, elements whose
  // Create raised a ZYLError, and the messages recorded.
  int GetElementCount() const { return _elements; }
  int GetErrorCount() const { return _errors; }
  const ZYLExchangeErr& GetMessages() const { return _messages; }

  // The interface of that late type, made anew; empty when none is bound.
  static ZYLIExchangeInterface_var CreateInterface(const char* iLateType);

 private:
  void ImportElement(const ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& ioOutput);
  HRESULT Fail(const char* iKey, size_t iMessagesBefore);

  ZYLString _inputType;
  ZYLString _outputType;
  ZYLExchangeErr _messages;
  int _elements = 0;
  int _errors = 0;
};

#endif
