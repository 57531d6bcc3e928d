// The application's recorder of user sessions: whether the session is being
// captured or replayed. Nothing is recorded here; tests set the mode.
// Lifetime: GetMain answers a process-wide object that lives to the end.
#ifndef ZYLRecord_h
#define ZYLRecord_h

class ZYLRecord {
 public:
  enum Mode { None = 0, Capture = 1, Replay = 2 };
  static ZYLRecord* GetMain();
  int IsCapture() const { return _mode == Capture ? 1 : 0; }
  int IsReplay() const { return _mode == Replay ? 1 : 0; }
  void SetMode(Mode iMode) { _mode = iMode; }

 private:
  Mode _mode = None;
};

#endif
