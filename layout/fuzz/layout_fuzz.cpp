// libFuzzer entry: any byte string as a layout input file. The engine must either reject it or
// lay it out, never crash, hang or touch memory out of bounds.
#include "layoutengine.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    arroplot::LayoutEngine engine;
    if (engine.run(std::string_view(reinterpret_cast<const char *>(data), size)))
        static_cast<void>(engine.resultText());
    return 0;
}
