/*
 * Turns answer text into a rapidjson document and reads typed members from it. Parse events pass
 * through a depth counter on their way into the document, and a failed parse leaves the document
 * null. The typed reads build on one member lookup that accepts any value, so a wrong shape gives
 * null or an empty optional instead of a rapidjson assertion. Returned pointers point into the
 * document and last only while it lives unchanged.
 */
#include "game/shell/JsonReader.h"

#include <rapidjson/reader.h>

#include <rapidjson/memorystream.h>

#include "engine/base/JsonText.h"

#include <cmath>
#include <limits>
#include <utility>

namespace json {
namespace {

// Hands every parse event to the document and fails once nesting passes the limit.
class DepthLimited {
public:
    DepthLimited(rapidjson::Document& doc, unsigned maxDepth) : m_doc(doc), m_max(maxDepth) {}

    bool Null() { return m_doc.Null(); }
    bool Bool(bool b) { return m_doc.Bool(b); }
    bool Int(int i) { return m_doc.Int(i); }
    bool Uint(unsigned u) { return m_doc.Uint(u); }
    bool Int64(int64_t i) { return m_doc.Int64(i); }
    bool Uint64(uint64_t u) { return m_doc.Uint64(u); }
    bool Double(double d) { return m_doc.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return m_doc.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return m_doc.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return m_doc.Key(s, n, copy); }
    bool StartObject() { return enter() && m_doc.StartObject(); }
    bool EndObject(rapidjson::SizeType n) { --m_depth; return m_doc.EndObject(n); }
    bool StartArray() { return enter() && m_doc.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { --m_depth; return m_doc.EndArray(n); }

private:
    // Counts the new level before comparing: with a limit of 32 the 32nd nested container passes
    // and the 33rd returns false, which makes the reader stop with an error. The End events give
    // the level back, so siblings do not add up.
    bool enter() { return ++m_depth <= m_max; }

    rapidjson::Document& m_doc;
    unsigned m_max;
    unsigned m_depth = 0;
};

// Runs the iterative parse for Document::Populate and remembers whether it succeeded.
struct Generator {
    std::string_view text;
    unsigned maxDepth;
    bool ok = false;

    bool operator()(rapidjson::Document& doc) {
        rapidjson::MemoryStream stream(text.data(), text.size());
        DepthLimited handler(doc, maxDepth);
        rapidjson::Reader reader;
        // The iterative flag keeps the parser's state on a heap stack, so deep input cannot
        // exhaust the call stack. IsError covers bad syntax, text after the value and a refusal by
        // the handler.
        ok = !reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler).IsError();
        return ok;
    }
};

}  // namespace

bool parse(std::string_view raw, rapidjson::Document& doc, unsigned maxDepth) {
    const std::optional<std::string_view> text = engine::jsonText(raw);
    if (!text) {
        doc.SetNull();
        return false;
    }
    Generator generator{*text, maxDepth};
    doc.Populate(generator);
    if (!generator.ok) {
        // Populate takes over the new value only when the generator returns true, so without this
        // a reused document would still show its earlier content.
        doc.SetNull();
        return false;
    }
    return true;
}

const rapidjson::Value* member(const rapidjson::Value& value, const char* name) {
    if (!value.IsObject()) return nullptr;
    const auto it = value.FindMember(name);
    return it == value.MemberEnd() ? nullptr : &it->value;
}

const rapidjson::Value* object(const rapidjson::Value& value, const char* name) {
    const rapidjson::Value* m = member(value, name);
    return m && m->IsObject() ? m : nullptr;
}

const rapidjson::Value* array(const rapidjson::Value& value, const char* name) {
    const rapidjson::Value* m = member(value, name);
    return m && m->IsArray() ? m : nullptr;
}

std::optional<int> asInt(const rapidjson::Value& value) {
    // IsInt goes by how the number was parsed, so 3.0 is refused here although its value is whole.
    if (value.IsInt()) return value.GetInt();
    return std::nullopt;
}

std::optional<int> asTruncatedInt(const rapidjson::Value& value) {
    if (value.IsInt()) return value.GetInt();
    if (!value.IsNumber()) return std::nullopt;
    const double t = std::trunc(value.GetDouble());
    // The range is checked after truncation and before the cast, which is undefined for values out
    // of range: 2147483647.9 becomes 2147483647 and passes, 2147483648 does not. The negated form
    // also turns away NaN.
    if (!(t >= std::numeric_limits<int>::min() && t <= std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(t);
}

std::optional<int> getInt(const rapidjson::Value& value, const char* name) {
    const rapidjson::Value* m = member(value, name);
    return m ? asInt(*m) : std::nullopt;
}

std::optional<int> getTruncatedInt(const rapidjson::Value& value, const char* name) {
    const rapidjson::Value* m = member(value, name);
    return m ? asTruncatedInt(*m) : std::nullopt;
}

std::optional<bool> getBool(const rapidjson::Value& value, const char* name) {
    const rapidjson::Value* m = member(value, name);
    if (m && m->IsBool()) return m->GetBool();
    return std::nullopt;
}

std::optional<std::string> getString(const rapidjson::Value& value, const char* name) {
    const rapidjson::Value* m = member(value, name);
    // Passing the length keeps text after an embedded null character.
    if (m && m->IsString()) return std::string(m->GetString(), m->GetStringLength());
    return std::nullopt;
}

bool readInt(const rapidjson::Value& value, const char* name, int& out) {
    const std::optional<int> v = getInt(value, name);
    // On failure out keeps its value, so callers can preset a default.
    if (v) out = *v;
    return v.has_value();
}

bool readTruncatedInt(const rapidjson::Value& value, const char* name, int& out) {
    const std::optional<int> v = getTruncatedInt(value, name);
    if (v) out = *v;
    return v.has_value();
}

bool readString(const rapidjson::Value& value, const char* name, std::string& out) {
    std::optional<std::string> v = getString(value, name);
    if (v) out = std::move(*v);
    return v.has_value();
}

const rapidjson::Value* resultObject(rapidjson::Document& doc, std::string_view body) {
    if (!parse(body, doc)) return nullptr;
    const rapidjson::Value* result = object(doc, "result");
    // Only the presence of "status" is checked, not its type.
    return result && result->HasMember("status") ? result : nullptr;
}

const rapidjson::Value* resultArray(rapidjson::Document& doc, std::string_view body) {
    if (!parse(body, doc)) return nullptr;
    // An empty array still gives a non-null pointer, so null means a failed parse or no array.
    return array(doc, "result");
}

}  // namespace json
