/*
 * Hands jis_main to start_process with the argument count; the argument strings are not passed on.
 */
#include "jis.h"
#include "streams.h"

int main(int argc, char**) { start_process("TREVOLK", argc, jis_main); }
