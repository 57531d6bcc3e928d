// Update errors of the part features.
//
// ZYLMfErrUpdate: the error a feature's build ends with. It carries
// diagnostics by level (1 the first; a later SetDiagnostic of a level
// replaces its text) and the sick features it names (AddSickFeature keeps
// a reference on each, once). Its message is the level-1 diagnostic when
// there is one, else its table's ("MfErrUpdate1", 0x20001). Copies
// (CloneSelf) carry the diagnostics and sick features along, counted.
// A feature holding the error as its update error (through its
// ZYLMfUpdateErrorHolder) is named without a reference while it holds it,
// else neither would ever go: it takes the reference back when it lets the
// error go, and leaves the list when it dies holding it.
//
// ZYLMfErrInternalError: an internal fault of the mechanical modeler
// ("MfErrInternal1", 0x20001).
//
// ZYLIUpdateError: the update error a feature holds between two builds:
// Set takes a reference on the error (replacing the former one), Get
// answers it (not counted, null when none), Unset drops it. The shape
// features answer it (ZYLMfShapeFeature).
// ZYLMfUpdateErrorHolder is the holder features embed, told its feature
// with each error; it releases its error when it dies.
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
  ZYLMfErrUpdate(const ZYLMfErrUpdate& iOther);
  ZYLMfErrUpdate& operator=(const ZYLMfErrUpdate&) = delete;
  ~ZYLMfErrUpdate() override;
  void SetDiagnostic(int iLevel, const ZYLUnicodeString& iText);
  // The text of the level (empty when none).
  ZYLUnicodeString GetDiagnostic(int iLevel = 1) const;
  void AddSickFeature(const ZYLISpecObject_var& iFeature);
  // Takes the feature out of the sick features (its reference released
  // when counted); 1 when it was one, else 0.
  int RemoveSickFeature(const ZYLISpecObject_var& iFeature);
  // The sick features, in the order named (new handlers).
  std::vector<ZYLISpecObject_var> GetSickFeatures() const;
  ZYLUnicodeString GetNLSMessage() const override;

 private:
  friend class ZYLMfUpdateErrorHolder;
  // A sick feature: its interface (counted unless its feature holds this
  // error) and its feature, which tells it apart.
  struct Sick {
    ZYLISpecObject* feature;
    ZYLSpecObject* object;
    bool counted;
  };
  // The feature holds this error from now on / no longer (iDying: it goes).
  void HeldBy(ZYLSpecObject* iFeature);
  void LetGoBy(ZYLSpecObject* iFeature, bool iDying);
  bool IsHeldBy(const ZYLSpecObject* iFeature) const;

  std::map<int, std::string> _diagnostics;
  std::vector<Sick> _sick;
  std::vector<ZYLSpecObject*> _holders;  // not counted
};

class ZYLMfErrInternalError : public ZYLInternalError {
  ZYLDeclareError(ZYLMfErrInternalError, ZYLInternalError);

 public:
  enum : uint32_t { Internal1 = 0x20001 };
};

// ZYLMfErrNotYetImplemented: a request the mechanical modeler does not
// handle yet ("MfErrNotYet1", 0x20001).
class ZYLMfErrNotYetImplemented : public ZYLInternalError {
  ZYLDeclareError(ZYLMfErrNotYetImplemented, ZYLInternalError);

 public:
  enum : uint32_t { NotYet1 = 0x20001 };
};

class ZYLIUpdateError : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIUpdateError);

 public:
  virtual void SetUpdateError(ZYLMfErrUpdate* iError) = 0;
  virtual ZYLMfErrUpdate* GetUpdateError() const = 0;
  virtual void UnsetUpdateError() = 0;
  // The error of a form feature's own shape step: the feature's update
  // error.
  virtual void SetFormUpdateError(ZYLMfErrUpdate* iError) { SetUpdateError(iError); }
  virtual void UnsetFormUpdateError() { UnsetUpdateError(); }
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
  // Dies with its feature: the error forgets the feature.
  ~ZYLMfUpdateErrorHolder();
  ZYLMfUpdateErrorHolder(const ZYLMfUpdateErrorHolder&) = delete;
  ZYLMfUpdateErrorHolder& operator=(const ZYLMfUpdateErrorHolder&) = delete;
  // iFeature: the feature embedding the holder (null outside a feature).
  void SetUpdateError(ZYLMfErrUpdate* iError, ZYLSpecObject* iFeature = nullptr);
  ZYLMfErrUpdate* GetUpdateError() const { return _error; }
  void UnsetUpdateError();

 private:
  ZYLMfErrUpdate* _error = nullptr;
  ZYLSpecObject* _feature = nullptr;  // the one _error was set by, not counted
};

#endif
