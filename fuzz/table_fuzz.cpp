// Feeds arbitrary bytes to the data-table loader (through a file of the resource directory, as
// the game reads tables), looks up every row and attribute of a table it accepts and checks that
// each row is found again by its key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/services/FileUtils.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/Seeds.h"
#include "game/shell/SXml.h"

namespace {

constexpr const char* kTable = "fuzz.xml";

bool readTable(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzz::quietLog();
        engine::FileUtils::getInstance()->setResourceRoot(fuzz::scratchDir());
        return true;
    }();
    (void)ready;
    fuzz::writeScratch(kTable, std::string_view(reinterpret_cast<const char*>(data), size));
    const SXml* table = SXml::xmlWithFile(kTable);
    if (table) {
        for (const SXml::Row& row : table->getDict()) {
            const std::string key(row.key());
            const SXml::Row* found = table->dictionaryForKey(key);
            if (!found || found->key() != key) std::abort();
            table->getIntForName(key, "id", 0);
            table->getStringForName(key, "name", "");
            for (const char* name : {"id", "name", "num"}) {
                if (const auto value = row.find(name)) {
                    SXml::toInt(*value);
                    SXml::toFloat(*value);
                }
            }
        }
        table->getIntFoyID(1, "id", 0);
    }
    engine::AutoreleasePool::drain();
    return table != nullptr;
}

}  // namespace

HUOGUO_FUZZ_TARGET("table", readTable)
