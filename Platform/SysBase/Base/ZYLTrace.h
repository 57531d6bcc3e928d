// Trace channels. A channel is on when the environment variable ZYLTRACE
// lists its name (separated by commas or blanks) or holds "*". The variable
// is read when a channel is made; ZYLTrace::ReadSwitches reads it again for
// every channel. Output goes to "STDOUT" or "STDERR" (anything else: STDERR).
#ifndef ZYLTrace_h
#define ZYLTrace_h

class ZYLTrace {
 public:
  ZYLTrace(const char* iName, const char* iDescription, int iMode = 0, const char* iOutput = "STDERR",
           int iBufferSize = 1024);
  ~ZYLTrace();
  ZYLTrace(const ZYLTrace&) = delete;
  ZYLTrace& operator=(const ZYLTrace&) = delete;

  int IsActive() const;
  // The on/off flag of the channel (non-zero when on).
  int* GetOnOffPointer();
  const char* GetName() const;
  const char* GetDescription() const;
  int GetDescriptor() const { return _descriptor; }
  int GetLevel() const { return _level; }
  void SetLevel(int iLevel) { _level = iLevel; }

  // Writes when the channel is on; buffered until TraFlush or until the
  // buffer size is exceeded.
  void TraPrint(int iLevel, const char* iFormat, ...) __attribute__((format(printf, 3, 4)));
  void TraPut(int iLevel, const char* iText);
  void TraPutLN(const char* iText);
  void TraFlush();

  // Reads ZYLTRACE again for every channel.
  static void ReadSwitches();

 private:
  int _descriptor;
  int _level = 0;
};

// Older interface. traopen answers a descriptor (> 0) and sets *oOnOff to the
// channel's flag; a channel already open under that name is reused.
int traopen(const char* iName, int iMode, int** oOnOff, const char* iOutput, int iBufferSize,
            const char* iDescription);
int traprint(int iDescriptor, const char* iFormat, ...) __attribute__((format(printf, 2, 3)));
int traput(int iDescriptor, int iLevel, const char* iText);
int traflush(int iDescriptor);
// Flushes every channel writing to that output.
int traflush(const char* iOutput, int iBufferSize);

// 1 when the development stage is on (environment variable
// ZYLDevelopmentStage defined); read once, ZYLReadDevelopmentStage reads it
// again.
int ZYLDevelopmentStage();
void ZYLReadDevelopmentStage();

#endif
