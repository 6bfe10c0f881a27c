/*
 * Holds the process-wide input sink pointer, borrowed and null until set.
 */
#include "platform/InputSink.h"

namespace quorvel {

namespace {
InputSink* CurrentSink = nullptr;
}

InputSink* GetInputSink() {
    return CurrentSink;
}
void SetInputSink(InputSink* sink) {
    CurrentSink = sink;
}

} // namespace quorvel
