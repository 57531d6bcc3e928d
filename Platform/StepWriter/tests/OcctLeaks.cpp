// Open CASCADE's STEP reader keeps its controllers and editors in process
// statics that the leak checker cannot see from the roots; leaks whose
// stack passes through its libraries are not this project's.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libTKernel.so\nleak:libTKXSBase.so\nleak:libTKSTEP.so\nleak:libTKSTEPBase.so\n";
}
