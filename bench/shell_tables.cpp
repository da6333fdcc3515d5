// Cold load of the shipped data tables through the table cache, against a bare TinyXML-2 parse of
// the same files (read from disk the same way). Run from the checkout, or with HUOGUO_SOURCE_DIR
// set, so that res/ is found.
#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"

namespace {

// The resource names of every table under res/xml, sorted.
std::vector<std::string> allTables() {
    std::vector<std::string> names;
    const std::filesystem::path dir = engine::FileUtils::getInstance()->getResourceRoot() + "xml";
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".xml") names.push_back("xml/" + entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void loadThroughCache(benchmark::State& state, const std::vector<std::string>& names) {
    std::size_t rows = 0;
    for (auto _ : state) {
        Singleton<SXmlManage>::destroyInstance();
        SXmlManage* tables = Singleton<SXmlManage>::getInstance();
        for (const std::string& name : names) rows += tables->createXml(name).getDict().size();
    }
    benchmark::DoNotOptimize(rows);
    state.counters["files"] = static_cast<double>(names.size());
}

void bareParse(benchmark::State& state, const std::vector<std::string>& names) {
    std::size_t ok = 0;
    for (auto _ : state) {
        for (const std::string& name : names) {
            const auto bytes = engine::FileUtils::getInstance()->getStringFromFile(name);
            tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
            ok += bytes && doc.Parse(bytes->data(), bytes->size()) == tinyxml2::XML_SUCCESS;
        }
    }
    benchmark::DoNotOptimize(ok);
    state.counters["files"] = static_cast<double>(names.size());
}

void BM_TablesColdLoadAll(benchmark::State& state) { loadThroughCache(state, allTables()); }
void BM_BareParseAll(benchmark::State& state) { bareParse(state, allTables()); }
void BM_TablesColdLoadWords(benchmark::State& state) { loadThroughCache(state, {"xml/words.xml"}); }
void BM_BareParseWords(benchmark::State& state) { bareParse(state, {"xml/words.xml"}); }

BENCHMARK(BM_TablesColdLoadAll);
BENCHMARK(BM_BareParseAll);
BENCHMARK(BM_TablesColdLoadWords);
BENCHMARK(BM_BareParseWords);

}  // namespace

BENCHMARK_MAIN();
