#include "streams.h"
#include "tags.h"

int main(int argc, char**) { start_process("WISPANE", argc, tag_main); }
