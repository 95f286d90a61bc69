#include "jis_machine.h"
#include "streams.h"

int main(int argc, char**) { start_process("TREVOLK", argc, jis_main); }
