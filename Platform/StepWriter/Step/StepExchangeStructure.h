// ISO 10303-21 writer of one SDAI model.
//
// The file:
//   ISO-10303-21;
//   HEADER;
//   FILE_DESCRIPTION(('<description>',...),'2;1');
//   FILE_NAME('<name>','<time stamp>',('<author>',...),('<organization>',...),
//     '<preprocessor version>','<originating system>','<authorisation>');
//   FILE_SCHEMA(('<SCHEMA NAME>'));
//   ENDSEC;
//   DATA;
//   #<name id>=<ENTITY NAME>(<attribute>,...);     one line per instance,
//   ENDSEC;                                          by increasing name id
//   END-ISO-10303-21;
// (FILE_NAME is one line.) Names of entities and of the schema are written
// in upper case. Attributes are the explicit ones in All_attributes order:
// unset "$", integers in decimal, reals in the shortest digits that read
// back exactly with a point (C locale: 1., 0.1, 1.E+300), booleans .T. .F.,
// logicals .T. .F. .U., texts quoted with ' doubled, \ doubled and every
// other character outside 0x20-0x7E written \X2\<UTF-16 hex>\X0\ (beyond
// U+FFFF \X4\<8 hex>\X0\), binaries "0<hex>", references #<name id>,
// aggregates (<member>,...). An empty list of header texts is written ('').
// The time stamp is the UTC time of the write as YYYY-MM-DDThh:mm:ss unless
// the caller set one.
//
// Failures: a write answers non-zero when the model is gone, a real is not
// finite, or the file cannot be written; a file is written under a
// temporary name beside its place, then renamed, so a failed write leaves
// the previous file. A reference to an instance of another model is written
// "$", counted (UnwrittenReferences) and raised once as an SDAI error.
//
// Lifetime: the structure refers to its model, which must outlive it.
#ifndef StepExchangeStructure_h
#define StepExchangeStructure_h

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class SdaiModel;

// The fields of FILE_NAME (UTF-8 texts).
class StepFileName {
 public:
  std::string Name;
  std::string TimeStamp;
  std::vector<std::string> Author;
  std::vector<std::string> Organization;
  std::string PreprocessorVersion;
  std::string OriginatingSystem;
  std::string Authorisation;
};

// The fields of FILE_DESCRIPTION.
class StepFileDescription {
 public:
  std::vector<std::string> Description;
  // Always "2;1".
  const char* ImplementationLevel() const { return "2;1"; }
};

enum StepWriteStatus : int { StepWriteOk = 0, StepWriteErrModel = 1, StepWriteErrValue = 2, StepWriteErrIO = 3 };

class StepExchangeStructure {
 public:
  explicit StepExchangeStructure(SdaiModel* iModel);
  StepExchangeStructure(const StepExchangeStructure&) = delete;
  StepExchangeStructure& operator=(const StepExchangeStructure&) = delete;

  StepFileName& FileName() { return _fileName; }
  StepFileDescription& FileDescription() { return _description; }

  // Writes the file at iPath (FileName().Name when null); 0 on success.
  int WriteExchangeStructure(const char* iPath);
  // Writes the text into oText; 0 on success.
  int WriteText(std::string& oText);
  int32_t UnwrittenReferences() const { return _unwritten; }

  // A text as a quoted value of the form.
  static std::string QuoteText(const std::string& iUtf8);
  // A real in the form's digits; false when not finite.
  static bool FormatReal(double iValue, std::string& oText);

 private:
  SdaiModel* _model;
  StepFileName _fileName;
  StepFileDescription _description;
  int32_t _unwritten = 0;
};

#endif
