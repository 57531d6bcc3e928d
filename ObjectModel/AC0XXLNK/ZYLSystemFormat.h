// The operating-system side of a clipboard format: its format description
// and the conversions between objects and data media.
//
// ZYLSystemFormat is bound one-to-one to a ZYLFormat (which owns it). Three
// kinds: ZYLSystemFileFormat carries data as a temporary file (derived
// formats write and read the file), ZYLSystemRepFileFormat the same without
// any file content, ZYLSystemTextFormat a Unicode text in global memory.
// Temporary files are made in a private folder of the process (mode 0700)
// under unique names; a file format deletes only a file that it made there.
// Failures: every conversion answers 0 on failure (1 when done); nothing
// raises; text read from memory never passes the memory block's size.
#ifndef ZYLSystemFormat_h
#define ZYLSystemFormat_h

#include "ZYLBaseUnknown.h"
#include "ZYLFormat.h"
#include "ZYLWinOle.h"

#include <memory>
#include <string>

class ZYLSystemFormat {
 public:
  explicit ZYLSystemFormat(ZYLFormat* iFormat = nullptr);
  virtual ~ZYLSystemFormat();
  ZYLSystemFormat(const ZYLSystemFormat&) = delete;
  ZYLSystemFormat& operator=(const ZYLSystemFormat&) = delete;

  // Server side: turns the object into a medium. Client side: turns a
  // medium into a temporary object (a counted reference for the caller).
  virtual int ProvideTempoData(ZYLBaseUnknown* iObject, FORMATETC*& ioFormat, STGMEDIUM*& ioMedium);
  virtual int ReleaseTempoData(STGMEDIUM* iMedium);
  virtual int ProvideTempoObject(FORMATETC* iFormat, STGMEDIUM* iMedium, ZYLBaseUnknown*& oObject);
  virtual int ReleaseTempoObject(ZYLBaseUnknown*& ioObject);
  // The description, computed from the format's name on first need; null
  // without a bound, named format.
  virtual FORMATETC* SystemFormat();

  void SetSystemFormat(FORMATETC* iDescription);
  ZYLFormat* Format();
  void SetFormat(ZYLFormat* iFormat);

 protected:
  std::unique_ptr<FORMATETC> _description;

 private:
  ZYLFormat* _format = nullptr;
};

class ZYLSystemFileFormat : public ZYLSystemFormat {
 public:
  explicit ZYLSystemFileFormat(ZYLFormat* iFormat = nullptr);
  ~ZYLSystemFileFormat() override;

  int ProvideTempoData(ZYLBaseUnknown* iObject, FORMATETC*& ioFormat, STGMEDIUM*& ioMedium) override;
  int ReleaseTempoData(STGMEDIUM* iMedium) override;
  int ProvideTempoObject(FORMATETC* iFormat, STGMEDIUM* iMedium, ZYLBaseUnknown*& oObject) override;
  int ReleaseTempoObject(ZYLBaseUnknown*& ioObject) override;
  FORMATETC* SystemFormat() override;
  // Derived formats write the object into the file (and may change the
  // path) and read it back; 1 when done.
  virtual int ObjectToTempoFile(ZYLBaseUnknown* iObject, ZYLUnicodeString& ioPath);
  virtual int FileToTempoObject(const ZYLUnicodeString& iPath, ZYLBaseUnknown*& oObject);
  // Deletes the held file when this format made it, and forgets it; 1 when
  // a file was held.
  virtual int ReleaseFile();

  int HoldFile(const char* iPath);
  const char* HoldedFile();
  // A new unique path in the private temporary folder (the file is created
  // empty so that no one else takes the name); empty on failure.
  std::string AllocateDefaultSpace();

 private:
  std::string _held;
  bool _holding = false;
  std::string _made;  // the last path this format made, empty when none
};

class ZYLSystemRepFileFormat : public ZYLSystemFileFormat {
 public:
  using ZYLSystemFileFormat::ZYLSystemFileFormat;
  int ReleaseTempoObject(ZYLBaseUnknown*& ioObject) override;
  int ObjectToTempoFile(ZYLBaseUnknown* iObject, ZYLUnicodeString& ioPath) override;
  int FileToTempoObject(const ZYLUnicodeString& iPath, ZYLBaseUnknown*& oObject) override;
};

class ZYLSystemTextFormat : public ZYLSystemFormat {
 public:
  explicit ZYLSystemTextFormat(ZYLFormat* iFormat = nullptr);
  int ProvideTempoData(ZYLBaseUnknown* iObject, FORMATETC*& ioFormat, STGMEDIUM*& ioMedium) override;
  int ReleaseTempoData(STGMEDIUM* iMedium) override;
  int ProvideTempoObject(FORMATETC* iFormat, STGMEDIUM* iMedium, ZYLBaseUnknown*& oObject) override;
  int ReleaseTempoObject(ZYLBaseUnknown*& ioObject) override;
};

// The format of the list that answers an operating-system description
// (three levels of matching, lowest position first); null when none.
ZYLFormat* OleToZYLFormat(const FORMATETC* iRequest, const ZYLListPtrZYLFormat& iList);

// The private temporary folder of the clipboard files (made on first use).
const std::string& ZYLClipboardTempFolder();

#endif
