/*
 * Passes the command line to RunHalvorin, whose result becomes the exit status.
 */
#include "shell/application.h"

int main(int argc, char** argv) {
  return RunHalvorin(argc, argv);
}
