// Writer of the product-structure layout file (extension "ZYLPSLayout"): a
// text file, one item a line, every line ending with a line end:
//   "Version 1", "BeginProductStructure",
//   the top record, its components depth first (each component's own
//   components right after its record, closed by "**ENDASM" and a value),
//   "**ENDASM", the top's closing value, "EndOfProductStructure".
// A record is "Assembly" or "Part", "**Name" name, "**Parent" parent,
// "**Filename" file, "**XforMatrix" and twelve numbers (x, y, z axes in the
// parent's frame, origin in millimetres), then "**attribs" ... "**endattribs"
// for assemblies ("**endpart" for parts). The walks decide what goes in.
// Numbers: "%f" for the one converter's matrices, "%g" for the other's; '.'
// always, whatever the locale.
// Lifetime: Open makes the file; Close finishes it; a writer destroyed or
// discarded before Close removes the file, so a failed walk leaves none.
// Failures: Open answers -1 when the file cannot be made; writes after a
// failed write are refused; Close answers -1 when anything failed.
#ifndef ZYLLayoutFile_h
#define ZYLLayoutFile_h

#include <cstdio>
#include <memory>
#include <string>

class ZYLLayoutFile {
 public:
  ZYLLayoutFile() = default;
  ZYLLayoutFile(const ZYLLayoutFile&) = delete;
  ZYLLayoutFile& operator=(const ZYLLayoutFile&) = delete;
  ~ZYLLayoutFile();

  int Open(const std::string& iPath);
  // "Version 1", "BeginProductStructure".
  int WriteHeader();
  // iKind ("Assembly" or "Part"), "**Name", name, "**Parent", parent,
  // "**Filename", file.
  int WriteRecordStart(const char* iKind, const std::string& iName, const std::string& iParent,
                       const std::string& iFile);
  // "**XforMatrix" and the twelve numbers with "%f".
  int WriteProEMatrix(const double iNumbers[12]);
  // "**XforMatrix" and the twelve numbers with "%g".
  int WriteUgMatrix(const double iNumbers[12]);
  // "**XforMatrix" and the identity as the texts "1.0", "0.0" ...
  int WriteUgIdentity();
  // "**attribs", with a geometry "**Geometry" and it, "**endattribs".
  int WriteAttribs(const std::string* iGeometry);
  // "**ENDASM" and the closing value.
  int WriteEndAssembly(const std::string& iClosing);
  int WriteLine(const std::string& iLine);
  // "EndOfProductStructure" and the close; 0, or -1 (the file is removed).
  int Close();
  // Closes and removes the file.
  void Discard();

 private:
  struct Closer {
    void operator()(FILE* iFile) const { fclose(iFile); }
  };
  std::unique_ptr<FILE, Closer> _File;
  std::string _Path;
  bool _Failed = false;
};

#endif
