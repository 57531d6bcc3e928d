// ProeConverter: the console program over its library.
#include "ZYLProEConverterProgram.h"

#include <iostream>

int main(int argc, char** argv) { return RunProeConverter(argc, argv, std::cerr); }
