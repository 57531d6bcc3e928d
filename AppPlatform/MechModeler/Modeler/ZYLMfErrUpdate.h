// Update errors of the part features.
//
// ZYLMfErrUpdate: the error a feature's build ends with. It carries
// diagnostics by level (1 the first; a later SetDiagnostic of a level
// replaces its text) and the sick features it names (AddSickFeature keeps
// a handler on each, once). Its message is the level-1 diagnostic when
// there is one, else its table's ("MfErrUpdate1", 0x20001). Copies
// (CloneSelf) carry the diagnostics and sick features along.
//
// ZYLMfErrInternalError: an internal fault of the mechanical modeler
// ("MfErrInternal1", 0x20001).
//
// ZYLIUpdateError: the update error a feature holds between two builds:
// Set takes a reference on the error (replacing the former one), Get
// answers it (not counted, null when none), Unset drops it. The shape
// features answer it (ZYLMfShapeFeature).
// ZYLMfUpdateErrorHolder is the holder features embed; it releases its
// error when it dies.
#ifndef ZYLMfErrUpdate_h
#define ZYLMfErrUpdate_h

#include <cstdint>
#include <map>
#include <vector>

#include "ZYLDictionary.h"
#include "ZYLError.h"
#include "ZYLISpecObject.h"

class ZYLMfErrUpdate : public ZYLError {
  ZYLDeclareError(ZYLMfErrUpdate, ZYLError);

 public:
  enum : uint32_t { Update1 = 0x20001 };
  ZYLMfErrUpdate();
  void SetDiagnostic(int iLevel, const ZYLUnicodeString& iText);
  // The text of the level (empty when none).
  ZYLUnicodeString GetDiagnostic(int iLevel = 1) const;
  void AddSickFeature(const ZYLISpecObject_var& iFeature);
  const std::vector<ZYLISpecObject_var>& GetSickFeatures() const { return _sick; }
  ZYLUnicodeString GetNLSMessage() const override;

 private:
  std::map<int, std::string> _diagnostics;
  std::vector<ZYLISpecObject_var> _sick;
};

class ZYLMfErrInternalError : public ZYLInternalError {
  ZYLDeclareError(ZYLMfErrInternalError, ZYLInternalError);

 public:
  enum : uint32_t { Internal1 = 0x20001 };
};

class ZYLIUpdateError : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIUpdateError);

 public:
  virtual void SetUpdateError(ZYLMfErrUpdate* iError) = 0;
  virtual ZYLMfErrUpdate* GetUpdateError() const = 0;
  virtual void UnsetUpdateError() = 0;
};
ZYLDeclareHandler(ZYLIUpdateError);

template <class T>
class TIEZYLIUpdateError : public ZYLTie<ZYLIUpdateError, T> {
 public:
  using ZYLTie<ZYLIUpdateError, T>::ZYLTie;
  void SetUpdateError(ZYLMfErrUpdate* iError) override { this->Target()->SetUpdateError(iError); }
  ZYLMfErrUpdate* GetUpdateError() const override { return this->Target()->GetUpdateError(); }
  void UnsetUpdateError() override { this->Target()->UnsetUpdateError(); }
};

class ZYLMfUpdateErrorHolder {
 public:
  ZYLMfUpdateErrorHolder() = default;
  ~ZYLMfUpdateErrorHolder() { UnsetUpdateError(); }
  ZYLMfUpdateErrorHolder(const ZYLMfUpdateErrorHolder&) = delete;
  ZYLMfUpdateErrorHolder& operator=(const ZYLMfUpdateErrorHolder&) = delete;
  void SetUpdateError(ZYLMfErrUpdate* iError);
  ZYLMfErrUpdate* GetUpdateError() const { return _error; }
  void UnsetUpdateError();

 private:
  ZYLMfErrUpdate* _error = nullptr;
};

#endif
