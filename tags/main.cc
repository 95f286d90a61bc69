#include "streams.h"
#include "tags.h"

int main(int argc, char**) {
    static stream_storage<STREAM_BUFFER_SIZE> streams;
    start_process("WISPANE", argc, tag_main, streams.buffers(), STREAM_BEHAVIOUR);
}
