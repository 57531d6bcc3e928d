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

class ZYLMfShapeFeature;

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
  // The diagnostics by level, one a line; the message when there is none.
  ZYLUnicodeString GetFullDiagnostic() const;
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
  virtual void UnsetUpdateError() = 0;
  virtual ZYLMfErrUpdate* GetUpdateError() const = 0;
  // The error of a form feature's own shape step, set and let go.
  virtual void SetFormUpdateError(ZYLMfErrUpdate* iError) = 0;
  virtual void UnsetFormUpdateError() = 0;
  // 1 when the form step's error is kept apart from the update error.
  virtual int TestFormUpdateError() = 0;
  // Every diagnostic of the error held, by level, one a line (its message
  // when it has none); empty without error.
  virtual ZYLUnicodeString GetFullDiagnostic() = 0;
  // 1 when an update error is held.
  virtual int TestExistingUpdateError() = 0;
  // Shows (and takes away) the geometry the error is about; nothing by
  // default.
  virtual void BuildErrorRep() = 0;
  virtual void UnreferenceErrorRep() = 0;
};
ZYLDeclareHandler(ZYLIUpdateError);

template <class T>
class TIEZYLIUpdateError : public ZYLTie<ZYLIUpdateError, T> {
 public:
  using ZYLTie<ZYLIUpdateError, T>::ZYLTie;
  void SetUpdateError(ZYLMfErrUpdate* iError) override { this->Target()->SetUpdateError(iError); }
  void UnsetUpdateError() override { this->Target()->UnsetUpdateError(); }
  ZYLMfErrUpdate* GetUpdateError() const override { return this->Target()->GetUpdateError(); }
  void SetFormUpdateError(ZYLMfErrUpdate* iError) override { this->Target()->SetFormUpdateError(iError); }
  void UnsetFormUpdateError() override { this->Target()->UnsetFormUpdateError(); }
  int TestFormUpdateError() override { return this->Target()->TestFormUpdateError(); }
  ZYLUnicodeString GetFullDiagnostic() override { return this->Target()->GetFullDiagnostic(); }
  int TestExistingUpdateError() override { return this->Target()->TestExistingUpdateError(); }
  void BuildErrorRep() override { this->Target()->BuildErrorRep(); }
  void UnreferenceErrorRep() override { this->Target()->UnreferenceErrorRep(); }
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
  // The held error's diagnostics (ZYLIUpdateError::GetFullDiagnostic).
  ZYLUnicodeString GetFullDiagnostic() const;

 private:
  ZYLMfErrUpdate* _error = nullptr;
  ZYLSpecObject* _feature = nullptr;  // the one _error was set by, not counted
};

// The name of the attribute a feature keeps its form step's error in.
extern const char* const MaFormUpdateError;

// The update-error extension base of the feature types: an extension
// (GetImpl(0) the feature) answering ZYLIUpdateError over the holder of the
// feature's shape implementation (ZYLMfShapeFeature), so that the feature's
// builds and the frame see one error; a feature without one keeps its error
// in the extension's own holder. The form step's error is the update error;
// no geometry is shown. Extensions of feature types derive from it and
// override what they show.
class ZYLMfUpdateError : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLMfUpdateError();
  ~ZYLMfUpdateError() override;
  ZYLMfUpdateError(const ZYLMfUpdateError&) = delete;
  ZYLMfUpdateError& operator=(const ZYLMfUpdateError&) = delete;

  virtual void SetUpdateError(ZYLMfErrUpdate* iError);
  virtual void UnsetUpdateError();
  virtual ZYLMfErrUpdate* GetUpdateError() const;
  virtual void SetFormUpdateError(ZYLMfErrUpdate* iError);
  virtual void UnsetFormUpdateError();
  virtual int TestFormUpdateError();
  virtual ZYLUnicodeString GetFullDiagnostic();
  virtual int TestExistingUpdateError();
  virtual void BuildErrorRep();
  virtual void UnreferenceErrorRep();

 protected:
  // The holder the error is kept in.
  ZYLMfUpdateErrorHolder& Holder() const;

 private:
  mutable ZYLMfUpdateErrorHolder _own;
  // The feature's shape implementation once found (it lives as long as
  // the feature, as this extension does).
  mutable ZYLMfShapeFeature* _shape = nullptr;
};

#endif
