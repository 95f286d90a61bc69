#include "streams.h"
#include "tag_machine.h"

int main(int argc, char**) { start_process("WISPANE", argc, tag_main); }
