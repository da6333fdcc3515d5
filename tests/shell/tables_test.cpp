/*
 * Checks how XML tables are loaded, cached and read. A table comes from SXmlManage::createXml,
 * which keeps loaded tables under the path text and hands out an empty one when loading fails.
 * Lookups on the table find a row by its key text, convert the attribute when it is read and fall
 * back to the caller's default. The manager's text lookup takes no default and tells a failed
 * table ("0") from a missing row or attribute (""). The shop tables are static pointers that
 * SResManage::initRes sets for a channel, so it has to run before they are read.
 */
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TablesFixture.h"
#include "game/shell/SResManage.h"
#include "game/shell/SXml.h"

namespace {

class TableRules : public TablesFixture {
protected:
    // Repeated calls give the same cached table, so references taken from it within a test stay
    // comparable.
    const SXml& rules() { return Singleton<SXmlManage>::getInstance()->createXml("xml/rules.xml"); }
};

TEST_F(TableRules, RowsAreKeyedByFirstAttributeInFileOrderWithDuplicatesMovedLast) {
    const SXml& t = rules();
    std::vector<std::string> keys;
    for (const SXml::Row& row : t.getDict()) keys.push_back(row.key());
    // Rows without attributes and elements other than RECORD are not rows.
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "05", "4", "text", "3"}));
    EXPECT_EQ(t.getStringFoyID(3, "name", "?"), "second three");
    // An integer key is turned into plain decimal text and compared as text, so 5 looks for "5".
    EXPECT_EQ(t.dictionaryForKey(5), nullptr);  // "05" is not 5
    EXPECT_EQ(t.getStringForName("05", "name", "?"), "zero five");
    EXPECT_EQ(t.getStringFoyID(4, "v", "?"), "value");  // element content is not read
    EXPECT_EQ(t.dictionaryForKey(6), nullptr);
}

TEST_F(TableRules, TypedLookupsConvertOnReadAndFallBackToTheDefault) {
    const SXml& t = rules();
    // The default -1 appears only where the row (2) or the attribute is absent. A value that is
    // present is always converted: empty or non-numeric text gives 0, "12abc" gives its leading
    // 12, a fraction is cut and values out of range stop at the int limits.
    const struct {
        int key;
        const char* attribute;
        int expected;
    } ints[] = {
        {1, "n", 12},         {1, "e", 0},        {1, "missing", -1},     {2, "name", -1},
        {1, "name", 0},       {1, "neg", -7},     {1, "huge", INT_MAX},   {1, "tiny", INT_MIN},
        {1, "sign", 0},       {1, "f", 2},
    };
    for (const auto& c : ints) EXPECT_EQ(t.getIntFoyID(c.key, c.attribute, -1), c.expected) << c.attribute;
    EXPECT_EQ(t.getIntForName("text", "name", 9), 0);
    EXPECT_EQ(t.getIntForName("nope", "name", 9), 9);
    EXPECT_EQ(t.getStringFoyID(1, "e", "default"), "");  // empty is not missing
    EXPECT_EQ(t.getStringFoyID(1, "missing", "default"), "default");
    // The pointer form returns null for a missing attribute, so a caller can tell it from an empty
    // one.
    EXPECT_EQ(t.getCCStringFoyKey(1, "missing"), nullptr);
    ASSERT_NE(t.getCCStringFoyKey("1", "n"), nullptr);
    EXPECT_EQ(*t.getCCStringFoyKey("1", "n"), "12abc");
}

TEST_F(TableRules, EntitiesAreDecodedAndWhitespaceIsKept) {
    // The escaped bytes are one character in UTF-8: a decoded reference is stored in that
    // encoding.
    EXPECT_EQ(rules().getStringForName("text", "name", ""), "a & b \xE4\xB8\xAD<");
    EXPECT_EQ(rules().getStringForName("text", "spaced", ""), "  two  spaces  ");
}

TEST(TableNumbers, ConversionRules) {
    // The int stops at the first character that is not a digit, while the float also reads
    // fractions and exponents: "1e3" gives 1 and 1000. Unlike with strtof, "inf", "nan" and
    // hexadecimal text give 0. 2147483648 is one above INT_MAX, so the int is clamped.
    const struct {
        const char* text;
        int i;
        float f;
    } cases[] = {
        {"12abc", 12, 12},  {"", 0, 0},          {"abc", 0, 0},       {"  42", 42, 42},
        {"-0", 0, 0},       {"+5", 5, 5},        {"2147483648", INT_MAX, 2147483648.f},
        {"2.5s", 2, 2.5f},  {".5", 0, 0.5f},     {"-1.25", -1, -1.25f}, {"1e3", 1, 1000},
        {"inf", 0, 0},      {"nan", 0, 0},       {"0x10", 0, 0},      {"-", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SXml::toInt(c.text), c.i) << c.text;
        EXPECT_FLOAT_EQ(SXml::toFloat(c.text), c.f) << c.text;
    }
}

TEST_F(TableRules, TextLookupGivesZeroForAMissingTableAndEmptyForAMissingRowOrAttribute) {
    SXmlManage* m = Singleton<SXmlManage>::getInstance();
    EXPECT_EQ(m->getXmlCCStringForName("xml/rules.xml", "3", "name"), "second three");
    EXPECT_EQ(m->getXmlCCStringForName("xml/rules.xml", "99", "name"), "");
    EXPECT_EQ(m->getXmlCCStringForName("xml/rules.xml", "1", "nope"), "");
    // A repeated attribute name makes the file malformed XML, so that table fails as a whole.
    for (const char* bad : {"xml/nothere.xml", "xml/broken.xml", "xml/noroot.xml", "xml/dupattr.xml",
                            "../xml/rules.xml"})
        EXPECT_EQ(m->getXmlCCStringForName(bad, "1", "name"), "0") << bad;
}

TEST_F(TableRules, ATableThatFailedToLoadAnswersWithTheCallersDefaults) {
    const SXml& t = Singleton<SXmlManage>::getInstance()->createXml("xml/broken.xml");
    EXPECT_TRUE(t.getDict().empty());
    EXPECT_EQ(t.getIntFoyID(1, "name", 7), 7);
    EXPECT_EQ(t.getStringForName("1", "name", "d"), "d");
    // The direct loader reports the same failure as null, where createXml returns an empty table
    // that can be queried.
    EXPECT_EQ(SXml::xmlWithFile("xml/broken.xml"), nullptr);
}

TEST_F(TableRules, TheCacheIsKeyedByThePathText) {
    SXmlManage* m = Singleton<SXmlManage>::getInstance();
    const SXml* a = &m->createXml("xml/rules.xml");
    EXPECT_EQ(&m->createXml("xml/rules.xml"), a);
    // The path is not normalised: the same file spelled differently is loaded a second time into a
    // separate table with the same rows.
    const SXml* b = &m->createXml("./xml/rules.xml");
    EXPECT_NE(b, a);
    EXPECT_EQ(b->getDict().size(), a->getDict().size());
}

TEST_F(TableRules, AFailedLoadIsNotCachedAndALoadedTableIsKept) {
    namespace fs = std::filesystem;
    // The process id keeps parallel test runs apart, and the removal clears leftovers from an
    // earlier run with the same id.
    const fs::path root = fs::temp_directory_path() / ("huoguo_tables_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "xml");
    engine::FileUtils::getInstance()->setResourceRoot(root.string());
    SXmlManage* m = Singleton<SXmlManage>::getInstance();

    EXPECT_EQ(m->getXmlCCStringForName("xml/late.xml", "1", "name"), "0");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next lookup. That lookup succeeds only if the earlier failure was not remembered.
    std::ofstream(root / "xml/late.xml") << R"(<RECORDS><RECORD id="1" name="here"/></RECORDS>)";
    EXPECT_EQ(m->getXmlCCStringForName("xml/late.xml", "1", "name"), "here");
    // With the file gone, the value can come only from the cache.
    fs::remove(root / "xml/late.xml");
    EXPECT_EQ(m->getXmlCCStringForName("xml/late.xml", "1", "name"), "here");
    fs::remove_all(root);
}

TEST_F(TableRules, ShopTablesFollowTheChannel) {
    SResManage::initRes("uc");
    EXPECT_EQ(SResManage::shopxml->getStringFoyID(1, "code", ""), "android.pack1");
    // A second call points shopxml at the other channel's table, so a pointer copied before it
    // would not follow the switch.
    SResManage::initRes("appstore");
    EXPECT_EQ(SResManage::shopxml->getStringFoyID(1, "code", ""), "ios.pack1");
    // The item shop's tables are not among the fixtures: empty tables, never null.
    for (const SXml* t : {SResManage::propxml, SResManage::foodxml, SResManage::decorationxml}) {
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->getDict().empty());
    }
}

}  // namespace
