// Feeds arbitrary bytes to the data-table loader (through a file, as the game reads tables) and
// looks up every row and attribute of a table it accepts.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/base/Ref.h"
#include "game/shell/SXml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/huoguo_table_fuzz_" + std::to_string(getpid()) + ".xml";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    if (const SXml* table = SXml::xmlWithFile(path)) {
        for (const SXml::Row& row : table->getDict()) {
            const std::string key(row.key());
            table->dictionaryForKey(key);
            table->getIntForName(key, "id", 0);
            table->getStringForName(key, "name", "");
            row.find("id");
        }
        table->getIntFoyID(1, "id", 0);
    }
    engine::AutoreleasePool::drain();
    return 0;
}
